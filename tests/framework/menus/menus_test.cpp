// Menus: the application's items, identifiers, the label rule, About, dispatch and states.
#include "framework/menus/builtin_commands.h"
#include "framework/menus/menus.h"
#include "framework/process/program_state.h"
#include "framework/process/status_bar.h"
#include "platform/ui/child_view.h"
#include "platform/ui/frame_internal.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/window_hooks.h"
#include "tests/framework/program/drawing_window.h"
#include "tests/framework/program/ui_environment.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A command callback with no effect, used wherever a test needs an application item.
int32_t plain_callback(int32_t) {
    return 0;
}

// The frame shows the application's menu bar only while a child window is active: each test
// starts with one. The application's three items are made again after each test (with new
// identifiers).
class MenusTest : public ::testing::Test {
protected:
    // The static opens unit 31 only once for the whole suite. Each test activates it and then
    // waits until the application's three labels are on the bar.
    void SetUp() override {
        ui_test::message_log().boxes.clear();
        static const int32_t window = ui_test::open_drawing_window(31, 200, 120);
        m_window = window;
        ui::activate_view(m_window);
        ASSERT_TRUE(ui_test::pump_until([] { return ui::top_level_labels().size() == 3; }));
    }
    // The menus are reset and the three initial items are made again, this time with new
    // identifiers. The pump lets the visible bar catch up before the next test.
    void TearDown() override {
        framework::reset_menus();
        ui_test::install_initial_menus();
        ui_test::pump(20ms);
    }

    int32_t m_window = 0;
};

TEST_F(MenusTest, InitialSettingsMadeThreeTopLevelCommands) {
    // Reads the framework's own record of the bar, as opposed to top_level_labels, which reads
    // what the bar shows.
    const auto items = framework::menu_bar_items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].label, "&Выход");
    EXPECT_EQ(items[0].command, 1101);
    EXPECT_EQ(items[1].label, "&Итоги_тренировок");
    EXPECT_EQ(items[1].command, 1102);
    // The About routine carries its built-in command and uses up no application identifier.
    EXPECT_EQ(items[2].command, 1018);
    for (const auto& item : items)
        EXPECT_FALSE(item.drop_down);
    // No default tree: the status bar item is nowhere.
    EXPECT_FALSE(framework::command_present(1015));
    // The third label shown comes from the About item, whose label is "&Инструкция".
    const auto labels = ui::top_level_labels();
    EXPECT_EQ(labels, (std::vector<std::string>{"&Выход", "&Итоги_тренировок", "&Инструкция"}));
}

// Counts callback calls through menu_calls(). Choosing an item adds one call, and last_checked is
// 0 because the item is not checked.
TEST_F(MenusTest, ChoosingAnItemCallsItsCallbackOnTheGuiThreadUnlessPaused) {
    ui_test::clear_trace_events();
    const int32_t before = ui_test::menu_calls().second;
    ASSERT_TRUE(ui::choose_top_level_item("Итоги_тренировок"));
    EXPECT_EQ(ui_test::menu_calls().second, before + 1);
    EXPECT_EQ(ui_test::menu_calls().last_checked, 0);
    const auto events = ui_test::trace_events();
    EXPECT_NE(std::find(events.begin(), events.end(), "menu label=Итоги_тренировок"), events.end());

    gw_set_run_state(GW_PAUSED);
    // While the program is paused the choice still reaches the item, but its callback is not
    // called.
    ASSERT_TRUE(ui::choose_top_level_item("Итоги_тренировок"));
    EXPECT_EQ(ui_test::menu_calls().second, before + 1);
    gw_set_run_state(GW_RUNNING);

    // A checked item passes 1.
    gw_set_menu_item_state(2, 0, GW_MENU_CHECKED);
    ui_test::pump(20ms);
    ASSERT_TRUE(ui::choose_top_level_item("Итоги_тренировок"));
    EXPECT_EQ(ui_test::menu_calls().last_checked, 1);
    // Choosing a label that is not on the bar returns false.
    EXPECT_FALSE(ui::choose_top_level_item("Нет такого"));
}

