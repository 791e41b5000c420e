// Desktop front end: where the game looks for its assets, from the folder its executable
// is in, for a build tree, an installed tree and neither. Files only; no display.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/sdl/asset_folder.hpp"

namespace {

namespace fs = std::filesystem;
using factquiz::desktop::asset_folder_for;

TEST(asset_folder, beside_the_executable_else_the_installed_data_folder)
{
    const fs::path root = fs::path(::testing::TempDir()) / ("factquiz-asset-folder-" + std::to_string(::getpid()));
    struct layout {
        const char* name;
        std::vector<const char*> folders; // made under root
        const char* file;                 // a plain file made under root, or null
        const char* exe;                  // the executable's folder, under root
        const char* data_from_bin;
        const char* expected; // under root
    };
    const layout layouts[] = {
        {"build tree", {"build/assets"}, nullptr, "build/", "../share/factquiz", "build/assets/"},
        {"installed",
         {"usr/bin", "usr/share/factquiz"},
         nullptr,
         "usr/bin/",
         "../share/factquiz",
         "usr/share/factquiz/"},
        {"installed in games",
         {"usr/games", "usr/share/factquiz"},
         nullptr,
         "usr/games/",
         "../share/factquiz",
         "usr/share/factquiz/"},
        {"a deeper data folder",
         {"opt/q/bin", "opt/q/data/share/factquiz"},
         nullptr,
         "opt/q/bin/",
         "../data/share/factquiz",
         "opt/q/data/share/factquiz/"},
        // Both there: the build tree's own copy wins, as the game was just built.
        {"both",
         {"tree/bin/assets", "tree/share/factquiz"},
         nullptr,
         "tree/bin/",
         "../share/factquiz",
         "tree/bin/assets/"},
        // Neither: the installed place, which a broken install should fill.
        {"neither", {"empty/bin"}, nullptr, "empty/bin/", "../share/factquiz", "empty/share/factquiz/"},
        // A file called assets is not the folder.
        {"assets is a file",
         {"odd/bin", "odd/share/factquiz"},
         "odd/bin/assets",
         "odd/bin/",
         "../share/factquiz",
         "odd/share/factquiz/"},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.name);
        fs::remove_all(root);
        for (const char* f : l.folders)
            fs::create_directories(root / f);
        if (l.file)
            std::ofstream(root / l.file) << "not a folder";
        EXPECT_EQ(asset_folder_for((root / l.exe).string(), l.data_from_bin), (root / l.expected).string());
    }
    fs::remove_all(root);
}

} // namespace
