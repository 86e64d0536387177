// Simulated histories of vision tests, and the first window against the last over each.
#include "tools/validation/progress_simulation.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A standard normal draw (Box and Muller), from two of the observer's uniform draws.
double normal_draw(scripted::ObserverDraws& draws) {
    // Two uniform draws are taken in a fixed order, u then v, which keeps the stream of draws the
    // same for the same seed. u is 1 minus a draw, so a draw of 0 gives log(1) rather than log(0).
    const double u = 1.0 - draws.uniform();
    const double v = draws.uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
}

// The threshold of test `index`, before the day's variation.
double planned_logmar(const ProgressCase& simulation, int32_t index) {
    // The start threshold is log10(1/acuity): an acuity of 0.6 starts at logMAR 0.222.
    const double start = std::log10(1.0 / simulation.observer.acuity);
    // If the window were 20 tests out of 60, then moving_from would be 19 and moving_to 40. Index
    // 30 would get start + change × 11/21, and from index 40 on the threshold would sit at the
    // full change.
    const int32_t window = std::min(PROGRESS_WINDOW_TESTS, simulation.tests / 2);
    const int32_t moving_from = window - 1;
    const int32_t moving_to = simulation.tests - window;
    if (index <= moving_from)
        return start;
    if (index >= moving_to)
        return start + simulation.change;
    // This line is reached only when moving_from < index < moving_to, so the divisor is at least
    // 2.
    return start + simulation.change * (index - moving_from) / double(moving_to - moving_from);
}

// One test of one history, its own estimate and answers as the program would keep them.
struct HistoryTest {
    double logmar = 0.0;
    double low_logmar = 0.0;
    double high_logmar = 0.0;
    std::vector<AcuityAnswer> answers;
};

HistoryTest simulate_test(const ProgressCase& simulation, double logmar, double smallest,
                          scripted::ObserverDraws& draws) {
    // Only the acuity of the copied observer changes, to 10^-logmar of this test; its spread,
    // lapse and answer time stay the same.
    scripted::ObserverModel observer = simulation.observer;
    observer.acuity = std::pow(10.0, -logmar);
    if (simulation.course == SimulatedCourse::bisection) {
        SimulatedTest test = simulate_vision_test(observer, draws);
        return {test.estimate.logmar, test.estimate.low_logmar, test.estimate.high_logmar,
                std::move(test.answers)};
    }
    SimulatedPreciseTest test = simulate_precise_test(observer, draws, smallest);
    const AcuityEstimate& estimate = test.result.estimate;
    return {estimate.logmar, estimate.low_logmar, estimate.high_logmar, std::move(test.answers)};
}

} // namespace

ProgressFigures run_progress_case(const ProgressCase& simulation) {
    // A single stream of draws serves both the day's variation and every test's answers, so the
    // seed alone fixes a whole case.
    scripted::ObserverDraws draws(simulation.seed);
    const double smallest = default_smallest_ring_acuity();
    const FitModel model =
        simulation.course == SimulatedCourse::bisection ? FitModel::bisection : FitModel::precise;
    ProgressFigures figures;
    double changes = 0.0;
    double squares = 0.0;
    for (int32_t history = 0; history < simulation.histories; ++history) {
        std::vector<HistoryTest> kept;
        for (int32_t index = 0; index < simulation.tests; ++index) {
            // The normal draw is taken even when day_sd is 0, so every test uses up two uniforms
            // first.
            const double logmar =
                planned_logmar(simulation, index) + simulation.day_sd * normal_draw(draws);
            kept.push_back(simulate_test(simulation, logmar, smallest, draws));
        }
        std::vector<FitTest> tests;
        for (const HistoryTest& test : kept)
            tests.push_back({test.logmar, test.low_logmar, test.high_logmar, test.answers});
        const ProgressChange change = *app_progress_change(tests, model);
        figures.improved += change.verdict == ChangeVerdict::improved ? 1.0 : 0.0;
        figures.worsened += change.verdict == ChangeVerdict::worsened ? 1.0 : 0.0;
        changes += change.logmar;
        squares += change.logmar * change.logmar;
        figures.mean_half_width += (change.high_logmar - change.low_logmar) / 2.0;
        // In a no-change case, `simulation.change` is 0, so coverage is the share of intervals
        // that hold 0.
        figures.coverage +=
            change.low_logmar <= simulation.change && simulation.change <= change.high_logmar ? 1.0
                                                                                              : 0.0;
        // Each history adds half for each window that was widened: if only the first window was
        // widened, it adds 0.5, so the mean is the share of windows.
        figures.widened += (change.first.widened ? 0.5 : 0.0) + (change.last.widened ? 0.5 : 0.0);
    }
    const double n = simulation.histories;
    figures.improved /= n;
    figures.worsened /= n;
    figures.mean_change = changes / n;
    // This is the sample SD from running sums, with n - 1 as the divisor. Clamping at 0 stops
    // rounding from giving a negative variance. For the changes -0.10 and -0.12, 0.0244 - 0.0484/2
    // = 0.0002, which gives an SD of 0.0141.
    figures.change_sd =
        n > 1 ? std::sqrt(std::max(squares - changes * changes / n, 0.0) / (n - 1)) : 0.0;
    figures.mean_half_width /= n;
    figures.coverage /= n;
    figures.widened /= n;
    return figures;
}
