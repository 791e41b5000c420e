// factquiz in the browser: the game compiled to WebAssembly. The page (web/app.js) owns
// the loop, the canvas and the input; it calls the functions below. The state view for
// the page's tests is in test_hooks.cpp.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "face/face.hpp"
#include "platform/web/frame_pack.hpp"
#include "platform/web/local_storage.hpp"
#include "platform/web/web_game.hpp"

namespace factquiz::web {

namespace {

// The game with the browser's services.
struct browser_game {
    local_storage storage;
    engine::banner_ads ads;
    face::game_face face{storage, ads};
};

std::unique_ptr<browser_game> the_game;
std::vector<std::int32_t> frame_words;
face::json_writer json;

} // namespace

face::game_face& game()
{
    return the_game->face;
}

face::json_writer& json_out()
{
    return json;
}

} // namespace factquiz::web

extern "C" {

// Make the game and open its start screen. Returns, as JSON, what the page needs before
// the first frame: the look (view, colours, font faces, pictures) and the banner's size
// and ad-unit text.
EMSCRIPTEN_KEEPALIVE const char* fq_start()
{
    using namespace factquiz::web;
    if (!the_game)
        the_game = std::make_unique<browser_game>();
    const auto banner = game().picture().banner;
    json.clear();
    json.begin_object();
    factquiz::face::write_look(json);
    json.begin_object("banner");
    json.integer("w", banner.size.w);
    json.integer("h", banner.size.h);
    json.text("unit", banner.unit);
    json.end_object();
    json.end_object();
    return json.str().c_str();
}

// The current screen's frame rate, in frames per second.
EMSCRIPTEN_KEEPALIVE int fq_frame_rate()
{
    return factquiz::web::game().frame_rate();
}

// A press at (x, y) in game units, for the next frame.
EMSCRIPTEN_KEEPALIVE void fq_press(int x, int y)
{
    factquiz::web::game().press({x, y});
}

// Run one frame.
EMSCRIPTEN_KEEPALIVE void fq_frame()
{
    factquiz::web::game().frame();
}

// The last frame, packed as factquiz::web::pack describes; valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::int32_t* fq_pack()
{
    using namespace factquiz::web;
    pack_frame(game().picture(), game().frame_rate(), frame_words);
    return frame_words.data();
}

} // extern "C"
