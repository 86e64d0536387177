// The application's menus: changing the menu bar's items, their states and routines, and what the
// framework asks of them.
#include "framework/menus/menus.h"

#include "framework/menus/menu_model.h"
#include "framework/process/error_reports.h"
#include "runtime/trace.h"

#include <algorithm>
#include <mutex>
#include <string>

namespace {

using framework::menu_model;
using framework::MenuItemInfo;
using framework::MenuModel;
using framework::show_menu_model_locked;

// The about text is measured in UTF-8 code points, not bytes, so at most 512 characters are
// accepted.
constexpr size_t ABOUT_LIMIT = 512;
// An appended item starts a new column whenever the menu already holds a multiple of 20 items. For
// example, the 21st and 41st items start new columns, and the first two never do.
constexpr size_t COLUMN_LENGTH = 20;

// The label rule: a label without '&' gets one in front, so its first character is the key.
std::string menu_label(const char* text) {
    // A null text becomes an empty label, which the rule turns into "&". For example, "Open"
    // becomes "&Open", while "Sa&ve" stays as it is.
    std::string label = text ? text : "";
    if (label.find('&') == std::string::npos)
        label.insert(0, 1, '&');
    return label;
}

// Only identifiers already handed out count, from 1101 up to next_command - 1, so each one has a
// slot in `callbacks` and indexing with it stays in range.
bool is_application_command(const MenuModel& menus, int32_t command) {
    return command >= GW_FIRST_APP_COMMAND && command < menus.next_command;
}

// The command of a new item: the predefined routine's (marking it present), or the next
// application identifier with the routine in its callback slot (the table grows by 10).
int32_t assign_command(MenuModel& menus, gw_menu_routine routine) {
    // A predefined routine keeps its own identifier; it uses no callback slot and does not advance
    // next_command.
    if (const int32_t command = framework::predefined_command(routine)) {
        if (framework::is_tracked_command(command))
            menus.present.insert(command);
        return command;
    }
    // For example, when next_command is 1151, the index is 50.
    const size_t index = static_cast<size_t>(menus.next_command - GW_FIRST_APP_COMMAND);
    // The first growth gives 50 slots; after that the table grows by 10 until the index fits. An
    // index of 50 in a 50-slot table makes the table 60 slots long.
    if (menus.callbacks.empty())
        menus.callbacks.resize(50);
    while (index >= menus.callbacks.size())
        menus.callbacks.resize(menus.callbacks.size() + 10);
    menus.callbacks[index] = routine;
    // The identifier is handed out and the counter moves on, so identifiers are never reused, even
    // after their items are deleted.
    return menus.next_command++;
}

// Predefined identifiers and 0 own no slot, so they are ignored here.
void clear_callback(MenuModel& menus, int32_t command) {
    if (is_application_command(menus, command))
        menus.callbacks[static_cast<size_t>(command - GW_FIRST_APP_COMMAND)] = nullptr;
}

// A top-level command item that gets items becomes a drop-down with its label and state.
void make_drop_down(MenuModel& menus, MenuItemInfo& top) {
    if (top.drop_down)
        return;
    // The top item's routine is dropped and its command set to 0, so choosing the top item calls
    // nothing; its label and flags stay.
    clear_callback(menus, top.command);
    top.command = 0;
    top.drop_down = true;
}

MenuItemInfo new_item(int32_t flags, const char* text, int32_t command) {
    MenuItemInfo item;
    item.label = menu_label(text);
    item.command = command;
    // Only state bits are kept; the ENABLED and UNCHECKED bits are requests, not states, and are
    // dropped.
    item.flags = flags & (GW_MENU_GREYED | GW_MENU_DISABLED | GW_MENU_SEPARATOR | GW_MENU_CHECKED);
    return item;
}

// The item `item` of top-level item `menu` (item 0: the top-level item), or nullptr.
MenuItemInfo* find_item(MenuModel& menus, int32_t menu, int32_t item) {
    // Menus and items are numbered from 1; item 0 stands for the top-level item itself.
    if (menu < 1 || menu > static_cast<int32_t>(menus.bar.size()) || item < 0)
        return nullptr;
    MenuItemInfo& top = menus.bar[static_cast<size_t>(menu - 1)];
    if (item == 0)
        return &top;
    // A top-level command item has no items, so any item above 0 is not found.
    if (!top.drop_down || item > static_cast<int32_t>(top.items.size()))
        return nullptr;
    return &top.items[static_cast<size_t>(item - 1)];
}

// Searches depth-first for the first command item carrying `command`, cuts its label at the tab
// and removes every '&'. For example, "E&xit\tCtrl+C" gives "Exit". The result is empty when no
// item carries the command.
std::string label_without_ampersands(const std::vector<MenuItemInfo>& items, int32_t command) {
    for (const MenuItemInfo& item : items) {
        if (!item.drop_down && item.command == command) {
            std::string label = item.label.substr(0, item.label.find('\t'));
            label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
            return label;
        }
        if (std::string found = label_without_ampersands(item.items, command); !found.empty())
            return found;
    }
    return {};
}

// Where add_item puts the new item: at the end of the menu, or before item `item`.
enum class ItemPlacement : uint8_t { append, insert };

int32_t add_item(int32_t menu, int32_t item, int32_t flags, const char* text,
                 gw_menu_routine routine, ItemPlacement placement) {
    const bool append = placement == ItemPlacement::append;
    MenuModel& menus = menu_model();
    std::lock_guard lock(menus.mutex);
    const int32_t count = static_cast<int32_t>(menus.bar.size());
    // `menu` may be one past the last menu, which adds a new top-level item at the end of the bar.
    if (menu < 1 || menu > count + 1 || item < 0)
        return 0;
    // An insert with item 0 puts a new top-level command item before `menu`. A window-list menu at
    // or after that position moves up by one, so it keeps naming the same menu.
    if (!append && item == 0) {
        if (menus.window_list_menu >= menu)
            ++menus.window_list_menu;
        menus.bar.insert(menus.bar.begin() + (menu - 1),
                         new_item(flags, text, assign_command(menus, routine)));
        show_menu_model_locked(menus);
        return 1;
    }
    if (menu == count + 1) {
        // An insert into a menu that does not exist yet is refused, unless it is the top-level
        // insert handled above.
        if (!append)
            return 0;
        menus.bar.push_back(new_item(flags, text, assign_command(menus, routine)));
        show_menu_model_locked(menus);
        return 1;
    }
    MenuItemInfo& top = menus.bar[static_cast<size_t>(menu - 1)];
    // A top-level command item counts as holding no items.
    const int32_t items = top.drop_down ? static_cast<int32_t>(top.items.size()) : 0;
    // An insert position of items + 1 means the end of the menu; anything beyond it is refused.
    // Append ignores `item`.
    if (!append && item > items + 1)
        return 0;
    // The top item loses its own routine before the new item takes an identifier, so its slot is
    // emptied first.
    make_drop_down(menus, top);
    MenuItemInfo entry = new_item(flags, text, assign_command(menus, routine));
    if (append) {
        const size_t held = top.items.size();
        entry.column_break = held > 1 && held % COLUMN_LENGTH == 0;
        top.items.push_back(std::move(entry));
    } else {
        // An inserted item never starts a new column.
        top.items.insert(top.items.begin() + (item - 1), std::move(entry));
    }
    show_menu_model_locked(menus);
    return 1;
}

size_t utf8_length(const char* text) {
    size_t length = 0;
    // Counts every byte that is not a continuation byte (10xxxxxx). For example, "é" (C3 A9)
    // counts as 1.
    for (const char* p = text; *p; ++p)
        length += (static_cast<unsigned char>(*p) & 0xC0u) != 0x80u;
    return length;
}

} // namespace

