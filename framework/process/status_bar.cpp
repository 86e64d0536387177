// The status bar's message pane.
#include "framework/process/status_bar.h"

#include "framework/process/process.h"
#include "platform/ui/frame_window.h"
#include "runtime/trace.h"

#include <mutex>
#include <optional>

namespace {

// current is what the pane shows and remembered is what a clear brings back. waiting_window is -1
// when no window waits for input, and otherwise holds the waiting window's number.
struct MessageState {
    std::mutex mutex;
    std::optional<std::string> current;
    std::optional<std::string> remembered;
    int32_t waiting_window = -1;
};

// A function-local static is built on first use, and C++ makes that first initialisation
// thread-safe.
MessageState& message_state() {
    static MessageState state;
    return state;
}

// Called with the lock held: posting keeps the order of the changes, and so does the trace's
// `status` event, whose listeners only take note.
void show_current(const MessageState& state) {
    const std::string text = state.current.value_or(std::string());
    framework::on_gui_later([text] { ui::set_status_message(text); });
    rt_trace_event("status", {{"text", text}});
}

void set_locked(MessageState& state, std::string text) {
    // During a wait that already shows text, new text only replaces what the end of the wait will
    // restore, so the pending-input message stays visible.
    if (state.current && state.waiting_window >= 0) {
        state.remembered = std::move(text);
        return;
    }
    // There is one level of history. For example, setting A then B and clearing shows A; clearing
    // again leaves current empty, which shows as "".
    if (state.current)
        state.remembered = state.current;
    state.current = std::move(text);
    show_current(state);
}

void clear_locked(MessageState& state) {
    // During a wait a clear only drops the remembered message, and the pane keeps the
    // pending-input text.
    if (state.waiting_window >= 0) {
        state.remembered.reset();
        return;
    }
    state.current = state.remembered;
    state.remembered.reset();
    show_current(state);
}

} // namespace

void gw_set_status_message(const char* text) {
    MessageState& state = message_state();
    std::lock_guard lock(state.mutex);
    set_locked(state, text ? text : "");
}

void gw_clear_status_message() {
    MessageState& state = message_state();
    std::lock_guard lock(state.mutex);
    clear_locked(state);
}

void gw_begin_input_wait(const char* text, int32_t window_number) {
    MessageState& state = message_state();
    std::lock_guard lock(state.mutex);
    // set_locked runs before waiting_window is set, so the pending-input text pushes the current
    // message into remembered like any other set.
    set_locked(state, text ? text : "");
    state.waiting_window = window_number;
}

void gw_end_input_wait() {
    MessageState& state = message_state();
    std::lock_guard lock(state.mutex);
    // The wait must be reset before clear_locked; otherwise clear would take the waiting branch
    // and leave the pending-input text on screen.
    state.waiting_window = -1;
    clear_locked(state);
}

namespace framework {

std::string status_message() {
    MessageState& state = message_state();
    std::lock_guard lock(state.mutex);
    return state.current.value_or(std::string());
}

} // namespace framework
