#pragma once

#include "game/game.hpp"
#include "play/object_out_of_time.hpp"

namespace factquiz {

// The game-over notice, where the time-out notice stands. It has no handlers.
class object_out_of_lives final : public game_entity {
public:
    static constexpr std::string_view kind_name = "object_out_of_lives";
    static constexpr engine::point place = notice_place;

    explicit object_out_of_lives(class game& g) : game_entity(g, pictures::out_of_lives) {}
};

} // namespace factquiz
