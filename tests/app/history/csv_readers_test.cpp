// Reading the CSV files back: lines written by the writers read back as they were written, both
// layouts of each file, lines that cannot be read skipped and counted, a first line that is no
// header, quoted fields, and files that cannot be read.
#include "app/acuity/precise_course.h"
#include "app/history/csv_readers.h"
#include "app/history/trials_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_folder.h"

#include <cerrno>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using test_support::TempFolder;

std::string file_text(const std::string& header, const std::vector<std::string>& lines) {
    std::string text = header + "\n";
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Returns the bytes of a file in the csv folder of the test fixtures unchanged, so the fixture's
// line ends and any quoting reach the parser as stored.
std::string fixture(const char* name) {
    return test_support::file_bytes(test_support::fixtures_dir() / "csv" / name);
}

// Drops the last columns_fewer columns by cutting at the last comma on each pass: "a,b,c,d" with 2
// gives "a,b". The header needs at least that many commas.
std::string earlier_header(const std::string& header, int columns_fewer) {
    std::string earlier = header;
    for (int i = 0; i < columns_fewer; ++i)
        earlier.erase(earlier.rfind(','));
    return earlier;
}

// The test that app_format_finished_test turns into GOOD_TEST, as the file round trip at the end
// of this file checks. Its fields hold more digits than the written line keeps.
FinishedVisionTest finished_test() {
    FinishedVisionTest test;
    test.started = {10, 12, 2026, 10, 0, 0};
    test.result = 0.8f;
    // log10(1/0.83) is about 0.0809, written as 0.081 beside the acuity 0.83. The two interval
    // ends come out the same way, as the acuities 0.71 and 0.97.
    test.estimate.logmar = std::log10(1.0 / 0.83);
    test.estimate.low_logmar = std::log10(1.0 / 0.97);
    test.estimate.high_logmar = std::log10(1.0 / 0.71);
    test.estimate.answers = 52;
    // 97.25 is written with one decimal as 97.2, so a line read back no longer holds this exact
    // test. The round trips therefore compare formatted lines, not fields.
    test.duration_s = 97.25;
    test.distance_cm = 200.0f;
    test.diagonal_in = 17.7f;
    test.nx = 1024;
    test.ny = 768;
    return test;
}

// The test a line was written from, as far as the line tells.
FinishedVisionTest as_written(const TestsLine& line) {
    // The braces follow the member order of FinishedVisionTest. Only what the line holds comes
    // back, rounded as the writer rounded it.
    return {line.started,    line.result,      line.limit,       line.estimate,
            line.duration_s, line.distance_cm, line.diagonal_in, line.nx,
            line.ny,         line.procedure,   line.eye};
}

// Fifteen fields, the last one (the eye) empty. In order: start, result, limit, acuity, logmar,
// the two interval ends as acuities, answers, duration, distance, diagonal, nx, ny, procedure,
// eye. The column numbers given to with_field below count from 0 in this order.
const std::string GOOD_TEST =
    "2026-12-10T10:00:00,0.80,0,0.83,0.081,0.71,0.97,52,97.2,200.0,17.7,1024,768,bisection,";
// Twelve fields. Column 4 is empty and holds a cell size only on training lines. Column 10, here
// 1, marks the test as completed, as the cases below that replace columns 4 and 10 show.
const std::string GOOD_TRIAL =
    "2026-12-10T10:00:00,vision,1,0.50,,1,45,3.142,correct,0.734,1,3.000";

// Every line the writer writes reads back to the same line, the open ends of an interval at the
// bounds of the test's procedure.
TEST(CsvReaders, TestLinesReadBackAsTheWriterWroteThem) {
    // Five copies, each changed for one case. [1] is at the limit with an open low end, [2] has a
    // result of zero with an open high end, [3] is a precise test of the left eye, open at both
    // ends, and [4] is a precise test of both eyes started on a leap day.
    std::vector<FinishedVisionTest> written(5, finished_test());
    written[1].limit = true;
    written[1].result = 2.0f;
    written[1].estimate.open_low = true;
    written[2].result = 0.0f;
    written[2].estimate.open_high = true;
    written[3].procedure = TestProcedure::precise;
    written[3].eye = TestedEye::left;
    written[3].estimate.open_low = true;
    written[3].estimate.open_high = true;
    written[4].procedure = TestProcedure::precise;
    written[4].eye = TestedEye::both;
    written[4].started = {29, 2, 2028, 23, 59, 59};
    std::vector<std::string> lines;
    for (const FinishedVisionTest& test : written)
        lines.push_back(app_format_finished_test(test));

    // Every line goes under the current header, so the reader must know that header and find no
    // unreadable line.
    const TestsFileContents contents = app_parse_tests_csv(file_text(app_tests_header(), lines));
    EXPECT_TRUE(contents.reading.opened);
    EXPECT_TRUE(contents.reading.header_known);
    EXPECT_EQ(contents.reading.lines, 5);
    EXPECT_EQ(contents.reading.unreadable, 0);
    ASSERT_EQ(contents.tests.size(), 5u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const TestsLine& test = contents.tests[i];
        EXPECT_EQ(test.line, static_cast<int32_t>(i) + 2);
        EXPECT_EQ(app_format_finished_test(as_written(test)), lines[i]);
        // All five share one estimate, and the reader gives back the values the text shows, 0.83
        // and 0.081, rather than the unrounded logarithm of finished_test. That is why exact
        // equality holds.
        EXPECT_EQ(test.estimate_acuity, 0.83);
        EXPECT_EQ(test.estimate.logmar, 0.081);
        EXPECT_LE(test.estimate.low_logmar, test.estimate.logmar);
        EXPECT_GE(test.estimate.high_logmar, test.estimate.logmar);
    }
    // A closed end comes from the acuity written in its column: 0.97 reads back as -log10(0.97).
    EXPECT_EQ(contents.tests[0].estimate.low_logmar, -std::log10(0.97));
    // An open end is not taken from the line. For a bisection it reads as the bound of
    // ESTIMATE_MODEL, and for a precise test (below) as the bound of the ring range.
    EXPECT_EQ(contents.tests[1].estimate.low_logmar, ESTIMATE_MODEL.best_logmar);
    EXPECT_EQ(contents.tests[2].estimate.high_logmar, ESTIMATE_MODEL.worst_logmar);
    EXPECT_EQ(contents.tests[3].estimate.low_logmar, PRECISE_SMALLEST_RING_LOGMAR);
    EXPECT_EQ(contents.tests[3].estimate.high_logmar, PRECISE_LARGEST_RING_LOGMAR);
}

// The lines of one test, by start and activity, its answers the rings answered right or wrong;
// trainings left out; interleaved groups kept apart.
TEST(CsvReaders, TrialLinesGroupByTest) {
    const ResultsStamp first{10, 12, 2026, 10, 0, 0};
    const ResultsStamp second{11, 12, 2026, 9, 30, 5};
    // The third trial has the verdict "none" and yields no answer, so the group holds two answers.
    const TrialLog bisection{first,
                             "vision",
                             {{1, 0.5f, {}, 1, 45, 3.14, "correct", 0.73, 3.0},
                              {2, 0.7f, {}, -1, 0, 2.0, "wrong", 1.1, 2.1},
                              {3, 0.7f, {}, 1, -45, 2.0, "none", {}, 2.1}}};
    // Training trials carry a cell size and no level, and no group is made of them.
    const TrialLog training{
        first,
        "training",
        {{1, {}, 4, -1, {}, {}, "wrong", 1.25, {}}, {2, {}, 4, 1, {}, {}, "none", {}, {}}}};
    // The first trial, a "repeat", yields no answer, leaving the correct 0.631 and the wrong
    // 1.259.
    const TrialLog precise{second,
                           "vision-precise",
                           {{1, 0.631f, {}, 1, 0, 2.5, "repeat", {}, 2.5},
                            {2, 0.631f, {}, 1, 0, 2.5, "correct", 0.9, 2.5},
                            {3, 1.259f, {}, -1, 45, 1.2, "wrong", 1.4, 1.2}}};
    std::vector<std::string> lines;
    // The third argument becomes the completed column, so every bisection line says completed.
    for (const Trial& trial : bisection.trials)
        lines.push_back(app_format_trial(bisection, trial, true));
    for (const Trial& trial : training.trials)
        lines.push_back(app_format_trial(training, trial, true));
    // A precise test started in the same second as the bisection is a test of its own, and a
    // test's lines need not follow each other.
    lines.push_back(app_format_trial(precise, precise.trials[0], false));
    // This line has the verdict correct and is written completed, which contents.tests[2] checks
    // below.
    lines.push_back(app_format_trial({first, "vision-precise", {}}, precise.trials[1], true));
    lines.push_back(app_format_trial(precise, precise.trials[1], false));
    lines.push_back(app_format_trial(precise, precise.trials[2], false));

    const TrialsFileContents contents = app_parse_trials_csv(file_text(app_trials_header(), lines));
    EXPECT_TRUE(contents.reading.header_known);
    // All nine data lines are counted, the trainings among them, even though trainings make no
    // group.
    EXPECT_EQ(contents.reading.lines, 9);
    EXPECT_EQ(contents.reading.unreadable, 0);
    // Groups come in the order of their first line: the bisection, then the precise test of the
    // second stamp, then the precise test at the first stamp.
    ASSERT_EQ(contents.tests.size(), 3u);
    const TrialsOfTest& test = contents.tests[0];
    EXPECT_EQ(test.started, first);
    EXPECT_EQ(test.procedure, TestProcedure::bisection);
    EXPECT_TRUE(test.completed);
    ASSERT_EQ(test.answers.size(), 2u);
    EXPECT_EQ(test.answers[0].level, 0.5f);
    EXPECT_TRUE(test.answers[0].correct);
    EXPECT_EQ(test.answers[1].level, 0.7f);
    EXPECT_FALSE(test.answers[1].correct);

    const TrialsOfTest& later = contents.tests[1];
    EXPECT_EQ(later.started, second);
    EXPECT_EQ(later.procedure, TestProcedure::precise);
    // Every line of this group is written with completed 0.
    EXPECT_FALSE(later.completed);
    ASSERT_EQ(later.answers.size(), 2u);
    EXPECT_EQ(later.answers[0].level, 0.631f);
    EXPECT_TRUE(later.answers[0].correct);
    EXPECT_EQ(later.answers[1].level, 1.259f);
    EXPECT_FALSE(later.answers[1].correct);

    EXPECT_EQ(contents.tests[2].started, first);
    EXPECT_EQ(contents.tests[2].procedure, TestProcedure::precise);
    EXPECT_TRUE(contents.tests[2].completed);
    EXPECT_EQ(contents.tests[2].answers.size(), 1u);
}

// Two runs of one activity started within the same second cannot be told apart: one group, not
// completed when either was broken off.
TEST(CsvReaders, TwoRunsInOneSecondAreOneGroup) {
    // The same trial line is written twice, first with completed 0 and then with 1.
    const TrialLog run{
        {10, 12, 2026, 10, 0, 0}, "vision", {{1, 0.5f, {}, 1, 45, 3.14, "correct", 0.73, 3.0}}};
    const TrialsFileContents contents = app_parse_trials_csv(
        file_text(app_trials_header(), {app_format_trial(run, run.trials[0], false),
                                        app_format_trial(run, run.trials[0], true)}));
    ASSERT_EQ(contents.tests.size(), 1u);
    EXPECT_EQ(contents.tests[0].answers.size(), 2u);
    EXPECT_FALSE(contents.tests[0].completed);
}

// A file of the earlier layout reads with the fields it lacks empty: a bisection, no eye named.
// A line of either layout reads under either header (an older program appends its own lines
// under the current header; the program appends current lines under a header it does not know).
TEST(CsvReaders, BothLayoutsOfTheTestsFileRead) {
    // Thirteen fields ending at ny, since the earlier layout has no procedure and no eye.
    const std::string earlier_line =
        "2026-11-20T08:15:02,0.50,0,0.55,0.260,0.40,0.70,40,80.0,200.0,17.7,1024,768";
    // The last 11 characters of GOOD_TEST are ",bisection," (the empty eye included). They are
    // replaced by ",precise,right".
    const std::string current_line = GOOD_TEST.substr(0, GOOD_TEST.size() - 11) + ",precise,right";
    // The current header without its last two columns, which is the header the earlier-layout
    // cases use.
    const std::string earlier = earlier_header(app_tests_header(), 2);
    // The CR LF case holds an empty line between its two data lines and no line end after the
    // last, and both data lines still read.
    const struct {
        const char* what;
        std::string text;
        size_t tests;
        bool header_known;
    } CASES[] = {
        {"the earlier layout", fixture("talvena-tests-earlier.csv"), 3, true},
        {"an earlier line under the current header",
         file_text(app_tests_header(), {current_line, earlier_line}), 2, true},
        {"a current line under the earlier header",
         file_text(earlier, {earlier_line, current_line}), 2, true},
        {"CR LF line ends, no line end at the last",
         earlier + "\r\n" + earlier_line + "\r\n\r\n" + earlier_line, 2, true},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        const TestsFileContents contents = app_parse_tests_csv(c.text);
        EXPECT_EQ(contents.reading.header_known, c.header_known);
        EXPECT_EQ(contents.reading.unreadable, 0);
        ASSERT_EQ(contents.tests.size(), c.tests);
        for (const TestsLine& test : contents.tests) {
            // The only precise line here is current_line, named for the right eye. Every other
            // line, the fixture's included, must read as a bisection with no eye named.
            const bool precise = test.procedure == TestProcedure::precise;
            EXPECT_EQ(test.eye, precise ? TestedEye::right : TestedEye::unnamed);
            EXPECT_EQ(test.nx, 1024);
            EXPECT_EQ(test.ny, 768);
        }
    }
    const TestsFileContents fixture_contents =
        app_parse_tests_csv(fixture("talvena-tests-earlier.csv"));
    ASSERT_EQ(fixture_contents.tests.size(), 3u);
    const TestsLine& at_limit = fixture_contents.tests[2];
    EXPECT_EQ(at_limit.line, 4);
    EXPECT_EQ(at_limit.started, (ResultsStamp{22, 11, 2026, 8, 2, 11}));
    EXPECT_EQ(at_limit.result, 2.0f);
    EXPECT_TRUE(at_limit.limit);
    // At the limit the low end is open and reads as the model's best bound, while the closed high
    // end comes from the written acuity 1.78.
    EXPECT_EQ(at_limit.estimate.logmar, -0.4);
    EXPECT_TRUE(at_limit.estimate.open_low);
    EXPECT_FALSE(at_limit.estimate.open_high);
    EXPECT_EQ(at_limit.estimate.low_logmar, ESTIMATE_MODEL.best_logmar);
    EXPECT_EQ(at_limit.estimate.high_logmar, -std::log10(1.78));
    EXPECT_EQ(at_limit.estimate.answers, 36);
    EXPECT_EQ(at_limit.duration_s, 64.3);
    EXPECT_EQ(at_limit.distance_cm, 300.0f);
    EXPECT_EQ(at_limit.diagonal_in, 17.7f);
}

TEST(CsvReaders, BothLayoutsOfTheTrialsFileRead) {
    const std::string earlier_text = fixture("talvena-trials-earlier.csv");
    // Eleven fields, one fewer than GOOD_TRIAL, because the earlier layout lacks the last column.
    // It has GOOD_TRIAL's start and activity, so under the current header the two make one group
    // of two answers.
    const std::string earlier_line = "2026-12-10T10:00:00,vision,2,0.80,,1,45,1.963,wrong,0.800,1";
    // GOOD_TRIAL appended to the fixture starts at a different second from the fixture's first
    // group, so that group keeps its three answers.
    const struct {
        const char* what;
        std::string text;
        size_t answers_of_first;
    } CASES[] = {
        {"the earlier layout", earlier_text, 3},
        {"a current line under the earlier header", earlier_text + GOOD_TRIAL + "\n", 3},
        {"an earlier line under the current header",
         file_text(app_trials_header(), {GOOD_TRIAL, earlier_line}), 2},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        const TrialsFileContents contents = app_parse_trials_csv(c.text);
        EXPECT_TRUE(contents.reading.header_known);
        EXPECT_EQ(contents.reading.unreadable, 0);
        ASSERT_FALSE(contents.tests.empty());
        EXPECT_EQ(contents.tests[0].answers.size(), c.answers_of_first);
    }
    const TrialsFileContents contents = app_parse_trials_csv(earlier_text);
    // The fixture's eight data lines make two groups: a completed one of three answers and a
    // broken-off one of one answer.
    EXPECT_EQ(contents.reading.lines, 8);
    ASSERT_EQ(contents.tests.size(), 2u);
    const TrialsOfTest& finished = contents.tests[0];
    EXPECT_EQ(finished.started, (ResultsStamp{20, 11, 2026, 8, 13, 40}));
    EXPECT_TRUE(finished.completed);
    ASSERT_EQ(finished.answers.size(), 3u);
    EXPECT_EQ(finished.answers[2].level, 0.6f);
    EXPECT_TRUE(finished.answers[2].correct);
    EXPECT_FALSE(contents.tests[1].completed);
    EXPECT_EQ(contents.tests[1].answers.size(), 1u);
}

// One case of expect_skipped: the name shown by SCOPED_TRACE and the single bad line.
struct BadLine {
    const char* what;
    std::string line;
};

// Each bad line between two good ones is skipped and counted, with its file line; the good ones
// around it still read.
template <typename Contents>
void expect_skipped(const std::vector<BadLine>& cases, const std::string& header,
                    const std::string& good, Contents (*parse)(std::string_view)) {
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.what);
        const Contents contents = parse(file_text(header, {good, c.line, good}));
        EXPECT_EQ(contents.reading.lines, 3);
        EXPECT_EQ(contents.reading.unreadable, 1);
        // first_unreadable names a file line, and 0 stands for none, as the header-less cases
        // below show.
        EXPECT_EQ(contents.reading.first_unreadable, 3);
        EXPECT_FALSE(contents.tests.empty());
    }
}

