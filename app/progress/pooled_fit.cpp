// The pooled fit: every test's log-likelihood over a grid of thresholds, summed over a set of
// tests or a sliding window of them, its posterior's centre and interval, widened to take in the
// tests' scatter.
#include "app/progress/pooled_fit.h"

#include "app/acuity/precise_course.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {

// The thresholds looked at: logMAR -0.6 to 1.31 in steps of 0.01, beyond the rings either test
// shows (-0.5 to 1.0) by more than the widest spread the models assume. 192 points, so that the
// inner loops run over whole vectors.
constexpr double GRID_LOW = -0.6;
constexpr double GRID_STEP = 0.01;
constexpr int32_t GRID_POINTS = 192;
// An answer's logMAR is placed to a tenth of a grid step (0.001 logMAR, a thirty-fifth of the
// steepest spread), so that its log-likelihood over the grid is one contiguous run of a table.
constexpr int32_t PHASES = 10;
constexpr int32_t OFFSETS = 2 * GRID_POINTS - 1;

constexpr double LOWER_TAIL = 0.025;
constexpr double UPPER_TAIL = 0.975;
constexpr double Z_975 = 1.959964;
// A test without answers whose interval is narrower than this is taken as this wide (its SD): no
// single vision test knows the threshold better.
constexpr double LEAST_TEST_SD = 0.02;
// Grid points whose log posterior lies this far below the best weigh less than 1e-17 of it.
constexpr double NEGLIGIBLE_LOG = -40.0;

using Curve = std::array<float, GRID_POINTS>;

double threshold_at(int32_t i) {
    return GRID_LOW + GRID_STEP * i;
}

// log p and log (1 - p) of one answer, by spread, phase and offset: at
//     table[(s * PHASES + phase) * OFFSETS + k]
// the answer lies (GRID_POINTS - 1 - k) grid steps and `phase` tenths of a step above the
// threshold. An answer `j` grid steps and `phase` tenths above the grid's start then adds to
// threshold i the entry k = GRID_POINTS - 1 - j + i: one run of GRID_POINTS entries from
// GRID_POINTS - 1 - j.
struct AnswerTables {
    std::vector<double> spreads;
    std::vector<float> log_correct;
    std::vector<float> log_wrong;
};

AnswerTables make_tables(std::vector<double> spreads, double lapse) {
    AnswerTables tables;
    tables.spreads = std::move(spreads);
    const size_t size = tables.spreads.size() * PHASES * OFFSETS;
    tables.log_correct.resize(size);
    tables.log_wrong.resize(size);
    size_t at = 0;
    for (const double spread : tables.spreads) {
        for (int32_t phase = 0; phase < PHASES; ++phase) {
            for (int32_t k = 0; k < OFFSETS; ++k, ++at) {
                const double above = (GRID_POINTS - 1 - k + phase / double(PHASES)) * GRID_STEP;
                const double p = app_answer_probability(above, 0.0, spread, lapse);
                tables.log_correct[at] = static_cast<float>(std::log(p));
                tables.log_wrong[at] = static_cast<float>(std::log1p(-p));
            }
        }
    }
    return tables;
}

// The bisection's estimate assumes one spread; the precise test's course sums its spreads out.
// Here the spread is the user's, the same in every test of a set, and is summed out of the set's
// pooled likelihood once.
const AnswerTables& tables_of(FitModel model) {
    static const AnswerTables BISECTION =
        make_tables({ESTIMATE_MODEL.spread}, ESTIMATE_MODEL.lapse);
    static const AnswerTables PRECISE = make_tables(PRECISE_MODEL.spreads, PRECISE_MODEL.lapse);
    return model == FitModel::bisection ? BISECTION : PRECISE;
}

// The answers of one test by where they lie: in tenths of a grid step above the grid's start
// (levels beyond the grid count as at its end, where the answers are as sure as they get).
struct PlacedLevel {
    int32_t place = 0;
    int32_t correct = 0;
    int32_t wrong = 0;
};

