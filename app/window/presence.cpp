// Away and back: the drawing window's presence turned into the run-time's held time.
#include "app/window/presence.h"

#include "app/window/drawing_window.h"
#include "app/window/status_line.h"
#include "runtime/clock.h"
#include "runtime/modal_time.h"
#include "runtime/trace.h"

#include <mutex>

void app_watch_presence() {
    gw_register_presence_callback(APP_DRAWING_UNIT, app_note_presence);
}

void app_note_presence(const GwPresence& presence) {
    static std::mutex lock;
    static bool late = false;
    const std::lock_guard guard(lock);
    // A late frame (Wayland) is only told: the answer clocks run on through it.
    if (presence.frame_late != late) {
        late = presence.frame_late;
        rt_trace_event(late ? "frame-late" : "frame-on-time");
    }
    const bool away = !gw_present(presence);
    if (away != rt_modal_away()) {
        rt_trace_event(away ? "away" : "back");
        rt_modal_set_away(away);
    }
    app_note_window_small(!presence.surface_whole && !presence.surface_out_of_place);
    app_note_window_out_of_place(!presence.surface_whole && presence.surface_out_of_place);
}

void app_wait_while_away() {
    while (rt_modal_away())
        rt_wait();
}
