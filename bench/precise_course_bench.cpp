// The precise test's work between an answer and the next ring: the course told the answer and
// asked for the next ring's acuity, at a typical posterior, against drawing the ring that follows
// (the default screen, 200 cm, 17.7 in, 1024 x 768) in a bench window in the same run. The ring
// must follow the answer's tone without a delay a user could notice: the course's share should
// be small beside the drawing's.
#include "app/acuity/precise_course.h"
#include "app/acuity/showable_levels.h"
#include "app/vision/landolt_ring.h"
#include "bench_window.h"
#include "scripted/simulated_observer.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float DISTANCE_CM = 200.0f;
constexpr float DIAGONAL_IN = 17.7f;
constexpr int32_t NX = 1024;
constexpr int32_t NY = 768;

// A course halfway through a test of an observer of 0.5 (spread 0.035, 2 % lapses): twenty
// answers told, the posterior narrowed around the threshold.
PreciseCourse typical_course() {
    PreciseCourse course(app_best_showable_acuity(DISTANCE_CM, DIAGONAL_IN, NX, NY));
    const scripted::ObserverModel observer{0.5, 0.035, 0.02, 0.8};
    scripted::ObserverDraws draws(35);
    for (int32_t answer = 0; answer < 20; ++answer) {
        const double acuity = course.next_acuity();
        course.tell(acuity, scripted::observer_answers_correctly(observer, acuity, draws));
    }
    return course;
}

// One answer told and the next ring placed. Three correct answers to one wrong keep the
// posterior where a test keeps it; the work per answer does not depend on its shape.
void BM_PreciseAnswerToNextRing(benchmark::State& state) {
    PreciseCourse course = typical_course();
    double acuity = course.next_acuity();
    int32_t answer = 0;
    for (auto _ : state) {
        course.tell(acuity, ++answer % 4 != 0);
        acuity = course.next_acuity();
        benchmark::DoNotOptimize(acuity);
    }
}
BENCHMARK(BM_PreciseAnswerToNextRing)->Unit(benchmark::kMicrosecond);

// The ring the precise test then draws at that acuity (the screen cleared and the ring drawn by
// coverage), the baseline.
void BM_PreciseRingDrawn(benchmark::State& state) {
    bench::activate_bench_window();
    const auto v = static_cast<float>(typical_course().next_acuity());
    for (auto _ : state)
        benchmark::DoNotOptimize(app_draw_landolt_ring(
            v, DISTANCE_CM, DIAGONAL_IN, bench::SURFACE_WIDTH, bench::SURFACE_HEIGHT, NX, NY));
}
BENCHMARK(BM_PreciseRingDrawn)->Unit(benchmark::kMicrosecond);

} // namespace
