// Simulated histories of vision tests through the progress view's statistics: how often the first
// window against the last claims a change that is not there, and how often it finds one that is.
#pragma once

#include "app/progress/pooled_fit.h"
#include "scripted/simulated_observer.h"
#include "tools/validation/acuity_simulation.h"

#include <cstdint>

// One case: an observer who takes `tests` tests one after the other through `course`. Their
// threshold is the observer's acuity's over the first window's tests (PROGRESS_WINDOW_TESTS),
// moves by `change` logMAR (negative: better) in equal steps over the tests between the windows
// and stays there over the last window; on every test it is off by a normal draw of SD `day_sd`
// logMAR, as an eye varies from day to day.
struct ProgressCase {
    SimulatedCourse course = SimulatedCourse::precise;
    scripted::ObserverModel observer;
    int32_t tests = 60;
    double change = 0.0;
    double day_sd = 0.0;
    int32_t histories = 500;
    uint64_t seed = 1;
};

// The figures over the case's histories, each through app_progress_change.
struct ProgressFigures {
    double improved = 0.0; // share of histories whose verdict is "improved"
    double worsened = 0.0;
    double mean_change = 0.0;     // the measured change's mean, logMAR
    double change_sd = 0.0;       // and its SD over the histories
    double mean_half_width = 0.0; // the change interval's mean half width
    double coverage = 0.0;        // share whose change interval holds the true change
    double widened = 0.0;         // share of windows (first and last) widened to the scatter
};

ProgressFigures run_progress_case(const ProgressCase& simulation);
