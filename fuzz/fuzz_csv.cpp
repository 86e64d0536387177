// Fuzzes both CSV readers (talvena-tests.csv and talvena-trials.csv) with the same input: each
// must count what it read consistently, hand on only lines that exist in the input and dates that
// exist in the calendar, keep every interval around its estimate and every ring's level above
// zero, and read a file as it parses its text.
#include "app/history/csv_readers.h"
#include "calendar/day_number.h"
#include "fuzz/scratch_file.h"

#include <algorithm>
#include <cmath>
#include <string_view>

using fuzz_support::check;

namespace {

// A stamp passes only when its date is in the calendar and hour, minute and second are in clock
// ranges: 23:59:59 passes, while an hour of 24 or a second of 60 fails.
bool exists(const ResultsStamp& at) {
    return cal_is_date(at.day, at.month, at.year) && at.hour >= 0 && at.hour < 24 &&
           at.minute >= 0 && at.minute < 60 && at.second >= 0 && at.second < 60;
}

// `kept` is how many records the caller took from this reading. The bounds come from the text
// itself: a text with n newlines has at most n + 1 lines, since the last line may have no line
// end.
void check_reading(const CsvReading& reading, size_t kept, std::string_view text) {
    const auto line_ends = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    check(reading.opened && reading.open_error == 0, "a text is always read");
    check(reading.unreadable >= 0 && reading.unreadable <= reading.lines,
          "unreadable lines are some of the lines");
    check(static_cast<size_t>(reading.lines) <= line_ends + 1, "no more lines than the text has");
    // Zero stands for "none", so a first unreadable line is named exactly when some line was
    // unreadable.
    check((reading.unreadable == 0) == (reading.first_unreadable == 0),
          "the first unreadable line is named when there is one");
    check(reading.first_unreadable == 0 ||
              (reading.first_unreadable >= (reading.header_known ? 2 : 1) &&
               static_cast<size_t>(reading.first_unreadable) <= line_ends + 1),
          "the first unreadable line is a data line of the text");
    // `unreadable <= lines` was checked above, so this difference is never negative.
    check(kept <= static_cast<size_t>(reading.lines - reading.unreadable),
          "nothing is kept of an unreadable line");
}

void check_tests(const TestsFileContents& contents, std::string_view text) {
    check_reading(contents.reading, contents.tests.size(), text);
    // For the tests file the count must match exactly: each readable line yields one test, no more
    // and no fewer.
    check(contents.tests.size() ==
              static_cast<size_t>(contents.reading.lines - contents.reading.unreadable),
          "every readable line is a test");
    // Starting at 0 makes the first test's line at least 1. Strictly rising line numbers also rule
    // out two tests taken from one line.
    int32_t previous = 0;
    for (const TestsLine& test : contents.tests) {
        check(test.line > previous, "tests come in file order");
        previous = test.line;
        check(exists(test.started), "a test's start exists");
        const AcuityEstimate& estimate = test.estimate;
        check(std::isfinite(estimate.low_logmar) && std::isfinite(estimate.high_logmar),
              "the interval's ends are finite");
        // This check is only meaningful once both ends are known to be finite.
        check(estimate.low_logmar <= estimate.logmar && estimate.logmar <= estimate.high_logmar,
              "the interval holds the estimate");
        check(estimate.answers >= 0, "answers are not negative");
    }
}

void check_trials(const TrialsFileContents& contents, std::string_view text) {
    // A trials reading keeps answers rather than groups, so the answers of all groups are summed
    // and checked against the readable lines.
    size_t answers = 0;
    for (const TrialsOfTest& test : contents.tests) {
        check(exists(test.started), "a test's start exists");
        for (const AcuityAnswer& answer : test.answers)
            check(answer.level > 0.0f && std::isfinite(answer.level), "a ring has an acuity");
        answers += test.answers.size();
    }
    check_reading(contents.reading, answers, text);
    // Every pair of groups is compared. Rows that share a start and a procedure must end up in a
    // single group.
    for (size_t i = 0; i < contents.tests.size(); ++i)
        for (size_t j = i + 1; j < contents.tests.size(); ++j)
            check(!(contents.tests[i].started == contents.tests[j].started &&
                    contents.tests[i].procedure == contents.tests[j].procedure),
                  "a start and activity make one group");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::fail_when_the_program_ends();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The view points into the fuzzer's bytes without copying them, and is valid only during this
    // call.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The same bytes go to both parsers, so each must also cope with the other's format and with
    // arbitrary data.
    const TestsFileContents tests = app_parse_tests_csv(text);
    const TrialsFileContents trials = app_parse_trials_csv(text);
    check_tests(tests, text);
    check_trials(trials, text);

    // The same bytes are written to a file, so that the file readers can be compared with the text
    // parsers above.
    const std::filesystem::path& path = fuzz_support::write_scratch_file(data, size);
    const TestsFileContents tests_read = app_read_tests_csv(path);
    const TrialsFileContents trials_read = app_read_trials_csv(path);
    // Only line counts, the first unreadable line and the number of results are compared, not the
    // values read.
    check(tests_read.reading.lines == tests.reading.lines &&
              tests_read.reading.first_unreadable == tests.reading.first_unreadable &&
              tests_read.tests.size() == tests.tests.size(),
          "the tests file reads as its text parses");
    check(trials_read.reading.lines == trials.reading.lines &&
              trials_read.reading.first_unreadable == trials.reading.first_unreadable &&
              trials_read.tests.size() == trials.tests.size(),
          "the trials file reads as its text parses");
    return 0;
}
