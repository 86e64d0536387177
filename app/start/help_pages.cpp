// The program's own help pages and the menu commands they explain.
#include "app/start/help_pages.h"

#include "app/history/data_folder.h"
#include "app/start/menu_commands.h"
#include "framework/menus/menus.h"
#include "framework/process/program_state.h"
#include "platform/language/catalogue.h"

#include <system_error>

namespace {

// The guide's first page, the one a reader starts from.
constexpr const char* GUIDE_START = "index.html";

bool holds_guide(const std::filesystem::path& folder) {
    std::error_code failed;
    return std::filesystem::is_regular_file(folder / GUIDE_START, failed);
}

// The page of each command: a section of the guide, named by its heading.
struct CommandPage {
    gw_menu_routine routine;
    const char* page;
};
const CommandPage COMMAND_PAGES[] = {
    {app_menu_exit, "the-menu.html"},
    {app_menu_results, "the-results-chart.html"},
    {app_menu_precise_test, "the-precise-test.html"},
    {app_menu_progress, "the-progress-view.html"},
    {gw_menu_about, GUIDE_START},
};

} // namespace

std::filesystem::path app_help_folder(const std::filesystem::path& program_folder) {
    if (program_folder.empty())
        return {};
    const std::filesystem::path installed =
        (program_folder / TALVENA_INSTALLED_HELP_RELATIVE).lexically_normal();
    const std::filesystem::path built = program_folder / "help";
    if (!holds_guide(installed) && holds_guide(built))
        return built;
    return installed;
}

void app_offer_menu_help() {
    gw_set_framework_text(
        language::translate("menu bar", "Для этого пункта меню справки нет").c_str(),
        GW_TEXT_NO_MENU_HELP);
    gw_set_framework_text(language::translate("menu bar", "Не удалось открыть справку ").c_str(),
                          GW_TEXT_CANNOT_OPEN_HELP);
    const std::filesystem::path folder = app_help_folder(app_program_folder());
    for (const CommandPage& command : COMMAND_PAGES)
        gw_set_menu_help_page(command.routine, (folder / command.page).string().c_str());
}
