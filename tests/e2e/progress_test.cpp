// The progress view in the real program: a history of precise tests of both eyes, vision tests
// and results from before the CSV files, drawn from its menu command; the change of each eye in
// the trace; the report saved by its key, read back; an empty history; a report that cannot be
// written; an English run with the key in its Russian place.
#include "app/acuity/precise_course.h"
#include "app/history/results_file.h"
#include "app/history/tests_file.h"
#include "app/history/trials_file.h"
#include "platform/raster/color.h"
#include "platform/raster/png.h"
#include "runtime/cp1251.h"
#include "tests/e2e/program_run.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using e2e::ProgramRun;

// The start time of every run and the report's name from it.
const std::string REPORT_NAME = "talvena-report-2026-12-10.pdf";

const std::string SHOW_AND_SAVE = e2e::ACCEPT_DEFAULTS + "on pause K=2 menu Динамика_остроты\n"
                                                         "on progress snapshot progress\n"
                                                         "after 0.5 key S\n"
                                                         "on report after 0.5 click left\n"
                                                         "on pause K=2 after 1 menu Выход\n";

ResultsStamp day_at(int days_before, int hour) {
    // Days before 10 December 2026, within 2026 (the tests here span under 300 days).
    static const int MONTH_DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int day = 10 - days_before;
    int month = 12;
    while (day < 1) {
        --month;
        day += MONTH_DAYS[month - 1];
    }
    return {day, month, 2026, hour, 0, 0};
}

struct History {
    std::string tests = app_tests_header() + "\n";
    std::string trials = app_trials_header() + "\n";
    std::string results = app_results_header() + "\r\n";

    // A precise test whose answers come from an observer of exactly `logmar` without lapses:
    // every ring larger than the threshold right, every smaller one right half the time.
    void precise(const ResultsStamp& started, TestedEye eye, double logmar) {
        PreciseCourse course(2.0);
        TrialLog log{started, std::string(TRIALS_VISION_PRECISE), {}};
        for (int32_t n = 1; !course.finished(); ++n) {
            const double acuity = course.next_acuity();
            const bool correct = -std::log10(acuity) > logmar || n % 2 == 0;
            course.tell(acuity, correct);
            Trial trial;
            trial.number = n;
            trial.level = static_cast<float>(acuity);
            trial.side = 1;
            trial.tilt = 0;
            trial.gap_px = 2.0;
            trial.verdict = correct ? "correct" : "wrong";
            trial.answer_s = 0.8;
            trial.gap_drawn_px = 2.0;
            log.trials.push_back(trial);
        }
        for (const Trial& trial : log.trials)
            trials += app_format_trial(log, trial, true) + "\n";
        const PreciseResult result = course.result();
        FinishedVisionTest test;
        test.started = started;
        test.result = static_cast<float>(result.estimate.acuity());
        test.estimate = result.estimate;
        test.duration_s = 80.0;
        test.distance_cm = 200.0f;
        test.diagonal_in = 17.7f;
        test.nx = 1024;
        test.ny = 768;
        test.procedure = TestProcedure::precise;
        test.eye = eye;
        tests += app_format_finished_test(test) + "\n";
    }

    // A bisection's line without trials, and its record in talvena.rtr when `recorded`.
    void bisection(const ResultsStamp& started, float result, bool recorded) {
        FinishedVisionTest test;
        test.started = started;
        test.result = result;
        test.estimate.logmar = -std::log10(static_cast<double>(result));
        test.estimate.low_logmar = test.estimate.logmar - 0.2;
        test.estimate.high_logmar = test.estimate.logmar + 0.2;
        test.estimate.answers = 30;
        test.duration_s = 90.0;
        test.distance_cm = 200.0f;
        test.diagonal_in = 17.7f;
        test.nx = 1024;
        test.ny = 768;
        tests += app_format_finished_test(test) + "\n";
        if (recorded) {
            ResultsStamp end = started;
            end.minute += 1;
            end.second += 30;
            results += app_format_vision_record({end, 200.0f, 17.7f, 768, 1024, result}) + "\r\n";
        }
    }

