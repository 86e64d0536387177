// The program's line in the status bar: the text an activity shows, with notes in front of it
// while something stands between the user and a true picture (the window too small for it, the
// frame on a screen the parameters were not given for). Texts are UTF-8. Thread-safe.
#pragma once

#include <string>

// Shows `text` in the status bar, after the notes when there are any, and keeps it to be shown
// again when a note comes or goes.
void app_show_status(const std::string& text);

// Shows the text last shown again, behind the notes as they apply now.
void app_show_status_again();

// The text last shown, without the notes.
std::string app_status_text();

// The drawing window is too small to show the whole picture (true), or shows it again: while it
// is too small a note asking to make it larger stands first in the status bar.
void app_note_window_small(bool small);

// The drawing window is moved partly out of the frame's view, or the frame partly off the screen
// (true), or is back: meanwhile a note asking to bring it back stands first in the status bar.
void app_note_window_out_of_place(bool out_of_place);

// The note about the frame's screen, empty when none is due. Kept for the next text shown;
// app_show_status_again shows it at once.
void app_set_screen_note(const std::string& note);

// Two sentences of the status bar as one text: a full stop after the first unless it ends in one
// already; either alone when the other is empty.
std::string app_join_sentences(const std::string& first, const std::string& second);