// The good line with one field replaced.
std::string with_field(const std::string& line, size_t column, const std::string& value) {
    // Walks past one comma per column from the start of the line. The field ends at the next comma
    // or, for the last column where find gives npos, at the end of the line. with_field("a,b,c",
    // 1, "x") finds begin 2 and end 3 and gives "a,x,c". The column must exist in the line.
    size_t begin = 0;
    for (size_t i = 0; i < column; ++i)
        begin = line.find(',', begin) + 1;
    const size_t end = std::min(line.find(',', begin), line.size());
    return line.substr(0, begin) + value + line.substr(end);
}

TEST(CsvReaders, UnreadableTestLinesAreSkippedAndCounted) {
    const std::string& g = GOOD_TEST;
    // Some cases break the field count. Dropping the eye leaves fourteen fields, which fits
    // neither layout, and "0,80" splits one field into two, making sixteen. Others keep fifteen
    // fields and break one value: a sign, a trailing space, nan, inf, numbers past double or float
    // range, 2^32 as an integer, "52.0" as a count, an acuity of 0.00 at an interval end,
    // impossible dates, or bad quoting.
    expect_skipped<TestsFileContents>(
        {
            {"a field too few", g.substr(0, g.rfind(','))},
            {"a field too many", g + ","},
            {"a field fewer than the earlier layout",
             "2026-11-20T08:15:02,0.50,0,0.55,0.260,0.40,0.70,40,80.0,200.0,17.7,1024"},
            {"a decimal comma", with_field(g, 1, "0,80")},
            {"a letter for a digit", with_field(g, 3, "0.8O")},
            {"a sign before a number", with_field(g, 1, "+0.80")},
            {"a space after a number", with_field(g, 8, "97.2 ")},
            {"not a number", with_field(g, 8, "nan")},
            {"infinite", with_field(g, 4, "inf")},
            {"beyond a double", with_field(g, 4, "1e400")},
            {"beyond a float", with_field(g, 9, "1e300")},
            {"beyond an integer", with_field(g, 11, "4294967296")},
            {"an integer with decimals", with_field(g, 7, "52.0")},
            {"negative answers", with_field(g, 7, "-1")},
            {"an interval end of no acuity", with_field(g, 5, "0.00")},
            {"a limit neither 0 nor 1", with_field(g, 2, "2")},
            {"the 30th of February", with_field(g, 0, "2026-02-30T10:00:00")},
            {"the 29th of February of a common year", with_field(g, 0, "2027-02-29T10:00:00")},
            {"month 13", with_field(g, 0, "2026-13-01T10:00:00")},
            {"hour 24", with_field(g, 0, "2026-12-10T24:00:00")},
            {"second 60", with_field(g, 0, "2026-12-10T10:00:60")},
            {"a date in another form", with_field(g, 0, "10.12.2026 10:00:00")},
            {"a date cut short", with_field(g, 0, "2026-12-10T10:00")},
            {"an unknown procedure", with_field(g, 13, "quick")},
            {"a procedure in capitals", with_field(g, 13, "Bisection")},
            {"an unknown eye", with_field(g, 14, "middle")},
            {"a quote left open", with_field(g, 13, "\"precise")},
            {"text after a closing quote", with_field(g, 13, "\"precise\"x")},
            {"a doubled quote in a word", with_field(g, 13, "\"pre\"\"cise\"")},
            {"a line of spaces", "   "},
        },
        app_tests_header(), g, &app_parse_tests_csv);
}

