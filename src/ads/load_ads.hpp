#pragma once

#include "game/game.hpp"

namespace factquiz {

// Initialises the advertising service with the empty identifier text.
class load_ads final : public game_entity {
public:
    static constexpr std::string_view kind_name = "load_ads";

    explicit load_ads(class game& g) : game_entity(g) {}

    void on_create() override;
};

} // namespace factquiz
