#pragma once

#include <span>
#include <string_view>

namespace factquiz {

class game;

// The identifiers of the screens with a name of their own, written only here. The 300
// fact screens are named after their fact, room_true_N and room_lie_N (fact_screen_id).
namespace screens {
inline constexpr std::string_view room_start = "room_start";
inline constexpr std::string_view room_rules = "room_rules";
inline constexpr std::string_view room_high_score = "room_high_score";
inline constexpr std::string_view room_win = "room_win";
} // namespace screens

// A screen with a name of its own: its identifier and the function that fills it.
struct named_screen {
    std::string_view id;
    void (*fill)(game& g);
};

// Every screen with a name of its own.
std::span<const named_screen> named_screens();

// The named screen of this identifier, or null: a fact screen, or no screen at all.
const named_screen* find_named_screen(std::string_view id);

} // namespace factquiz
