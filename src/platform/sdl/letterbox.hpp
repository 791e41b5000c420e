// Desktop front end (SDL2): where the game's visible area stands in the window's pixels.
// Needs nothing but the game's geometry; pure arithmetic, so tests run it without SDL.
// Leaves out any rounding policy but one: edges round to the nearest pixel.
#pragma once

#include <optional>

#include "face/face.hpp"

namespace factquiz::desktop {

// The visible area scaled to fit a drawable, aspect kept, centred between bars.
struct letterbox {
    engine::extent view; // the visible area in game units
    double scale = 1.0;  // drawable pixels per game unit
    int x = 0;           // the visible area's top-left corner in drawable pixels
    int y = 0;
    int w = 0; // its size in drawable pixels
    int h = 0;

    // The drawable pixel column of a game-unit x (and row of a y): edges of neighbouring
    // rectangles land on the same pixel.
    int px(int game_x) const;
    int py(int game_y) const;
    // A game-unit rectangle in drawable pixels, as x, y, w, h.
    struct pixel_rect {
        int x, y, w, h;
    };
    pixel_rect to_pixels(engine::rect r) const;
    // A size in game units (a font's, a line's) in whole pixels, at least 1.
    int size_px(int game_size) const;

    // The game unit under a drawable position (pixel centres at +0.5), or nothing in the bars.
    std::optional<engine::point> to_game(double drawable_x, double drawable_y) const;
};

// Fit `view` into a drawable of the given pixel size (an empty drawable gets scale 0).
letterbox fit_view(int drawable_w, int drawable_h, engine::extent view);

} // namespace factquiz::desktop
