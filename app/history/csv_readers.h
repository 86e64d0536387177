// Reading talvena-tests.csv and talvena-trials.csv back: every line of either layout (before and
// after a column was added), a line that cannot be read skipped and counted, never an end of the
// program.
//
// How a file is read, both files alike:
// - The first line is the header when it is the file's header or its earlier one (a UTF-8 byte
//   order mark before it, which a spreadsheet may add, is passed over; a CR LF line end is taken
//   as LF everywhere). Any other first line is read as a data line, so a file whose header was
//   deleted loses nothing, and a header of the user's own is counted as a line that cannot be
//   read (line 1): nothing is hidden.
// - Every other line is read in the layout its number of fields names, whatever the header says:
//   the program appends lines of the current layout under a header it does not know, and an older
//   program appends lines of the earlier layout under the current header. The layouts differ in
//   their number of fields, so no line is guessed at; the fields an earlier line lacks are empty.
// - A line is read whole or not at all: a wrong number of fields, a number that is not one (or is
//   not finite, or overflows), a start that is no moment of the calendar, a word that is not one
//   of the field's words, or a quote left open make it unreadable; it is skipped and counted.
//   Empty lines are passed over. A line ends at its line end, also inside quotes: no field of
//   these files holds a line end, and an open quote then costs one line, not the rest of the file.
// - Numbers are read as the writer writes them, with a decimal point whatever the locale.
// The whole file is read into memory, up to 256 MB (ten years of daily tests make about 12 MB of
// talvena-trials.csv), and parsed in place.
//
// Thread-safe: no shared state. No exception leaves these functions.
#pragma once

#include "app/acuity/acuity_estimate.h"
#include "app/history/results_file.h"
#include "app/history/tests_file.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// How reading a file went.
struct CsvReading {
    bool opened = false;          // false: no file, or it could not be opened or held
    int open_error = 0;           // when not opened: the errno (ENOENT: no file; EINVAL: not a
                                  // regular file; EFBIG: larger than 256 MB; ENOMEM: too little
                                  // memory for its contents)
    bool header_known = false;    // the first line is one of the file's headers
    int32_t lines = 0;            // data lines read (after the header, empty lines not counted)
    int32_t unreadable = 0;       // of them, lines that could not be read and were skipped
    int32_t first_unreadable = 0; // the file line (1-based, header = 1) of the first; 0: none
};

// One line of talvena-tests.csv, its values as written (the acuities with two decimals, the
// logMAR with three).
struct TestsLine {
    int32_t line = 0; // the file line, 1-based
    ResultsStamp started;
    float result = 0.0f;
    bool limit = false;
    double estimate_acuity = 0.0;
    // logmar from estimate_logmar; its interval from the acuities low (the worse end: high_logmar)
    // and high (the better end: low_logmar). An empty low or high is an interval open on that
    // side (open_high, open_low); that end is then the farthest the procedure could reach: for a
    // bisection EstimateModel's worst_logmar and best_logmar, for a precise test the largest and
    // smallest ring (PRECISE_LARGEST_RING_LOGMAR, PRECISE_SMALLEST_RING_LOGMAR). An end on the
    // wrong side of the estimate (the rounding of a narrow interval, or a file edited by hand) is
    // moved to the estimate, so that low_logmar <= logmar <= high_logmar always holds. answers as
    // written.
    AcuityEstimate estimate;
    double duration_s = 0.0;
    float distance_cm = 0.0f;
    float diagonal_in = 0.0f;
    int32_t nx = 0;
    int32_t ny = 0;
    TestProcedure procedure = TestProcedure::bisection; // an empty field: the bisection
    TestedEye eye = TestedEye::unnamed;                 // an empty field: unnamed
};

struct TestsFileContents {
    CsvReading reading;
    std::vector<TestsLine> tests; // in file order
};

// The counted answers (verdict correct or wrong) of one vision test in talvena-trials.csv: its
// lines with the same start and activity, of either vision activity. Two tests of one activity
// started within the same second cannot be told apart in the file and are one group here.
struct TrialsOfTest {
    ResultsStamp started;
    TestProcedure procedure = TestProcedure::bisection; // "vision": bisection,
                                                        // "vision-precise": precise
    bool completed = false;                             // every line said completed 1
    std::vector<AcuityAnswer> answers; // in file order; the level is the ring's acuity (> 0)
};

// Lines of a training are read like any other (an unreadable one is counted) and then left out;
// lines whose verdict is none or repeat count towards `completed` only.
struct TrialsFileContents {
    CsvReading reading;
    std::vector<TrialsOfTest> tests; // in the order of their first line; trainings left out
};

// From the text of a file (tests, fuzzing) and from a file.
TestsFileContents app_parse_tests_csv(std::string_view text);
TestsFileContents app_read_tests_csv(const std::filesystem::path& path);
TrialsFileContents app_parse_trials_csv(std::string_view text);
TrialsFileContents app_read_trials_csv(const std::filesystem::path& path);
