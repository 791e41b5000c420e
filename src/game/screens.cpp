#include "game/screens.hpp"

#include <algorithm>
#include <array>

#include "menus/menu_screens.hpp"

namespace factquiz {

namespace {
constexpr std::array<named_screen, 4> table{{
    {screens::room_start, fill_room_start},
    {screens::room_rules, fill_room_rules},
    {screens::room_high_score, fill_room_high_score},
    {screens::room_win, fill_room_win},
}};
} // namespace

std::span<const named_screen> named_screens()
{
    return table;
}

const named_screen* find_named_screen(std::string_view id)
{
    const auto it = std::find_if(table.begin(), table.end(), [&](const named_screen& s) { return s.id == id; });
    return it == table.end() ? nullptr : &*it;
}

} // namespace factquiz
