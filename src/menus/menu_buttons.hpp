#pragma once

#include "game/game.hpp"

namespace factquiz {

// Where the return control stands on the rules, high-score and win screens.
inline constexpr engine::point return_control_place{90, 600};

// The rules button on the start screen.
class object_rules final : public game_entity {
public:
    static constexpr engine::point place{90, 320};
    explicit object_rules(class game& g) : game_entity(g, "object_rules", pictures::rules) {}
    void on_press() override;
};

// The high-score button on the start screen. Its launch handler loads the best score.
class object_high_scores final : public game_entity {
public:
    // Below the banner's game-over box, which the start screen can show after a win.
    static constexpr engine::point place{90, 500};
    explicit object_high_scores(class game& g) : game_entity(g, "object_high_scores", pictures::high_scores) {}
    void on_press() override;
    void on_launch() override;
};

// Return control: back to the start screen, leaving the banner where it stands.
class object_start_back final : public game_entity {
public:
    explicit object_start_back(class game& g) : game_entity(g, "object_start_back", pictures::back) {}
    void on_press() override;
};

// Return control: back to the start screen, with the banner parked.
class object_start_again final : public game_entity {
public:
    explicit object_start_again(class game& g) : game_entity(g, "object_start_again", pictures::start_again) {}
    void on_press() override;
};

} // namespace factquiz
