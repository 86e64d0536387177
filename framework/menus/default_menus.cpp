// The default menu tree: File, Edit, View, State, Window and Help with the built-in commands.
#include "framework/menus/menu_model.h"
#include "framework/menus/menus.h"

#include <utility>
#include <vector>

namespace {

// "&Window" in the default tree.
constexpr int32_t WINDOW_MENU_NUMBER = 5;

} // namespace

// Builds the tree only into an empty menu bar and returns true; when items already exist, it
// returns false and leaves them untouched.
bool gw_build_default_menus() {
    struct Entry {
        const char* label;
        int32_t command;
    };
    // The order of the tree gives the menu numbers 1 to 6, so "&Window" is menu 5, as
    // WINDOW_MENU_NUMBER assumes; the text after a tab is the shortcut shown beside the label.
    const std::vector<std::pair<const char*, std::vector<Entry>>> TREE = {
        {"&File",
         {{"&Print...", framework::COMMAND_PRINT},
          {"&Save...", framework::COMMAND_SAVE},
          {"E&xit\tCtrl+C", framework::COMMAND_EXIT}}},
        {"&Edit",
         {{"Select &Text", framework::COMMAND_SELECT_TEXT},
          {"Select &Graphics", framework::COMMAND_SELECT_GRAPHICS},
          {"Select &All", framework::COMMAND_SELECT_ALL},
          {"&Copy\tCtrl+Ins", framework::COMMAND_COPY},
          {"&Paste", framework::COMMAND_PASTE}}},
        {"&View",
         {{"&Size To Fit", framework::COMMAND_SIZE_TO_FIT},
          {"&Full Screen\tAlt+Enter", framework::COMMAND_FULL_SCREEN}}},
        {"&State", {{"&Pause\tCtrl+S", framework::COMMAND_PAUSE}}},
        {"&Window",
         {{"&Cascade", framework::COMMAND_CASCADE},
          {"&Tile", framework::COMMAND_TILE},
          {"&Arrange Icons", framework::COMMAND_ARRANGE_ICONS},
          {"&Input", framework::COMMAND_INPUT},
          {"C&lear Paste", framework::COMMAND_CLEAR_PASTE},
          {"&Status Bar", framework::COMMAND_STATUS_BAR}}},
        {"&Help",
         {{"&Contents", framework::COMMAND_HELP_CONTENTS},
          {"Using &Help", framework::COMMAND_USING_HELP},
          {"&About", framework::COMMAND_ABOUT}}},
    };
    framework::MenuModel& menus = framework::menu_model();
    std::lock_guard lock(menus.mutex);
    // The check is made under the lock, so items that append calls add from another thread are
    // never overwritten by the tree.
    if (!menus.bar.empty())
        return false;
    for (const auto& [title, entries] : TREE) {
        framework::MenuItemInfo top;
        top.label = title;
        top.drop_down = true;
        for (const Entry& entry : entries) {
            framework::MenuItemInfo item;
            item.label = entry.label;
            item.command = entry.command;
            // Only the Input item starts greyed; every other default item starts enabled and
            // unchecked.
            item.flags = entry.command == framework::COMMAND_INPUT ? GW_MENU_GREYED : 0;
            top.items.push_back(std::move(item));
        }
        menus.bar.push_back(std::move(top));
    }
    menus.present = framework::tracked_commands();
    // With this flag set, the frame shows this same tree while no child window is active, instead
    // of the bar of one empty item.
    menus.default_tree = true;
    menus.window_list_menu = WINDOW_MENU_NUMBER;
    // The bars are handed on while the lock is still held, so they reach the GUI thread in the
    // order of the changes.
    framework::show_menu_model_locked(menus);
    return true;
}