TEST(CsvReaders, UnreadableTrialLinesAreSkippedAndCounted) {
    const std::string& g = GOOD_TRIAL;
    // A training line of the current layout: no level, a cell size of 4, and columns 6, 7 and 11
    // empty. Its two cases show that training lines are checked too, even though they make no
    // group.
    const std::string training = "2026-12-10T10:00:00,training,1,,4,-1,,,wrong,1.250,1,";
    // "a field too few" cuts at the comma before the last but one, dropping ",1,3.000". That
    // leaves ten fields, one fewer than the earlier layout's eleven.
    expect_skipped<TrialsFileContents>(
        {
            {"a field too few", g.substr(0, g.rfind(',', g.rfind(',') - 1))},
            {"a field too many", g + ","},
            {"an unknown activity", with_field(g, 1, "reading")},
            {"an unknown verdict", with_field(g, 8, "maybe")},
            {"a ring without its level", with_field(g, 3, "")},
            {"a ring of no acuity", with_field(g, 3, "0")},
            {"a ring too small for a float", with_field(g, 3, "1e-50")},
            {"a negative level", with_field(g, 3, "-0.5")},
            {"completed neither 0 nor 1", with_field(g, 10, "yes")},
            {"a side that is no number", with_field(g, 5, "right")},
            {"a gap that is no number", with_field(g, 7, "3,142")},
            {"a date that does not exist", with_field(g, 0, "2026-04-31T10:00:00")},
            {"a quote left open", with_field(g, 1, "\"vision")},
            {"a training line with an unknown verdict", with_field(training, 8, "bad")},
            {"a training line with a cell size of no number", with_field(training, 4, "four")},
        },
        app_trials_header(), g, &app_parse_trials_csv);
}

