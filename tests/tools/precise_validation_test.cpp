// The precise test against the goals it was built to, with simulated observers run through its
// course: per observer, the medians over the true acuities of its 95 % retest limits, its mean
// error and how often its interval holds the truth, and its answers. scripts/validate runs the
// same cases with five times the runs and more observers and writes docs/validation.md.
#include "tools/validation/acuity_simulation.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// 400 runs at each of the 12 true acuities. Over other seeds the medians vary by about (one SD)
// ±0.004 logMAR for the retest limits of the observers with 2 % lapses (±0.006 for spread 0.07),
// ±0.01 with 5 % lapses (rare runs ruled by lapses make the SD noisy), ±0.001 for the mean error
// and ±0.4 % for the coverage (±0.8 % for spread 0.14). A row takes about 2 s of CPU optimised
// and 21 s in the ASan build.
constexpr int32_t RUNS = 400;
constexpr double TRUE_ACUITIES[] = {0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.25, 1.6, 2.0};

struct Bounds {
    double retest_limit; // logMAR; 0: none
    double mean_error;   // |median mean error| at most
    double least_coverage;
    double most_coverage;
};

// Each row of the goals: the goal, and what this test holds. Where the course reaches a goal the
// test holds the goal itself. Where it does not (marked), it holds what the course reaches, as
// measured with 2,000 runs per acuity (in brackets), with a margin of two to three times the
// variation above, so that a change that makes the course worse fails; the goal stays the goal.
struct GoalRow {
    const char* observer;
    double spread;
    double lapse;
    Bounds goal;
    Bounds held;
};

const GoalRow GOALS[] = {
    // Not reached: the retest limits (±0.108) and the coverage (98.4 %: the interval is a little
    // wider than it need be).
    {"Spread0035Lapse2", 0.035, 0.02, {0.10, 0.03, 0.93, 0.98}, {0.115, 0.03, 0.93, 0.99}},
    {"Spread0035Lapse5", 0.035, 0.05, {0.18, 0.04, 0.90, 1.0}, {0.18, 0.04, 0.90, 1.0}},
    // Not reached: the retest limits (±0.165).
    {"Spread007Lapse2", 0.07, 0.02, {0.16, 0.04, 0.90, 1.0}, {0.18, 0.04, 0.90, 1.0}},
    // No goal for the retest limits: it reaches ±0.277, held at ±0.29. Not reached: the coverage
    // (84.2 %).
    {"Spread014Lapse2", 0.14, 0.02, {0.0, 0.06, 0.85, 1.0}, {0.29, 0.06, 0.82, 1.0}},
};

// How a row is named in the test's output.
void PrintTo(const GoalRow& row, std::ostream* out) {
    *out << row.observer;
}

double median_of(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class PreciseValidation : public testing::TestWithParam<GoalRow> {};

TEST_P(PreciseValidation, HoldsTheGoalsItReaches) {
    const GoalRow& row = GetParam();
#ifdef TALVENA_SANITIZED_BUILD
    if (&row != &GOALS[0])
        GTEST_SKIP() << "one row under the sanitizers; the optimised build checks them all";
#endif
    std::vector<double> retest_limits;
    std::vector<double> mean_errors;
    std::vector<double> coverages;
    double most_answers = 0.0;
    // Seeds fixed per observer and acuity, the same for every row's acuities in turn.
    uint64_t seed = 3500;
    for (const double acuity : TRUE_ACUITIES) {
        SimulationCase simulation{{acuity, row.spread, row.lapse, 0.8}, RUNS, ++seed};
        simulation.course = SimulatedCourse::precise;
        const CaseFigures figures = run_simulation_case(simulation);
        retest_limits.push_back(figures.estimate_retest_limit);
        mean_errors.push_back(figures.estimate_mean_error);
        coverages.push_back(figures.coverage);
        most_answers = std::max(most_answers, figures.mean_counted);
    }
    const double retest = median_of(retest_limits);
    const double error = median_of(mean_errors);
    const double coverage = median_of(coverages);
    SCOPED_TRACE(std::string(row.observer) + ": retest limits ±" + std::to_string(retest) +
                 ", mean error " + std::to_string(error) + ", coverage " +
                 std::to_string(coverage));
    if (row.held.retest_limit > 0.0) {
        EXPECT_LE(retest, row.held.retest_limit);
    }
    EXPECT_LE(std::abs(error), row.held.mean_error);
    EXPECT_GE(coverage, row.held.least_coverage);
    EXPECT_LE(coverage, row.held.most_coverage);
    EXPECT_LE(most_answers, PRECISE_MODEL.answers);
}

INSTANTIATE_TEST_SUITE_P(Goals, PreciseValidation, testing::ValuesIn(GOALS),
                         [](const testing::TestParamInfo<GoalRow>& row) {
                             return std::string(row.param.observer);
                         });

} // namespace