    // A result of talvena.rtr alone, from before the CSV files.
    void old_result(const ResultsStamp& at, float result) {
        results += app_format_vision_record({at, 200.0f, 17.7f, 768, 1024, result}) + "\r\n";
    }

    void write(const fs::path& folder) const {
        std::ofstream(folder / TESTS_FILE_NAME, std::ios::binary) << tests;
        std::ofstream(folder / TRIALS_FILE_NAME, std::ios::binary) << trials;
        std::ofstream(folder / RESULTS_FILE_NAME, std::ios::binary) << results;
    }
};

// Forty precise tests of the right eye that improve by 0.3 logMAR, forty of the left that stay,
// a few vision tests (one recorded in talvena.rtr too), two old results and a damaged line.
History long_history() {
    History history;
    history.old_result(day_at(250, 9), 0.5f);
    history.old_result(day_at(240, 9), 0.6f);
    for (int i = 0; i < 40; ++i) {
        history.precise(day_at(200 - 5 * i, 10), TestedEye::right, i < 20 ? 0.4 : 0.1);
        history.precise(day_at(200 - 5 * i, 11), TestedEye::left, 0.2);
    }
    history.bisection(day_at(150, 12), 0.6f, true);
    history.bisection(day_at(100, 12), 0.7f, false);
    history.bisection(day_at(50, 12), 0.6f, false);
    history.tests += "2026-02-30T10:00:00,this line is damaged\n";
    return history;
}

