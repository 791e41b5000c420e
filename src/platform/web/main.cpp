// factquiz in the browser: the game compiled to WebAssembly. The page (web/app.js) owns
// the loop, the canvas and the input; it calls the functions below.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ads/banner.hpp"
#include "engine/memory_high_score_table.hpp"
#include "engine/simple_ini_store.hpp"
#include "engine/mt_random_source.hpp"
#include "engine/recording_ads.hpp"
#include "game/game.hpp"
#include "game/look.hpp"
#include "platform/web/frame_pack.hpp"
#include "platform/web/json_text.hpp"
#include "platform/web/local_storage.hpp"

namespace {

// The game with the browser's services.
struct web_game {
    engine::memory_high_score_table scores;
    factquiz::web::local_storage storage;
    engine::simple_ini_store ini{storage};
    engine::mt_random_source random;
    engine::recording_ads ads;
    engine::services services{scores, ini, random, ads};
    factquiz::game game{services, factquiz::configured_ad_unit()};
};

std::unique_ptr<web_game> the_game;
std::vector<std::int32_t> frame_words;
factquiz::web::json_text json;

// Reports an entity's own fields into the state's JSON.
class json_fields final : public engine::field_sink {
public:
    explicit json_fields(factquiz::web::json_text& out) : out_(out) {}
    void field(std::string_view name, double value) override
    {
        const auto whole = static_cast<long long>(value);
        if (static_cast<double>(whole) == value && name != "opacity")
            out_.value(name, whole);
        else
            out_.decimal(name, value);
    }

private:
    factquiz::web::json_text& out_;
};

void colour_array(std::string_view key, engine::colour c)
{
    json.open_array(key);
    json.value({}, c.r);
    json.value({}, c.g);
    json.value({}, c.b);
    json.close_array();
}

} // namespace

extern "C" {

// Make the game and open its start screen. Returns, as JSON, what the page needs before
// the first frame: the view, the background colour, the font faces, the ad-unit text.
EMSCRIPTEN_KEEPALIVE const char* fq_start()
{
    if (!the_game) {
        the_game = std::make_unique<web_game>();
        the_game->game.launch();
    }
    json.clear();
    json.open_object();
    json.open_array("view");
    json.value({}, factquiz::view_size.w);
    json.value({}, factquiz::view_size.h);
    json.close_array();
    colour_array("background", factquiz::background_colour);
    json.open_array("faces");
    for (const auto& f : factquiz::font_faces) {
        json.open_object();
        json.value("name", f.name);
        json.value("file", f.file);
        json.value("size", f.size);
        json.value("line_height", f.line_height);
        json.close_object();
    }
    json.close_array();
    json.open_object("banner");
    json.value("w", factquiz::pictures::banner.size.w);
    json.value("h", factquiz::pictures::banner.size.h);
    json.value("unit", the_game->game.ad_unit());
    json.close_object();
    json.close_object();
    return json.text().c_str();
}

// The current screen's frame rate, in frames per second.
EMSCRIPTEN_KEEPALIVE int fq_frame_rate()
{
    return the_game->game.runtime().frame_rate();
}

// Run one frame, with a press at (x, y) in game units when `pressed` is non-zero.
EMSCRIPTEN_KEEPALIVE void fq_frame(int pressed, int x, int y)
{
    auto& rt = the_game->game.runtime();
    if (pressed)
        rt.press({x, y});
    rt.frame();
}

// The last frame, packed as factquiz::web::pack describes; valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::int32_t* fq_pack()
{
    auto& g = *the_game;
    factquiz::web::pack_frame(g.game.runtime().drawing(), g.scores.entries(), g.ads.banner(), g.ads.banner_shown(),
                              g.game.runtime().frame_rate(), frame_words);
    return frame_words.data();
}

// The game's state as JSON, for the page's tests: counters, screen, entities, banner,
// high scores. It only reads.
EMSCRIPTEN_KEEPALIVE const char* fq_state()
{
    const auto& g = the_game->game;
    const auto& rt = g.runtime();
    json.clear();
    json.open_object();
    json.value("frame", rt.frame_number());
    json.value("screen", rt.screen());
    json.value("fps", rt.frame_rate());
    json.value("score", g.counts().score);
    json.value("lives", g.counts().lives);
    json.value("facts", g.counts().facts);
    json.open_array("entities");
    rt.for_each_entity([](const engine::entity& e) {
        json.open_object();
        json.value("kind", e.kind());
        json.value("x", e.position().x);
        json.value("y", e.position().y);
        json.value("w", e.size().w);
        json.value("h", e.size().h);
        json_fields fields(json);
        e.describe(fields);
        json.close_object();
    });
    json.close_array();
    const auto& ads = the_game->ads;
    if (const auto b = ads.banner()) {
        json.open_object("banner");
        json.value("x", b->x);
        json.value("y", b->y);
        json.flag("shown", ads.banner_shown());
        json.close_object();
    } else {
        json.null("banner");
    }
    json.open_array("highscores");
    for (const auto& e : the_game->scores.entries()) {
        json.open_object();
        json.value("name", e.name);
        json.value("score", e.score);
        json.close_object();
    }
    json.close_array();
    json.close_object();
    return json.text().c_str();
}

} // extern "C"
