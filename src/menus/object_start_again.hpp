#pragma once

#include "game/game.hpp"

namespace factquiz {

// Return control: back to the start screen, with the banner parked.
class object_start_again final : public game_entity {
public:
    static constexpr std::string_view kind_name = "object_start_again";

    explicit object_start_again(class game& g) : game_entity(g, pictures::start_again) {}

    void on_press() override;
};

} // namespace factquiz
