// The save of the best score when the system fails it at each step: no temporary file,
// a full disk, a failed flush or close, a failed rename, a read-only folder, a process
// killed between writing and renaming. Whatever happens, the previous best stays whole,
// no temporary is left behind, the game goes on exactly as with a healthy disk, and the
// next good save stores the new best.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "file_game.hpp"

namespace {

using test::file_game;
using test::temp_folder;

const std::string old_save = "[Sound]\nvolume = 3\n\n[Save1]\nscore = 5\n";
constexpr int old_best = 5;
constexpr int new_score = 8;

// How a fault breaks one call: it fails at once, or it does part of the work first.
struct fault_case {
    std::string name;
    // Changes the real calls into the faulty ones; `fired` counts the faults injected.
    std::function<void(engine::file_storage::system_calls&, int& fired)> inject;
};

std::vector<fault_case> fault_cases()
{
    auto fail_with = [](int err) {
        errno = err;
        return -1;
    };
    std::vector<fault_case> cases;
    for (int err : {EACCES, EROFS, ENOSPC, EMFILE, EDQUOT}) {
        cases.push_back({std::string("no temporary file: ") + std::strerror(err),
                         [=](engine::file_storage::system_calls& c, int& fired) {
                             c.make_temp = [=, &fired](char*) {
                                 ++fired;
                                 return fail_with(err);
                             };
                         }});
    }
    cases.push_back({"disk full at the first write", [=](engine::file_storage::system_calls& c, int& fired) {
                         c.write = [=, &fired](int, const char*, std::size_t) -> std::ptrdiff_t {
                             ++fired;
                             return fail_with(ENOSPC);
                         };
                     }});
    cases.push_back({"disk full after a short write", [=](engine::file_storage::system_calls& c, int& fired) {
                         c.write = [=, &fired, calls = 0](int fd, const char* data,
                                                          std::size_t n) mutable -> std::ptrdiff_t {
                             if (calls++ == 0)
                                 return ::write(fd, data, n / 2);
                             ++fired;
                             return fail_with(ENOSPC);
                         };
                     }});
    cases.push_back({"quota reached after a short write", [=](engine::file_storage::system_calls& c, int& fired) {
                         c.write = [=, &fired, calls = 0](int fd, const char* data,
                                                          std::size_t n) mutable -> std::ptrdiff_t {
                             if (calls++ == 0)
                                 return ::write(fd, data, n > 0 ? 1 : 0);
                             ++fired;
                             return fail_with(EDQUOT);
                         };
                     }});
    // A write that stores nothing and reports nothing: retrying it would never end. After
    // 1000 such writes the fault gives up with an error, so a retrying store fails the
    // check below instead of hanging the test.
    cases.push_back({"a write that stores nothing", [=](engine::file_storage::system_calls& c, int& fired) {
                         c.write = [=, &fired](int, const char*, std::size_t) -> std::ptrdiff_t {
                             if (++fired >= 1000)
                                 return fail_with(EIO);
                             return 0;
                         };
                     }});
    cases.push_back({"the flush to disk fails", [=](engine::file_storage::system_calls& c, int& fired) {
                         c.fsync = [=, &fired](int) {
                             ++fired;
                             return fail_with(EIO);
                         };
                     }});
    cases.push_back({"the close reports a lost write", [=](engine::file_storage::system_calls& c, int& fired) {
                         c.close = [=, &fired](int fd) {
                             ::close(fd);
                             ++fired;
                             return fail_with(EIO);
                         };
                     }});
    for (int err : {EXDEV, EACCES, EISDIR, EROFS}) {
        cases.push_back({std::string("the rename fails: ") + std::strerror(err),
                         [=](engine::file_storage::system_calls& c, int& fired) {
                             c.rename = [=, &fired](const char*, const char*) {
                                 ++fired;
                                 return fail_with(err);
                             };
                         }});
    }
    return cases;
}

// The game on a healthy disk, from the same save, as the yardstick for the faulty runs.
std::vector<std::string> healthy_run()
{
    temp_folder d;
    d.write("save.ini", old_save);
    file_game g(d.str());
    EXPECT_TRUE(g.play_to_game_over(new_score));
    EXPECT_TRUE(g.back_to_the_table());
    EXPECT_EQ(test::stored_value(d.str(), "Save1", "score", -1), new_score);
    return g.trace;
}

TEST(save_faults, a_failed_save_keeps_the_old_best_leaves_nothing_behind_and_the_game_goes_on_the_same)
{
    const auto healthy = healthy_run();
    for (const auto& c : fault_cases()) {
        SCOPED_TRACE(c.name);
        temp_folder d;
        d.write("save.ini", old_save);
        int fired = 0;
        {
            engine::file_storage::system_calls calls = engine::file_storage::system_calls::posix();
            c.inject(calls, fired);
            file_game g(d.str(), std::move(calls));
            EXPECT_EQ(g.entry("Previous best"), old_best);
            ASSERT_TRUE(g.play_to_game_over(new_score));
            EXPECT_GT(fired, 0) << "the fault was never reached";
            EXPECT_LT(fired, 1000) << "the store kept retrying a write that made no progress";

            // The file is as it was, byte for byte, and alone in its folder.
            EXPECT_EQ(d.read("save.ini"), old_save);
            EXPECT_EQ(d.names(), std::vector<std::string>{"save.ini"});

            // The player sees nothing of it: the rest of the game, the table included,
            // goes frame for frame as on a healthy disk.
            ASSERT_TRUE(g.back_to_the_table());
            EXPECT_EQ(g.entry("Today"), new_score);
            ASSERT_EQ(g.trace.size(), healthy.size());
            for (std::size_t i = 0; i < healthy.size(); ++i)
                ASSERT_EQ(g.trace[i], healthy[i]) << "frame " << i;
        }

        // The next launch, on a healthy disk, still has the old best and saves the new one.
        file_game next(d.str());
        EXPECT_EQ(next.entry("Previous best"), old_best);
        ASSERT_TRUE(next.play_to_game_over(new_score));
        EXPECT_EQ(test::stored_value(d.str(), "Save1", "score", -1), new_score);
        EXPECT_EQ(test::stored_value(d.str(), "Sound", "volume", -1), 3) << "the other section stays";
        EXPECT_EQ(d.names(), std::vector<std::string>{"save.ini"});
    }
}

TEST(save_faults, an_interrupted_write_is_taken_up_again_and_the_save_succeeds)
{
    temp_folder d;
    d.write("save.ini", old_save);
    int interrupted = 0;
    engine::file_storage::system_calls calls = engine::file_storage::system_calls::posix();
    // Every other write is cut by a signal before it stores anything, and every write
    // that goes through stores a few bytes at most.
    calls.write = [&interrupted, turn = 0](int fd, const char* data, std::size_t n) mutable -> std::ptrdiff_t {
        if (turn++ % 2 == 0) {
            ++interrupted;
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, std::min<std::size_t>(n, 3));
    };
    file_game g(d.str(), std::move(calls));
    ASSERT_TRUE(g.play_to_game_over(new_score));
    EXPECT_GT(interrupted, 5);
    EXPECT_EQ(test::stored_value(d.str(), "Save1", "score", -1), new_score);
    EXPECT_EQ(test::stored_value(d.str(), "Sound", "volume", -1), 3);
    EXPECT_EQ(d.names(), std::vector<std::string>{"save.ini"});
}

TEST(save_faults, a_process_killed_between_writing_and_renaming_loses_nothing)
{
    temp_folder d;
    d.write("save.ini", old_save);
    constexpr int killed = 42;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child plays to a game over with a new best and dies at the rename, with the
        // new file whole and flushed beside the old one. No test macro runs here.
        engine::file_storage::system_calls calls = engine::file_storage::system_calls::posix();
        calls.rename = [](const char*, const char*) -> int { ::_exit(killed); };
        file_game g(d.str(), std::move(calls));
        g.play_to_game_over(new_score);
        ::_exit(1); // the save never reached the rename
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), killed) << "the child did not die at the rename";

    // The old file is untouched; the only other file is the finished temporary.
    EXPECT_EQ(d.read("save.ini"), old_save);
    const auto names = d.names();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "save.ini");
    const std::string leftover = names[1];
    EXPECT_EQ(leftover.rfind("save.ini.tmp-", 0), 0u) << leftover;
    const std::string leftover_text = d.read(leftover);
    EXPECT_NE(leftover_text.find("score = 8"), std::string::npos) << leftover_text;

    // The next launch reads the old best, not the temporary, and its save goes through.
    file_game next(d.str());
    EXPECT_EQ(next.entry("Previous best"), old_best);
    constexpr int newer_score = 9;
    ASSERT_TRUE(next.play_to_game_over(newer_score));
    EXPECT_EQ(test::stored_value(d.str(), "Save1", "score", -1), newer_score);
    EXPECT_EQ(test::stored_value(d.str(), "Sound", "volume", -1), 3);
    EXPECT_EQ(d.names(), (std::vector<std::string>{"save.ini", leftover})) << "one leftover, no new one";
    EXPECT_EQ(d.read(leftover), leftover_text) << "a leftover is never read or written again";
}

