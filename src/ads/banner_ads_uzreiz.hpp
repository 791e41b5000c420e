#pragma once

#include "game/game.hpp"

namespace factquiz {

// Adds the banner in the top-left corner at once. Not placed on any screen: the banner
// must not stand over the start screen's buttons.
class banner_ads_uzreiz final : public game_entity {
public:
    static constexpr std::string_view kind_name = "banner_ads_uzreiz";

    explicit banner_ads_uzreiz(class game& g) : game_entity(g) {}

    void on_create() override;
};

} // namespace factquiz
