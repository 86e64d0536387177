// The progress view's statistics over ten years of daily tests (3,650 tests of 40 answers,
// 146,000 answers): the whole trend and the first window against the last, under both models,
// against reading every answer's logMAR once in the same run. The view computes them when it
// opens: the trend should stay well under a tenth of a second.
#include "app/progress/pooled_fit.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int32_t TESTS = 3650;
constexpr int32_t ANSWERS = 40;

// A history whose threshold drifts from 0.5 to 0.1 over the years, each test's rings spread
// around the day's threshold as the precise test places them, its answers drawn for an observer
// of spread 0.035 and 2 % lapses.
struct History {
    std::vector<std::vector<AcuityAnswer>> answers;
    std::vector<FitTest> tests;
};

const History& history() {
    static const History HISTORY = [] {
        History made;
        std::mt19937 random(36);
        const auto uniform = [&] { return static_cast<double>(random()) / 4294967296.0; };
        for (int32_t test = 0; test < TESTS; ++test) {
            const double threshold = 0.5 - 0.4 * test / TESTS + 0.05 * (uniform() - 0.5);
            std::vector<AcuityAnswer> answers;
            for (int32_t answer = 0; answer < ANSWERS; ++answer) {
                const double logmar = threshold - 0.05 + 0.15 * uniform();
                const double p = app_answer_probability(logmar, threshold, 0.035, 0.02);
                const double acuity = std::round(std::pow(10.0, -logmar) * 1000.0) / 1000.0;
                answers.push_back({static_cast<float>(acuity), uniform() < p});
            }
            made.answers.push_back(std::move(answers));
        }
        for (int32_t test = 0; test < TESTS; ++test) {
            const double own = 0.5 - 0.4 * test / TESTS;
            made.tests.push_back({own, own - 0.1, own + 0.1, made.answers[test]});
        }
        return made;
    }();
    return HISTORY;
}

// The baseline: every answer's ring as a logMAR, summed.
void BM_EveryAnswerRead(benchmark::State& state) {
    const History& data = history();
    for (auto _ : state) {
        double sum = 0.0;
        for (const FitTest& test : data.tests)
            for (const AcuityAnswer& answer : test.answers)
                sum += answer.correct ? -std::log10(static_cast<double>(answer.level)) : 0.0;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EveryAnswerRead)->Unit(benchmark::kMillisecond);

void BM_ProgressTrend(benchmark::State& state) {
    const History& data = history();
    const auto model = static_cast<FitModel>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(app_progress_trend(data.tests, model));
}
BENCHMARK(BM_ProgressTrend)
    ->Arg(static_cast<int>(FitModel::bisection))
    ->Arg(static_cast<int>(FitModel::precise))
    ->Unit(benchmark::kMillisecond);

void BM_ProgressChange(benchmark::State& state) {
    const History& data = history();
    const auto model = static_cast<FitModel>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(app_progress_change(data.tests, model));
}
BENCHMARK(BM_ProgressChange)
    ->Arg(static_cast<int>(FitModel::bisection))
    ->Arg(static_cast<int>(FitModel::precise))
    ->Unit(benchmark::kMillisecond);

// All 3,650 tests in one pooled estimate.
void BM_PoolEveryTest(benchmark::State& state) {
    const History& data = history();
    for (auto _ : state)
        benchmark::DoNotOptimize(app_pool_tests(data.tests, FitModel::precise));
}
BENCHMARK(BM_PoolEveryTest)->Unit(benchmark::kMillisecond);

} // namespace
