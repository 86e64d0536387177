// The note about the frame's screen in front of the program's status texts.
#include "app/viewing/screen_note.h"

#include "app/window/status_line.h"
#include "platform/language/catalogue.h"
#include "runtime/trace.h"

#include <atomic>

namespace {

// The resolution the parameters were accepted for, and the screen's (0: not known).
std::atomic<int32_t> g_accepted_nx{0};
std::atomic<int32_t> g_accepted_ny{0};
std::atomic<int32_t> g_screen_width{0};
std::atomic<int32_t> g_screen_height{0};

std::string resolution_text(int32_t width, int32_t height) {
    return std::to_string(width) + " × " + std::to_string(height);
}

std::string current_note() {
    return app_screen_note(g_screen_width.load(), g_screen_height.load(), g_accepted_nx.load(),
                           g_accepted_ny.load());
}

} // namespace

std::string app_screen_note(int32_t screen_width, int32_t screen_height, int32_t nx, int32_t ny) {
    if (screen_width <= 0 || screen_height <= 0 || nx <= 0 || ny <= 0 ||
        (screen_width == nx && screen_height == ny))
        return {};
    return language::fill_in(
        language::translate("status bar",
                            "Окно на экране %1, а параметры введены для %2: кольца будут не "
                            "своего размера."),
        {resolution_text(screen_width, screen_height), resolution_text(nx, ny)});
}

void app_watch_screen(int32_t nx, int32_t ny) {
    g_accepted_nx.store(nx);
    g_accepted_ny.store(ny);
    app_set_screen_note(current_note());
    gw_register_screen_callback(app_note_screen);
}

void app_note_screen(const GwScreenFacts& screen) {
    // A screen whose resolution is only a guess is not said to disagree.
    g_screen_width.store(screen.resolution_exact ? screen.width_px : 0, std::memory_order_relaxed);
    g_screen_height.store(screen.resolution_exact ? screen.height_px : 0,
                          std::memory_order_relaxed);
    const std::string note = current_note();
    rt_trace_event("screen", {{"width", screen.width_px},
                              {"height", screen.height_px},
                              {"agrees", note.empty() ? 1 : 0}});
    app_set_screen_note(note);
    app_show_status_again();
}
