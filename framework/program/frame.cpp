// The frame window's settings, child window states and the question at the end of the run.
#include "framework/program/frame.h"

#include "framework/process/error_reports.h"
#include "framework/process/process.h"
#include "framework/process/program_state.h"
#include "framework/surface/call_status.h"
#include "framework/windows/child_window.h"
#include "framework/windows/window_config.h"
#include "platform/ui/child_view.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/gui_thread.h"

#include <atomic>
#include <mutex>

namespace {

// The mutex guards g_recorded, which set_frame_state writes before the frame exists and
// recorded_frame_settings reads when the frame is shown.
std::mutex g_settings_mutex;
// The record starts as not applied, with state 0 and every placement value left at its default.
framework::FrameSettings g_recorded{false,
                                    0,
                                    GW_PLACEMENT_DEFAULT,
                                    GW_PLACEMENT_DEFAULT,
                                    GW_PLACEMENT_DEFAULT,
                                    GW_PLACEMENT_DEFAULT};
// Set to 1 from the start, so a frame state set before set_startup_phase(started) is recorded but
// answered with -1.
std::atomic<int32_t> g_in_startup{1};
// Stays 0 until set_frame_created runs, and while it is 0 frame states are recorded instead of
// placed.
std::atomic<int32_t> g_frame_created{0};
// Set by the application thread itself, so no other thread reads it.
thread_local bool t_application_thread = false;

// State 3, and any value other than 1, 2 and 4, maps to normal.
ui::ShowState show_state(int32_t state) {
    switch (state) {
    case 1:
        return ui::ShowState::minimized;
    case 2:
        return ui::ShowState::maximized;
    case 4:
        return ui::ShowState::placed;
    default:
        return ui::ShowState::normal;
    }
}

int32_t set_frame_state(const gw_window_settings& settings) {
    if (settings.state < 1 || settings.state > 4)
        return -1;
    if (g_frame_created.load() == 0) {
        std::lock_guard lock(g_settings_mutex);
        // States 1 to 3 change only applied and state and keep any earlier geometry; state 4
        // replaces the whole record, geometry included.
        g_recorded.applied = true;
        g_recorded.state = settings.state;
        if (settings.state == 4)
            g_recorded = {true, 4, settings.x, settings.y, settings.width, settings.height};
        // The request is recorded either way, but it reports -1 while start-up is still running
        // and 0 after.
        return g_in_startup.load() != 0 ? -1 : 0;
    }
    // Once the frame exists, the placement is posted to the GUI thread and 0 is returned without
    // waiting for it to take effect.
    const ui::FrameGeometry client{settings.x, settings.y, settings.width, settings.height};
    const ui::ShowState state = show_state(settings.state);
    framework::on_gui_later([state, client] { ui::place_frame(state, client); });
    return 0;
}

// A window that has no configuration yet has no cell size to place it by: the application thread
// gives it the default configuration first, any other thread is refused (it would configure a
// window the application has not drawn into yet).
int32_t set_child_state(int32_t window_number, const gw_window_settings& settings) {
    gw_child_window* window = gw_find_window(window_number);
    // These refusals leave the graphics status untouched, unlike the range check below.
    if (!window || window->slot_state() != WindowSlotState::open || framework::in_startup())
        return -1;
    // The state is checked only after configuration. For example, the application thread passing
    // state 5 for an unconfigured window still configures it, then gets OUT_OF_RANGE and -1.
    if (window->configured.load() == 0 &&
        (!t_application_thread || !framework::ensure_configured(*window)))
        return -1;
    if (settings.state < 1 || settings.state > 4) {
        framework::set_graphics_status(GW_STATUS_OUT_OF_RANGE);
        return -1;
    }
    const ui::ShowState state = show_state(settings.state);
    // The settings are copied so that the posted lambda owns its values after the caller's
    // settings go away.
    const gw_window_settings place = settings;
    framework::on_gui_later([window_number, state, place] {
        ui::place_view(window_number, state, place.x, place.y, place.width, place.height);
    });
    framework::set_graphics_status(GW_STATUS_OK);
    return 0;
}

} // namespace

int32_t gw_set_window_state(int32_t window_number, const gw_window_settings& settings) {
    // Only the frame's number takes the recording path, and every other number is treated as a
    // child window.
    if (window_number == GW_FRAME_WINDOW_NUMBER)
        return set_frame_state(settings);
    return set_child_state(window_number, settings);
}

void gw_exit_prompt(int32_t exit_code) {
    // A close mode posts the close without asking, and keep returns with everything left open. The
    // ask mode, or any other stored value, goes on to the question.
    switch (framework::exit_mode()) {
    case GW_EXIT_CLOSE:
        framework::on_gui_later([] { ui::close_frame(); });
        return;
    case GW_EXIT_KEEP:
        return;
    default:
        break;
    }
    // For example, exit code 3 gives text kind 1, then "3", then text kind 2.
    const std::string text = framework::framework_text(GW_TEXT_EXIT_CODE) +
                             std::to_string(exit_code) +
                             framework::framework_text(GW_TEXT_EXIT_WINDOW);
    const framework::MessageAnswer answer =
        framework::ask_yes_no(framework::MessageIcon::warning, framework::program_title(), text);
    // A "no" answer never returns, because wait_for_process_end waits until another thread ends
    // the process. Any other answer closes the frame.
    if (answer == framework::MessageAnswer::no)
        framework::wait_for_process_end();
    framework::on_gui_later([] { ui::close_frame(); });
}

namespace framework {

FrameSettings recorded_frame_settings() {
    std::lock_guard lock(g_settings_mutex);
    return g_recorded;
}

void set_startup_phase(StartupPhase phase) {
    // Any phase other than starting clears the flag.
    g_in_startup.store(phase == StartupPhase::starting ? 1 : 0);
}

bool in_startup() {
    return g_in_startup.load() != 0;
}

void set_frame_created() {
    g_frame_created.store(1);
}

void mark_application_thread(ThreadRole role) {
    // Only the calling thread's flag is written, and any role other than application clears it.
    t_application_thread = role == ThreadRole::application;
}

} // namespace framework
