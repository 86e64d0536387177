// The progress view over ten years of daily tests: the time from the start of the view to its
// `progress` event (reading the three files, pooling, the figure, drawing) against reading the
// three files alone in the same run, and the view's peak memory. Run by hand from the build
// folder:
//
//     build/bench/talvena_progress_bench [days ...]        (default: 3650)
//
// Each history is generated into a temporary data folder: a precise test a day, eyes in turn,
// 41 rings each (40 counted, one unanswered), every tenth day a vision test of the bisection with
// its record in talvena.rtr, so ten years hold 3,650 tests and about 150,000 trial lines. The view
// draws into a window without a screen; a second thread answers its wait for a click. The memory
// figures come from a fresh process per history (this program started again with --memory N).
#include "app/history/progress_view.h"

#include "app/history/data_folder.h"
#include "app/history/figure_drawing.h"
#include "app/history/results_file.h"
#include "app/history/tests_file.h"
#include "app/history/trials_file.h"
#include "app/window/drawing_window.h"
#include "bench/view_bench.h"
#include "framework/text/gw_text.h"
#include "runtime/trace.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int32_t REPEATS = 5;
constexpr int32_t RINGS = 41;

ResultsStamp day_stamp(int32_t day, int32_t hour) {
    // Months of 28 days keep the dates valid and simple.
    return {1 + day % 28, 1 + (day / 28) % 12, 2010 + day / (28 * 12), hour, 0, 0};
}

void write_history(const fs::path& folder, int32_t days) {
    std::ofstream tests(folder / TESTS_FILE_NAME, std::ios::binary);
    std::ofstream trials(folder / TRIALS_FILE_NAME, std::ios::binary);
    std::ofstream results(folder / RESULTS_FILE_NAME, std::ios::binary);
    tests << app_tests_header() << "\n";
    trials << app_trials_header() << "\n";
    results << app_results_header() << "\r\n";
    std::mt19937 random(7);
    std::normal_distribution<double> scatter(0.0, 0.15);
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    const TestedEye eyes[] = {TestedEye::right, TestedEye::left, TestedEye::both};
    for (int32_t day = 0; day < days; ++day) {
        const bool bisection = day % 10 == 9;
        const double truth = 0.3 - 0.2 * day / days;
        TrialLog log{
            day_stamp(day, 10), std::string(bisection ? TRIALS_VISION : TRIALS_VISION_PRECISE), {}};
        for (int32_t n = 1; n <= RINGS; ++n) {
            const double logmar = truth + scatter(random);
            const double p = 0.5 + 0.46 / (1.0 + std::exp(-(logmar - truth) / 0.05));
            Trial trial;
            trial.number = n;
            trial.level = static_cast<float>(std::pow(10.0, -logmar));
            trial.side = 1;
            trial.tilt = 0;
            trial.gap_px = 2.5;
            trial.verdict = n == 1 ? "none" : draw(random) < p ? "correct" : "wrong";
            if (n != 1)
                trial.answer_s = 0.9;
            trial.gap_drawn_px = 2.5;
            log.trials.push_back(trial);
        }
        std::string lines;
        for (const Trial& trial : log.trials)
            lines += app_format_trial(log, trial, true) + "\n";
        trials << lines;
        FinishedVisionTest test;
        test.started = log.started;
        test.result = static_cast<float>(std::pow(10.0, -truth));
        test.estimate.logmar = truth;
        test.estimate.low_logmar = truth - 0.1;
        test.estimate.high_logmar = truth + 0.1;
        test.estimate.answers = RINGS - 1;
        test.duration_s = 80.0;
        test.distance_cm = 200.0f;
        test.diagonal_in = 17.7f;
        test.nx = 1024;
        test.ny = 768;
        test.procedure = bisection ? TestProcedure::bisection : TestProcedure::precise;
        test.eye = bisection ? TestedEye::unnamed : eyes[day % 3];
        tests << app_format_finished_test(test) << "\n";
        if (bisection) {
            ResultsStamp end = log.started;
            end.minute = 1;
            end.second = 20;
            results << app_format_vision_record({end, 200.0f, 17.7f, 768, 1024, test.result})
                    << "\r\n";
        }
    }
}

