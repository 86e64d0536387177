// The program's identity: its title, run state, exit mode and the framework's texts.
#include "framework/process/program_state.h"

#include "framework/process/error_reports.h"
#include "framework/process/process.h"
#include "platform/ui/frame_window.h"

#include <array>
#include <atomic>
#include <mutex>

namespace {

// Replaced by set_program_title during start-up. program_title hands out a reference to this same
// string rather than a copy.
std::string g_title = "Easel";
// Atomic, so gw_set_run_state, gw_set_framework_text and run_state can read and write it from any
// thread without taking the text mutex.
std::atomic<int32_t> g_run_state{GW_RUNNING};
std::atomic<int32_t> g_exit_mode{GW_EXIT_ASK};

// The table is indexed by kind. Index 0 is never reached by a caller, because every lookup and
// setter rejects kinds below 1.
constexpr size_t TEXT_KINDS = 23;
std::mutex g_text_mutex;
std::array<std::string, TEXT_KINDS> g_texts = {
    "",
    "Program Terminated with exit code ",
    "\nExit Window?",
    "Finished",
    "Paused",
    "Running",
    "",
    "",
    "Input pending in ",
    "",
    "Mouse input pending in ",
    "Select Text - ",
    "Select Graphics in ",
    "Error! Printing Aborted",
    "Error! Loading printer driver",
    "No Default Printer",
    "No printer driver",
    "Print: Printing Error",
    "Printing ",
    "Cancel",
    "Printing In Progress...",
    "Help not available for menu item",
    "Cannot open the help file ",
};

// Any state other than paused or finished, including an out-of-range one, maps to the running
// text. For example, 1 gives kind 4, 2 gives kind 3, and 0 gives kind 5.
int32_t text_kind_of_state(int32_t state) {
    switch (state) {
    case GW_PAUSED:
        return GW_TEXT_PAUSED;
    case GW_FINISHED:
        return GW_TEXT_FINISHED;
    default:
        return GW_TEXT_RUNNING;
    }
}

} // namespace

void gw_set_run_state(int32_t state) {
    // The range is checked before the store, so an invalid state never reaches g_run_state. For
    // example, state 3 gives the warning box and returns.
    if (state < GW_RUNNING || state > GW_FINISHED) {
        gw_report_warning(GW_MESSAGE_INCONSISTENCY, __FILE__, __LINE__);
        return;
    }
    g_run_state.store(state);
    // The text is read now under the text mutex and captured by value, so the GUI thread shows
    // this call's text even if the text is replaced before the post runs.
    const std::string text = framework::run_state_text(state);
    framework::on_gui_later([text] { ui::set_run_state_text(text); });
}

void gw_set_framework_text(const char* text, int32_t kind) {
    // Kind 9 is refused along with out-of-range kinds and a null text. For example, kind 22 is
    // stored and kind 23 is ignored.
    if (kind < 1 || kind >= static_cast<int32_t>(TEXT_KINDS) || kind == 9 || !text)
        return;
    {
        std::lock_guard lock(g_text_mutex);
        g_texts[static_cast<size_t>(kind)] = text;
    }
    // The pane is reposted only when the replaced kind belongs to the current state. For example,
    // replacing kind 4 while paused refreshes the pane at once, while the same call when running
    // only stores the text.
    if (kind == text_kind_of_state(g_run_state.load())) {
        const std::string shown = text;
        framework::on_gui_later([shown] { ui::set_run_state_text(shown); });
    }
}

// Only 1, 2 and 3 pass, and anything else leaves the stored mode unchanged.
int32_t gw_set_exit_mode(int32_t mode) {
    if (mode < GW_EXIT_ASK || mode > GW_EXIT_KEEP)
        return -1;
    g_exit_mode.store(mode);
    return 0;
}

namespace framework {

// For example, "/opt/app/paint.v2" gives "paint.v2" and then "paint". The dot > 0 test keeps a
// name like ".hidden" whole, and a path ending in '/' leaves an empty name, so the fallback is
// used.
std::string title_from_executable(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    return name.empty() ? std::string("Easel") : std::string(name);
}

void set_program_title(std::string title) {
    g_title = std::move(title);
}

const std::string& program_title() {
    return g_title;
}

int32_t run_state() {
    return g_run_state.load();
}

// Only the range is checked here, so kind 9 can still be read. The string is returned as a copy
// taken under the lock, so a concurrent replacement never shows half-written.
std::string framework_text(int32_t kind) {
    if (kind < 1 || kind >= static_cast<int32_t>(TEXT_KINDS))
        return {};
    std::lock_guard lock(g_text_mutex);
    return g_texts[static_cast<size_t>(kind)];
}

std::string run_state_text(int32_t state) {
    return framework_text(text_kind_of_state(state));
}

int32_t exit_mode() {
    return g_exit_mode.load();
}

} // namespace framework
