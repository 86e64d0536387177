// The results chart over long histories: the time from the start of the chart to its `chart`
// event against reading the file alone (both passes, nothing drawn) in the same run, and the
// chart's peak memory for a short and a long history. Run by hand from the build folder:
//
//     build/bench/talvena_chart_bench [records ...]        (default: 1000 100000)
//
// Each history is generated into a temporary data folder: five records a day (two vision tests
// and three trainings with changing values). The chart draws into a window without a screen;
// a second thread answers its wait for a click. The memory figures come from a fresh process per
// history (this program started again with --memory N): its peak resident size before the chart
// and after it.
#include "app/history/results_chart.h"

#include "app/history/data_folder.h"
#include "app/history/results_file.h"
#include "app/window/drawing_window.h"
#include "bench/view_bench.h"
#include "framework/text/gw_text.h"
#include "runtime/clock.h"
#include "runtime/trace.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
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

constexpr int32_t RECORDS_PER_DAY = 5;
constexpr int32_t REPEATS = 5;

// A history of `count` records from 1 January 2000 on, five a day.
void write_history(const fs::path& path, int32_t count) {
    std::ofstream out(path, std::ios::binary);
    out << app_results_header() << "\r\n";
    for (int32_t i = 0; i < count; ++i) {
        const int32_t day = i / RECORDS_PER_DAY;
        const int32_t slot = i % RECORDS_PER_DAY;
        // Whole days of 30-day months keep the dates simple and valid.
        ResultsStamp stamp{1 + day % 28, 1 + (day / 28) % 12, 2000 + day / (28 * 12),
                           8 + 2 * slot, (7 * i) % 60,        (13 * i) % 60};
        if (slot == 0 || slot == 3) {
            const VisionRecord record{stamp, 200.0f, 17.7f,
                                      768,   1024,   0.1f * static_cast<float>(1 + i % 15)};
            out << app_format_vision_record(record) << "\r\n";
        } else {
            const TrainingRecord record{
                stamp, 150.0f + static_cast<float>(i % 300),       2 + i % 8, 20 + i % 200, 25, 3,
                2,     0.5f + 0.01f * static_cast<float>(i % 400), i % 60};
            out << app_format_training_record(record) << "\r\n";
        }
    }
}

double read_alone(const fs::path& path) {
    const auto start = Clock::now();
    int32_t seen = 0;
    app_read_results_dates(path, [&](const ResultsStamp&) { ++seen; });
    app_read_results_values(path, [&](const ResultsEntry&) { ++seen; });
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (seen == 0)
        std::printf("(nothing read)\n");
    return seconds;
}

fs::path history_folder(int32_t count) {
    const fs::path folder =
        fs::temp_directory_path() /
        ("talvena-chart-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count));
    fs::create_directories(folder);
    write_history(folder / RESULTS_FILE_NAME, count);
    app_set_data_folder(folder);
    return folder;
}

// In a fresh process: the peak resident size before and after one chart of `count` records.
int measure_memory(int32_t count) {
    open_bench_drawing_window();
    const fs::path folder = history_folder(count);
    ViewClicker clicker("chart");
    const long before = peak_resident_kib();
    clicker.show(app_draw_results_chart);
    const long after = peak_resident_kib();
    std::printf("%7d records: peak resident %ld KiB before the chart, %ld KiB after (+%ld KiB)\n",
                count, before, after, after - before);
    fs::remove_all(folder);
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--memory")
        return measure_memory(std::atoi(argv[2]));

    std::vector<int32_t> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {1000, 100000};

    open_bench_drawing_window();
    ViewClicker clicker("chart");
    for (const int32_t count : counts) {
        const fs::path folder = history_folder(count);
        const fs::path path = folder / RESULTS_FILE_NAME;
        std::vector<double> reads;
        std::vector<double> charts;
        for (int32_t repeat = 0; repeat < REPEATS; ++repeat) {
            reads.push_back(read_alone(path));
            charts.push_back(clicker.show(app_draw_results_chart));
        }
        const double read = median_of(reads);
        const double chart = median_of(charts);
        std::printf("%7d records (%d days): reading both passes %.1f ms, the chart to its event "
                    "%.1f ms = %.2fx reading (medians of %d)\n",
                    count, (count + RECORDS_PER_DAY - 1) / RECORDS_PER_DAY, read * 1e3, chart * 1e3,
                    chart / read, REPEATS);
        fs::remove_all(folder);
    }
    std::fflush(stdout);
    for (const int32_t count : counts)
        run_memory_child(argv[0], count);
    std::fflush(stdout);
    std::_Exit(0);
}
