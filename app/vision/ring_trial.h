// One ring of a vision test as the user meets it: drawn, timed from the moment it is on the
// screen, answered within two seconds (or not) and traced. Both the bisection and the precise test
// show their rings so; each counts the answers its own way.
#pragma once

#include "app/vision/landolt_ring.h"

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int64_t RING_ANSWER_WINDOW_US = 2'000'000; // the beep's 50 ms included
inline constexpr int64_t RING_PAUSE_US = 1'000'000;

class AnswerClock;

enum class WaitEnd { due, answered, aborted };
// Whether a click ends a wait: it does while an answer is awaited, not in the pause.
enum class Clicks { answer, wait_on };

// One ring shown and awaited: how the wait ended, the time it took, and, for an answer, whether
// the answer named the gap's side.
struct RingShown {
    LandoltRingDrawn ring;
    WaitEnd end = WaitEnd::due;
    int64_t elapsed_us = 0;
    bool correct = false;
};

// Where a ring is drawn: the viewing distance and screen, and the width x height window.
struct RingGeometry {
    float distance_cm = 0.0f;
    float diagonal_in = 0.0f;
    int16_t width = 0;
    int16_t height = 0;
    int32_t nx = 0;
    int32_t ny = 0;
};

// Waits while the window is away, draws a ring for acuity v (traced as `traced_level`), tells
// the scripted user its side and acuity, starts its answer clock once it is on the screen, beeps
// and waits up to two seconds for an answer; both buttons end it at once (`aborted`).
// Application thread.
RingShown app_show_ring(float v, std::string_view traced_level, const RingGeometry& geometry);

// The second of white after a ring that did not end the test's step: false when both buttons
// ended it. Application thread.
bool app_pause_after_ring(const RingGeometry& geometry);

// Both buttons ended a vision test (`what`: `vision-test`, `precise-test`): traced, and the mouse
// state starts afresh once both buttons are up, so that the start screen goes on only after the
// user has let go. Application thread.
void app_end_aborted_test(std::string_view what);

// The tone after an answer: high and short for a right one, low and longer for a wrong one.
void app_answer_tone(bool correct);

// Whether both buttons (or Escape) have been latched: an activity ends at once.
bool app_both_buttons();

// Polls, asleep between polls, until `span_us` of the clock's time has passed (a modal box up
// over the program stops it); both buttons end the wait at once, and so does a click that
// answers. `elapsed_us` receives the time waited. Application thread.
WaitEnd app_wait_polling(const AnswerClock& clock, int64_t span_us, Clicks clicks,
                         int64_t& elapsed_us);

// The trace's `ring` event; `acuity` is the level as the trace writes it.
void app_trace_ring(std::string_view acuity, const LandoltRingDrawn& ring);

// The trace's `ring-answer` event; an answered ring says where the answer came from: the mouse
// or a key.
void app_trace_ring_answer(std::string_view verdict, int64_t elapsed_us, bool answered = false);

// Not even 0.1's ring can be shown from distance_cm on this screen: a box says so and names the
// distance from which it can; the test does not start. Application thread.
void app_report_nothing_showable(float distance_cm, float diagonal_in, int32_t nx, int32_t ny);
