// Simulated vision tests through the program's course, and their figures.
#include "tools/validation/acuity_simulation.h"

#include "app/acuity/acuity_course.h"
#include "app/acuity/showable_levels.h"

#include <algorithm>
#include <cmath>

namespace {

// The program's timing: the answer comes `seconds` after the ring is shown, a tone follows it
// (200 ms after a correct answer, 300 ms after a wrong one), and unless the ring ended its level
// (the bisection) or the test (the precise test) a second of white follows before the next ring.
constexpr double CORRECT_TONE_S = 0.2;
constexpr double WRONG_TONE_S = 0.3;
constexpr double PAUSE_S = 1.0;

// The logMAR a bisection result of 0.0 counts as, since no level was passed and log10(1 / 0) would
// be infinite.
constexpr double ZERO_RESULT_LOGMAR = 1.3;

// An empty list gives 0 instead of a division by zero.
double mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (double value : values)
        sum += value;
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

// Sample SD, dividing by n - 1; fewer than two values give 0.
double standard_deviation(const std::vector<double>& values) {
    if (values.size() < 2)
        return 0.0;
    const double centre = mean(values);
    double sum = 0.0;
    for (double value : values)
        sum += (value - centre) * (value - centre);
    return std::sqrt(sum / static_cast<double>(values.size() - 1));
}

// The value below which `share` of the values lie (nearest rank).
double quantile(std::vector<double> values, double share) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

// +-1.96 SD of the differences between runs taken in pairs.
double retest_limit(const std::vector<double>& values) {
    // Runs are paired in order (0 with 1, 2 with 3). An odd last run is dropped, so 400 runs give
    // 200 differences.
    std::vector<double> differences;
    for (size_t i = 0; i + 1 < values.size(); i += 2)
        differences.push_back(values[i] - values[i + 1]);
    return 1.96 * standard_deviation(differences);
}

// Whether an interval holds the truth; an open end holds everything beyond it.
bool holds(const AcuityEstimate& estimate, double true_logmar) {
    return (estimate.open_low || estimate.low_logmar <= true_logmar) &&
           (estimate.open_high || true_logmar <= estimate.high_logmar);
}

// What one run contributes to its case's figures.
struct RunRecord {
    double result_logmar = 0.0;
    double result_acuity = 0.0;
    AcuityEstimate estimate;
    int32_t counted = 0;
    double seconds = 0.0;
    double information = 0.0;
    // Set only by the precise course; it stays false for bisection runs.
    bool at_limit = false;
};

// Gathers the per-run values and reduces them. result_median is in decimal acuity; the other
// spreads and errors are in logMAR. Dividing by at least 1 turns an empty record list into zero
// shares rather than NaN.
CaseFigures figures_of(const std::vector<RunRecord>& records, double true_logmar) {
    std::vector<double> results;
    std::vector<double> result_errors;
    std::vector<double> result_acuities;
    std::vector<double> estimates;
    std::vector<double> estimate_errors;
    int32_t covered = 0;
    int32_t at_limit = 0;
    double counted = 0.0;
    double seconds = 0.0;
    std::vector<double> information;
    for (const RunRecord& record : records) {
        results.push_back(record.result_logmar);
        result_errors.push_back(record.result_logmar - true_logmar);
        result_acuities.push_back(record.result_acuity);
        estimates.push_back(record.estimate.logmar);
        estimate_errors.push_back(record.estimate.logmar - true_logmar);
        covered += holds(record.estimate, true_logmar) ? 1 : 0;
        at_limit += record.at_limit ? 1 : 0;
        counted += record.counted;
        seconds += record.seconds;
        information.push_back(record.information);
    }
    const auto runs = static_cast<double>(std::max<size_t>(records.size(), 1));
    CaseFigures figures;
    figures.result_median = quantile(result_acuities, 0.5);
    figures.result_mean_error = mean(result_errors);
    figures.result_retest_limit = retest_limit(results);
    figures.estimate_mean_error = mean(estimate_errors);
    figures.estimate_sd = standard_deviation(estimates);
    figures.estimate_retest_limit = retest_limit(estimates);
    figures.coverage = covered / runs;
    const double typical = quantile(information, 0.5);
    // Example: a median information of 100 gives 1.96 x sqrt(0.02) ≈ 0.277 logMAR. A median of 0
    // gives 0 rather than an infinite limit.
    figures.information_limit = typical > 0.0 ? 1.96 * std::sqrt(2.0 / typical) : 0.0;
    figures.at_limit = at_limit / runs;
    figures.estimate_p025 = quantile(estimates, 0.025);
    figures.estimate_p975 = quantile(estimates, 0.975);
    figures.result_p025 = quantile(results, 0.025);
    figures.result_p975 = quantile(results, 0.975);
    figures.mean_counted = counted / runs;
    figures.mean_minutes = seconds / runs / 60.0;
    return figures;
}

} // namespace