int32_t gw_append_menu_item(int32_t menu, int32_t flags, const char* text,
                            gw_menu_routine routine) {
    return add_item(menu, 0, flags, text, routine, ItemPlacement::append);
}

int32_t gw_insert_menu_item(int32_t menu, int32_t item, int32_t flags, const char* text,
                            gw_menu_routine routine) {
    return add_item(menu, item, flags, text, routine, ItemPlacement::insert);
}

int32_t gw_delete_menu_item(int32_t menu, int32_t item) {
    MenuModel& menus = menu_model();
    // The error is reported only after the lock is released, so the report does not run while the
    // menus are locked.
    bool refused = false;
    {
        std::lock_guard lock(menus.mutex);
        MenuItemInfo* found = find_item(menus, menu, item);
        if (!found)
            return 0;
        // Item 0 removes the whole top-level menu with its items. The window list is cleared when
        // it named this menu, and moves down by one when it named a later one.
        if (item == 0) {
            if (menus.window_list_menu == menu)
                menus.window_list_menu = 0;
            else if (menus.window_list_menu > menu)
                --menus.window_list_menu;
            menus.bar.erase(menus.bar.begin() + (menu - 1));
            show_menu_model_locked(menus);
            return 1;
        }
        const int32_t command = found->command;
        // Only items with an application or predefined identifier can be deleted; any other item
        // is refused with an internal-error report.
        if (is_application_command(menus, command) ||
            (command >= framework::FIRST_PREDEFINED_COMMAND &&
             command <= framework::LAST_PREDEFINED_COMMAND)) {
            menus.present.erase(command);
            auto& items = menus.bar[static_cast<size_t>(menu - 1)].items;
            items.erase(items.begin() + (item - 1));
            show_menu_model_locked(menus);
            return 1;
        }
        refused = true;
    }
    if (refused)
        gw_report_error(GW_MESSAGE_INTERNAL_ERROR, __FILE__, __LINE__);
    return 0;
}

