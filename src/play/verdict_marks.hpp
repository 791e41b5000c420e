#pragma once

#include "game/game.hpp"

namespace factquiz {

// The check mark of a right answer, drawn half transparent.
class object_true_check final : public game_entity {
public:
    explicit object_true_check(class game& g) : game_entity(g, "object_true_check", pictures::check) {}

    void on_step() override { set_opacity(0.5f); }
};

// The cross of a wrong answer, drawn at full opacity. It has no handlers.
class object_wrong_cross final : public game_entity {
public:
    explicit object_wrong_cross(class game& g) : game_entity(g, "object_wrong_cross", pictures::cross) {}
};

} // namespace factquiz
