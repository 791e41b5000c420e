#pragma once

#include "game/game.hpp"

namespace factquiz {

// The check mark of a right answer, drawn half transparent.
class object_true_check final : public game_entity {
public:
    static constexpr std::string_view kind_name = "object_true_check";

    explicit object_true_check(class game& g) : game_entity(g, pictures::check) {}

    void on_step() override { set_opacity(0.5f); }
};

} // namespace factquiz