// A check request wins over an enable request given with it.
int32_t gw_set_menu_item_state(int32_t menu, int32_t item, int32_t state) {
    MenuModel& menus = menu_model();
    std::lock_guard lock(menus.mutex);
    MenuItemInfo* found = find_item(menus, menu, item);
    if (!found)
        return 0;
    // Only one request takes effect per call, checked first, then unchecked, then enabled, then
    // greyed or disabled. For example, CHECKED | ENABLED only checks the item, and a state with
    // none of these bits changes nothing and returns 0.
    if (state & GW_MENU_CHECKED)
        found->flags |= GW_MENU_CHECKED;
    else if (state & GW_MENU_UNCHECKED)
        found->flags &= ~GW_MENU_CHECKED;
    else if (state & GW_MENU_ENABLED)
        found->flags &= ~(GW_MENU_GREYED | GW_MENU_DISABLED);
    else if (state & (GW_MENU_GREYED | GW_MENU_DISABLED))
        found->flags = (found->flags & ~(GW_MENU_GREYED | GW_MENU_DISABLED)) |
                       (state & (GW_MENU_GREYED | GW_MENU_DISABLED));
    else
        return 0;
    show_menu_model_locked(menus);
    return 1;
}

int32_t gw_set_menu_item_text(int32_t menu, int32_t item, const char* text) {
    MenuModel& menus = menu_model();
    std::lock_guard lock(menus.mutex);
    MenuItemInfo* found = find_item(menus, menu, item);
    if (!found)
        return 0;
    found->label = menu_label(text);
    show_menu_model_locked(menus);
    return 1;
}

int32_t gw_set_menu_item_callback(int32_t menu, int32_t item, gw_menu_routine routine) {
    MenuModel& menus = menu_model();
    std::lock_guard lock(menus.mutex);
    MenuItemInfo* found = find_item(menus, menu, item);
    // Only command items with an application identifier qualify. Once an item is given a
    // predefined routine, it carries that identifier, and later calls on it return 0.
    if (!found || found->drop_down || !is_application_command(menus, found->command))
        return 0;
    // The old slot is emptied. The item then either takes the predefined identifier, leaving the
    // slot empty, or the new routine goes into its slot.
    clear_callback(menus, found->command);
    if (const int32_t command = framework::predefined_command(routine)) {
        found->command = command;
        if (framework::is_tracked_command(command))
            menus.present.insert(command);
    } else {
        menus.callbacks[static_cast<size_t>(found->command - GW_FIRST_APP_COMMAND)] = routine;
    }
    show_menu_model_locked(menus);
    return 1;
}

int32_t gw_set_window_list_menu(int32_t menu) {
    MenuModel& menus = menu_model();
    std::lock_guard lock(menus.mutex);
    const MenuItemInfo* top = find_item(menus, menu, 0);
    // Only a drop-down top-level menu can hold the window list.
    if (!top || !top->drop_down)
        return 0;
    menus.window_list_menu = menu;
    show_menu_model_locked(menus);
    return 1;
}

int32_t gw_set_about_text(const char* text) {
    // Nothing is shown here; the About command reads the text when it runs.
    if (!text || utf8_length(text) > ABOUT_LIMIT)
        return -1;
    MenuModel& menus = menu_model();
    std::lock_guard lock(menus.mutex);
    menus.about = text;
    return 0;
}

