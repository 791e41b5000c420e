// Desktop front end (SDL2): where the pictures and the font are, from where the executable
// is: beside it in a build tree, or in the data folder of the prefix it is installed in.
// Leaves out any path compiled in from the build: an installed tree can move anywhere.
#pragma once

#include <string>
#include <string_view>

namespace factquiz::desktop {

// The assets folder (ending in '/') of an executable in `exe_folder` (ending in '/'):
// "assets/" beside it when that folder exists, as in a build tree; otherwise the installed
// data folder, `data_from_bin` (such as "../share/factquiz") from `exe_folder`, whether or
// not it exists, so that a broken install names the place it should fill.
std::string asset_folder_for(const std::string& exe_folder, std::string_view data_from_bin);

// The assets folder of this executable, in the install layout this build was set up with.
std::string asset_folder();

} // namespace factquiz::desktop
