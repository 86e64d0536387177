// Reading ten years of daily vision tests back from talvena-trials.csv (3,650 tests of 41 rings,
// about 150,000 lines) and talvena-tests.csv, against baselines from the same run: cutting the
// same text into lines with std::getline, and reading the file alone.
#include "app/history/csv_file.h"
#include "app/history/csv_readers.h"
#include "app/history/trials_file.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// 3,650 tests of 41 rings give 149,650 trial lines under the header.
constexpr int32_t TESTS = 3650;
constexpr int32_t RINGS = 41;

// Months of 28 days and years of 336 tests keep every date valid: test 0 is the first day of 2026,
// test 336 the first of 2027, and test 3,649 falls in 2036.
ResultsStamp day_of(int32_t test) {
    return {1 + test % 28, 1 + (test / 28) % 12, 2026 + test / (28 * 12), 8, 30, 0};
}

// The function-local static builds the text once, on first use, so the timed loops measure only
// reading it. Tests alternate between "vision" (odd) and "vision-precise" (even). In each test,
// the rings divisible by 5 (5 to 40) answer wrong, 8 of 41.
const std::string& trials_text() {
    static const std::string text = [] {
        std::string lines = app_trials_header() + "\n";
        for (int32_t test = 0; test < TESTS; ++test) {
            TrialLog log{day_of(test), test % 2 ? "vision" : "vision-precise", {}};
            for (int32_t ring = 1; ring <= RINGS; ++ring)
                log.trials.push_back({ring, 0.1f * static_cast<float>(1 + ring % 9), std::nullopt,
                                      ring % 2 ? 1 : -1, 45, 3.142, ring % 5 ? "correct" : "wrong",
                                      0.8, 3.0});
            for (const Trial& trial : log.trials)
                lines += app_format_trial(log, trial, true) + "\n";
        }
        return lines;
    }();
    return text;
}

// The file has one line per test, and each test counts 41 answers.
const std::string& tests_text() {
    static const std::string text = [] {
        std::string lines = app_tests_header() + "\n";
        for (int32_t test = 0; test < TESTS; ++test) {
            FinishedVisionTest finished{
                day_of(test), 0.8f, false, {0.081, -0.01, 0.15}, 97.2, 200.0f, 17.7f, 1024, 768};
            finished.estimate.answers = RINGS;
            lines += app_format_finished_test(finished) + "\n";
        }
        return lines;
    }();
    return text;
}

// The text in a file of its own in the temporary folder, removed at the end of the run.
class TextFile {
public:
    // The process id keeps parallel runs apart, but two TextFile objects in one process would
    // share the path and overwrite each other.
    explicit TextFile(const std::string& text)
        : m_path(std::filesystem::temp_directory_path() /
                 ("talvena-csv-bench-" + std::to_string(::getpid()) + ".csv")) {
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before any read.
        std::ofstream(m_path, std::ios::binary) << text;
    }
    ~TextFile() { std::filesystem::remove(m_path); }
    // Copying is disabled so that exactly one destructor removes the file.
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

void parse_trials(benchmark::State& state) {
    const std::string& text = trials_text();
    for (auto _ : state)
        benchmark::DoNotOptimize(app_parse_trials_csv(text));
    // With the byte count, the report shows throughput besides time.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(parse_trials)->Unit(benchmark::kMillisecond);

void read_trials_file(benchmark::State& state) {
    // The file is written once outside the timed loop, so each iteration times only the reading
    // and parsing.
    const TextFile file(trials_text());
    for (auto _ : state)
        benchmark::DoNotOptimize(app_read_trials_csv(file.path()));
}
BENCHMARK(read_trials_file)->Unit(benchmark::kMillisecond);

void parse_tests(benchmark::State& state) {
    const std::string& text = tests_text();
    for (auto _ : state)
        benchmark::DoNotOptimize(app_parse_tests_csv(text));
}
BENCHMARK(parse_tests)->Unit(benchmark::kMillisecond);

void baseline_getline_over_the_trials(benchmark::State& state) {
    const std::string& text = trials_text();
    for (auto _ : state) {
        // A fresh stream each iteration restarts at the first line. The line count keeps the loop
        // from being optimised away.
        std::istringstream in(text);
        std::string line;
        size_t lines = 0;
        while (std::getline(in, line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(baseline_getline_over_the_trials)->Unit(benchmark::kMillisecond);

void baseline_reading_the_trials_file_alone(benchmark::State& state) {
    const TextFile file(trials_text());
    for (auto _ : state) {
        std::ifstream in(file.path(), std::ios::binary);
        std::ostringstream whole;
        // Streaming the buffer copies the whole file into memory without splitting it.
        whole << in.rdbuf();
        benchmark::DoNotOptimize(whole.str());
    }
}
BENCHMARK(baseline_reading_the_trials_file_alone)->Unit(benchmark::kMillisecond);

} // namespace
