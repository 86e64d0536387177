// The precise vision test's course: the posterior over threshold and spread, the next ring and
// the result.
#include "app/acuity/precise_course.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// The 2.5 % and 97.5 % quantiles of the threshold marginal bound a central 95 % interval.
constexpr double LOWER_TAIL = 0.025;
constexpr double UPPER_TAIL = 0.975;

double logmar_of(double acuity) {
    return -std::log10(acuity);
}

double acuity_of(double logmar) {
    return std::pow(10.0, -logmar);
}

// Where the cumulative sum of `weights` (summing to 1) on `points` reaches `share`, with the
// weight of each point spread evenly over its grid cell.
double quantile(const std::vector<double>& points, const std::vector<double>& weights, double step,
                double share) {
    double below = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        // Zero-weight cells are skipped, and the point is interpolated inside its cell. For
        // example, with point 0.0, step 0.02, below 0.02, weight 0.01 and share 0.025, it gives
        // -0.01 + 0.02 * 0.5 = 0.0.
        if (below + weights[i] >= share && weights[i] > 0.0)
            return points[i] - step / 2.0 + step * (share - below) / weights[i];
        below += weights[i];
    }
    // Reached only when rounding leaves the sum short of share; the grid's upper edge is returned.
    return points.back() + step / 2.0;
}

} // namespace

double app_precise_acuity(double acuity) {
    // Rounds to three decimals, for example 1.2589 to 1.259.
    return std::round(acuity * 1000.0) / 1000.0;
}

PreciseCourse::PreciseCourse(double smallest_ring_acuity, const PreciseModel& model)
    : m_model(model) {
    assert(smallest_ring_acuity >= 0.1 && !m_model.spreads.empty());
    // The smallest ring is kept as it is shown: with three decimals, and never smaller than the
    // screen shows.
    m_smallest_acuity = std::floor(smallest_ring_acuity * 1000.0 + 1e-9) / 1000.0;
    m_smallest_acuity =
        std::min(m_smallest_acuity, app_precise_acuity(acuity_of(PRECISE_SMALLEST_RING_LOGMAR)));
    m_smallest_logmar = logmar_of(m_smallest_acuity);
    // The threshold grid reaches a margin beyond the smallest and largest rings on both sides.
    const double first = m_smallest_logmar - m_model.margin;
    const double last = PRECISE_LARGEST_RING_LOGMAR + m_model.margin;
    const auto points = static_cast<int32_t>(std::lround((last - first) / m_model.grid_step));
    for (int32_t i = 0; i <= points; ++i)
        m_thresholds.push_back(first + i * m_model.grid_step);
    const size_t cells = m_thresholds.size() * m_model.spreads.size();
    // Every (spread, threshold) cell starts with equal weight, summing to 1.
    m_posterior.assign(cells, 1.0 / static_cast<double>(cells));
}

std::vector<double> PreciseCourse::threshold_marginal() const {
    const size_t n = m_thresholds.size();
    std::vector<double> marginal(n, 0.0);
    for (size_t s = 0; s < m_model.spreads.size(); ++s)
        for (size_t t = 0; t < n; ++t)
            marginal[t] += m_posterior[s * n + t];
    return marginal;
}

// The posterior's mean threshold, from its marginal over the spreads.
double PreciseCourse::centre(const std::vector<double>& marginal) const {
    double mean = 0.0;
    for (size_t t = 0; t < m_thresholds.size(); ++t)
        mean += marginal[t] * m_thresholds[t];
    return mean;
}

double PreciseCourse::mean_spread() const {
    const size_t n = m_thresholds.size();
    double mean = 0.0;
    for (size_t s = 0; s < m_model.spreads.size(); ++s) {
        double weight = 0.0;
        for (size_t t = 0; t < n; ++t)
            weight += m_posterior[s * n + t];
        // The weight is the posterior probability of spread s.
        mean += weight * m_model.spreads[s];
    }
    return mean;
}

// A ring's logMAR as an acuity with three decimals, inside the rings the course may show.
double PreciseCourse::ring_acuity(double logmar) const {
    const double clamped = std::clamp(logmar, m_smallest_logmar, PRECISE_LARGEST_RING_LOGMAR);
    // The second clamp catches rounding that pushes the acuity past the bounds the first clamp
    // set.
    return std::clamp(app_precise_acuity(acuity_of(clamped)), 0.1, m_smallest_acuity);
}

bool PreciseCourse::next_is_easy() const {
    // Every easy_every-th ring, counting from 1, is easy: with 5, rings 5, 10 and so on are easy.
    // A value of 0 turns easy rings off.
    return m_model.easy_every > 0 && (m_answers + 1) % m_model.easy_every == 0;
}

double PreciseCourse::next_acuity() const {
    // Larger logMAR means a bigger ring, so both offsets place the ring above the current mean
    // threshold.
    const double above =
        next_is_easy() ? m_model.easy_above : m_model.offset_spreads * mean_spread();
    return ring_acuity(centre(threshold_marginal()) + above);
}

void PreciseCourse::tell(double acuity, bool correct) {
    const double x = logmar_of(acuity);
    const size_t n = m_thresholds.size();
    double total = 0.0;
    for (size_t s = 0; s < m_model.spreads.size(); ++s) {
        for (size_t t = 0; t < n; ++t) {
            const double p =
                app_answer_probability(x, m_thresholds[t], m_model.spreads[s], m_model.lapse);
            double& cell = m_posterior[s * n + t];
            // Each cell is multiplied by the likelihood of this answer under its own threshold and
            // spread.
            cell *= correct ? p : 1.0 - p;
            total += cell;
        }
    }
    // Normalising keeps the posterior summing to 1, which centre, mean_spread and quantile rely
    // on.
    for (double& cell : m_posterior)
        cell /= total;
    ++m_answers;
}

PreciseResult PreciseCourse::result() const {
    const std::vector<double> marginal = threshold_marginal();
    PreciseResult result;
    AcuityEstimate& estimate = result.estimate;
    estimate.answers = m_answers;
    estimate.logmar = centre(marginal);
    estimate.low_logmar = quantile(m_thresholds, marginal, m_model.grid_step, LOWER_TAIL);
    estimate.high_logmar = quantile(m_thresholds, marginal, m_model.grid_step, UPPER_TAIL);
    // An interval end beyond the rings shown is marked open and pulled back to the ring's logMAR.
    estimate.open_low = estimate.low_logmar < m_smallest_logmar;
    estimate.open_high = estimate.high_logmar > PRECISE_LARGEST_RING_LOGMAR;
    if (estimate.open_low)
        estimate.low_logmar = m_smallest_logmar;
    if (estimate.open_high)
        estimate.high_logmar = PRECISE_LARGEST_RING_LOGMAR;
    // at_limit means the mean threshold is better than the smallest ring; below_range means it is
    // worse than the largest ring.
    result.at_limit = estimate.logmar < m_smallest_logmar;
    result.below_range = estimate.logmar > PRECISE_LARGEST_RING_LOGMAR;
    result.limit_acuity = m_smallest_acuity;
    return result;
}
