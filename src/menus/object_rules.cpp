#include "menus/object_rules.hpp"

namespace factquiz {

void object_rules::on_press()
{
    runtime().goto_screen(screens::room_rules);
}

} // namespace factquiz
