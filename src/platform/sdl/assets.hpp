// Desktop front end (SDL2): the pictures and the font the game ships with, read whole at
// start-up from the assets folder (asset_folder.hpp); needs SDL_image and SDL_ttf to
// check them. Leaves out the user's own fonts and files: nothing else is looked at.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "face/face.hpp"

namespace factquiz::desktop {

// Why the game cannot start: one line naming what is missing and where it was looked for.
class asset_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every picture's SVG text and every font file's bytes, checked to load.
class asset_set {
public:
    // Read and check every picture of factquiz::picture_table and the faces of factquiz::font_faces from
    // `folder`; throws asset_error on the first file missing, unreadable, unloadable or
    // of the wrong size. TTF_Init must have run.
    static asset_set load(const std::string& folder);

    // The SVG text of a picture, or null for a name the game does not ship.
    const std::string* svg(std::string_view image) const;
    // The bytes of a font file, or null for a file the game does not ship.
    const std::string* font(std::string_view file) const;

private:
    std::map<std::string, std::string, std::less<>> svgs_;
    std::map<std::string, std::string, std::less<>> fonts_;
};

} // namespace factquiz::desktop
