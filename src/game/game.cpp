#include "game/game.hpp"

#include "facts/fact_screen.hpp"
#include "game/screens.hpp"

namespace factquiz {

game::game(engine::services& services, std::string ad_unit)
    : services_(services), ad_unit_(std::move(ad_unit)), runtime_(*this, view_size)
{
}

void game::launch()
{
    runtime_.launch(first_screen);
}

void game::return_to_start(const engine::entity& caller, std::optional<engine::point> banner_move)
{
    counts_.score = 0;
    if (banner_move)
        services_.ads.move_banner(banner_move->x, banner_move->y);
    runtime_.stop_all_except(caller);
    runtime_.goto_screen(first_screen);
}

bool game::has_screen(std::string_view id) const
{
    return find_named_screen(id) != nullptr || parse_fact_screen_id(id).has_value();
}

void game::populate(std::string_view id, engine::runtime&)
{
    current_fact_ = parse_fact_screen_id(id);
    if (current_fact_)
        populate_fact_screen(*this);
    else if (const named_screen* s = find_named_screen(id))
        s->fill(*this);
}

} // namespace factquiz
