// The precise vision test's course as plain logic: a posterior over the user's threshold, told
// each counted answer, names the next ring's acuity and, after the last answer, the result with
// its 95 % interval. No drawing, clock, window, file or random draw: the same answers give the
// same rings.
#pragma once

#include "app/acuity/acuity_estimate.h"

#include <cstdint>
#include <vector>

// The model behind the course. An answer at a ring whose gap is x logMAR is correct with
// probability
//     p(x) = 0.5 + (0.5 - lapse) / (1 + exp(-(x - threshold) / spread)),
// the same family as the bisection's estimate (app_answer_probability). The threshold is what is
// measured; the spread is not known for a given user, and a spread assumed too steep makes the
// interval too narrow for a user whose answers change more slowly with size, so it is carried
// along as a second unknown over a few values and summed out. The lapse is fixed.
//
// Every value here was chosen with simulated observers (tools/validation, docs/validation.md):
// - `spreads`: 0.035 to 0.1 logMAR, equally likely at the start; wider than that gave intervals
//   too wide for the usual observer, narrower ones too narrow for shallow observers;
// - `lapse` 0.04, as the estimate's, between the 2 % and 5 % of attentive and tired observers;
// - the ring is placed `offset_spreads` spreads above the posterior's centre (a slightly larger
//   ring than the threshold's): a two-choice answer tells most about the threshold a little
//   above it, where a wrong answer is rare and so says much, and placing it further up ties the
//   estimate to the spread, which is not known;
// - every `easy_every`-th ring is `easy_above` logMAR larger than the centre (1.4 times the
//   size): it keeps the user in the task and the lapse in check, and counts like any other;
// - `answers` 40 counted answers end the test: the retest limits shrink with the square root of
//   the answers, and below 40 they stay above a tenth of a log unit for the usual observer.
struct PreciseModel {
    std::vector<double> spreads{0.035, 0.05, 0.07, 0.1};
    double lapse = 0.04;
    double offset_spreads = 0.7;
    int32_t easy_every = 8;
    double easy_above = 0.15;
    int32_t answers = 40;
    // The threshold is looked for on a grid this fine (a tenth of the steepest spread), from
    // `margin` beyond the smallest ring to `margin` beyond the largest: there the answers can
    // still tell a little, further out nothing.
    double grid_step = 0.005;
    double margin = 0.1;
};
inline const PreciseModel PRECISE_MODEL{};

// The rings the course may show, in logMAR: from 0.1's ring (1.0) down to the smallest ring the
// screen shows, but no smaller than acuity 3.16 (-0.5).
inline constexpr double PRECISE_LARGEST_RING_LOGMAR = 1.0;
inline constexpr double PRECISE_SMALLEST_RING_LOGMAR = -0.5;

// The result: the posterior's centre (its mean) and its 95 % interval (the 2.5 % and 97.5 %
// points), in logMAR. An end of the interval beyond the rings shown is open: the answers do not
// bound it there. A centre beyond the smallest ring is a limit ("at least" that ring's acuity); a
// centre beyond the largest is below 0.1.
struct PreciseResult {
    // The centre, the interval (low_logmar the better end) and the counted answers.
    AcuityEstimate estimate;
    bool at_limit = false;     // better than the smallest ring shown
    bool below_range = false;  // worse than 0.1's ring
    double limit_acuity = 0.0; // the smallest ring's acuity
};

class PreciseCourse {
public:
    // `smallest_ring_acuity`: the best acuity whose ring the screen can show (see
    // app_best_showable_acuity), 0.1 or more.
    explicit PreciseCourse(double smallest_ring_acuity, const PreciseModel& model = PRECISE_MODEL);

    // The acuity of the next ring, with three decimals, between 0.1 and the smallest ring; it
    // stays the same until an answer is told, so an unanswered ring is placed again as if it had
    // not been shown.
    double next_acuity() const;
    // Whether the next ring is one of the easy rings.
    bool next_is_easy() const;

    // One counted answer at a ring of `acuity`.
    void tell(double acuity, bool correct);

    int32_t answers() const { return m_answers; }
    bool finished() const { return m_answers >= m_model.answers; }
    PreciseResult result() const;

private:
    double centre(const std::vector<double>& marginal) const;
    std::vector<double> threshold_marginal() const;
    double mean_spread() const;
    double ring_acuity(double logmar) const;

    PreciseModel m_model;
    double m_smallest_logmar;
    double m_smallest_acuity;
    std::vector<double> m_thresholds;
    // m_posterior[s * thresholds + t]: spread s, threshold t.
    std::vector<double> m_posterior;
    int32_t m_answers = 0;
};

// An acuity with three decimals, the way the precise test shows, keeps and traces its rings.
double app_precise_acuity(double acuity);