// z is the ring's logMAR minus the observer's, over the spread, so larger rings give a positive z.
// P rises from the guessing floor of 0.5 towards 1 - lapse. Example: at the threshold with spread
// 0.035 and lapse 0.02, z = 0, rise = 0.5 and P = 0.74. The slope is 0.48 x 0.25 / 0.035 ≈ 3.43,
// so the information is 11.76 / 0.1924 ≈ 61.
double threshold_information(const scripted::ObserverModel& observer, double level) {
    const double z =
        (std::log10(1.0 / level) - std::log10(1.0 / observer.acuity)) / observer.spread;
    const double rise = 1.0 / (1.0 + std::exp(-z));
    const double p = 0.5 + (0.5 - observer.lapse) * rise;
    const double slope = (0.5 - observer.lapse) * rise * (1.0 - rise) / observer.spread;
    const double spread_of_answer = p * (1.0 - p);
    // Far above a lapse-free observer's threshold an answer is certain and tells nothing.
    return spread_of_answer > 0.0 ? slope * slope / spread_of_answer : 0.0;
}

double default_smallest_ring_acuity() {
    return app_best_showable_acuity(200.0f, 17.7f, 1024, 768);
}

double result_logmar(float result) {
    return result > 0.0f ? std::log10(1.0 / static_cast<double>(result)) : ZERO_RESULT_LOGMAR;
}

// The outer loop runs one level of the bisection at a time until it has a result. The inner loop
// answers rings at that level until the level's count decides. A fresh count is made for each
// level. Every answer is kept, and the estimate is made from all of them once the course ends.
SimulatedTest simulate_vision_test(const scripted::ObserverModel& observer,
                                   scripted::ObserverDraws& draws, const EstimateModel& model,
                                   int32_t highest_index) {
    SimulatedTest test;
    AcuityBisection bisection(highest_index);
    std::vector<AcuityAnswer>& answers = test.answers;
    while (!bisection.result()) {
        const float level = bisection.level();
        AcuityLevelCount count(bisection.level_index() == ACUITY_FIRST_TRIED_INDEX);
        LevelState state = LevelState::going_on;
        while (state == LevelState::going_on) {
            const bool correct = scripted::observer_answers_correctly(observer, level, draws);
            test.information += threshold_information(observer, level);
            count.tell(correct ? RingAnswer::correct : RingAnswer::wrong);
            answers.push_back({level, correct});
            state = count.state();
            test.seconds += observer.seconds + (correct ? CORRECT_TONE_S : WRONG_TONE_S);
            // The second of white is added only while the level goes on, matching the timing
            // described at the constants above.
            if (state == LevelState::going_on)
                test.seconds += PAUSE_S;
        }
        bisection.tell(state == LevelState::passed);
    }
    test.result = *bisection.result();
    test.counted = static_cast<int32_t>(answers.size());
    test.estimate = app_estimate_acuity(answers, model);
    return test;
}

// One ring per pass: the course names an acuity, hears whether the answer was correct, and decides
// whether to stop. The result and the counted answers come from the course itself.
SimulatedPreciseTest simulate_precise_test(const scripted::ObserverModel& observer,
                                           scripted::ObserverDraws& draws,
                                           double smallest_ring_acuity, const PreciseModel& model) {
    SimulatedPreciseTest test;
    PreciseCourse course(smallest_ring_acuity, model);
    while (!course.finished()) {
        const double acuity = course.next_acuity();
        // The ring is drawn, and the observer told of it, at the acuity in single precision.
        const double shown = static_cast<float>(acuity);
        const bool correct = scripted::observer_answers_correctly(observer, shown, draws);
        test.information += threshold_information(observer, shown);
        course.tell(acuity, correct);
        test.answers.push_back({static_cast<float>(acuity), correct});
        test.seconds += observer.seconds + (correct ? CORRECT_TONE_S : WRONG_TONE_S);
        if (!course.finished())
            test.seconds += PAUSE_S;
    }
    test.result = course.result();
    test.counted = course.answers();
    return test;
}

CaseFigures run_simulation_case(const SimulationCase& simulation) {
    // One draw stream, seeded once, serves every run in order. The runs therefore differ from each
    // other, yet the whole case repeats exactly for the same seed.
    scripted::ObserverDraws draws(simulation.seed);
    const double true_logmar = std::log10(1.0 / simulation.observer.acuity);
    // A smallest ring of 0 or less means the default screen's.
    const double smallest = simulation.smallest_ring_acuity > 0.0 ? simulation.smallest_ring_acuity
                                                                  : default_smallest_ring_acuity();
    std::vector<RunRecord> records;
    for (int32_t run = 0; run < simulation.runs; ++run) {
        RunRecord record;
        if (simulation.course == SimulatedCourse::bisection) {
            const SimulatedTest test =
                simulate_vision_test(simulation.observer, draws, simulation.model);
            record.result_logmar = result_logmar(test.result);
            record.result_acuity = test.result;
            record.estimate = test.estimate;
            record.counted = test.counted;
            record.seconds = test.seconds;
            record.information = test.information;
        } else {
            const SimulatedPreciseTest test = simulate_precise_test(
                simulation.observer, draws, smallest, simulation.precise_model);
            record.estimate = test.result.estimate;
            // The precise test's result is its estimate, so the result and estimate figures
            // coincide.
            record.result_logmar = record.estimate.logmar;
            record.result_acuity = record.estimate.acuity();
            record.counted = test.counted;
            record.seconds = test.seconds;
            record.information = test.information;
            record.at_limit = test.result.at_limit;
        }
        records.push_back(record);
    }
    return figures_of(records, true_logmar);
}
