#pragma once

#include "game/game.hpp"
#include "play/time_out.hpp"

namespace factquiz {

// The game-over notice, where the time-out notice stands. It has no handlers.
class object_out_of_lives final : public game_entity {
public:
    static constexpr engine::point place = notice_place;
    explicit object_out_of_lives(class game& g) : game_entity(g, "object_out_of_lives", pictures::out_of_lives) {}
};

// The start-again button after a game over: records "Today" and returns to the start.
class object_start_again_if_no_lives final : public game_entity {
public:
    // Below the notice near the left edge, clear of the banner's game-over box.
    static constexpr engine::point place{30, 620};

    explicit object_start_again_if_no_lives(class game& g)
        : game_entity(g, "object_start_again_if_no_lives", pictures::start_again)
    {
    }

    void on_press() override;
};

} // namespace factquiz
