// The note about the frame's screen: when it is due, and how it stands before the program's own
// status text as the frame moves between screens.
#include "app/viewing/screen_note.h"
#include "app/window/status_line.h"
#include "framework/process/status_bar.h"

#include <gtest/gtest.h>

namespace {

// The note is empty when both resolutions match or the screen reports 0 x 0; otherwise it names
// the frame's screen first and the parameters' second.
TEST(ScreenNote, IsDueOnlyForAKnownScreenOfAnotherResolution) {
    EXPECT_EQ(app_screen_note(1920, 1080, 1024, 768),
              "Окно на экране 1920 × 1080, а параметры введены для 1024 × 768: кольца будут не "
              "своего размера.");
    EXPECT_EQ(app_screen_note(1920, 1080, 1920, 1080), "");
    // Width and height swapped still count as another resolution, though the pixel count is the
    // same.
    EXPECT_EQ(app_screen_note(1080, 1920, 1920, 1080), "Окно на экране 1080 × 1920, а параметры "
                                                       "введены для 1920 × 1080: кольца будут "
                                                       "не своего размера.");
    EXPECT_EQ(app_screen_note(0, 0, 1024, 768), "") << "a screen of unknown size";
}

TEST(ScreenNote, StandsBeforeTheStatusTextWhileTheFrameIsOnAnotherScreen) {
    // The parameters are taken as entered for 1920 x 1080, so the status text shows alone at
    // first.
    app_watch_screen(1920, 1080);
    app_show_status("Измеримая острота: до 2.0");
    EXPECT_EQ(framework::status_message(), "Измеримая острота: до 2.0");

    // On a 1366 x 768 screen the note goes, with one space, before the status text already shown.
    app_note_screen({1366, 768, 344.0, 194.0});
    const std::string note = app_screen_note(1366, 768, 1920, 1080);
    EXPECT_EQ(framework::status_message(), note + " Измеримая острота: до 2.0");
    // New status text keeps the note in front while the frame stays on that screen.
    app_show_status("Уровень 1.0");
    EXPECT_EQ(framework::status_message(), note + " Уровень 1.0");

    // Back on a 1920 x 1080 screen the note is dropped, leaving only the latest status text.
    app_note_screen({1920, 1080, 527.0, 296.0});
    EXPECT_EQ(framework::status_message(), "Уровень 1.0");
}

} // namespace
