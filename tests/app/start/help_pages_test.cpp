// Where the program finds its user's guide.
#include "app/start/help_pages.h"
#include "tests/support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// An installed guide comes first, the build's guide beside the executable next; with neither the
// installed folder is named, so that the message says where the guide belongs.
TEST(HelpPages, InstalledGuideThenTheBuildsThenTheInstalledFolder) {
    const struct {
        const char* name;
        bool installed;
        bool built;
        bool expect_built;
    } CASES[] = {
        {"both", true, true, false},
        {"installed only", true, false, false},
        {"built only", false, true, true},
        {"neither", false, false, false},
    };
    for (const auto& c : CASES) {
        test_support::TempFolder root;
        const fs::path program = root.path() / "bin";
        const fs::path installed = root.path() / "share" / "doc" / "talvena" / "html";
        const fs::path built = program / "help";
        fs::create_directories(installed);
        fs::create_directories(built);
        if (c.installed)
            std::ofstream(installed / "index.html") << "guide\n";
        if (c.built)
            std::ofstream(built / "index.html") << "guide\n";
        EXPECT_EQ(app_help_folder(program), c.expect_built ? built : installed) << c.name;
    }
    EXPECT_EQ(app_help_folder({}), fs::path()) << "no program folder";
}

} // namespace
