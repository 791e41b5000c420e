// Desktop front end (SDL2): the pictures and the font the game ships with, read whole at
// start-up from the assets folder (asset_folder.hpp); needs SDL_image and SDL_ttf to
// check them. Leaves out the user's own fonts and files: nothing else is looked at.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/geometry.hpp"

namespace factquiz::desktop {

// One picture the game draws: its asset name (assets/images/<name>.svg) and the size it
// must have, since the entity showing it presses over exactly that area.
struct image_entry {
    std::string_view name;
    engine::extent size;
};
inline constexpr image_entry image_list[] = {
    {"start", {300, 100}},        {"rules", {300, 90}},     {"high_scores", {300, 90}}, {"back", {300, 90}},
    {"start_again", {300, 90}},   {"next_fact", {300, 90}}, {"true", {200, 110}},       {"lie", {200, 110}},
    {"check", {120, 120}},        {"cross", {120, 120}},    {"heart", {36, 32}},        {"out_of_time", {440, 110}},
    {"out_of_lives", {440, 110}}, {"win", {400, 320}},      {"banner", {320, 50}},
};

// Why the game cannot start: one line naming what is missing and where it was looked for.
class asset_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every picture's SVG text and every font file's bytes, checked to load.
class asset_set {
public:
    // Read and check all of image_list and the faces of factquiz::font_faces from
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
