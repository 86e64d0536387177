// What the progress view makes of the files: tests in time order with their answers found by
// start and procedure, the results of talvena.rtr that no tests line stands for, the change in
// words, and the report's table.
#include "app/history/progress_view.h"
#include "platform/language/catalogue.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

ResultsStamp at(int day, int hour, int minute, int second = 0) {
    return {day, 12, 2026, hour, minute, second};
}

TestsLine line(ResultsStamp started, TestProcedure procedure, TestedEye eye, float result) {
    TestsLine test;
    test.started = started;
    test.result = result;
    test.estimate.logmar = -std::log10(static_cast<double>(result));
    test.estimate.low_logmar = test.estimate.logmar - 0.1;
    test.estimate.high_logmar = test.estimate.logmar + 0.1;
    test.estimate.answers = 30;
    test.duration_s = 90.0;
    test.distance_cm = 200.0f;
    test.diagonal_in = 17.7f;
    test.nx = 1024;
    test.ny = 768;
    test.procedure = procedure;
    test.eye = eye;
    return test;
}

ResultsEntry record(ResultsStamp stamp, float acuity, int32_t nx = 1024, float distance = 200.0f) {
    ResultsEntry entry;
    entry.kind = ResultsEntry::Kind::vision;
    entry.stamp = stamp;
    entry.distance_cm = distance;
    entry.acuity = acuity;
    entry.screen_nx = nx;
    entry.screen_ny = 768;
    return entry;
}

// A record stands for a tests line when it was written within 5 s of the line's end and its
// distance, screen and result agree; anything else is an old result of its own.
TEST(ProgressData, RecordsMatchTheirTestsLinesOrStandAsOldResults) {
    ProgressHistory history;
    // A bisection started at 10:00:00 and lasting 90 s ends at 10:01:30.
    history.tests_file.tests = {
        line(at(10, 10, 0), TestProcedure::bisection, TestedEye::unnamed, 0.8f)};
    const struct {
        const char* what;
        ResultsEntry entry;
        bool old;
    } CASES[] = {
        {"written at the end", record(at(10, 10, 1, 30), 0.8f), false},
        {"5 s later", record(at(10, 10, 1, 35), 0.8f), false},
        {"5 s earlier", record(at(10, 10, 1, 25), 0.8f), false},
        {"6 s later", record(at(10, 10, 1, 36), 0.8f), true},
        {"another result", record(at(10, 10, 1, 30), 0.7f), true},
        {"another screen", record(at(10, 10, 1, 30), 0.8f, 1280), true},
        {"another distance", record(at(10, 10, 1, 30), 0.8f, 1024, 150.0f), true},
        {"a day before the files", record(at(9, 10, 1, 30), 0.8f), true},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        history.vision_records = {c.entry};
        const ProgressData data = app_progress_data(history, 800.0f, at(13, 9, 0));
        ASSERT_EQ(data.tests.size(), 1u);
        EXPECT_EQ(data.old_results.size(), c.old ? 1u : 0u);
        if (c.old) {
            EXPECT_FLOAT_EQ(data.old_results[0].acuity, c.entry.acuity);
            EXPECT_EQ(data.old_records[0]->stamp, c.entry.stamp);
        }
    }
}