TEST_F(MenusTest, AboutShowsTheTextUnderTheProgramTitle) {
    std::string text;
    // Each "Ж" takes two bytes in UTF-8, so 512 of them make 1024 bytes. Those are accepted, and
    // the 1026 bytes with one more "Ж" are refused with -1, leaving the text as it was.
    for (int index = 0; index < 512; ++index)
        text += "Ж"; // 512 characters, 1024 bytes
    ASSERT_EQ(gw_set_about_text(text.c_str()), 0);
    EXPECT_EQ(gw_set_about_text((text + "Ж").c_str()), -1);
    EXPECT_EQ(framework::about_text(), text);
    ASSERT_TRUE(ui::choose_top_level_item("Инструкция"));
    // The command ends with its box still to come, so that a scripted user is not held up.
    EXPECT_TRUE(ui_test::message_log().boxes.empty());
    // Running the event loop brings up the box, which shows an information icon, the program title
    // and the text.
    QCoreApplication::processEvents();
    ASSERT_EQ(ui_test::message_log().boxes.size(), 1u);
    const ui::MessageBoxSpec& box = ui_test::message_log().boxes[0];
    EXPECT_EQ(box.kind, ui::MessageKind::information);
    EXPECT_EQ(box.caption, framework::program_title());
    EXPECT_EQ(box.text, text);
}

// A top-level label gets "&" added at the front ("Tools" becomes "&Tools"), while a label that has
// its own "&" keeps it. The first append to menu 4, one past the last, makes a top-level command,
// and the appends after it turn that command into a drop-down.
TEST_F(MenusTest, LabelRuleAndTurningACommandIntoADropDown) {
    ASSERT_EQ(gw_append_menu_item(4, 4, "Tools", plain_callback), 1);
    const int32_t tools = framework::menu_bar_items()[3].command;
    ASSERT_EQ(gw_append_menu_item(4, GW_MENU_CHECKED, "E&xit", plain_callback), 1);
    ASSERT_EQ(gw_append_menu_item(4, 4, "Tile", gw_menu_tile), 1);
    const auto items = framework::menu_bar_items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[3].label, "&Tools");
    EXPECT_TRUE(items[3].drop_down);
    ASSERT_EQ(items[3].items.size(), 2u);
    EXPECT_EQ(items[3].items[0].label, "E&xit");
    // The first drop-down item takes the identifier after its title's, while the built-in tile
    // command gets 1011.
    EXPECT_EQ(items[3].items[0].command, tools + 1);
    EXPECT_EQ(items[3].items[0].flags, GW_MENU_CHECKED);
    EXPECT_EQ(items[3].items[1].command, 1011);

    // Out of range: menu 0 and two past the last.
    EXPECT_EQ(gw_append_menu_item(0, 4, "x", plain_callback), 0);
    EXPECT_EQ(gw_append_menu_item(6, 4, "x", plain_callback), 0);
    // Inserting at position 4 in a drop-down of two items is refused as well.
    EXPECT_EQ(gw_insert_menu_item(4, 4, 4, "x", plain_callback), 0);

    ui_test::pump(20ms);
    // The Qt menu of the fourth bar entry shows the item's label and its check mark.
    QMenu* menu = ui_test::main_window()->menuBar()->actions()[3]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions()[0]->text().toStdString(), "E&xit");
    EXPECT_TRUE(menu->actions()[0]->isChecked());
}

TEST_F(MenusTest, EveryTwentiethItemStartsAColumnAndIdentifiersAreNotReused) {
    ASSERT_EQ(gw_append_menu_item(4, 4, "Many", plain_callback), 1);
    // 41 items are appended under the title. Items 20 and 40, counted from 0, start a new column.
    for (int index = 0; index < 41; ++index)
        ASSERT_EQ(gw_append_menu_item(4, 4, "item", plain_callback), 1);
    const auto items = framework::menu_bar_items()[3].items;
    ASSERT_EQ(items.size(), 41u);
    for (size_t index = 0; index < items.size(); ++index)
        EXPECT_EQ(items[index].column_break, index == 20 || index == 40) << index;
    const int32_t last = items.back().command;
    // Position 41 is the last item, because position 0 stands for the title. The item appended
    // next gets an identifier one above the deleted item's, so identifiers are not used twice.
    ASSERT_EQ(gw_delete_menu_item(4, 41), 1);
    ASSERT_EQ(gw_append_menu_item(4, 4, "again", plain_callback), 1);
    EXPECT_EQ(framework::menu_bar_items()[3].items.back().command, last + 1);
}

