// Test hooks of the browser front end: the game's state as JSON, for the page's tests
// (web/test_hooks.js turns it into window.factquiz.state()). The game itself never calls
// it; it only reads.
#include <emscripten/emscripten.h>

#include "face/face.hpp"
#include "platform/web/web_game.hpp"

extern "C" {

// The game's state through the face's state writer: the fields of the simulator's state
// line but the calls to the ad service, which the shipped service does not keep.
EMSCRIPTEN_KEEPALIVE const char* fq_state()
{
    auto& json = factquiz::web::json_out();
    json.clear();
    json.begin_object();
    factquiz::web::game().write_state(json);
    json.end_object();
    return json.str().c_str();
}

} // extern "C"
