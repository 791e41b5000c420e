// A damaged or foreign "save.ini" through a whole game: the launch shows the sound best
// score as "Previous best" (0 where the file holds no whole non-negative number), a game
// that beats it ends in a clean file holding the new best, and every other section that
// could be read is still there. The store's own reading of such files is checked in
// services_test.cpp; here it is the game that meets them.
#include <gtest/gtest.h>

#include "file_game.hpp"

namespace {

using test::file_game;
using test::temp_folder;

struct kept_value {
    std::string section;
    std::string key;
    int value;
};

struct bad_file_case {
    std::string name;
    std::string bytes;
    int previous_best;
    std::vector<kept_value> kept; // what must survive the save of the new best
    // The store keeps every key it could read, whatever its name: junk that parses as a
    // key is written back, and only then may the new file hold more than printable ASCII.
    bool junk_key_kept = false;
};

// The bytes of a literal, NULs included.
template <std::size_t n>
std::string bytes(const char (&literal)[n])
{
    return std::string(literal, n - 1);
}

std::vector<bad_file_case> bad_files()
{
    const std::string ten_megabytes(10 * 1024 * 1024, 'x');
    return {
        {"binary junk", bytes("\0\x01\xff\xfe[Save1\n=\x80\x00score=9"), 0, {}},
        {"junk after a readable section",
         bytes("[Sound]\nvolume=7\n\x01\x02\xff[\xfe\x80="),
         0,
         {{"Sound", "volume", 7}},
         true},
        {"10 MB file", "[Sound]\nvolume=7\n[Save1]\nscore=42\n" + ten_megabytes, 0, {}},
        {"10 MB of junk in one value", "[Sound]\nvolume=7\n[Save1]\nscore=" + ten_megabytes + "\n", 0, {}},
        {"40 digits",
         "[Sound]\nvolume=7\n[Save1]\nscore=1234567890123456789012345678901234567890\n",
         0,
         {{"Sound", "volume", 7}}},
        {"negative", "[Save1]\nscore=-40\n[Sound]\nvolume=7\n", 0, {{"Sound", "volume", 7}}},
        {"a second score key", "[Save1]\nscore=3\nscore=42\n", 42, {}},
        {"CRLF line ends", "[Sound]\r\nvolume=7\r\n[Save1]\r\nscore=42\r\n", 42, {{"Sound", "volume", 7}}},
        {"byte-order mark", "\xEF\xBB\xBF[Sound]\nvolume=7\n[Save1]\nscore=42\n", 42, {{"Sound", "volume", 7}}},
        {"score in another section", "[Other]\nscore=50\n", 0, {{"Other", "score", 50}}},
        {"score outside any section", "score=50\n[Sound]\nvolume=7\n", 0, {{"", "score", 50}, {"Sound", "volume", 7}}},
        {"empty file", "", 0, {}},
        {"no line end at all", "[Save1]\nscore=42", 42, {}},
    };
}

TEST(bad_save_files, the_game_reads_the_sound_best_and_a_beaten_one_is_saved_cleanly)
{
    for (const auto& c : bad_files()) {
        SCOPED_TRACE(c.name);
        temp_folder d;
        d.write("save.ini", c.bytes);
        const int score = c.previous_best + 3;
        {
            file_game g(d.str());
            ASSERT_EQ(g.rt().screen(), factquiz::screens::room_start);
            EXPECT_EQ(g.entry("Previous best"), c.previous_best);
            ASSERT_TRUE(g.play_to_game_over(score));
            ASSERT_TRUE(g.back_to_the_table());
            EXPECT_EQ(g.entry("Today"), score);
            EXPECT_EQ(g.entry("Previous best"), c.previous_best) << "the table keeps what the launch read";
        }

        // A clean file: small, plain text with LF line ends, no byte-order mark, one score.
        const std::string text = d.read("save.ini");
        EXPECT_LT(text.size(), 200u) << text.substr(0, 200);
        EXPECT_EQ(text.find('\r'), std::string::npos);
        EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
        if (!c.junk_key_kept) {
            for (char ch : text)
                ASSERT_TRUE(ch == '\n' || (ch >= ' ' && ch <= '~')) << "byte " << static_cast<int>(ch);
        }
        EXPECT_EQ(text.find("score = " + std::to_string(score)), text.rfind("score = " + std::to_string(score)));
        EXPECT_EQ(d.names(), std::vector<std::string>{"save.ini"});
        EXPECT_EQ(test::stored_value(d.str(), "Save1", "score", -1), score);
        for (const auto& k : c.kept)
            EXPECT_EQ(test::stored_value(d.str(), k.section, k.key, -1), k.value) << "[" << k.section << "] " << k.key;

        // The next launch shows the new best.
        file_game next(d.str());
        EXPECT_EQ(next.entry("Previous best"), score);
    }
}

TEST(bad_save_files, a_lower_score_leaves_a_foreign_file_untouched)
{
    // The save only happens when the best is beaten, so a file the game cannot make
    // sense of stays byte for byte as the player left it until then.
    for (const auto& c : bad_files()) {
        SCOPED_TRACE(c.name);
        temp_folder d;
        d.write("save.ini", c.bytes);
        {
            file_game g(d.str());
            ASSERT_TRUE(g.play_to_game_over(c.previous_best));
        }
        EXPECT_EQ(d.read("save.ini"), c.bytes);
    }
}

} // namespace