TEST_F(MenusTest, StatesTextsAndInsertion) {
    // Inserting at position 0 in menu 1 puts the new item before "&Выход", and it gets the same
    // "&" rule as an appended item.
    ASSERT_EQ(gw_insert_menu_item(1, 0, 4, "First", plain_callback), 1);
    EXPECT_EQ(framework::menu_bar_items()[0].label, "&First");
    EXPECT_EQ(framework::menu_bar_items()[1].label, "&Выход");
    ASSERT_EQ(gw_set_menu_item_state(1, 0, GW_MENU_GREYED), 1);
    EXPECT_EQ(framework::menu_bar_items()[0].flags, GW_MENU_GREYED);
    // Enabling clears the flags to 0 here, since no check mark was set.
    ASSERT_EQ(gw_set_menu_item_state(1, 0, GW_MENU_ENABLED), 1);
    EXPECT_EQ(framework::menu_bar_items()[0].flags, 0);
    // A check request wins over an enable request given with it.
    ASSERT_EQ(gw_set_menu_item_state(1, 0, GW_MENU_CHECKED | GW_MENU_GREYED), 1);
    EXPECT_EQ(framework::menu_bar_items()[0].flags, GW_MENU_CHECKED);
    // Renaming applies the label rule again and keeps the check mark.
    ASSERT_EQ(gw_set_menu_item_text(1, 0, "Renamed"), 1);
    EXPECT_EQ(framework::menu_bar_items()[0].label, "&Renamed");
    EXPECT_EQ(framework::menu_bar_items()[0].flags, GW_MENU_CHECKED);
    // Menu 9 does not exist, so the state change is refused with 0.
    EXPECT_EQ(gw_set_menu_item_state(9, 0, GW_MENU_GREYED), 0);
    ui_test::pump(20ms);
    EXPECT_EQ(ui::top_level_labels()[0], "&Renamed");
}

TEST_F(MenusTest, MenuCommandRefusesApplicationCallbacks) {
    // An application callback is refused with -1 and an error box. Command 99 is refused too and
    // also shows a box: that is the second of the three boxes counted below.
    EXPECT_EQ(gw_menu_command(plain_callback), -1);
    ASSERT_EQ(ui_test::message_log().boxes.size(), 1u);
    EXPECT_EQ(ui_test::message_log().boxes[0].caption, "Easel Error");
    EXPECT_EQ(gw_menu_command(99), -1);
    // The built-in About is carried out with 0. Its box comes only after the pump and is the third
    // box, captioned with the program title.
    EXPECT_EQ(gw_menu_command(gw_menu_about), 0);
    ui_test::pump(20ms);
    ASSERT_EQ(ui_test::message_log().boxes.size(), 3u);
    EXPECT_EQ(ui_test::message_log().boxes[2].caption, framework::program_title());
}

TEST_F(MenusTest, EndOfRunGreysOnlyApplicationItems) {
    // Only the application's two items are greyed, the About item is left alone, and a greyed item
    // cannot be chosen from the bar.
    framework::set_application_items_greyed(true);
    const auto items = framework::menu_bar_items();
    EXPECT_EQ(items[0].flags & GW_MENU_GREYED, GW_MENU_GREYED);
    EXPECT_EQ(items[1].flags & GW_MENU_GREYED, GW_MENU_GREYED);
    EXPECT_EQ(items[2].flags & GW_MENU_GREYED, 0);
    ui_test::pump(20ms);
    EXPECT_FALSE(ui::choose_top_level_item("Выход"));
}

TEST_F(MenusTest, DefaultTreeOnlyOnAnEmptyBar) {
    // The default tree is refused while the bar has any item. Deleting position 0 of menu 1 again
    // and again empties the bar.
    EXPECT_FALSE(gw_build_default_menus());
    while (!framework::menu_bar_empty())
        gw_delete_menu_item(1, 0);
    ASSERT_TRUE(gw_build_default_menus());
    const auto items = framework::menu_bar_items();
    // The default tree has six top-level items, and its "&Window" drop-down has six entries. The
    // fourth of those, with command 1023, starts greyed, and the status bar command 1015 is marked
    // present.
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[4].label, "&Window");
    ASSERT_EQ(items[4].items.size(), 6u);
    EXPECT_EQ(items[4].items[3].command, 1023);
    EXPECT_EQ(items[4].items[3].flags, GW_MENU_GREYED);
    EXPECT_TRUE(framework::command_present(1015));
    // Deleting a built-in item clears its mark; a separator or unknown command is refused.
    ASSERT_EQ(gw_delete_menu_item(5, 6), 1);
    EXPECT_FALSE(framework::command_present(1015));
}