// The view's steps one by one on a history read once, for where the time goes: the history laid
// out, the changes, the figure, the figure drawn; together, the view's own work after reading.
void time_steps(const fs::path& folder) {
    const ProgressHistory history = app_read_progress_history(folder);
    const auto seconds_of = [](const auto& step) {
        std::vector<double> times;
        for (int32_t repeat = 0; repeat < REPEATS; ++repeat) {
            const auto start = Clock::now();
            step();
            times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
        return median_of(times) * 1e3;
    };
    const ResultsStamp today = app_results_stamp_now();
    const ProgressData data = app_progress_data(history, 700.0f, today);
    const std::vector<SeriesChange> changes = app_progress_changes(data.tests);
    const ProgressWords words = app_progress_words(changes);
    const report::Figure figure =
        app_progress_figure(data.tests, data.old_results, data.axis, words);
    const double laying_out = seconds_of([&] { app_progress_data(history, 700.0f, today); });
    const double judging = seconds_of([&] { app_progress_changes(data.tests); });
    const double figuring =
        seconds_of([&] { app_progress_figure(data.tests, data.old_results, data.axis, words); });
    const double drawing = seconds_of([&] { app_draw_figure(APP_DRAWING_UNIT, figure); });
    std::printf("        after reading: laying out %.1f ms, changes %.1f ms, figure %.1f ms (%zu "
                "areas, %zu paths, %zu marks), drawing %.1f ms; together %.1f ms\n",
                laying_out, judging, figuring, figure.areas.size(), figure.paths.size(),
                figure.marks.size(), drawing, laying_out + judging + figuring + drawing);
}

double read_alone(const fs::path& folder) {
    const auto start = Clock::now();
    const ProgressHistory history = app_read_progress_history(folder);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (history.tests_file.tests.empty())
        std::printf("(nothing read)\n");
    return seconds;
}

fs::path history_folder(int32_t days) {
    const fs::path folder =
        fs::temp_directory_path() /
        ("talvena-progress-bench-" + std::to_string(::getpid()) + "-" + std::to_string(days));
    fs::create_directories(folder);
    write_history(folder, days);
    app_set_data_folder(folder);
    return folder;
}

int measure_memory(int32_t days) {
    open_bench_drawing_window();
    const fs::path folder = history_folder(days);
    ViewClicker clicker("progress");
    const long before = peak_resident_kib();
    clicker.show(app_show_progress);
    const long after = peak_resident_kib();
    std::printf("%6d days: peak resident %ld KiB before the view, %ld KiB after (+%ld KiB)\n", days,
                before, after, after - before);
    fs::remove_all(folder);
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--memory")
        return measure_memory(std::atoi(argv[2]));
    std::vector<int32_t> histories;
    for (int i = 1; i < argc; ++i)
        histories.push_back(std::atoi(argv[i]));
    if (histories.empty())
        histories = {3650};

    open_bench_drawing_window();
    ViewClicker clicker("progress");
    for (const int32_t days : histories) {
        const fs::path folder = history_folder(days);
        std::vector<double> reads;
        std::vector<double> views;
        for (int32_t repeat = 0; repeat < REPEATS; ++repeat) {
            reads.push_back(read_alone(folder));
            views.push_back(clicker.show(app_show_progress));
        }
        const double read = median_of(reads);
        const double view = median_of(views);
        std::printf("%6d days: reading the three files %.1f ms, the whole view %.1f ms "
                    "(%.2f times the reading; medians of %d)\n",
                    days, read * 1e3, view * 1e3, view / read, REPEATS);
        time_steps(folder);
        fs::remove_all(folder);
    }
    for (const int32_t days : histories)
        run_memory_child(argv[0], days);
    return 0;
}
