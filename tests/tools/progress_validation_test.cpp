// The progress view's first window against its last, on simulated histories through the
// program's own courses: it claims no change where there is none and finds a change of 0.1
// logMAR. `talvena_validate progress` runs the same cases with 500 histories each, more
// observers and acuities, and writes the section of docs/validation.md.
#include "tools/validation/progress_simulation.h"

#include <gtest/gtest.h>

namespace {

// 40 histories a case, of 40 tests: the first window and the last are the same 20 tests each as
// in the report's histories of 60 (the tests between them do not enter the change). The seeds
// are fixed. In every case the eye varies from day to day by SD 0.05 logMAR, where the widening
// matters: for the false claims the report's most for each course, for the change the usual
// observer (the shallow one's 85 % leaves 40 histories too little room). The two tests take about
// 10 s of CPU in the ASan build, 2 s optimised.
constexpr int32_t HISTORIES = 40;
constexpr int32_t TESTS = 40;
constexpr double DAY_SD = 0.05;

ProgressCase case_of(SimulatedCourse course, double spread, double change, uint64_t seed) {
    ProgressCase simulation;
    simulation.course = course;
    simulation.observer = {0.6, spread, 0.02, 0.8};
    simulation.tests = TESTS;
    simulation.change = change;
    simulation.day_sd = DAY_SD;
    simulation.histories = HISTORIES;
    simulation.seed = seed;
    return simulation;
}

// The goal is at most 5 % of histories, here at most 2 of 40. The report measures 2.2 % for the
// precise case over 500 histories and 1.8 % for the bisection's; taking the larger of the
// answers' and the scatter's half widths instead of adding them claimed 7 % and 6.5 % (200
// histories).
TEST(ProgressValidation, ClaimsNoChangeWhereThereIsNone) {
    for (const auto& [course, spread] : {std::pair{SimulatedCourse::precise, 0.035},
                                         std::pair{SimulatedCourse::bisection, 0.07}}) {
        const ProgressFigures figures = run_progress_case(case_of(course, spread, 0.0, 3601));
        SCOPED_TRACE(course == SimulatedCourse::precise ? "precise" : "bisection");
        EXPECT_LE((figures.improved + figures.worsened) * HISTORIES, 2.0);
        EXPECT_NEAR(figures.mean_change, 0.0, 0.02);
    }
}

// The goal for the precise test is at least 80 %, here 32 of 40 (the report: 96.4 %).
TEST(ProgressValidation, FindsAChangeOfATenthOfALogUnit) {
    const ProgressFigures figures =
        run_progress_case(case_of(SimulatedCourse::precise, 0.035, -0.1, 3602));
    EXPECT_GE(figures.improved * HISTORIES, 32.0);
    EXPECT_EQ(figures.worsened, 0.0);
    EXPECT_NEAR(figures.mean_change, -0.1, 0.02);
}

} // namespace
