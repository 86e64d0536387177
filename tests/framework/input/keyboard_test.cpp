// Keys in a child window: the scroll position each key reaches, beeps, and keys that do nothing.
#include "framework/input/keyboard.h"
#include "framework/program/window_system_hooks.h"
#include "framework/windows/child_window.h"
#include "platform/ui/child_view.h"
#include "platform/ui/script_input.h"
#include "runtime/units.h"
#include "tests/framework/program/drawing_window.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Counts the trace lines that start with "beep ". Callers clear the trace first, so the count
// covers only the keys pressed since then.
int32_t count_beeps() {
    const std::vector<std::string> events = ui_test::trace_events();
    return static_cast<int32_t>(std::count_if(
        events.begin(), events.end(), [](const auto& line) { return line.starts_with("beep "); }));
}

// Each test opens unit 1 with a 2000 by 1500 surface, and TearDown closes it again. The test body
// relies on that surface being larger than the client area, so that both scroll ranges are above
// zero.
class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window = ui_test::open_drawing_window(1, 2000, 1500);
        // A window number above zero means the open worked. ASSERT_GT stops the test here when it
        // did not, so no key is sent to a window that is not there.
        ASSERT_GT(m_window, 0);
    }
    void TearDown() override { rt_close(1); }
    int32_t m_window = 0;
};