int32_t gw_set_menu_help_page(gw_menu_routine routine, const char* page) {
    MenuModel& menus = menu_model();
    std::lock_guard lock(menus.mutex);
    // Each routine has at most one page. A null or empty page only removes the old entry.
    std::erase_if(menus.help_pages,
                  [routine](const auto& entry) { return entry.first == routine; });
    if (page && *page)
        menus.help_pages.emplace_back(routine, page);
    return 0;
}

namespace framework {

std::vector<MenuItemInfo> menu_bar_items() {
    MenuModel& menus = menu_model();
    std::lock_guard lock(menus.mutex);
    // Returns a copy taken under the lock, so callers read it without holding the model.
    return menus.bar;
}

bool menu_bar_empty() {
    MenuModel& menus = menu_model();
    std::lock_guard lock(menus.mutex);
    return menus.bar.empty();
}

bool command_present(int32_t command) {
    MenuModel& menus = menu_model();
    std::lock_guard lock(menus.mutex);
    return menus.present.count(command) != 0;
}

void show_menu_bar() {
    MenuModel& menus = menu_model();
    std::lock_guard lock(menus.mutex);
    show_menu_model_locked(menus);
}

// Greys or ungreys only application items, both top-level items and their items; built-in and
// predefined items keep their flags.
void set_application_items_greyed(bool greyed) {
    MenuModel& menus = menu_model();
    std::lock_guard lock(menus.mutex);
    const auto set = [greyed](MenuItemInfo& item) {
        item.flags = greyed ? item.flags | GW_MENU_GREYED : item.flags & ~GW_MENU_GREYED;
    };
    for (MenuItemInfo& top : menus.bar) {
        if (is_application_command(menus, top.command))
            set(top);
        for (MenuItemInfo& item : top.items)
            if (is_application_command(menus, item.command))
                set(item);
    }
    show_menu_model_locked(menus);
}

std::string about_text() {
    MenuModel& menus = menu_model();
    std::lock_guard lock(menus.mutex);
    return menus.about;
}

gw_menu_routine chosen_application_routine(int32_t command) {
    MenuModel& menus = menu_model();
    std::lock_guard lock(menus.mutex);
    // The trace event is written before the identifier is checked, so built-in commands and
    // unknown identifiers are traced too, with an empty label when no item carries them.
    rt_trace_event("menu", {{"label", label_without_ampersands(menus.bar, command)}});
    // Built-in identifiers and identifiers not yet handed out give no routine.
    if (command > LAST_BUILTIN_COMMAND && is_application_command(menus, command))
        return menus.callbacks[static_cast<size_t>(command - GW_FIRST_APP_COMMAND)];
    return nullptr;
}

std::string menu_help_page(int32_t command) {
    MenuModel& menus = menu_model();
    std::lock_guard lock(menus.mutex);
    // An application command's page is matched by the routine in its slot; any other command is
    // matched by the identifier of the page's predefined routine.
    const gw_menu_routine application =
        command > LAST_BUILTIN_COMMAND && is_application_command(menus, command)
            ? menus.callbacks[static_cast<size_t>(command - GW_FIRST_APP_COMMAND)]
            : nullptr;
    for (const auto& [routine, page] : menus.help_pages)
        if ((application && routine == application) ||
            (!application && predefined_command(routine) == command))
            return page;
    return {};
}

void set_command_checked(int32_t command, bool checked) {
    MenuModel& menus = menu_model();
    std::lock_guard lock(menus.mutex);
    // Changes every item under a top-level menu that carries the command; top-level items
    // themselves are not searched.
    for (MenuItemInfo& top : menus.bar)
        for (MenuItemInfo& item : top.items)
            if (item.command == command)
                item.flags = checked ? item.flags | GW_MENU_CHECKED : item.flags & ~GW_MENU_CHECKED;
    show_menu_model_locked(menus);
}

void reset_menus() {
    MenuModel& menus = menu_model();
    std::lock_guard lock(menus.mutex);
    // The callback slots, next_command and the about text stay, so new items keep getting higher
    // identifiers.
    menus.bar.clear();
    menus.present.clear();
    menus.window_list_menu = 0;
    menus.default_tree = false;
    menus.help_pages.clear();
    // With default_tree cleared, the frame shows the bar of one empty item while no child window
    // is active.
    show_menu_model_locked(menus);
}

} // namespace framework
