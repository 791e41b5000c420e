#include "facts/fact_screen.hpp"

#include "game/controller.hpp"
#include "game/game.hpp"
#include "play/object_lie.hpp"
#include "play/object_timer.hpp"
#include "play/object_truth.hpp"

namespace factquiz {

void populate_fact_screen(game& g)
{
    auto& rt = g.runtime();
    // The answer timer stands before the buttons, so when its last tick and an answer
    // delay run down on the same frame, the time-out comes first and takes the buttons,
    // and their delay, with it: the player gets the time-out, not a fresh fact that is
    // over before it began.
    rt.create<object_timer>(object_timer::place, g);
    rt.create<Controller>(Controller::place, g);
    rt.create<object_truth>(object_truth::place, g);
    rt.create<object_lie>(object_lie::place, g);
}

} // namespace factquiz