// Tests come in time order whatever the file's order, each with the answers of its own start and
// procedure; a precise test's series is its eye, the bisection's its own; a line without trials
// has no answers.
TEST(ProgressData, TestsComeInTimeOrderWithTheirOwnAnswers) {
    ProgressHistory history;
    history.tests_file.tests = {
        line(at(12, 9, 0), TestProcedure::precise, TestedEye::left, 0.6f),
        line(at(11, 9, 0), TestProcedure::precise, TestedEye::right, 0.7f),
        line(at(11, 9, 0), TestProcedure::bisection, TestedEye::unnamed, 0.8f),
        line(at(13, 9, 0), TestProcedure::precise, TestedEye::both, 0.9f),
    };
    TrialsOfTest right{at(11, 9, 0), TestProcedure::precise, true, {{0.5f, true}, {1.0f, false}}};
    TrialsOfTest bisection{at(11, 9, 0), TestProcedure::bisection, true, {{0.8f, true}}};
    TrialsOfTest elsewhere{at(1, 9, 0), TestProcedure::precise, true, {{0.5f, true}}};
    history.trials_file.tests = {elsewhere, bisection, right};
    const ProgressData data = app_progress_data(history, 800.0f, at(13, 9, 0));
    ASSERT_EQ(data.tests.size(), 4u);
    EXPECT_EQ(data.tests[0].series, ProgressSeries::right);
    EXPECT_EQ(data.tests[0].answers.size(), 2u);
    EXPECT_EQ(data.tests[1].series, ProgressSeries::bisection);
    EXPECT_EQ(data.tests[1].answers.size(), 1u);
    EXPECT_EQ(data.tests[2].series, ProgressSeries::left);
    EXPECT_TRUE(data.tests[2].answers.empty());
    EXPECT_EQ(data.tests[3].series, ProgressSeries::both);
    EXPECT_EQ(data.tests[2].date, "2026-12-12");
    EXPECT_EQ(data.lines[2]->eye, TestedEye::left);
    for (size_t i = 1; i < data.tests.size(); ++i)
        EXPECT_LE(data.tests[i - 1].x, data.tests[i].x);
    EXPECT_EQ(data.axis.first_day, "2026-12-11");
    EXPECT_EQ(data.axis.last_day, "2026-12-13");
    EXPECT_TRUE(data.axis.daily);
}

// The change in words, both languages' numbers in the C way, and the report with a row per test
// and per old result in time order and the caution at the end.
TEST(ProgressData, TheChangeInWordsAndTheReportsTable) {
    language::use_russian();
    SeriesChange change;
    change.series = ProgressSeries::right;
    change.first_date = "2026-01-05";
    change.last_date = "2026-12-10";
    change.change.logmar = -0.123;
    change.change.low_logmar = -0.2;
    change.change.high_logmar = -0.04;
    change.change.verdict = ChangeVerdict::improved;
    EXPECT_EQ(app_change_text(change),
              "Правый глаз, 2026-01-05 – 2026-12-10: -0.12 logMAR (-1.2 строки; 95 % интервал "
              "от -0.20 до -0.04) — улучшение");
    change.change.verdict = ChangeVerdict::none;
    change.change.high_logmar = 0.05;
    EXPECT_NE(app_change_text(change).find("+0.05) — изменения больше, чем может различить "
                                           "тест, нет"),
              std::string::npos);

    ProgressHistory history;
    history.tests_file.tests = {line(at(11, 9, 0), TestProcedure::precise, TestedEye::right, 0.7f)};
    history.vision_records = {record(at(10, 9, 0), 0.5f)};
    const ProgressData data = app_progress_data(history, 800.0f, at(13, 9, 0));
    const report::ReportDocument document =
        app_progress_report(data, report::Figure{}, {change}, at(13, 9, 0));
    EXPECT_EQ(document.title, "Динамика остроты зрения: отчёт от 2026-12-13");
    ASSERT_EQ(document.table_rows.size(), 2u);
    for (const auto& row : document.table_rows)
        EXPECT_EQ(row.size(), document.table_header.size());
    EXPECT_EQ(document.table_rows[0][0], "2026-12-10 09:00");
    EXPECT_EQ(document.table_rows[0][3], "0.50");
    EXPECT_EQ(document.table_rows[1][1], "Правый глаз");
    EXPECT_EQ(document.table_rows[1][3], "0.70");
    EXPECT_EQ(document.table_rows[1][8], "17.7\" 1024x768");
    EXPECT_EQ(document.closing.size(), 2u);
    EXPECT_EQ(app_report_file_name(at(13, 9, 0)), "talvena-report-2026-12-13.pdf");
}

} // namespace