// The first of several: line numbers count the header and empty lines.
TEST(CsvReaders, TheFirstUnreadableLineIsNamed) {
    const TestsFileContents contents = app_parse_tests_csv(
        file_text(app_tests_header(), {"", GOOD_TEST, "x", "", "y", GOOD_TEST}));
    EXPECT_EQ(contents.reading.lines, 4);
    EXPECT_EQ(contents.reading.unreadable, 2);
    EXPECT_EQ(contents.reading.first_unreadable, 4);
    ASSERT_EQ(contents.tests.size(), 2u);
    EXPECT_EQ(contents.tests[0].line, 3);
    EXPECT_EQ(contents.tests[1].line, 7);
}

// A first line that is no header of the file is read as data: a file whose header was deleted
// loses nothing, and a header of the user's own is a line that cannot be read, said as line 1.
TEST(CsvReaders, AFirstLineThatIsNoHeaderIsReadAsData) {
    const std::string translated =
        "début,résultat,limite,acuité,logmar,bas,haut,réponses,durée,distance,diagonale,nx,ny,"
        "procédure,œil";
    // A first line that is not the header counts among the data lines, so "a header of the user's
    // own" gives 3. A byte order mark before the header still lets the header be known. An empty
    // file counts as opened, with nothing in it.
    const struct {
        const char* what;
        std::string text;
        bool header_known;
        int32_t lines;
        int32_t first_unreadable;
        size_t tests;
    } CASES[] = {
        {"a header of the user's own", file_text(translated, {GOOD_TEST, GOOD_TEST}), false, 3, 1,
         2},
        {"no header", GOOD_TEST + "\n" + GOOD_TEST + "\n", false, 2, 0, 2},
        {"a header with a space more", file_text(app_tests_header() + " ", {GOOD_TEST}), false, 2,
         1, 1},
        {"a byte order mark before the header",
         "\xEF\xBB\xBF" + file_text(app_tests_header(), {GOOD_TEST}), true, 1, 0, 1},
        {"the header alone, without a line end", app_tests_header(), true, 0, 0, 0},
        {"an empty file", "", false, 0, 0, 0},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        const TestsFileContents contents = app_parse_tests_csv(c.text);
        EXPECT_TRUE(contents.reading.opened);
        EXPECT_EQ(contents.reading.header_known, c.header_known);
        EXPECT_EQ(contents.reading.lines, c.lines);
        EXPECT_EQ(contents.reading.first_unreadable, c.first_unreadable);
        EXPECT_EQ(contents.tests.size(), c.tests);
    }
    // Without a header, a trials file reads its first line as a trial as well.
    const TrialsFileContents trials = app_parse_trials_csv(GOOD_TRIAL + "\n");
    EXPECT_FALSE(trials.reading.header_known);
    EXPECT_EQ(trials.tests.size(), 1u);
}

