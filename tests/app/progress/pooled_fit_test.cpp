// The pooled fit against answers whose estimate is known, the widening, tests without answers,
// the trend's sliding window against pooling each window afresh, and the first window against
// the last.
#include "app/progress/pooled_fit.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

double level_of(double logmar) {
    return std::pow(10.0, -logmar);
}

// The answers a test would give on average: `per_level` answers at each of the levels from 0.1
// below to 0.1 above `threshold`, as many correct as the model's probability says. Their
// likelihood peaks at the threshold.
std::vector<AcuityAnswer> expected_answers(double threshold, double spread, int32_t per_level) {
    std::vector<AcuityAnswer> answers;
    for (int32_t step = -5; step <= 5; ++step) {
        const double logmar = threshold + 0.02 * step;
        const double p = app_answer_probability(logmar, threshold, spread, 0.04);
        const auto correct = static_cast<int32_t>(std::lround(p * per_level));
        for (int32_t i = 0; i < per_level; ++i)
            answers.push_back({static_cast<float>(level_of(logmar)), i < correct});
    }
    return answers;
}

double uniform(std::mt19937& random) {
    return static_cast<double>(random()) / 4294967296.0;
}

// Answers drawn for an observer of `threshold` at rings from a little smaller to larger than it,
// as a test would show them.
std::vector<AcuityAnswer> drawn_answers(double threshold, std::mt19937& random, int32_t count) {
    std::vector<AcuityAnswer> answers;
    for (int32_t i = 0; i < count; ++i) {
        const double logmar = threshold - 0.1 + 0.3 * uniform(random);
        const double p = app_answer_probability(logmar, threshold, 0.035, 0.02);
        answers.push_back({static_cast<float>(level_of(logmar)), uniform(random) < p});
    }
    return answers;
}

FitTest test_with(std::span<const AcuityAnswer> answers, double logmar) {
    return {logmar, logmar - 0.1, logmar + 0.1, answers};
}

template <typename Estimate>
double width(const Estimate& estimate) {
    return estimate.high_logmar - estimate.low_logmar;
}

TEST(PooledFit, CentresOnTheThresholdTheAnswersSay) {
    for (const FitModel model : {FitModel::bisection, FitModel::precise}) {
        for (const double threshold : {-0.2, 0.3, 0.9}) {
            const std::vector<AcuityAnswer> answers = expected_answers(threshold, 0.035, 40);
            const FitTest tests[] = {test_with(answers, threshold)};
            const PooledEstimate estimate = *app_pool_tests(tests, model);
            SCOPED_TRACE(testing::Message() << "threshold " << threshold);
            EXPECT_NEAR(estimate.logmar, threshold, 0.005);
            EXPECT_LT(estimate.low_logmar, threshold - 0.005);
            EXPECT_GT(estimate.high_logmar, threshold + 0.005);
            EXPECT_EQ(estimate.answers, 440);
            EXPECT_EQ(estimate.tests, 1);
            EXPECT_FALSE(estimate.widened);
        }
    }
}

TEST(PooledFit, OneBisectionAgreesWithItsOwnEstimate) {
    std::mt19937 random(5);
    const std::vector<AcuityAnswer> answers = drawn_answers(0.4, random, 40);
    const AcuityEstimate own = app_estimate_acuity(answers);
    const FitTest tests[] = {{own.logmar, own.low_logmar, own.high_logmar, answers}};
    const PooledEstimate pooled = *app_pool_tests(tests, FitModel::bisection);
    EXPECT_NEAR(pooled.logmar, own.logmar, 0.02);
    // The estimate's interval is a likelihood drop of 2.9, a little wider than 95 %.
    EXPECT_LT(width(pooled), width(own));
    EXPECT_GT(width(pooled), 0.6 * width(own));
}

// Under the precise test's model the pooled answers also tell the user's spread, which one test
// leaves open: the interval narrows a little faster than the square root at first. (Past some
// 5,000 answers the interval is a grid step or two wide and narrows no further.)
TEST(PooledFit, IdenticalTestsNarrowTheIntervalWithTheSquareRootOfTheirNumber) {
    const std::vector<AcuityAnswer> answers = expected_answers(0.3, 0.035, 10);
    const FitTest one = test_with(answers, 0.3);
    for (const FitModel model : {FitModel::bisection, FitModel::precise}) {
        double previous = width(*app_pool_tests(std::span(&one, 1), model));
        for (const size_t n : {4u, 16u}) {
            const std::vector<FitTest> tests(n, one);
            const PooledEstimate pooled = *app_pool_tests(tests, model);
            SCOPED_TRACE(testing::Message() << n << " tests, model " << int(model));
            const double ratio = width(pooled) * 2.0 / previous;
            if (model == FitModel::precise && n == 4)
                EXPECT_NEAR(ratio, 0.85, 0.1);
            else
                EXPECT_NEAR(ratio, 1.0, 0.1);
            EXPECT_NEAR(pooled.logmar, 0.3, 0.01);
            EXPECT_FALSE(pooled.widened);
            previous = width(pooled);
        }
    }
}

