// Reading talvena-tests.csv and talvena-trials.csv back: every line of either layout (before and
// after a column was added), a line that cannot be read skipped and counted, never an end of the
// program.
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
    bool opened = false;          // false: no file, or it could not be opened
    int open_error = 0;           // when not opened: the errno (ENOENT: no file; EINVAL: not a
                                  // regular file)
    bool header_known = false;    // the first line is one of the file's headers
    int32_t lines = 0;            // data lines read (after the header, empty lines not counted)
    int32_t unreadable = 0;       // of them, lines that could not be read and were skipped
    int32_t first_unreadable = 0; // the file line (1-based, header = 1) of the first; 0: none
};

// One line of talvena-tests.csv.
struct TestsLine {
    int32_t line = 0; // the file line, 1-based
    ResultsStamp started;
    float result = 0.0f;
    bool limit = false;
    double estimate_acuity = 0.0;
    AcuityEstimate estimate; // logmar, its interval (open where the file leaves an end empty),
                             // answers
    double duration_s = 0.0;
    float distance_cm = 0.0f;
    float diagonal_in = 0.0f;
    int32_t nx = 0;
    int32_t ny = 0;
    TestProcedure procedure = TestProcedure::bisection; // an empty field: the bisection
    TestedEye eye = TestedEye::unnamed;
};

struct TestsFileContents {
    CsvReading reading;
    std::vector<TestsLine> tests; // in file order
};

// The counted answers (verdict correct or wrong) of one vision test in talvena-trials.csv: its
// lines with the same start and activity, of either vision activity.
struct TrialsOfTest {
    ResultsStamp started;
    TestProcedure procedure = TestProcedure::bisection; // "vision": bisection,
                                                        // "vision-precise": precise
    bool completed = false;                             // every line said completed 1
    std::vector<AcuityAnswer> answers;                  // in file order
};

struct TrialsFileContents {
    CsvReading reading;
    std::vector<TrialsOfTest> tests; // in the order of their first line; trainings left out
};

// From the text of a file (tests, fuzzing) and from a file.
TestsFileContents app_parse_tests_csv(std::string_view text);
TestsFileContents app_read_tests_csv(const std::filesystem::path& path);
TrialsFileContents app_parse_trials_csv(std::string_view text);
TrialsFileContents app_read_trials_csv(const std::filesystem::path& path);
