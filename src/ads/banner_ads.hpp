#pragma once

#include "game/game.hpp"

namespace factquiz {

// Adds the banner at the parked position.
class Banner_ads final : public game_entity {
public:
    static constexpr std::string_view kind_name = "Banner_ads";

    explicit Banner_ads(class game& g) : game_entity(g) {}

    void on_create() override;
};

} // namespace factquiz
