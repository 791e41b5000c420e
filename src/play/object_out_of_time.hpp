#pragma once

#include "game/game.hpp"

namespace factquiz {

// Where the time-out notice and the game-over notice stand.
inline constexpr engine::point notice_place{20, 290};

// The time-out notice. It has no handlers.
class object_out_of_time final : public game_entity {
public:
    static constexpr std::string_view kind_name = "object_out_of_time";
    static constexpr engine::point place = notice_place;

    explicit object_out_of_time(class game& g) : game_entity(g, pictures::out_of_time) {}
};

} // namespace factquiz
