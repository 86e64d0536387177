// The file talvena-tests.csv: one line per finished vision test with its result, the estimate
// from all its answers, the viewing parameters, the test's procedure and the eye tested, for a
// closer look than talvena.rtr gives.
//
// UTF-8 with LF line ends, a header line when the file is created, written as talvena-trials.csv
// is: one write, flushed, and on failure the file is left as it was.
#pragma once

#include "app/acuity/acuity_estimate.h"
#include "app/history/results_file.h"

#include <filesystem>
#include <string>

inline constexpr const char* TESTS_FILE_NAME = "talvena-tests.csv";

// The header line, without its line end:
// started,result,limit,estimate_acuity,estimate_logmar,low,high,answers,duration_s,
// distance_cm,diagonal_in,nx,ny,procedure,eye
// A file of the earlier layout, without the last two columns, is brought to this one before a
// line is added (its lines get two empty fields: an empty procedure is a bisection).
std::string app_tests_header();

struct CsvLayout;
// The file's header and its earlier one, for the writer and the reader (csv_readers.h).
const CsvLayout& app_tests_layout();

// How the test went about it: the bisection over the levels, or the precise test's rings of any
// size.
enum class TestProcedure { bisection, precise };

// The eye tested; the bisection does not ask.
enum class TestedEye { unnamed, right, left, both };

// "right", "left", "both"; empty when the eye was not named.
const char* app_tested_eye_name(TestedEye eye);

struct FinishedVisionTest {
    ResultsStamp started;
    // The bisection's best level passed, or the precise test's estimate.
    float result = 0.0f;
    bool limit = false; // the result is at the best the screen can show
    AcuityEstimate estimate;
    double duration_s = 0.0; // from the first ring to the result
    float distance_cm = 0.0f;
    float diagonal_in = 0.0f;
    int32_t nx = 0;
    int32_t ny = 0;
    TestProcedure procedure = TestProcedure::bisection;
    TestedEye eye = TestedEye::unnamed;
};

// One line, without its line end. The result and the acuities with 2 decimals, the logMAR with
// 3, the duration with 1; low and high are the interval's ends as acuities, each left empty
// when the interval is open on that side (the answers do not bound it there); procedure
// "bisection" or "precise", eye as app_tested_eye_name.
std::string app_format_finished_test(const FinishedVisionTest& test);

// Appends the line at `path`, the header first when the file is new.
AppendOutcome app_append_finished_test(const std::filesystem::path& path,
                                       const FinishedVisionTest& test);

// The same into talvena-tests.csv in the data folder; a failure is written to the trace as
// `record-failed kind=tests reason=...` and returned. Application thread.
AppendOutcome app_save_finished_test(const FinishedVisionTest& test);