// Any field may be quoted, as a spreadsheet may write it; a line end inside quotes ends the line,
// so an open quote costs its own lines and not the rest of the file.
TEST(CsvReaders, QuotedFieldsRead) {
    const TrialsFileContents trials = app_parse_trials_csv(file_text(
        app_trials_header(),
        {"\"2026-12-10T10:00:00\",\"vision\",1,\"0.50\",,1,45,3.142,\"correct\",0.734,1,\"\"",
         "2026-12-10T10:00:00,\"vis", "ion\",2,0.50,,1,45,3.142,wrong,0.734,1,", GOOD_TRIAL}));
    EXPECT_EQ(trials.reading.lines, 4);
    EXPECT_EQ(trials.reading.unreadable, 2);
    EXPECT_EQ(trials.reading.first_unreadable, 3);
    ASSERT_EQ(trials.tests.size(), 1u);
    EXPECT_EQ(trials.tests[0].answers.size(), 2u);

    // Every field is quoted, the eye as "". The quotes come off before the values are read, and
    // the empty quoted eye reads as no eye named.
    const TestsFileContents tests = app_parse_tests_csv(file_text(
        app_tests_header(),
        {"\"2026-12-10T10:00:00\",\"0.80\",\"0\",\"0.83\",\"0.081\",\"0.71\",\"0.97\",\"52\","
         "\"97.2\",\"200.0\",\"17.7\",\"1024\",\"768\",\"precise\",\"\""}));
    EXPECT_EQ(tests.reading.unreadable, 0);
    ASSERT_EQ(tests.tests.size(), 1u);
    EXPECT_EQ(tests.tests[0].procedure, TestProcedure::precise);
    EXPECT_EQ(tests.tests[0].eye, TestedEye::unnamed);
}

