// The table of screens: which identifiers the game knows, and that each named screen is
// filled when entered.
#include <gtest/gtest.h>

#include <set>

#include "game/screens.hpp"
#include "game_harness.hpp"

namespace {

using test::harness;

TEST(screens, the_game_knows_the_named_screens_and_the_300_fact_screens_and_nothing_else)
{
    struct id_case {
        std::string_view id;
        bool known;
    };
    const id_case cases[] = {
        {factquiz::screens::room_start, true},
        {factquiz::screens::room_rules, true},
        {factquiz::screens::room_high_score, true},
        {factquiz::screens::room_win, true},
        {"room_true_1", true},
        {"room_true_150", true},
        {"room_lie_1", true},
        {"room_lie_150", true},
        {"room_true_0", false},
        {"room_lie_151", false},
        {"room_true_01", false},
        {"room_Start", false},
        {"room_start ", false},
        {"room_", false},
        {"", false},
    };
    harness h;
    for (const auto& c : cases) {
        EXPECT_EQ(h.game.has_screen(c.id), c.known) << "'" << c.id << "'";
        EXPECT_EQ(factquiz::find_named_screen(c.id) != nullptr,
                  c.known && !c.id.starts_with("room_true_") && !c.id.starts_with("room_lie_"))
            << "'" << c.id << "'";
    }
    EXPECT_THROW(h.rt().goto_screen("room_Start"), std::invalid_argument);
}

TEST(screens, each_named_screen_has_one_row_and_entering_it_fills_it)
{
    std::set<std::string_view> ids;
    for (const auto& s : factquiz::named_screens()) {
        EXPECT_TRUE(ids.insert(s.id).second) << s.id << " has two rows";
        ASSERT_NE(s.fill, nullptr) << s.id;
        harness h;
        h.rt().goto_screen(s.id);
        h.step();
        EXPECT_EQ(h.rt().screen(), s.id);
        int standing = 0;
        h.rt().for_each_entity([&](const engine::entity&) { ++standing; });
        EXPECT_GT(standing, 0) << s.id << " was entered empty";
        EXPECT_EQ(factquiz::find_named_screen(s.id), &s);
    }
    EXPECT_EQ(ids.size(), 4u);
}

} // namespace