TEST_F(MenusTest, WithoutAnActiveChildWindowTheMinimalBarShowsAndNothingIsForwarded) {
    // With no child window shown none is active.
    std::vector<QMdiSubWindow*> shown;
    // The visible child windows are saved first, so that the same ones can be shown again at the
    // end of the test.
    for (QMdiSubWindow* window : ui::detail::mdi_area()->subWindowList())
        if (window->isVisible())
            shown.push_back(window);
    for (QMdiSubWindow* window : shown)
        window->hide();
    ui::detail::mdi_area()->setActiveSubWindow(nullptr);
    ASSERT_TRUE(ui_test::pump_until([] { return !ui::child_window_active(); }));
    // Without an active child window the bar shows a single empty label.
    ASSERT_TRUE(
        ui_test::pump_until([] { return ui::top_level_labels() == std::vector<std::string>{""}; }));
    // The empty item does nothing; the application's commands, chosen anyhow, are not carried
    // out, and neither is a built-in one.
    const ui_test::MenuCalls before = ui_test::menu_calls();
    ASSERT_TRUE(ui::choose_top_level_item(""));
    const int32_t second = framework::menu_bar_items()[1].command;
    // The hook is called directly with an application command and with About. With no active child
    // window, neither a callback call nor a box follows.
    ui::window_hooks().on_menu_command(second, false);
    ui::window_hooks().on_menu_command(framework::COMMAND_ABOUT, false);
    ui_test::pump(20ms);
    EXPECT_EQ(ui_test::menu_calls().second, before.second);
    EXPECT_TRUE(ui_test::message_log().boxes.empty());

    // Showing and activating the window brings the application's bar back, and its commands
    // work again.
    for (QMdiSubWindow* window : shown)
        window->show();
    ui::activate_view(m_window);
    ASSERT_TRUE(ui_test::pump_until([] { return ui::top_level_labels().size() == 3; }));
    ASSERT_TRUE(ui::choose_top_level_item("Итоги_тренировок"));
    EXPECT_EQ(ui_test::menu_calls().second, before.second + 1);
}

TEST_F(MenusTest, WindowListNamesTheShownChildWindowsAndActivatesTheChosenOne) {
    // A plain command has no drop-down to list the windows in.
    EXPECT_EQ(gw_set_window_list_menu(1), 0);
    EXPECT_EQ(gw_set_window_list_menu(4), 0);
    ASSERT_EQ(gw_append_menu_item(4, 4, "Окна", plain_callback), 1);
    ASSERT_EQ(gw_append_menu_item(4, 4, "Упорядочить", gw_menu_tile), 1);
    ASSERT_EQ(gw_set_window_list_menu(4), 1);
    // A second child window is opened. Each listed window gets a label made of "&", its number in
    // the list and its title.
    const int32_t second = ui_test::open_drawing_window(32, 160, 100, "Второе");
    ASSERT_TRUE(ui_test::pump_until([] { return ui::window_list_labels().size() == 2; }));
    // The hidden default window is not listed.
    EXPECT_EQ(ui::window_list_labels(),
              (std::vector<std::string>{"&1 Тренажер для глаз", "&2 Второе"}));
    ui::activate_view(second);
    ASSERT_TRUE(ui_test::pump_until([&] { return ui::active_view() == second; }));
    // List index 0 is the first listed window, so choosing it activates m_window again. Index 2 is
    // past the two entries and returns false.
    ASSERT_TRUE(ui::choose_window_list_item(0));
    ASSERT_TRUE(ui_test::pump_until([&] { return ui::active_view() == m_window; }));
    EXPECT_FALSE(ui::choose_window_list_item(2));
    // Deleting the drop-down ends the list.
    ASSERT_EQ(gw_delete_menu_item(4, 0), 1);
    ui_test::pump(20ms);
    EXPECT_TRUE(ui::window_list_labels().empty());
    // The second window is closed here, because TearDown does not close it.
    gw_close_child_window(second, 0);
}

TEST(StatusMessageTest, MessageSetDuringAWaitShowsWhenTheWaitEnds) {
    gw_set_status_message("before");
    // While the input wait runs, its own message is shown in place of any other.
    gw_begin_input_wait("Mouse input pending in Graphic1", 1024);
    EXPECT_EQ(framework::status_message(), "Mouse input pending in Graphic1");
    gw_set_status_message("during");
    EXPECT_EQ(framework::status_message(), "Mouse input pending in Graphic1");
    // Ending the wait shows the message set during it, not the one from before it.
    gw_end_input_wait();
    EXPECT_EQ(framework::status_message(), "during");
    // "during" replaced the remembered "before" while the wait went on.
    gw_clear_status_message();
    EXPECT_EQ(framework::status_message(), "");
    ui_test::pump(std::chrono::milliseconds(20));
    // After the pump, the status bar itself shows the cleared message as well.
    EXPECT_EQ(ui::status_message(), "");
}

} // namespace