// Ten tests each as sure as the others, half at 0.2 and half at 0.6: the answers alone would put
// a narrow interval where they fit best (nearer the worse tests, whose wrong answers at rings the
// better tests' threshold would see are the less likely), which no eye that changes like this
// deserves.
TEST(PooledFit, WidensToTheScatterOfTheTests) {
    const std::vector<AcuityAnswer> better = expected_answers(0.2, 0.035, 4);
    const std::vector<AcuityAnswer> worse = expected_answers(0.6, 0.035, 4);
    std::vector<FitTest> tests;
    for (int32_t i = 0; i < 5; ++i) {
        tests.push_back(test_with(better, 0.2));
        tests.push_back(test_with(worse, 0.6));
    }
    const PooledEstimate pooled = *app_pool_tests(tests, FitModel::bisection);
    EXPECT_TRUE(pooled.widened);
    EXPECT_GT(pooled.logmar, 0.4);
    EXPECT_LT(pooled.logmar, 0.6);
    // The scatter's half width, t(9) = 2.262 times the standard error sqrt(10 * 0.2^2 / 9 / 10),
    // rules: the answers' own is a fifth of it.
    const double scatter = 2.262 * std::sqrt(0.4 / 9.0 / 10.0);
    EXPECT_GT(width(pooled) / 2.0, scatter);
    EXPECT_LT(width(pooled) / 2.0, 1.03 * scatter);
}

TEST(PooledFit, PoolsTestsWithoutAnswersByTheirOwnEstimates) {
    const FitTest one[] = {{0.3, 0.2, 0.4, {}}};
    const PooledEstimate alone = *app_pool_tests(one, FitModel::precise);
    EXPECT_NEAR(alone.logmar, 0.3, 0.001);
    EXPECT_NEAR(alone.low_logmar, 0.2, 0.005);
    EXPECT_NEAR(alone.high_logmar, 0.4, 0.005);
    EXPECT_EQ(alone.answers, 0);

    // Three such tests at 0.1, 0.2 and 0.3 scatter more than their intervals say: the half width
    // of their likelihoods, 1.96 * 0.1 / 1.96 / sqrt(3), and the scatter's, t(2) = 4.303 times
    // the standard error 0.1 / sqrt(3), added as variances.
    const FitTest three[] = {{0.1, 0.0, 0.2, {}}, {0.2, 0.1, 0.3, {}}, {0.3, 0.2, 0.4, {}}};
    const PooledEstimate pooled = *app_pool_tests(three, FitModel::bisection);
    EXPECT_NEAR(pooled.logmar, 0.2, 0.001);
    EXPECT_TRUE(pooled.widened);
    EXPECT_NEAR(width(pooled) / 2.0, std::sqrt(1.0 + 4.303 * 4.303) * 0.1 / std::sqrt(3.0), 0.003);

    // Beside a test with many answers a test without them counts by its interval: a wide one
    // moves the centre little.
    const std::vector<AcuityAnswer> answers = expected_answers(0.5, 0.035, 40);
    const FitTest mixed[] = {{0.5, 0.45, 0.55, answers}, {0.9, 0.5, 1.3, {}}};
    const PooledEstimate both = *app_pool_tests(mixed, FitModel::bisection);
    EXPECT_GT(both.logmar, 0.5);
    EXPECT_LT(both.logmar, 0.52);
    EXPECT_EQ(both.answers, 440);
}

TEST(PooledFit, PassesOverAnswersWithoutALevelAndGivesNothingForNoTests) {
    const std::vector<AcuityAnswer> answers{{0.0f, true}, {NAN, false}, {-1.0f, true}};
    const FitTest tests[] = {{0.3, 0.2, 0.4, answers}};
    const PooledEstimate estimate = *app_pool_tests(tests, FitModel::bisection);
    EXPECT_EQ(estimate.answers, 0);
    EXPECT_NEAR(estimate.logmar, 0.3, 0.001);

    EXPECT_FALSE(app_pool_tests({}, FitModel::precise));
    EXPECT_TRUE(app_progress_trend({}, FitModel::precise).empty());
}