TEST_F(KeyboardTest, EachKeyScrollsBeepsOrDoesNothing) {
    const ui::ViewState view = ui::view_state(m_window);
    ASSERT_GT(view.scroll_max_x, 0);
    ASSERT_GT(view.scroll_max_y, 0);
    // The steps come from the window's text cell and from the client area in device pixels.
    const framework::TextGrid& grid = framework::window_record(m_window)->text_grid;
    ASSERT_EQ(view.cell_width, grid.cell_width);
    ASSERT_EQ(view.cell_height, grid.cell_height);
    // One page is the client size in device pixels, with the fraction cut off. For example, a
    // client height of 400 at a ratio of 1.5 gives a page of 600.
    const int32_t page_x = static_cast<int32_t>(view.client_width * view.device_pixel_ratio);
    const int32_t page_y = static_cast<int32_t>(view.client_height * view.device_pixel_ratio);
    const int32_t max_x = view.scroll_max_x;
    const int32_t max_y = view.scroll_max_y;
    const int32_t cell_x = grid.cell_width;
    const int32_t cell_y = grid.cell_height;
    // Every ordinary case starts in the middle of both ranges. The page cases clamp their targets
    // with min and max, but the arrow cases expect exactly one cell of movement, so they need
    // max/2 to lie at least one cell from either edge.
    const int32_t x = max_x / 2;
    const int32_t y = max_y / 2;

    // For scroll the position must reach to_x and to_y with no beep. For beep there must be
    // exactly one beep, and for nothing no beep at all; in both of those the position stays where
    // it started.
    enum class Effect { scroll, beep, nothing };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // Each row gives a key, its modifiers, the text the key event carries, the start position, the
    // expected effect and the position expected after the press.
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int32_t from_x, from_y;
        Effect effect;
        int32_t to_x, to_y;
    } CASES[] = {
        {"PageDown",
         Qt::Key_PageDown,
         none,
         {},
         x,
         y,
         Effect::scroll,
         x,
         std::min(y + page_y, max_y)},
        {"PageUp", Qt::Key_PageUp, none, {}, x, y, Effect::scroll, x, std::max(y - page_y, 0)},
        {"Shift+PageDown",
         Qt::Key_PageDown,
         shift,
         {},
         x,
         y,
         Effect::scroll,
         x,
         std::min(y + page_y, max_y)},
        {"Ctrl+PageDown",
         Qt::Key_PageDown,
         ctrl,
         {},
         x,
         y,
         Effect::scroll,
         std::min(x + page_x, max_x),
         y},
        {"Ctrl+PageUp", Qt::Key_PageUp, ctrl, {}, x, y, Effect::scroll, std::max(x - page_x, 0), y},
        {"PageDown at the bottom", Qt::Key_PageDown, none, {}, x, max_y, Effect::scroll, x, max_y},
        {"PageUp near the top", Qt::Key_PageUp, none, {}, x, 3, Effect::scroll, x, 0},
        {"Home", Qt::Key_Home, none, {}, x, y, Effect::scroll, 0, y},
        {"Ctrl+Home", Qt::Key_Home, ctrl, {}, x, y, Effect::scroll, 0, 0},
        {"End", Qt::Key_End, none, {}, x, y, Effect::scroll, max_x, y},
        {"Ctrl+End", Qt::Key_End, ctrl, {}, x, y, Effect::scroll, max_x, max_y},
        {"Left", Qt::Key_Left, none, {}, x, y, Effect::scroll, x - cell_x, y},
        {"Right", Qt::Key_Right, none, {}, x, y, Effect::scroll, x + cell_x, y},
        {"Up", Qt::Key_Up, none, {}, x, y, Effect::scroll, x, y - cell_y},
        {"Down", Qt::Key_Down, none, {}, x, y, Effect::scroll, x, y + cell_y},
        {"Left at the left edge", Qt::Key_Left, none, {}, 0, y, Effect::scroll, 0, y},
        {"Down at the bottom", Qt::Key_Down, none, {}, x, max_y, Effect::scroll, x, max_y},
        {"a", Qt::Key_A, none, QStringLiteral("a"), x, y, Effect::beep, x, y},
        {"Ctrl+A", Qt::Key_A, ctrl, QStringLiteral("\x01"), x, y, Effect::beep, x, y},
        {"digit", Qt::Key_7, none, QStringLiteral("7"), x, y, Effect::beep, x, y},
        {"Cyrillic", 0x0416, none, QStringLiteral("ж"), x, y, Effect::beep, x, y},
        {"Escape", Qt::Key_Escape, none, QStringLiteral("\x1b"), x, y, Effect::beep, x, y},
        {"Enter", Qt::Key_Return, none, QStringLiteral("\r"), x, y, Effect::beep, x, y},
        {"Ctrl+C", Qt::Key_C, ctrl, QStringLiteral("\x03"), x, y, Effect::nothing, x, y},
        {"Ctrl+S", Qt::Key_S, ctrl, QStringLiteral("\x13"), x, y, Effect::nothing, x, y},
        {"Ctrl+Q", Qt::Key_Q, ctrl, QStringLiteral("\x11"), x, y, Effect::nothing, x, y},
        {"Ctrl+Insert", Qt::Key_Insert, ctrl, {}, x, y, Effect::nothing, x, y},
        {"Shift+Insert", Qt::Key_Insert, shift, {}, x, y, Effect::nothing, x, y},
        {"Insert", Qt::Key_Insert, none, {}, x, y, Effect::nothing, x, y},
        {"F1", Qt::Key_F1, none, {}, x, y, Effect::nothing, x, y},
        {"Shift alone", Qt::Key_Shift, shift, {}, x, y, Effect::nothing, x, y},
    };
    // The trace is cleared after the scroll to the start point and before the press. That way the
    // scroll itself never adds to the beep count of the key under test.
    for (const auto& c : CASES) {
        // Names the row in any failure message, because all rows run inside this one test.
        SCOPED_TRACE(c.name);
        ui::scroll_view_to(m_window, c.from_x, c.from_y);
        ui_test::clear_trace_events();
        ui_test::press_key(m_window, c.key, c.modifiers, c.text);
        const ui::ViewState after = ui::view_state(m_window);
        EXPECT_EQ(after.scroll_x, c.to_x);
        EXPECT_EQ(after.scroll_y, c.to_y);
        // A scroll case that is held at an edge, such as PageDown at the bottom, still must not
        // beep: the clamped keys stay silent.
        EXPECT_EQ(count_beeps(), c.effect == Effect::beep ? 1 : 0);
    }
    // After the table, one plain letter is checked against the whole trace. It must leave exactly
    // one event, a beep naming this window's number, and nothing else.
    ui_test::clear_trace_events();
    ui_test::press_key(m_window, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    EXPECT_EQ(ui_test::trace_events(),
              std::vector<std::string>{"beep window=" + std::to_string(m_window)});
}

