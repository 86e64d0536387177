// The precise test's course: where it places its rings, when it ends, what its result says at
// the ends of the range, and the best acuity a screen shows.
#include "app/acuity/precise_course.h"
#include "app/acuity/ring_size.h"
#include "app/acuity/showable_levels.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

double logmar(double acuity) {
    return -std::log10(acuity);
}

// An observer without noise: right whenever the ring is larger than its threshold, wrong (as a
// guess gone astray) otherwise.
bool sees(double acuity, double threshold_logmar) {
    return logmar(acuity) > threshold_logmar;
}

// Runs a whole course for such an observer and gives its rings.
std::vector<double> run_course(PreciseCourse& course, double threshold_logmar) {
    std::vector<double> rings;
    while (!course.finished()) {
        const double acuity = course.next_acuity();
        rings.push_back(acuity);
        course.tell(acuity, sees(acuity, threshold_logmar));
    }
    return rings;
}

// The rings stay between 0.1's and the smallest the screen shows, with three decimals; an easy
// ring every eighth, larger than the ring before it; 40 answers end the course; and the result
// lies near the threshold with its interval around it.
TEST(PreciseCourse, PlacesItsRingsInsideTheRangeAndEndsNearTheThreshold) {
    const struct {
        double smallest;
        double threshold_logmar;
    } CASES[] = {{3.162, 0.0}, {3.162, 0.5}, {2.0, -0.2}, {1.25, 0.3}, {3.162, 0.9}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(testing::Message()
                     << "smallest " << c.smallest << ", threshold " << c.threshold_logmar);
        PreciseCourse course(c.smallest);
        const std::vector<double> rings = run_course(course, c.threshold_logmar);
        ASSERT_EQ(rings.size(), static_cast<size_t>(PRECISE_MODEL.answers));
        for (size_t i = 0; i < rings.size(); ++i) {
            EXPECT_GE(rings[i], 0.1);
            EXPECT_LE(rings[i], c.smallest);
            EXPECT_DOUBLE_EQ(rings[i], app_precise_acuity(rings[i]));
        }
        for (size_t i = PRECISE_MODEL.easy_every - 1; i < rings.size();
             i += PRECISE_MODEL.easy_every)
            EXPECT_LE(rings[i], rings[i - 1]) << "easy ring " << i + 1;
        const PreciseResult result = course.result();
        EXPECT_EQ(result.estimate.answers, PRECISE_MODEL.answers);
        EXPECT_NEAR(result.estimate.logmar, c.threshold_logmar, 0.06);
        EXPECT_LE(result.estimate.low_logmar, result.estimate.logmar);
        EXPECT_GE(result.estimate.high_logmar, result.estimate.logmar);
        EXPECT_LT(result.estimate.high_logmar - result.estimate.low_logmar, 0.3);
        EXPECT_FALSE(result.at_limit);
        EXPECT_FALSE(result.below_range);
    }
}

// Every answer right: the truth may lie beyond the smallest ring, so the result is a limit and
// the interval is open on the better side. Every answer wrong: below 0.1, open on the worse.
TEST(PreciseCourse, ResultsBeyondTheRingsAreLimitsWithOpenIntervals) {
    PreciseCourse all_right(1.25);
    run_course(all_right, -5.0);
    const PreciseResult best = all_right.result();
    EXPECT_TRUE(best.at_limit);
    EXPECT_TRUE(best.estimate.open_low);
    EXPECT_FALSE(best.estimate.open_high);
    EXPECT_DOUBLE_EQ(best.limit_acuity, 1.25);

    PreciseCourse all_wrong(3.162);
    run_course(all_wrong, 5.0);
    const PreciseResult worst = all_wrong.result();
    EXPECT_TRUE(worst.below_range);
    EXPECT_TRUE(worst.estimate.open_high);
    EXPECT_FALSE(worst.estimate.open_low);
    EXPECT_GT(worst.estimate.logmar, 1.0);
}

// The course is told answers only: the same answers give the same rings, an unanswered ring is
// placed again, and nothing but the answers moves it.
TEST(PreciseCourse, TheSameAnswersGiveTheSameRings) {
    PreciseCourse first(3.162);
    PreciseCourse second(3.162);
    EXPECT_EQ(run_course(first, 0.2), run_course(second, 0.2));
    PreciseCourse waiting(3.162);
    const double ring = waiting.next_acuity();
    EXPECT_EQ(waiting.next_acuity(), ring);
    EXPECT_EQ(waiting.answers(), 0);
}

// The best acuity a screen shows is the inverse of the rule: its gap is half a pixel or more, a
// thousandth more is not; 0 when not even 0.1 can be shown.
TEST(BestShowableAcuity, IsTheLastThousandthWhoseGapIsHalfAPixel) {
    const struct {
        float distance_cm;
        float diagonal_in;
        int32_t nx;
        int32_t ny;
    } CASES[] = {{200.0f, 17.7f, 1024, 768},
                 {60.0f, 24.0f, 1920, 1080},
                 {500.0f, 17.0f, 1024, 768},
                 {47.0f, 15.6f, 1366, 768}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(testing::Message() << c.distance_cm << " cm, " << c.diagonal_in << "\"");
        const double best = app_best_showable_acuity(c.distance_cm, c.diagonal_in, c.nx, c.ny);
        ASSERT_GE(best, 0.1);
        EXPECT_TRUE(
            app_level_showable(static_cast<float>(best), c.distance_cm, c.diagonal_in, c.nx, c.ny));
        EXPECT_FALSE(app_level_showable(static_cast<float>(best + 0.001), c.distance_cm,
                                        c.diagonal_in, c.nx, c.ny));
    }
    EXPECT_EQ(app_best_showable_acuity(10.0f, 99.9f, 320, 320), 0.0);
}

} // namespace
