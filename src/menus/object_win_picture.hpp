#pragma once

#include "game/game.hpp"

namespace factquiz {

// The picture of the win screen.
class object_win_picture final : public game_entity {
public:
    static constexpr std::string_view kind_name = "object_win_picture";
    static constexpr engine::point place{40, 80};

    explicit object_win_picture(class game& g) : game_entity(g, pictures::win) {}
};

} // namespace factquiz