// The scripted user's keys go to the widget with the focus, as a person's do: in the active
// child window they scroll over its surface and write where they reached to the trace.
TEST_F(KeyboardTest, ScriptedKeysScrollTheActiveWindow) {
    // Scripted keys go to the widget with the focus, so the window is made active and the event
    // loop runs for a while before the first key is sent.
    ui::activate_view(m_window);
    ui_test::pump(20ms);
    // Starts from the top-left corner, so that every expected position below can be built from the
    // one before it.
    ASSERT_TRUE(ui::send_key("Ctrl+Home"));
    const ui::ViewState view = ui::view_state(m_window);
    ASSERT_EQ(view.scroll_x, 0);
    ASSERT_EQ(view.scroll_y, 0);
    // The page size is worked out the same way as in the first test: the client height times the
    // device pixel ratio.
    const int32_t page_y = static_cast<int32_t>(view.client_height * view.device_pixel_ratio);
    const struct {
        const char* key;
        int32_t x, y;
    } STEPS[] = {
        {"Down", 0, view.cell_height},
        {"Right", view.cell_width, view.cell_height},
        {"PageDown", view.cell_width, view.cell_height + page_y},
        {"Ctrl+End", view.scroll_max_x, view.scroll_max_y},
        {"Home", 0, view.scroll_max_y},
        {"Ctrl+Home", 0, 0},
    };
    // The steps build on each other. Down gives (0, cell_height), Right adds one cell width, and
    // PageDown adds one page to y without clamping. Ctrl+End then goes to both maxima, Home keeps
    // y at its maximum, and Ctrl+Home returns to (0, 0).
    for (const auto& step : STEPS) {
        SCOPED_TRACE(step.key);
        ui_test::clear_trace_events();
        ASSERT_TRUE(ui::send_key(step.key));
        const ui::ViewState after = ui::view_state(m_window);
        EXPECT_EQ(after.scroll_x, step.x);
        EXPECT_EQ(after.scroll_y, step.y);
        // Each scripted key must leave exactly one trace line, which names the window and the
        // position it reached.
        EXPECT_EQ(ui_test::trace_events(),
                  std::vector<std::string>{"scroll window=" + std::to_string(m_window) +
                                           " x=" + std::to_string(step.x) +
                                           " y=" + std::to_string(step.y)});
    }
}

// The keys a unit's key callback was given, and which it took: the plus sign and Left.
std::vector<std::pair<int32_t, int32_t>> g_keys_seen;

// Records every key and key state it receives. It returns 1, meaning taken, only for '+' and
// GW_KEY_LEFT, and 0 for every other key, which then goes on to its usual handling.
int32_t take_plus_and_left(int32_t unit, int32_t key, int32_t key_state) {
    EXPECT_EQ(unit, 1);
    g_keys_seen.emplace_back(key, key_state);
    return key == '+' || key == GW_KEY_LEFT ? 1 : 0;
}

