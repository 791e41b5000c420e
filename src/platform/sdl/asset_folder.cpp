// Desktop front end (SDL2): finding the assets folder from the executable's own place.
// Needs SDL_GetBasePath; the install layout comes from the build (cmake/install.cmake).
// Leaves out environment variables and the working folder: the game runs from anywhere.
#include "platform/sdl/asset_folder.hpp"

#include <filesystem>
#include <system_error>

#include <SDL.h>

#ifndef FACTQUIZ_DATA_FROM_BIN
#error "FACTQUIZ_DATA_FROM_BIN (the data folder relative to the binary's) comes from cmake/install.cmake"
#endif

namespace factquiz::desktop {

std::string asset_folder_for(const std::string& exe_folder, std::string_view data_from_bin)
{
    namespace fs = std::filesystem;
    const std::string beside = exe_folder + "assets/";
    std::error_code ec;
    if (fs::is_directory(beside, ec))
        return beside;
    std::string installed = (fs::path(exe_folder) / data_from_bin).lexically_normal().string();
    if (installed.empty() || installed.back() != '/')
        installed += '/';
    return installed;
}

std::string asset_folder()
{
    std::string folder;
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    // Without a known base (an unusual system), look from the working folder.
    if (folder.empty())
        folder = "./";
    return asset_folder_for(folder, FACTQUIZ_DATA_FROM_BIN);
}

} // namespace factquiz::desktop
