// Choosing the run's language and finding its catalogue.
#include "app/start/program_language.h"

#include "app/history/data_folder.h"
#include "platform/language/catalogue.h"

#include <cstdlib>

std::vector<std::filesystem::path> app_catalogue_folders() {
    const std::filesystem::path program_folder = app_program_folder();
    return {program_folder / "translations",
            app_installed_data_folder(program_folder) / "translations"};
}

language::Language app_choose_language(std::optional<language::Language> option,
                                       language::RunKind run) {
    // The environment is read through std::getenv at this call, so the locale variables seen are
    // those the process holds now.
    const language::Language wanted =
        language::choose_language(option, run, [](const char* name) { return std::getenv(name); });
    // The returned value is what use_language reports, which can differ from `wanted` when that
    // language's catalogue is missing from both folders.
    return language::use_language(wanted, app_catalogue_folders());
}
