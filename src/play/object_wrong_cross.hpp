#pragma once

#include "game/game.hpp"

namespace factquiz {

// The cross of a wrong answer, drawn at full opacity. It has no handlers.
class object_wrong_cross final : public game_entity {
public:
    static constexpr std::string_view kind_name = "object_wrong_cross";

    explicit object_wrong_cross(class game& g) : game_entity(g, pictures::cross) {}
};

} // namespace factquiz
