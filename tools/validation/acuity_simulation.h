// Simulated vision tests: the program's own courses (the bisection and the precise test)
// answered by a simulated observer, and the figures over many runs that docs/validation.md
// reports.
#pragma once

#include "app/acuity/acuity_estimate.h"
#include "app/acuity/acuity_levels.h"
#include "app/acuity/precise_course.h"
#include "scripted/simulated_observer.h"

#include <cstdint>
#include <vector>

// One test as the program would run it, with the time it would take on the program's clock.
struct SimulatedTest {
    float result = 0.0f; // the best level passed, 0.0 when none was
    AcuityEstimate estimate;
    int32_t counted = 0; // answers judged correct or wrong
    double seconds = 0.0;
    double information = 0.0;          // see threshold_information, summed over the rings answered
    std::vector<AcuityAnswer> answers; // the counted answers, as talvena-trials.csv keeps them
};

// Runs the course from its first level to its result; `highest_index` is the bisection's upper
// bound.
SimulatedTest simulate_vision_test(const scripted::ObserverModel& observer,
                                   scripted::ObserverDraws& draws,
                                   const EstimateModel& model = ESTIMATE_MODEL,
                                   int32_t highest_index = ACUITY_HIGHEST_INDEX);

// One precise test as the program would run it: the course told every answer, the rings at the
// acuities it names, the program's timing (no pause after the last ring).
struct SimulatedPreciseTest {
    PreciseResult result;
    int32_t counted = 0;
    double seconds = 0.0;
    double information = 0.0;
    std::vector<AcuityAnswer> answers; // the counted answers at the rings the course named
};

SimulatedPreciseTest simulate_precise_test(const scripted::ObserverModel& observer,
                                           scripted::ObserverDraws& draws,
                                           double smallest_ring_acuity,
                                           const PreciseModel& model = PRECISE_MODEL);

// The smallest ring the precise test shows on the default screen (200 cm, 17.7 in, 1024 x 768).
double default_smallest_ring_acuity();

// The Fisher information about the observer's threshold in one answer at a ring of `level`,
// under the observer's own model: (dP/dthreshold)^2 / (P (1 - P)). Summed over a test's rings it
// bounds how well any estimate from those answers can know the threshold: its SD is at least
// 1 / sqrt(information).
double threshold_information(const scripted::ObserverModel& observer, double level);

enum class SimulatedCourse { bisection, precise };

// One case: an observer, and how many runs from which seed, through which course.
struct SimulationCase {
    scripted::ObserverModel observer;
    int32_t runs = 2000;
    uint64_t seed = 1;
    EstimateModel model = ESTIMATE_MODEL;
    SimulatedCourse course = SimulatedCourse::bisection;
    // The precise test's smallest ring, 0 for the default screen's.
    double smallest_ring_acuity = 0.0;
    PreciseModel precise_model = PRECISE_MODEL;
};

// The figures of one case, in logMAR. Errors are measured minus true; a result of 0.0 counts as
// logMAR 1.3. Test-retest limits are +-1.96 times the SD of the difference between two runs,
// taken pairwise (runs 1 and 2, 3 and 4, ...). The precise test's result is its estimate (the
// posterior's centre), so its result and estimate figures are the same.
struct CaseFigures {
    double result_median = 0.0; // decimal acuity
    double result_mean_error = 0.0;
    double result_retest_limit = 0.0;
    double estimate_mean_error = 0.0;
    double estimate_sd = 0.0;
    double estimate_retest_limit = 0.0;
    double coverage = 0.0; // share of runs whose interval holds the true logMAR
    // The retest limits no estimate could beat from the rings a typical run showed: 1.96 sqrt(2)
    // / sqrt(I) for the median over runs of I, the information of a run's rings (see
    // threshold_information). The median, as a run whose rings all fell far from the threshold
    // (a lucky streak of guesses) has almost none and would rule a mean of 1 / I.
    double information_limit = 0.0;
    double at_limit = 0.0;      // share of precise tests whose centre lies beyond the smallest ring
    double estimate_p025 = 0.0; // 2.5 % and 97.5 % points of the estimate, logMAR
    double estimate_p975 = 0.0;
    double result_p025 = 0.0;
    double result_p975 = 0.0;
    double mean_counted = 0.0;
    double mean_minutes = 0.0;
};

CaseFigures run_simulation_case(const SimulationCase& simulation);

// The logMAR a result counts as: log10(1 / result), and 1.3 for 0.0.
double result_logmar(float result);