std::vector<PlacedLevel> place_answers(std::span<const AcuityAnswer> answers) {
    std::vector<PlacedLevel> levels;
    constexpr int32_t LAST_PLACE = (GRID_POINTS - 1) * PHASES;
    for (const AcuityAnswer& answer : answers) {
        if (!(answer.level > 0.0f) || !std::isfinite(answer.level))
            continue;
        const double logmar = -std::log10(static_cast<double>(answer.level));
        const auto place = static_cast<int32_t>(std::clamp<long>(
            std::lround((logmar - GRID_LOW) / GRID_STEP * PHASES), 0L, long{LAST_PLACE}));
        auto found = std::find_if(levels.begin(), levels.end(),
                                  [&](const PlacedLevel& level) { return level.place == place; });
        if (found == levels.end())
            found = levels.insert(levels.end(), PlacedLevel{place, 0, 0});
        (answer.correct ? found->correct : found->wrong) += 1;
    }
    return levels;
}

bool has_own_estimate(const FitTest& test) {
    return std::isfinite(test.logmar) && std::isfinite(test.low_logmar) &&
           std::isfinite(test.high_logmar);
}

// Adds `count` answers' log-likelihoods, a run of a table, to a curve. This loop is nearly all
// of a trend's work: the pointers are declared apart so that it runs on whole vectors.
__attribute__((target_clones("avx2", "default"))) void
add_answers(float* __restrict curve, const float* __restrict table, float count) {
    if (count == 0.0f)
        return;
    for (size_t i = 0; i < GRID_POINTS; ++i)
        curve[i] += count * table[i];
}

// One test's log-likelihood over the grid, one curve per spread (`curves` holds as many), and
// how many answers it counted. A test without answers is taken as a normal likelihood around its
// own estimate, its SD from its 95 % interval; a test with neither adds nothing.
int32_t test_curves(const FitTest& test, const AnswerTables& tables, std::span<Curve> curves) {
    for (Curve& curve : curves)
        curve.fill(0.0f);
    const std::vector<PlacedLevel> levels = place_answers(test.answers);
    int32_t answers = 0;
    for (const PlacedLevel& level : levels)
        answers += level.correct + level.wrong;
    if (answers == 0) {
        if (!has_own_estimate(test))
            return 0;
        const double sd =
            std::max((test.high_logmar - test.low_logmar) / (2.0 * Z_975), LEAST_TEST_SD);
        for (int32_t i = 0; i < GRID_POINTS; ++i) {
            const double z = (threshold_at(i) - test.logmar) / sd;
            for (Curve& curve : curves)
                curve[static_cast<size_t>(i)] = static_cast<float>(-0.5 * z * z);
        }
        return 0;
    }
    for (size_t s = 0; s < curves.size(); ++s) {
        for (const PlacedLevel& level : levels) {
            const int32_t steps = level.place / PHASES;
            const size_t start =
                (s * PHASES + static_cast<size_t>(level.place % PHASES)) * OFFSETS +
                static_cast<size_t>(GRID_POINTS - 1 - steps);
            add_answers(curves[s].data(), tables.log_correct.data() + start,
                        static_cast<float>(level.correct));
            add_answers(curves[s].data(), tables.log_wrong.data() + start,
                        static_cast<float>(level.wrong));
        }
    }
    return answers;
}

// The 97.5 % point of Student's t with `df` degrees of freedom: a table to 30, beyond it the
// Cornish-Fisher expansion around the normal's (good to 1e-4 there).
double t_975(int32_t df) {
    static constexpr double TABLE[] = {12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306,
                                       2.262,  2.228, 2.201, 2.179, 2.160, 2.145, 2.131, 2.120,
                                       2.110,  2.101, 2.093, 2.086, 2.080, 2.074, 2.069, 2.064,
                                       2.060,  2.056, 2.052, 2.048, 2.045, 2.042};
    if (df <= 30)
        return TABLE[std::max(df, 1) - 1];
    const double z = Z_975;
    const double n = df;
    return z + (z * z * z + z) / (4.0 * n) +
           (5 * std::pow(z, 5) + 16 * z * z * z + 3 * z) / (96 * n * n);
}

// The summed log-likelihoods of a set of tests, one sum per spread, with its count of answers.
class PooledSums {
public:
    explicit PooledSums(size_t spreads) : m_sums(spreads * GRID_POINTS, 0.0) {}

    void add(std::span<const Curve> curves, int32_t answers, double sign) {
        for (size_t s = 0; s < curves.size(); ++s) {
            double* sum = m_sums.data() + s * GRID_POINTS;
            const float* curve = curves[s].data();
            for (size_t i = 0; i < GRID_POINTS; ++i)
                sum[i] += sign * static_cast<double>(curve[i]);
        }
        m_answers += sign > 0.0 ? answers : -answers;
    }