// Files as the writers leave them read back as their text does; a missing file, a folder and a
// device are said by their errno.
TEST(CsvReaders, FilesAreReadWholeOrSaidWhyNot) {
    TempFolder folder;
    const std::filesystem::path tests_path = folder.path() / TESTS_FILE_NAME;
    const std::filesystem::path trials_path = folder.path() / TRIALS_FILE_NAME;
    // The append writes the header as well as the line of finished_test, as header_known below
    // shows.
    ASSERT_TRUE(app_append_finished_test(tests_path, finished_test()).written);
    const TrialLog log{
        {10, 12, 2026, 10, 0, 0}, "vision", {{1, 0.5f, {}, 1, 45, 3.14, "correct", 0.73, 3.0}}};
    ASSERT_TRUE(app_append_trials(trials_path, log, true).written);

    const TestsFileContents tests = app_read_tests_csv(tests_path);
    EXPECT_TRUE(tests.reading.opened);
    EXPECT_TRUE(tests.reading.header_known);
    ASSERT_EQ(tests.tests.size(), 1u);
    // The line read from disk formats back to GOOD_TEST, which ties GOOD_TEST to finished_test.
    EXPECT_EQ(app_format_finished_test(as_written(tests.tests[0])), GOOD_TEST);
    const TrialsFileContents trials = app_read_trials_csv(trials_path);
    EXPECT_TRUE(trials.reading.header_known);
    ASSERT_EQ(trials.tests.size(), 1u);
    EXPECT_EQ(trials.tests[0].answers.size(), 1u);

    // A file past what the readers hold, sparse: it takes no room on the disk.
    const std::filesystem::path huge = folder.path() / "huge.csv";
    test_support::write_bytes(huge, "");
    // (256 << 20) + 1 is 268435457 bytes, one byte past 256 MiB.
    std::filesystem::resize_file(huge, (uintmax_t{256} << 20) + 1);
    // Both readers must give the same errno for each path: ENOENT when nothing is there, EINVAL
    // for a folder and for /dev/null (neither is a regular file), and EFBIG for the oversized
    // file.
    const struct {
        const char* what;
        std::filesystem::path path;
        int error;
    } CASES[] = {
        {"no file", folder.path() / "missing.csv", ENOENT},
        {"a folder", folder.path(), EINVAL},
        {"a device", "/dev/null", EINVAL},
        {"larger than 256 MB", huge, EFBIG},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        const TestsFileContents missing_tests = app_read_tests_csv(c.path);
        EXPECT_FALSE(missing_tests.reading.opened);
        EXPECT_EQ(missing_tests.reading.open_error, c.error);
        // A file that cannot be opened yields no tests.
        EXPECT_TRUE(missing_tests.tests.empty());
        const TrialsFileContents missing_trials = app_read_trials_csv(c.path);
        EXPECT_FALSE(missing_trials.reading.opened);
        EXPECT_EQ(missing_trials.reading.open_error, c.error);
    }
}

} // namespace