// A key callback sees every key of its window first; a key it takes does nothing else, one it
// leaves scrolls or beeps as before; removed, it sees nothing more.
TEST_F(KeyboardTest, KeyCallbackSeesKeysFirstAndTakesWhatItWants) {
    // Starting at (100, 100) lets both a Left and an Up move show as a change.
    ui::scroll_view_to(m_window, 100, 100);
    g_keys_seen.clear();
    // Registering returns 0 the first time and 1 when an existing callback is replaced. It returns
    // -2 for unit 7, which has no window.
    ASSERT_EQ(gw_register_key_callback(1, take_plus_and_left), 0);
    ASSERT_EQ(gw_register_key_callback(1, take_plus_and_left), 1) << "replaced";
    EXPECT_EQ(gw_register_key_callback(7, take_plus_and_left), -2) << "no window";

    ui_test::clear_trace_events();
    ui_test::press_key(m_window, Qt::Key_Left, Qt::NoModifier, {});
    ui_test::press_key(m_window, Qt::Key_Plus, Qt::ShiftModifier, QStringLiteral("+"));
    // Left and '+' were both taken, so nothing was traced and the horizontal position stayed at
    // 100.
    EXPECT_EQ(ui_test::trace_events(), std::vector<std::string>{}) << "both taken";
    EXPECT_EQ(ui::view_state(m_window).scroll_x, 100);

    ui_test::press_key(m_window, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // Neither key is taken. Enter beeps, and Ctrl+Up moves up exactly one cell, the same as a
    // plain Up in the first test.
    ui_test::press_key(m_window, Qt::Key_Up, Qt::ControlModifier, {});
    EXPECT_EQ(count_beeps(), 1) << "Enter left to beep";
    EXPECT_EQ(ui::view_state(m_window).scroll_y, 100 - ui::view_state(m_window).cell_height);
    // Each press is followed by its release, which only the callback sees.
    constexpr int32_t UP = GW_KEY_RELEASE;
    // The callback sees four presses, and after each one its release with the GW_KEY_RELEASE bit
    // added to the state. Shift shows in the state of '+', Control in that of Up, and Enter
    // arrives as 13.
    EXPECT_EQ(g_keys_seen,
              (std::vector<std::pair<int32_t, int32_t>>{{GW_KEY_LEFT, 0},
                                                        {GW_KEY_LEFT, UP},
                                                        {'+', GW_KEY_SHIFT},
                                                        {'+', GW_KEY_SHIFT | UP},
                                                        {13, 0},
                                                        {13, UP},
                                                        {GW_KEY_UP, GW_KEY_CONTROL},
                                                        {GW_KEY_UP, GW_KEY_CONTROL | UP}}));

    // After the callback is removed, Left reaches the view again and scrolls one cell to the left
    // of 100.
    ASSERT_EQ(gw_unregister_key_callback(1), 0);
    g_keys_seen.clear();
    ui_test::press_key(m_window, Qt::Key_Left, Qt::NoModifier, {});
    EXPECT_TRUE(g_keys_seen.empty());
    EXPECT_EQ(ui::view_state(m_window).scroll_x, 100 - ui::view_state(m_window).cell_width);
}

// The frame's move to another screen reaches the registered callback with the screen's facts.
GwScreenFacts g_screen_seen;
// Counts how often the registered screen callback ran. The test expects it to run for the first
// hook call only.
int32_t g_screen_calls = 0;

TEST(ScreenCallback, HearsTheFrameMoveWithTheScreensFacts) {
    // The lambda copies the facts and counts the call. The hook is then called directly, once
    // while the lambda is registered and once after registering nullptr.
    gw_register_screen_callback([](const GwScreenFacts& screen) {
        g_screen_seen = screen;
        ++g_screen_calls;
    });
    ASSERT_TRUE(ui::window_hooks().on_frame_screen_changed);
    ui::window_hooks().on_frame_screen_changed();
    gw_register_screen_callback(nullptr);
    ui::window_hooks().on_frame_screen_changed();
    EXPECT_EQ(g_screen_calls, 1);
    // The facts the callback received must match the frame's current screen and have a width above
    // zero.
    const ui::ScreenFacts screen = ui::frame_screen();
    EXPECT_EQ(g_screen_seen.width_px, screen.width_px);
    EXPECT_EQ(g_screen_seen.height_px, screen.height_px);
    EXPECT_GT(g_screen_seen.width_px, 0);
}

} // namespace
