#pragma once

#include "game/game.hpp"

namespace factquiz {

// The rules display on the rules screen.
class object_rules_text final : public game_entity {
public:
    static constexpr engine::point place{16, 20};
    explicit object_rules_text(class game& g) : game_entity(g, "object_rules_text") {}
    void on_draw(engine::draw_list& out) override;
};

// The high-score display: a heading and the runtime's table.
class object_high_score final : public game_entity {
public:
    static constexpr engine::rect table_area{40, 110, 400, 400};
    static constexpr engine::point heading_at{40, 76};
    explicit object_high_score(class game& g) : game_entity(g, "object_high_score") {}
    void on_overlay(engine::draw_list& out) override;
};

// The picture of the win screen.
class object_win_picture final : public game_entity {
public:
    static constexpr engine::point place{40, 80};
    explicit object_win_picture(class game& g) : game_entity(g, "object_win_picture", pictures::win) {}
};

// The rules, as the game has always shown them.
extern const std::string_view rules_text;

} // namespace factquiz
