#pragma once

// The browser front end's one game, shared by the page's calls (main.cpp) and the test
// hooks (test_hooks.cpp).
#include "face/face.hpp"

namespace factquiz::web {

// The game fq_start made; fq_start must have run.
face::game_face& game();
// The writer of the texts handed to the page; a text lasts until the next call.
face::json_writer& json_out();

} // namespace factquiz::web
