#include "menus/object_high_score.hpp"

namespace factquiz {

void object_high_score::on_overlay(engine::draw_list& out)
{
    out.text(heading_at, "Highscores:", f_score, hud_colour);
    out.table(table_area, f_score, hud_colour);
}

} // namespace factquiz
