#pragma once

#include "game/game.hpp"

namespace factquiz {

// Where the time-out notice and the game-over notice stand.
inline constexpr engine::point notice_place{20, 290};

// The time-out notice. It has no handlers.
class object_out_of_time final : public game_entity {
public:
    static constexpr engine::point place = notice_place;
    explicit object_out_of_time(class game& g) : game_entity(g, "object_out_of_time", pictures::out_of_time) {}
};

// The next-fact button, shown after a time-out: a press counts the fact and goes on.
class object_next_fact final : public game_entity {
public:
    // Low on the screen, below where the answer buttons stood, so a tap meant for an
    // answer just as the time runs out does not skip the notice.
    static constexpr engine::point place{30, 620};

    explicit object_next_fact(class game& g) : game_entity(g, "object_next_fact", pictures::next_fact) {}

    void on_press() override;
};

} // namespace factquiz
