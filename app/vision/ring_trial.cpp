// A ring's wait for its answer and its trace events.
#include "app/vision/ring_trial.h"

#include "app/acuity/acuity_course.h"
#include "app/acuity/acuity_levels.h"
#include "app/acuity/showable_levels.h"
#include "app/window/answer_clock.h"
#include "app/window/interaction_state.h"
#include "app/window/presence.h"
#include "app/window/rgb_colors.h"
#include "app/window/side_drawn.h"
#include "framework/graphics/gw_graphics.h"
#include "framework/process/error_reports.h"
#include "framework/process/program_state.h"
#include "framework/program/window_system_hooks.h"
#include "platform/language/catalogue.h"
#include "runtime/beep.h"
#include "runtime/trace.h"

#include <cstdio>
#include <string>

RingShown app_show_ring(float v, std::string_view traced_level, const RingGeometry& geometry) {
    // Waiting here first means no ring is drawn, and no clock runs, while the window is away.
    app_wait_while_away();
    RingShown shown;
    app_draw_landolt_ring(v, geometry.distance_cm, geometry.diagonal_in, geometry.width,
                          geometry.height, geometry.nx, geometry.ny, &shown.ring);
    // The scripted user learns the side before the ring reaches the screen.
    app_tell_side_drawn(shown.ring.side);
    // The answer clock starts when the ring is on the screen, not when it is in the surface.
    gw_show_now();
    app_tell_ring_acuity(v);
    app_trace_ring(traced_level, shown.ring);
    // Made only after the ring is shown and traced, so its zero is the moment the ring is on the
    // screen.
    const AnswerClock clock; // t0
    // Both buttons already latched end the ring before the beep, with no answer.
    if (app_both_buttons()) {
        shown.end = WaitEnd::aborted;
        return shown;
    }
    // Any click latched before this point is dropped, so it cannot be read as this ring's answer.
    app_put(mouse_clicked, 0);
    rt_beep(1000, 50);
    // The wait lasts at most RING_ANSWER_WINDOW_US from t0, the beep's 50 ms included.
    shown.end = app_wait_polling(clock, RING_ANSWER_WINDOW_US, Clicks::answer, shown.elapsed_us);
    // The click flag first, then the buttons latched with it.
    if (shown.end == WaitEnd::answered)
        shown.correct = app_judge_ring(shown.ring.side, app_named_side(app_get(mouse_buttons))) ==
                        RingAnswer::correct;
    return shown;
}

bool app_pause_after_ring(const RingGeometry& geometry) {
    // The screen is cleared to white before the pause, then RING_PAUSE_US pass on a fresh clock;
    // clicks do not end the pause, only both buttons do.
    gw_set_color_rgb(RGB_WHITE);
    gw_rectangle(GW_FILLED, 0, 0, geometry.nx - 1, geometry.ny - 1);
    if (app_both_buttons())
        return false;
    int64_t paused = 0;
    return app_wait_polling(AnswerClock(), RING_PAUSE_US, Clicks::wait_on, paused) !=
           WaitEnd::aborted;
}

void app_end_aborted_test(std::string_view what) {
    rt_trace_event("aborted", {{"what", what}});
    // The release comes first, so the cleared state is the one after the user has let go;
    // mouse_buttons_now is cleared as well.
    app_wait_for_release();
    app_put(mouse_buttons, 0);
    app_put(mouse_clicked, 0);
    app_put(mouse_buttons_now, 0);
}

void app_answer_tone(bool correct) {
    if (correct)
        rt_beep(800, 200);
    else
        rt_beep(200, 300);
}

bool app_both_buttons() {
    // An equality test, so the value of a single button never counts as both.
    return app_get(mouse_buttons) == APP_BOTH_BUTTONS;
}

WaitEnd app_wait_polling(const AnswerClock& clock, int64_t span_us, Clicks clicks,
                         int64_t& elapsed_us) {
    // Each poll updates elapsed_us first, so every return reports it. An abort wins over an
    // answer, and an answer wins over the deadline when both arrive in the same poll.
    // clock.wait_for sleeps between polls.
    for (;;) {
        elapsed_us = clock.elapsed_us();
        if (app_both_buttons())
            return WaitEnd::aborted;
        if (clicks == Clicks::answer && app_get_click() == 1)
            return WaitEnd::answered;
        if (elapsed_us >= span_us)
            return WaitEnd::due;
        clock.wait_for(span_us);
    }
}

void app_trace_ring(std::string_view acuity, const LandoltRingDrawn& ring) {
    // x1 to y2 are the inclusive bounds of the ring's non-white pixels.
    rt_trace_event("ring", {{"V", acuity},
                            {"side", ring.side},
                            {"tilt", ring.tilt},
                            {"x1", ring.x1},
                            {"y1", ring.y1},
                            {"x2", ring.x2},
                            {"y2", ring.y2},
                            {"gap", rt_trace_seconds(ring.gap_drawn_px)}});
}

void app_trace_ring_answer(std::string_view verdict, int64_t elapsed_us, bool answered) {
    const std::string dt = rt_trace_seconds(static_cast<double>(elapsed_us) / 1e6);
    // Only an answered ring carries the input field.
    if (answered)
        rt_trace_event("ring-answer",
                       {{"verdict", verdict}, {"dt", dt}, {"input", app_click_input_name()}});
    else
        rt_trace_event("ring-answer", {{"verdict", verdict}, {"dt", dt}});
}

void app_report_nothing_showable(float distance_cm, float diagonal_in, int32_t nx, int32_t ny) {
    // The message names the first tried level, and app_showable_from_cm gives the distance from
    // which that level could be shown on this screen.
    const float first = app_acuity_level(ACUITY_FIRST_TRIED_INDEX);
    char distance[32];
    std::snprintf(distance, sizeof distance, "%.0f", static_cast<double>(distance_cm));
    framework::show_message(
        framework::MessageIcon::warning, framework::program_title(),
        language::fill_in(
            language::translate("vision test",
                                "Проверка зрения не начата: с %1 см разрыв кольца даже при "
                                "остроте %2 меньше половины пикселя этого экрана.\nКольца можно "
                                "показать с %3 см."),
            {distance, app_acuity_text(first),
             std::to_string(app_showable_from_cm(first, diagonal_in, nx, ny))}));
}
