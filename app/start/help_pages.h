// The program's own help: the pages of the user's guide that the build makes from the README,
// the page F1 opens on each menu command, and the help's messages in the run's language.
#pragma once

#include <filesystem>

// The folder of the guide's pages, given the executable's folder: the installed one
// (share/doc/talvena/html seen from the binary directory) when it holds the guide, else the
// build's (help/ beside the executable) when that does, else the installed one, which a message
// then names.
std::filesystem::path app_help_folder(const std::filesystem::path& program_folder);

// Gives each menu command its page of the guide, and the framework's help messages in the run's
// language. After the menu commands are appended.
void app_offer_menu_help();
