// Desktop front end: the frame schedule, run on made-up clocks.
// Needs nothing from SDL: the schedule only sees tick counts.
#include <cstdint>

#include <gtest/gtest.h>

#include "platform/sdl/frame_schedule.hpp"

namespace {

using factquiz::desktop::frame_schedule;

// Clock rates seen in the wild: nanoseconds, microseconds, an ARM timer, the ACPI timer,
// and an awkward prime.
constexpr std::uint64_t clock_rates[] = {1'000'000'000, 1'000'000, 19'200'000, 3'579'545, 1'000'003};

// The exact due time of frame k at fps from t0, in whole ticks (rounded down).
std::uint64_t exact(std::uint64_t t0, std::uint64_t rate, std::uint64_t k, int fps)
{
    return t0 + k * rate / static_cast<std::uint64_t>(fps); // k * rate stays below 2^64 for these runs
}

TEST(frame_schedule, six_hundred_frames_at_thirty_are_twenty_seconds_on_any_clock)
{
    for (const auto rate : clock_rates) {
        SCOPED_TRACE("clock rate " + std::to_string(rate));
        const std::uint64_t t0 = 123'456'789;
        frame_schedule s(rate);
        s.restart(t0, 30);
        for (std::uint64_t k = 1; k <= 600; ++k) {
            // Each frame starts when due and takes a third of its period.
            s.advance(s.due() + rate / 90, 30);
            ASSERT_EQ(s.due(), exact(t0, rate, k, 30)) << "frame " << k;
        }
        EXPECT_EQ(s.due(), t0 + 20 * rate);
    }
}

TEST(frame_schedule, late_wake_ups_do_not_add_up)
{
    // Every sleep is rounded up to whole milliseconds and the system wakes 0.9 ms late
    // on top: each frame still starts within 2 ms of its place on the schedule, and the
    // 600th is due at 20 s, not 600 overshoots later.
    const std::uint64_t rate = 1'000'000'000;
    frame_schedule s(rate);
    std::uint64_t now = 5'000;
    s.restart(now, 30);
    const std::uint64_t t0 = now;
    for (int k = 0; k < 600; ++k) {
        ASSERT_GE(now, s.due()) << "frame " << k;
        ASSERT_LT(now - s.due(), 2'000'000u) << "frame " << k;
        now += 4'000'000; // the frame's work
        s.advance(now, 30);
        now += s.sleep_ms(now) * 1'000'000ull + 900'000;
    }
    EXPECT_EQ(s.due(), t0 + 20 * rate);
}

TEST(frame_schedule, a_new_rate_goes_on_from_the_frame_it_replaces)
{
    const std::uint64_t rate = 1'000'000;
    frame_schedule s(rate);
    s.restart(0, 30);
    for (int k = 0; k < 30; ++k)
        s.advance(s.due(), 30);
    EXPECT_EQ(s.due(), rate); // one second
    for (int k = 0; k < 60; ++k)
        s.advance(s.due(), 60);
    EXPECT_EQ(s.due(), 2 * rate); // and one more
    s.advance(s.due(), 7);
    EXPECT_EQ(s.due(), 2 * rate + rate / 7);
}

TEST(frame_schedule, catches_up_a_short_delay_but_restarts_after_a_long_one)
{
    const std::uint64_t rate = 1'000'000;
    frame_schedule s(rate);
    s.restart(0, 30);
    // 0.2 s late: the next frames are due at once, to catch up.
    EXPECT_FALSE(s.advance(200'000, 30));
    EXPECT_EQ(s.due(), rate / 30);
    EXPECT_EQ(s.sleep_ms(200'000), 0u);
    // Stalled for a second: no burst of thirty frames, the schedule starts from now.
    EXPECT_TRUE(s.advance(1'300'000, 30));
    EXPECT_EQ(s.due(), 1'300'000u);
    s.advance(1'300'000, 30);
    EXPECT_EQ(s.due(), 1'300'000 + rate / 30);
}

TEST(frame_schedule, sleeps_whole_milliseconds_rounded_up)
{
    const std::uint64_t rate = 1'000'000'000;
    frame_schedule s(rate);
    s.restart(100'000'000, 30);
    struct sleep_case {
        std::uint64_t now;
        std::uint32_t ms;
    };
    const sleep_case cases[] = {
        {100'000'000, 0}, // due now
        {150'000'000, 0}, // overdue
        {99'999'999, 1},  // one tick early: a whole millisecond, no spinning
        {90'000'000, 10}, // exactly 10 ms early
        {89'999'999, 11}, // a hair more
        {66'666'667, 34}, // a frame early
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.sleep_ms(c.now), c.ms) << "now " << c.now;
}

TEST(frame_schedule, a_restart_forgets_the_missed_frames)
{
    // After a pause of 10 s, the next frame is due when the game comes back.
    const std::uint64_t rate = 1'000'000;
    frame_schedule s(rate);
    s.restart(0, 30);
    for (int k = 0; k < 15; ++k)
        s.advance(s.due(), 30);
    s.restart(10'500'000, 30);
    EXPECT_EQ(s.due(), 10'500'000u);
    s.advance(10'500'000, 30);
    EXPECT_EQ(s.due(), 10'500'000u + rate / 30);
}

} // namespace
