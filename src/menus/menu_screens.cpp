#include "menus/menu_screens.hpp"

#include "ads/banner_ads.hpp"
#include "ads/load_ads.hpp"
#include "game/object_start.hpp"
#include "menus/object_high_score.hpp"
#include "menus/object_high_scores.hpp"
#include "menus/object_rules.hpp"
#include "menus/object_rules_text.hpp"
#include "menus/object_start_again.hpp"
#include "menus/object_start_back.hpp"
#include "menus/object_win_picture.hpp"

namespace factquiz {

namespace {
// Where the return control stands on the rules, high-score and win screens.
constexpr engine::point return_control_place{90, 600};
} // namespace

void fill_room_start(game& g)
{
    auto& rt = g.runtime();
    rt.create<object_start>(object_start::place, g);
    rt.create<object_rules>(object_rules::place, g);
    rt.create<object_high_scores>(object_high_scores::place, g);
    // On every entry: the service takes a second initialisation, and a second add
    // leaves the banner where it stands.
    rt.create<load_ads>({0, 0}, g);
    rt.create<Banner_ads>({0, 0}, g);
}

void fill_room_rules(game& g)
{
    auto& rt = g.runtime();
    rt.create<object_rules_text>(object_rules_text::place, g);
    rt.create<object_start_back>(return_control_place, g);
}

void fill_room_high_score(game& g)
{
    auto& rt = g.runtime();
    rt.create<object_high_score>({0, 0}, g);
    rt.create<object_start_back>(return_control_place, g);
}

void fill_room_win(game& g)
{
    auto& rt = g.runtime();
    rt.create<object_win_picture>(object_win_picture::place, g);
    // The win screen parks the banner on the way back, like every other end of a game.
    rt.create<object_start_again>(return_control_place, g);
}

} // namespace factquiz
