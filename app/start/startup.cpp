// The application's start-up, in the order the program needs it.
#include "app/start/startup.h"

#include "app/history/data_folder.h"
#include "app/start/help_pages.h"
#include "app/start/instruction_text.h"
#include "app/start/menu_commands.h"
#include "app/start/start_screen.h"
#include "app/training/figure_data.h"
#include "app/viewing/parameter_dialog.h"
#include "app/window/drawing_window.h"
#include "app/window/interaction_state.h"
#include "app/window/palette.h"
#include "app/window/presence.h"
#include "framework/input/keyboard.h"
#include "framework/input/mouse.h"
#include "framework/menus/menus.h"
#include "framework/program/frame.h"
#include "framework/text/gw_text.h"
#include "framework/windows/window_calls.h"
#include "framework/windows/window_config.h"
#include "platform/language/catalogue.h"
#include "runtime/cp1251.h"
#include "runtime/stop.h"
#include "runtime/units.h"

#include <array>
#include <filesystem>
#include <utility>

namespace {

// The frame's placement: state 4 places it explicitly (before the frame exists the framework
// keeps the values for its creation).
constexpr int16_t FRAME_PLACED = 4;

// Tries the data folder, the installed program's shared data folder and then the program folder
// itself; the first that holds the file is read, and when none does the data folder's path is read
// so the error names where the file was expected. On success the table is moved out of the result.
FigurePointTable read_figures_or_stop() {
    const std::filesystem::path program_folder = app_program_folder();
    const std::array<std::filesystem::path, 3> folders = {
        app_data_folder(), app_installed_data_folder(program_folder), program_folder};
    const std::filesystem::path path = app_figure_data_path(folders);
    FigureDataResult result = app_read_figure_data(path);
    if (result.error)
        // The framework shows the text in an error box; the program ends.
        rt_fatal_error(result.error->message());
    return std::move(result.figures);
}

} // namespace

// Five top-level menu items in positions 1..5, each label translated in the "menu bar" context;
// the fifth opens the framework's about box, whose text app_main sets later.
bool app_initial_settings() {
    // Kept by the framework until it creates the frame, since it does not exist yet when this hook
    // runs.
    gw_set_window_state(GW_FRAME_WINDOW_NUMBER, {FRAME_PLACED, 50, 50, 400, 650});
    gw_append_menu_item(1, GW_MENU_ENABLED, language::translate("menu bar", "Выход").c_str(),
                        app_menu_exit);
    gw_append_menu_item(2, GW_MENU_ENABLED,
                        language::translate("menu bar", "Итоги_тренировок").c_str(),
                        app_menu_results);
    gw_append_menu_item(3, GW_MENU_ENABLED, language::translate("menu bar", "Точный_тест").c_str(),
                        app_menu_precise_test);
    gw_append_menu_item(4, GW_MENU_ENABLED,
                        language::translate("menu bar", "Динамика_остроты").c_str(),
                        app_menu_progress);
    gw_append_menu_item(5, GW_MENU_ENABLED, language::translate("menu bar", "Инструкция").c_str(),
                        gw_menu_about);
    app_offer_menu_help();
    return true;
}

void app_main() {
    // Cleared first, so no stale menu command is seen by anything that polls for one later.
    app_put(menu_request, APP_REQUEST_NONE);
    gw_set_about_text(cp1251_to_utf8(app_instruction_text()).c_str());
    // The frame is placed again, now at the origin, before the drawing window is opened inside it.
    gw_set_window_state(GW_FRAME_WINDOW_NUMBER, {FRAME_PLACED, 0, 0, 768, 1024});
    app_open_drawing_window(APP_DRAWING_UNIT, APP_DRAWING_HEIGHT, APP_DRAWING_WIDTH,
                            app_drawing_title());
    app_select_color(APP_COLOR_BLACK);
    // The framework may have given the window another size than asked: what it has bounds
    // everything drawn from now on.
    gw_window_config surface;
    gw_get_window_config(surface);
    gw_init_fonts();
    app_ask_parameters();
    // The input handlers are registered only after the parameter dialog has been answered.
    gw_register_mouse_callback(APP_DRAWING_UNIT, APP_MOUSE_EVENT_MASK, app_mouse_handler);
    gw_register_key_callback(APP_DRAWING_UNIT, app_key_handler);
    app_watch_presence();
    // Any click recorded so far is dropped, so the start screen begins with none pending.
    app_put(mouse_clicked, 0);
    // The start screen keeps a reference to this table, so it must stay alive until run() returns;
    // it is read only after the window is open.
    const FigurePointTable figures = read_figures_or_stop();

    // Both the screen and its activities get the size the framework actually gave, not the one
    // asked for.
    StartScreen start_screen(
        figures, surface.surface_width, surface.surface_height,
        app_start_screen_activities(figures, surface.surface_width, surface.surface_height));
    start_screen.run();

    // Reached once both buttons are released; rt_stop ends the program, which is why app_main
    // never returns.
    rt_close(APP_DRAWING_UNIT, RtOnError::report);
    rt_stop();
}