    int32_t answers() const { return m_answers; }

    // The posterior over the grid (flat prior; the spreads equally likely, summed out), summing
    // to 1.
    std::vector<double> posterior() const {
        const size_t spreads = m_sums.size() / GRID_POINTS;
        const double best = *std::max_element(m_sums.begin(), m_sums.end());
        std::vector<double> weights(GRID_POINTS, 0.0);
        double total = 0.0;
        for (size_t s = 0; s < spreads; ++s) {
            for (size_t i = 0; i < GRID_POINTS; ++i) {
                const double log_weight = m_sums[s * GRID_POINTS + i] - best;
                if (log_weight > NEGLIGIBLE_LOG)
                    weights[i] += std::exp(log_weight);
            }
        }
        for (double weight : weights)
            total += weight;
        for (double& weight : weights)
            weight /= total;
        return weights;
    }

private:
    std::vector<double> m_sums;
    int32_t m_answers = 0;
};

// Where the cumulative posterior reaches `share`, each point's weight spread evenly over its
// grid cell.
double quantile(const std::vector<double>& weights, double share) {
    double below = 0.0;
    for (int32_t i = 0; i < GRID_POINTS; ++i) {
        const double weight = weights[static_cast<size_t>(i)];
        if (below + weight >= share && weight > 0.0)
            return threshold_at(i) + GRID_STEP * ((share - below) / weight - 0.5);
        below += weight;
    }
    return threshold_at(GRID_POINTS - 1) + GRID_STEP / 2.0;
}

// The half width of the 95 % interval of the mean of the tests' own estimates: t quantile times
// their standard error; 0 for fewer than two.
double scatter_half_width(std::span<const FitTest> tests) {
    double sum = 0.0;
    int32_t n = 0;
    for (const FitTest& test : tests) {
        if (std::isfinite(test.logmar)) {
            sum += test.logmar;
            ++n;
        }
    }
    if (n < 2)
        return 0.0;
    const double mean = sum / n;
    double squares = 0.0;
    for (const FitTest& test : tests)
        if (std::isfinite(test.logmar))
            squares += (test.logmar - mean) * (test.logmar - mean);
    return t_975(n - 1) * std::sqrt(squares / (n - 1) / n);
}

// The estimate of a set: the posterior's mean and its 2.5 % and 97.5 % points, the interval
// stretched about the centre, each side alike, so that its half width is that of the answers and
// that of the tests' scatter added as variances: sqrt(answers^2 + scatter^2).
//
// The scatter's alone, where it is the larger, was too narrow for an eye that varies from day to
// day: the pooled centre then leans towards the worse days (their wrong answers at rings the
// better days' threshold would see weigh most) and varies some 10 to 15 % more than the mean of
// the tests, and simulated histories of precise tests claimed a change that was not there in 7 to
// 8 % of them. Added, they claim one in at most 2.2 % and still find a change of 0.1 logMAR in
// at least 84.8 %; when the eye is the same every day the interval is some 1.3 times as wide as
// the answers alone say (docs/validation.md).
PooledEstimate estimate_of(const PooledSums& sums, std::span<const FitTest> tests) {
    const std::vector<double> weights = sums.posterior();
    PooledEstimate estimate;
    estimate.tests = static_cast<int32_t>(tests.size());
    estimate.answers = sums.answers();
    for (int32_t i = 0; i < GRID_POINTS; ++i)
        estimate.logmar += weights[static_cast<size_t>(i)] * threshold_at(i);
    estimate.low_logmar = std::min(quantile(weights, LOWER_TAIL), estimate.logmar);
    estimate.high_logmar = std::max(quantile(weights, UPPER_TAIL), estimate.logmar);
    const double half_width = (estimate.high_logmar - estimate.low_logmar) / 2.0;
    const double scatter = scatter_half_width(tests);
    if (scatter > 0.0 && half_width > 0.0) {
        const double stretch = std::sqrt(half_width * half_width + scatter * scatter) / half_width;
        estimate.low_logmar = estimate.logmar - (estimate.logmar - estimate.low_logmar) * stretch;
        estimate.high_logmar = estimate.logmar + (estimate.high_logmar - estimate.logmar) * stretch;
        estimate.widened = scatter > half_width;
    }
    return estimate;
}

