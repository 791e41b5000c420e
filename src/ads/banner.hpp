#pragma once

#include <string>

#include "engine/geometry.hpp"
#include "engine/services.hpp"

namespace factquiz {

// The banner's place during play; negative, so the service keeps it loaded but hidden.
inline constexpr engine::point banner_parked{-1, -1};
// The banner's place after a time-out and at game over, clear of every control.
inline constexpr engine::point banner_game_over{40, 423};
// Where banner_ads_uzreiz puts the banner at once.
inline constexpr engine::point banner_top_left{0, 0};
// Size code 1: a 320 x 50 banner, the size of the banner picture in the look.
inline constexpr int banner_size_code = 1;

// Move the banner; asked for at every moment the game moves it, even where it stands.
inline void move_banner(engine::services& s, engine::point to)
{
    s.ads.move_banner(to.x, to.y);
}

// The ad-unit identifier this build was configured with.
std::string configured_ad_unit();

} // namespace factquiz
