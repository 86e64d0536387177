// The precise vision test as the user takes it: which eye, then rings of any size, each placed by
// the course (acuity/precise_course.h) where its answer tells most, forty answers, the result
// with its interval and its line in talvena-tests.csv.
#pragma once

#include <cstdint>

// One precise test in a width x height window. Application thread; returns when it is finished,
// cancelled or broken off.
void app_run_precise_test(int16_t width, int16_t height);
