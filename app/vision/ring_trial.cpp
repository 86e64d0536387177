// A ring's wait for its answer and its trace events.
#include "app/vision/ring_trial.h"

#include "app/window/answer_clock.h"
#include "app/window/interaction_state.h"
#include "runtime/trace.h"

bool app_both_buttons() {
    return app_get(mouse_buttons) == APP_BOTH_BUTTONS;
}

WaitEnd app_wait_polling(const AnswerClock& clock, int64_t span_us, Clicks clicks,
                         int64_t& elapsed_us) {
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
    if (answered)
        rt_trace_event("ring-answer",
                       {{"verdict", verdict}, {"dt", dt}, {"input", app_click_input_name()}});
    else
        rt_trace_event("ring-answer", {{"verdict", verdict}, {"dt", dt}});
}