// A history of 50 tests whose threshold drifts, half of them with answers and the odd one with
// none, through windows of 20 and 7.
TEST(ProgressTrend, EachPointIsItsWindowPooledAfresh) {
    std::mt19937 random(11);
    std::vector<std::vector<AcuityAnswer>> answers;
    std::vector<FitTest> tests;
    for (int32_t i = 0; i < 50; ++i) {
        const double threshold = 0.6 - 0.006 * i + 0.05 * std::sin(i);
        answers.push_back(i % 9 == 4 ? std::vector<AcuityAnswer>{}
                                     : drawn_answers(threshold, random, 30 + i % 11));
    }
    for (int32_t i = 0; i < 50; ++i) {
        const double own = 0.6 - 0.006 * i + 0.03 * std::cos(3 * i);
        tests.push_back(test_with(answers[static_cast<size_t>(i)], own));
    }
    for (const FitModel model : {FitModel::bisection, FitModel::precise}) {
        for (const int32_t window : {20, 7}) {
            const std::vector<TrendPoint> trend = app_progress_trend(tests, model, window);
            ASSERT_EQ(trend.size(), tests.size());
            for (size_t last = 0; last < tests.size(); ++last) {
                const size_t first = last + 1 >= size_t(window) ? last + 1 - window : 0;
                const PooledEstimate direct =
                    *app_pool_tests(std::span(tests).subspan(first, last + 1 - first), model);
                const PooledEstimate& slid = trend[last].estimate;
                SCOPED_TRACE(testing::Message() << "window " << window << ", test " << last);
                EXPECT_EQ(trend[last].test, last);
                EXPECT_EQ(slid.tests, std::min<int32_t>(int32_t(last) + 1, window));
                EXPECT_EQ(slid.answers, direct.answers);
                EXPECT_NEAR(slid.logmar, direct.logmar, 1e-6);
                EXPECT_NEAR(slid.low_logmar, direct.low_logmar, 1e-6);
                EXPECT_NEAR(slid.high_logmar, direct.high_logmar, 1e-6);
                EXPECT_EQ(slid.widened, direct.widened);
            }
        }
    }
}

TEST(ProgressTrend, AWindowBelowOneCountsAsOne) {
    const std::vector<FitTest> tests{{0.3, 0.2, 0.4, {}}, {0.5, 0.4, 0.6, {}}, {0.1, 0.0, 0.2, {}}};
    for (const int32_t window : {0, -5}) {
        const std::vector<TrendPoint> trend = app_progress_trend(tests, FitModel::precise, window);
        ASSERT_EQ(trend.size(), 3u);
        EXPECT_EQ(trend[1].estimate.tests, 1);
        EXPECT_NEAR(trend[1].estimate.logmar, 0.5, 0.001);
        const ProgressChange change = *app_progress_change(tests, FitModel::precise, window);
        EXPECT_EQ(change.first_end, 1u);
        EXPECT_EQ(change.last_begin, 2u);
        EXPECT_EQ(change.verdict, ChangeVerdict::improved);
    }
}

struct SplitCase {
    size_t tests;
    size_t first_end;
    size_t last_begin;
};

TEST(ProgressChange, SplitsTheHistoryIntoTwoWindowsThatShareNoTest) {
    const FitTest test{0.3, 0.2, 0.4, {}};
    EXPECT_FALSE(app_progress_change(std::span(&test, 1), FitModel::bisection));
    const SplitCase cases[] = {{2, 1, 1}, {3, 1, 2}, {40, 20, 20}, {41, 20, 21}, {60, 20, 40}};
    for (const SplitCase& split : cases) {
        const std::vector<FitTest> tests(split.tests, test);
        const ProgressChange change = *app_progress_change(tests, FitModel::bisection);
        SCOPED_TRACE(testing::Message() << split.tests << " tests");
        EXPECT_EQ(change.first_begin, 0u);
        EXPECT_EQ(change.first_end, split.first_end);
        EXPECT_EQ(change.last_begin, split.last_begin);
        EXPECT_EQ(change.last_end, split.tests);
        EXPECT_EQ(change.first.tests, int32_t(split.first_end));
        EXPECT_EQ(change.verdict, ChangeVerdict::none);
    }
}

struct VerdictCase {
    const char* name;
    double first;
    double last;
    ChangeVerdict verdict;
};

TEST(ProgressChange, ClaimsAChangeOnlyWhenItsIntervalLeavesOutNoChange) {
    const VerdictCase cases[] = {
        {"better by 0.1", 0.5, 0.4, ChangeVerdict::improved},
        {"worse by 0.1", 0.4, 0.5, ChangeVerdict::worsened},
        {"the same", 0.4, 0.4, ChangeVerdict::none},
        {"better by 0.005", 0.4, 0.395, ChangeVerdict::none},
    };
    for (const VerdictCase& row : cases) {
        for (const FitModel model : {FitModel::bisection, FitModel::precise}) {
            const std::vector<AcuityAnswer> before = expected_answers(row.first, 0.035, 4);
            const std::vector<AcuityAnswer> after = expected_answers(row.last, 0.035, 4);
            std::vector<FitTest> tests(20, test_with(before, row.first));
            tests.insert(tests.end(), 20, test_with(after, row.last));
            const ProgressChange change = *app_progress_change(tests, model);
            SCOPED_TRACE(row.name);
            EXPECT_EQ(change.verdict, row.verdict);
            EXPECT_NEAR(change.logmar, row.last - row.first, 0.005);
            EXPECT_LE(change.low_logmar, change.logmar);
            EXPECT_GE(change.high_logmar, change.logmar);
        }
    }
}

} // namespace
