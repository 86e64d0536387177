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
#include "app/history/results_file.h"
#include "app/history/tests_file.h"
#include "app/history/trials_file.h"
#include "app/window/drawing_window.h"
#include "app/window/interaction_state.h"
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

long peak_resident_kib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// Answers the view's wait for a click, as the results chart's bench does.
class Clicker {
public:
    Clicker() {
        rt_trace_add_listener([this](std::string_view event, auto) {
            if (event == "wait-click") {
                std::lock_guard lock(m_mutex);
                m_waiting = true;
                m_changed.notify_all();
            } else if (event == "progress") {
                m_drawn_at = Clock::now();
            }
        });
        m_thread = std::thread([this] { run(); });
    }
    ~Clicker() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
            m_changed.notify_all();
        }
        m_thread.join();
    }

    // Shows the view; returns the seconds from the call to its `progress` event.
    double show() {
        const auto start = Clock::now();
        app_show_progress();
        {
            std::lock_guard lock(m_mutex);
            m_waiting = false;
        }
        return std::chrono::duration<double>(m_drawn_at - start).count();
    }

private:
    void run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [&] { return m_waiting || m_stop; });
            if (m_stop)
                return;
            lock.unlock();
            app_mouse_handler(APP_DRAWING_UNIT, APP_MOUSE_LEFT_PRESS, APP_LEFT_BUTTON, 10, 10);
            app_mouse_handler(APP_DRAWING_UNIT, APP_MOUSE_LEFT_RELEASE, 0, 10, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_waiting = false;
    bool m_stop = false;
    Clock::time_point m_drawn_at;
    std::thread m_thread;
};

double read_alone(const fs::path& folder) {
    const auto start = Clock::now();
    const ProgressHistory history = app_read_progress_history(folder);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (history.tests_file.tests.empty())
        std::printf("(nothing read)\n");
    return seconds;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void open_window() {
    app_open_drawing_window(APP_DRAWING_UNIT, APP_DRAWING_HEIGHT, APP_DRAWING_WIDTH, "bench");
    gw_init_fonts();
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
    open_window();
    const fs::path folder = history_folder(days);
    Clicker clicker;
    const long before = peak_resident_kib();
    clicker.show();
    const long after = peak_resident_kib();
    std::printf("%6d days: peak resident %ld KiB before the view, %ld KiB after (+%ld KiB)\n", days,
                before, after, after - before);
    fs::remove_all(folder);
    std::fflush(stdout);
    std::_Exit(0);
}

void measure_memory_in_child(const char* self, int32_t days) {
    const std::string days_text = std::to_string(days);
    const char* argv[] = {self, "--memory", days_text.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, const_cast<char**>(argv),
                    environ) != 0) {
        std::printf("cannot start the memory run\n");
        return;
    }
    int status = 0;
    waitpid(child, &status, 0);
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

    open_window();
    Clicker clicker;
    for (const int32_t days : histories) {
        const fs::path folder = history_folder(days);
        std::vector<double> reads;
        std::vector<double> views;
        for (int32_t repeat = 0; repeat < REPEATS; ++repeat) {
            reads.push_back(read_alone(folder));
            views.push_back(clicker.show());
        }
        const double read = median(reads);
        const double view = median(views);
        std::printf("%6d days: reading the three files %.1f ms, the whole view %.1f ms "
                    "(%.2f times the reading; medians of %d)\n",
                    days, read * 1e3, view * 1e3, view / read, REPEATS);
        fs::remove_all(folder);
    }
    for (const int32_t days : histories)
        measure_memory_in_child(argv[0], days);
    return 0;
}
