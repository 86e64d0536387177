// The program's status line: the activity's text behind the notes that apply now.
#include "app/window/status_line.h"

#include "framework/process/status_bar.h"
#include "platform/language/catalogue.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<bool> g_window_small{false};
std::atomic<bool> g_window_out_of_place{false};

// The program's last status text, shown again behind a new note, and the screen's note.
std::mutex g_mutex;
std::string g_text;
std::string g_screen_note;

// Composes the line from the notes that apply now and `text`, and shows it. The caller holds
// g_mutex, so that a text shown again never overtakes a newer one.
void show_locked(const std::string& text) {
    std::string shown;
    const auto add = [&shown](const std::string& part) {
        if (!part.empty())
            shown += (shown.empty() ? "" : " ") + part;
    };
    if (g_window_small.load())
        add(language::translate("status bar", "Окно мало для картинки, проверка и тренировка "
                                              "стоят: растяните окно или разверните его."));
    if (g_window_out_of_place.load())
        add(language::translate("status bar", "Окно частью за краем, проверка и тренировка "
                                              "стоят: верните его на место."));
    add(g_screen_note);
    g_text = text;
    add(text);
    gw_set_status_message(shown.c_str());
}

} // namespace

void app_note_window_small(bool small) {
    if (g_window_small.exchange(small) == small)
        return;
    app_show_status_again();
}

void app_note_window_out_of_place(bool out_of_place) {
    if (g_window_out_of_place.exchange(out_of_place) == out_of_place)
        return;
    app_show_status_again();
}

void app_set_screen_note(const std::string& note) {
    std::lock_guard lock(g_mutex);
    g_screen_note = note;
}

std::string app_status_text() {
    std::lock_guard lock(g_mutex);
    return g_text;
}

void app_show_status(const std::string& text) {
    std::lock_guard lock(g_mutex);
    show_locked(text);
}

void app_show_status_again() {
    std::lock_guard lock(g_mutex);
    show_locked(g_text);
}

std::string app_join_sentences(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty())
        return first + second;
    const char last = first.back();
    const bool ended = last == '.' || last == '!' || last == '?';
    return first + (ended ? " " : ". ") + second;
}