TEST(save_faults, a_read_only_folder_keeps_the_old_best)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder; the seam's EROFS and EACCES cases cover it";
    temp_folder d;
    d.write("save.ini", old_save);
    std::filesystem::permissions(d.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        file_game g(d.str());
        EXPECT_EQ(g.entry("Previous best"), old_best);
        ASSERT_TRUE(g.play_to_game_over(new_score));
        ASSERT_TRUE(g.back_to_the_table());
        EXPECT_EQ(g.entry("Today"), new_score);
    }
    EXPECT_EQ(d.read("save.ini"), old_save);
    EXPECT_EQ(d.names(), std::vector<std::string>{"save.ini"});
    std::filesystem::permissions(d.path, std::filesystem::perms::owner_all);
    file_game next(d.str());
    ASSERT_TRUE(next.play_to_game_over(new_score));
    EXPECT_EQ(test::stored_value(d.str(), "Save1", "score", -1), new_score);
}

TEST(save_faults, a_folder_where_the_save_should_be_is_left_alone)
{
    // "save.ini" is a folder: it reads as no save, the rename onto it fails, and the
    // temporary goes; the game plays on.
    temp_folder d;
    std::filesystem::create_directory(d.path / "save.ini");
    file_game g(d.str());
    EXPECT_EQ(g.entry("Previous best"), 0);
    ASSERT_TRUE(g.play_to_game_over(new_score));
    ASSERT_TRUE(g.back_to_the_table());
    EXPECT_EQ(g.entry("Today"), new_score);
    EXPECT_TRUE(std::filesystem::is_directory(d.path / "save.ini"));
    EXPECT_EQ(d.names(), std::vector<std::string>{"save.ini"});
}

} // namespace
