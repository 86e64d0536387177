// The vision test as the user takes it: Landolt rings on the screen level by level, the answers
// awaited and judged, the course (acuity/acuity_course.h) told of each, then the result screen,
// the records and a click to go on.
#pragma once

#include <cstdint>

// One vision test in a width x height window. Application thread; returns when it is finished
// or broken off.
void app_run_vision_test(int16_t width, int16_t height);

// The outcome of one level.
enum class LevelOutcome { failed, passed, aborted };

// Runs one level at acuity v: ring after ring until ten correct answers in a row (passed), three
// wrong answers or five unanswered rings since the last correct one (failed), or both buttons
// (aborted). `passed` becomes 1 or 0 and is left as it was on an abort. Application thread.
LevelOutcome app_test_acuity_level(float v, float distance_cm, float diagonal_in, int16_t width,
                                   int16_t height, int32_t nx, int32_t ny, int32_t& passed);
