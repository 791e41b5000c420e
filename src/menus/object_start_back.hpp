#pragma once

#include "game/game.hpp"

namespace factquiz {

// Return control: back to the start screen, leaving the banner where it stands.
class object_start_back final : public game_entity {
public:
    static constexpr std::string_view kind_name = "object_start_back";

    explicit object_start_back(class game& g) : game_entity(g, pictures::back) {}

    void on_press() override;
};

} // namespace factquiz