// The SD an estimate's interval stands for, as a normal's.
double sd_of(const PooledEstimate& estimate) {
    return (estimate.high_logmar - estimate.low_logmar) / (2.0 * Z_975);
}

} // namespace

std::optional<PooledEstimate> app_pool_tests(std::span<const FitTest> tests, FitModel model) {
    if (tests.empty())
        return std::nullopt;
    const AnswerTables& tables = tables_of(model);
    std::vector<Curve> curves(tables.spreads.size());
    PooledSums sums(curves.size());
    for (const FitTest& test : tests) {
        const int32_t answers = test_curves(test, tables, curves);
        sums.add(curves, answers, 1.0);
    }
    return estimate_of(sums, tests);
}

// Each test's curves are made once, kept while the test is in the window, added when it enters
// and taken off when it leaves, and added to its run's sums: the work is one test's curves per
// test and one posterior per point asked for, the memory a window's curves.
SeriesFit app_fit_series(std::span<const FitTest> tests, FitModel model,
                         std::span<const std::size_t> trend_at,
                         std::span<const std::size_t> run_ends, int32_t window) {
    const auto size = static_cast<size_t>(std::max(window, 1));
    const AnswerTables& tables = tables_of(model);
    const size_t spreads = tables.spreads.size();
    std::vector<Curve> kept(size * spreads);
    std::vector<int32_t> kept_answers(size, 0);
    PooledSums sums(spreads);
    PooledSums run_sums(spreads);
    size_t run_start = 0;
    auto next_point = trend_at.begin();
    auto next_run_end = run_ends.begin();
    SeriesFit fit;
    fit.trend.reserve(trend_at.size());
    fit.runs.reserve(run_ends.size());
    for (size_t last = 0; last < tests.size(); ++last) {
        const size_t slot = last % size;
        const std::span<Curve> curves(kept.data() + slot * spreads, spreads);
        if (last >= size)
            sums.add(curves, kept_answers[slot], -1.0);
        kept_answers[slot] = test_curves(tests[last], tables, curves);
        sums.add(curves, kept_answers[slot], 1.0);
        if (next_point != trend_at.end() && *next_point == last) {
            const size_t first = last + 1 >= size ? last + 1 - size : 0;
            fit.trend.push_back({last, estimate_of(sums, tests.subspan(first, last + 1 - first))});
            ++next_point;
        }
        if (next_run_end != run_ends.end()) {
            run_sums.add(curves, kept_answers[slot], 1.0);
            if (*next_run_end == last + 1) {
                fit.runs.push_back(
                    estimate_of(run_sums, tests.subspan(run_start, last + 1 - run_start)));
                run_sums = PooledSums(spreads);
                run_start = last + 1;
                ++next_run_end;
            }
        }
    }
    return fit;
}

std::vector<TrendPoint> app_progress_trend(std::span<const FitTest> tests, FitModel model,
                                           int32_t window) {
    std::vector<std::size_t> every(tests.size());
    std::iota(every.begin(), every.end(), std::size_t{0});
    return app_fit_series(tests, model, every, {}, window).trend;
}

std::optional<ProgressChange> app_progress_change(std::span<const FitTest> tests, FitModel model,
                                                  int32_t window) {
    if (tests.size() < 2)
        return std::nullopt;
    const size_t size = std::min(static_cast<size_t>(std::max(window, 1)), tests.size() / 2);
    ProgressChange change;
    change.first_begin = 0;
    change.first_end = size;
    change.last_begin = tests.size() - size;
    change.last_end = tests.size();
    change.first = *app_pool_tests(tests.first(size), model);
    change.last = *app_pool_tests(tests.last(size), model);
    change.logmar = change.last.logmar - change.first.logmar;
    const double half_width = Z_975 * std::sqrt(sd_of(change.first) * sd_of(change.first) +
                                                sd_of(change.last) * sd_of(change.last));
    change.low_logmar = change.logmar - half_width;
    change.high_logmar = change.logmar + half_width;
    if (change.high_logmar < 0.0)
        change.verdict = ChangeVerdict::improved;
    else if (change.low_logmar > 0.0)
        change.verdict = ChangeVerdict::worsened;
    return change;
}