std::string output_of(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

// Pixels of a colour given as 0x00BBGGRR.
size_t pixels_of(const raster::Bitmap& bitmap, uint32_t color) {
    size_t count = 0;
    for (int32_t y = 0; y < bitmap.height(); ++y)
        for (int32_t x = 0; x < bitmap.width(); ++x)
            count += raster::colorref_from_pixel(bitmap.pixel(x, y)) == color ? 1 : 0;
    return count;
}

// The whole view from its menu command: every test and old result counted, the right eye's
// improvement found and the left eye's steadiness not taken for a change, the vision tests' own
// series, the eyes' colours on screen, and the report by its key, whole, with the changes, the
// table and the caution.
TEST(Progress, AHistoryIsDrawnJudgedAndReported) {
    const History history = long_history();
    const ProgramRun run =
        e2e::run_program("history", SHOW_AND_SAVE,
                         {.prepare = [&](const fs::path& folder) { history.write(folder); }});
    ASSERT_EQ(run.exit_code, 0) << run.output << run.trace_text();
    const size_t progress = run.find("progress");
    ASSERT_LT(progress, run.trace.size()) << run.trace_text();
    EXPECT_EQ(run.trace[progress].value("tests"), "83");
    EXPECT_EQ(run.trace[progress].value("unreadable"), "1");
    EXPECT_EQ(run.trace[progress].value("old"), "2");
    // The damaged line is named first in the status bar.
    EXPECT_LT(run.find("status text=В_файле_talvena-tests.csv_пропущено_строк,_которые_не_"
                       "читаются:_1_(первая_—_строка_85)"),
              run.trace.size())
        << run.trace_text();

    const auto change_of = [&](const char* eye) -> const e2e::TraceEvent* {
        for (size_t at = run.find("change"); at < run.trace.size(); at = run.find("change", at + 1))
            if (run.trace[at].value("eye") == eye)
                return &run.trace[at];
        return nullptr;
    };
    const e2e::TraceEvent* right = change_of("right");
    const e2e::TraceEvent* left = change_of("left");
    const e2e::TraceEvent* none = change_of("none");
    ASSERT_TRUE(right && left && none) << run.trace_text();
    EXPECT_EQ(right->value("verdict"), "improved");
    EXPECT_NEAR(std::stod(right->value("logmar")), -0.3, 0.08);
    EXPECT_LT(std::stod(right->value("high")), 0.0);
    EXPECT_EQ(right->value("first"), "2026-05-24");
    EXPECT_EQ(left->value("verdict"), "none");
    EXPECT_LE(std::stod(left->value("low")), 0.0);
    EXPECT_GE(std::stod(left->value("high")), 0.0);
    EXPECT_EQ(change_of("both"), nullptr);

    const std::optional<raster::Bitmap> snapshot = raster::read_png(run.snapshot("progress"));
    ASSERT_TRUE(snapshot);
    const raster::Bitmap& shown = *snapshot;
    EXPECT_GT(pixels_of(shown, 0xB27200), 200u) << "the right eye's blue (0x00BBGGRR)";
    EXPECT_GT(pixels_of(shown, 0x005ED5), 200u) << "the left eye's vermilion";
    EXPECT_GT(pixels_of(shown, 0x808080), 10u) << "the old results' grey";

    const size_t saved = run.find("report file=");
    ASSERT_LT(saved, run.trace.size()) << run.trace_text();
    const fs::path report = run.trace[saved].value("file");
    EXPECT_EQ(report, run.folder / REPORT_NAME);
    ASSERT_TRUE(fs::exists(report));
    const std::string text = output_of("pdftotext -enc UTF-8 '" + report.string() + "' -");
    for (const char* expected : {"Динамика остроты зрения", "Правый глаз", "улучшение",
                                 "Левый глаз", "2026-05-24 10:00", "окулисту"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    for (const auto& entry : fs::directory_iterator(run.folder))
        EXPECT_EQ(entry.path().filename().string().rfind(".talvena-report-", 0), std::string::npos);
}

// No tests yet: the empty frame, said so, nothing judged; a report that cannot be written (a
// folder stands where it would go) says why and leaves the folder as it was.
TEST(Progress, AnEmptyHistoryAndAReportThatCannotBeWritten) {
    const ProgramRun run =
        e2e::run_program("empty",
                         SHOW_AND_SAVE.substr(0, SHOW_AND_SAVE.find("on report")) +
                             "on report-failed after 0.5 click left\n"
                             "on pause K=2 after 1 menu Выход\n",
                         {.prepare = [](const fs::path& folder) {
                             std::ofstream(folder / RESULTS_FILE_NAME, std::ios::binary)
                                 << app_results_header() << "\r\n";
                             fs::create_directory(folder / REPORT_NAME);
                         }});
    ASSERT_EQ(run.exit_code, 0) << run.output << run.trace_text();
    const size_t progress = run.find("progress");
    ASSERT_LT(progress, run.trace.size()) << run.trace_text();
    EXPECT_EQ(run.trace[progress].value("tests"), "0");
    EXPECT_EQ(run.trace[progress].value("unreadable"), "0");
    EXPECT_EQ(run.find("change"), run.trace.size());
    const size_t failed = run.find("report-failed");
    ASSERT_LT(failed, run.trace.size()) << run.trace_text();
    EXPECT_NE(run.trace[failed].value("reason").find(REPORT_NAME), std::string::npos);
    EXPECT_TRUE(fs::is_directory(run.folder / REPORT_NAME));
    EXPECT_TRUE(fs::is_empty(run.folder / REPORT_NAME));
}

// In English, from the menu's Russian label, with the key where S is on a Russian layout: the
// report in English.
TEST(Progress, AnEnglishReportByTheKeyInTheRussianPlaceOfS) {
    History history;
    for (int i = 0; i < 4; ++i)
        history.precise(day_at(10 - i, 10), TestedEye::both, 0.1);
    std::string script = SHOW_AND_SAVE;
    script.replace(script.find("key S"), 5, "key ы");
    const ProgramRun run =
        e2e::run_program("english", script,
                         {.prepare = [&](const fs::path& folder) { history.write(folder); },
                          .arguments = {"--language", "en"}});
    ASSERT_EQ(run.exit_code, 0) << run.output << run.trace_text();
    const size_t saved = run.find("report file=");
    ASSERT_LT(saved, run.trace.size()) << run.trace_text();
    const std::string text =
        output_of("pdftotext -enc UTF-8 '" + run.trace[saved].value("file") + "' -");
    for (const char* expected : {"Progress of visual acuity", "Both eyes", "eye doctor"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("Динамика"), std::string::npos);
}

} // namespace
