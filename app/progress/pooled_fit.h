// The user's threshold over many tests: every answer of a set of tests pooled into one estimate
// with its 95 % interval, a trend over a sliding window of tests, and the first window against
// the last. Plain logic: no drawing, clock, window or file.
#pragma once

#include "app/acuity/acuity_estimate.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// How a test's answers are modelled: as the bisection's estimate models them (its fixed spread
// and lapse) or as the precise test's course does (its spreads summed out, its lapse).
enum class FitModel { bisection, precise };

// One test as the fit sees it: its own estimate (from talvena-tests.csv) and its counted answers
// (from talvena-trials.csv). A test without answers is pooled by its own estimate, as a normal
// likelihood around it whose SD its 95 % interval gives. Every test's own estimate counts in the
// set's scatter. Answers at a level that is not a positive number are passed over.
struct FitTest {
    double logmar = 0.0;
    double low_logmar = 0.0;  // its 95 % interval, the better end
    double high_logmar = 0.0; // the worse end
    std::span<const AcuityAnswer> answers;
};

// A pooled estimate in logMAR: its centre and its 95 % interval (low the better end).
struct PooledEstimate {
    double logmar = 0.0;
    double low_logmar = 0.0;
    double high_logmar = 0.0;
    int32_t tests = 0;   // tests in the set
    int32_t answers = 0; // answers pooled
    // True when the tests' scatter widened the interval more than the answers account for: the
    // eye was not the same from test to test, or the model is too narrow for this user.
    bool widened = false;
};

// The estimate from every answer of the tests (their likelihoods multiplied, under `model`), its
// interval widened to the scatter of the tests' own estimates where that is larger than the
// answers explain. Tests without answers are pooled by their own estimates. Nothing for no tests.
//
// The likelihood is taken on a grid of thresholds from logMAR -0.6 to 1.31 in steps of 0.01,
// each answer's level placed to 0.001 logMAR. Under the precise test's model the spread is the
// user's, one for all the tests of the set, and summed out of the pooled likelihood. The centre
// is the posterior's mean (a flat prior over the grid), the interval its 2.5 % and 97.5 % points.
// Pooling assumes the eye the same at every test; where the threshold varies from day to day the
// tests' own estimates scatter more than the answers explain. So the interval is stretched about
// the centre to take in the 95 % half width of the mean of the tests' own estimates (Student's t
// times their standard error) as well: the two half widths are added as variances. `widened` says
// when the scatter's is the larger. docs/validation.md measures the rule with simulated
// histories.
std::optional<PooledEstimate> app_pool_tests(std::span<const FitTest> tests, FitModel model);

// How many tests a window holds at most.
inline constexpr int32_t PROGRESS_WINDOW_TESTS = 20;

// The trend of one eye's tests, in time order: for every test, the pooled estimate of the window
// of the `window` tests ending with it (fewer at the start of the history). Each point is the
// estimate app_pool_tests gives for its window; each test's likelihood is worked out once. A
// window below 1 counts as 1.
struct TrendPoint {
    std::size_t test = 0; // the window's last test
    PooledEstimate estimate;
};
std::vector<TrendPoint> app_progress_trend(std::span<const FitTest> tests, FitModel model,
                                           int32_t window = PROGRESS_WINDOW_TESTS);

// One pass over one eye's tests, in time order, for what the view draws: the trend's points at
// the tests named in `trend_at` (ascending), and the pooled estimate of each run of consecutive
// tests that ends before an entry of `run_ends` (ascending, each run [previous end, end)). Each
// test's answers are gone through once for both.
struct SeriesFit {
    std::vector<TrendPoint> trend;
    std::vector<PooledEstimate> runs;
};
SeriesFit app_fit_series(std::span<const FitTest> tests, FitModel model,
                         std::span<const std::size_t> trend_at,
                         std::span<const std::size_t> run_ends,
                         int32_t window = PROGRESS_WINDOW_TESTS);

enum class ChangeVerdict { improved, worsened, none };

// The first window against the last: each of min(window, n / 2) tests, so that they never share
// a test. `logmar` is the last's centre minus the first's (negative: better), low..high its 95 %
// interval (each window's interval read as a normal's, their variances added); a change is
// claimed only when that interval excludes 0.
struct ProgressChange {
    std::size_t first_begin = 0; // the first window: tests [first_begin, first_end)
    std::size_t first_end = 0;
    std::size_t last_begin = 0; // the last window: tests [last_begin, last_end)
    std::size_t last_end = 0;
    PooledEstimate first;
    PooledEstimate last;
    double logmar = 0.0;
    double low_logmar = 0.0;
    double high_logmar = 0.0;
    ChangeVerdict verdict = ChangeVerdict::none;
};

// Nothing for fewer than two tests.
std::optional<ProgressChange> app_progress_change(std::span<const FitTest> tests, FitModel model,
                                                  int32_t window = PROGRESS_WINDOW_TESTS);
