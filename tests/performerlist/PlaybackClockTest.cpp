#include "performerlist/PlaybackClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int64_t kStart = 1700000000000;  // a system time in ms since 1970

struct Reading {
    int64_t now;
    int64_t system;
    bool first;
    bool ticks;
    int64_t position;
    int64_t sinceLast;
};

void Feed(PlaybackClock& clock, PlaybackClock::Speed speed, const std::vector<Reading>& readings)
{
    for (const Reading& r : readings) {
        SCOPED_TRACE(r.now);
        PlaybackClock::Tick tick;
        ASSERT_EQ(clock.Advance(r.now, r.system, speed, r.first, tick), r.ticks);
        if (!r.ticks)
            continue;
        EXPECT_EQ(tick.position, r.position);
        EXPECT_EQ(tick.sinceLast, r.sinceLast);
        clock.EndTick(r.now);
    }
}

TEST(PlaybackClock, SystemTimeMovesThePositionFromTheStartOffset)
{
    PlaybackClock clock;
    clock.Start(kStart, 3500);
    Feed(clock, PlaybackClock::kNormal,
        {
            {kStart, kStart, true, true, 3500, 0},              // the first tick is never skipped
            {kStart + 3, kStart + 3, false, false, 0, 0},       // closer than 4 ms
            {kStart + 16, kStart + 16, false, true, 3516, 16},
            {kStart + 600000, kStart + 600000, false, true, 603500, 599984},
        });
}

TEST(PlaybackClock, SpeedScalesElapsedAndTickTime)
{
    struct Case {
        PlaybackClock::Speed speed;
        int64_t position;
        int64_t sinceLast;
    };
    for (const Case& c : {Case{PlaybackClock::kSlow, 1100, 100}, Case{PlaybackClock::kFast, 2600, 1600},
                          Case{PlaybackClock::kNormal, 1400, 400}}) {
        PlaybackClock clock;
        clock.Start(kStart, 1000);
        Feed(clock, c.speed, {{kStart + 400, kStart + 400, false, true, c.position, c.sinceLast}});
    }
}

TEST(PlaybackClock, TheMusicClockTakesOverWithoutAJump)
{
    // A delayed start: the drill begins 1500 ms before the music.
    PlaybackClock clock;
    clock.Start(kStart, -1500);
    Feed(clock, PlaybackClock::kNormal,
        {
            {kStart + 1000, kStart + 1000, true, true, -500, 1000},
            // The music has started: its position is the timeline position from now on.
            {20, kStart + 1520, false, true, 20, 520},
            {600020, kStart + 601520, false, true, 600020, 600000},
        });
}

TEST(PlaybackClock, TheSystemClockCarriesOnWhenTheMusicEnds)
{
    PlaybackClock clock;
    clock.Start(kStart, 0);
    Feed(clock, PlaybackClock::kNormal,
        {
            {kStart, kStart, true, true, 0, 0},
            {90000, kStart + 90000, false, true, 90000, 90000},
            // The music ran out: the system time comes back, the position goes on from where it stood.
            {kStart + 90040, kStart + 90040, false, false, 0, 0},
            {kStart + 90060, kStart + 90060, false, true, 90020, 20},
        });
}

// Turtle or Bunny switched while playing: the position goes on from where it stood, scaled from there. Leaving
// normal speed stops the music under the drill, so the system time comes back at the same reading.
TEST(PlaybackClock, ASpeedSwitchGoesOnFromTheLastPosition)
{
    PlaybackClock clock;
    clock.Start(kStart, 0);
    Feed(clock, PlaybackClock::kNormal,
        {
            {kStart, kStart, true, true, 0, 0},
            {kStart + 2000, kStart + 2000, false, true, 2000, 2000},
        });
    Feed(clock, PlaybackClock::kSlow, {{kStart + 2400, kStart + 2400, false, true, 2100, 100}});
    Feed(clock, PlaybackClock::kFast, {{kStart + 2500, kStart + 2500, false, true, 2500, 400}});
    Feed(clock, PlaybackClock::kNormal, {{kStart + 2600, kStart + 2600, false, true, 2600, 100}});

    // With the music: a delayed start 500 ms before it, then the music's own position.
    clock.Start(kStart, -500);
    Feed(clock, PlaybackClock::kNormal,
        {
            {kStart, kStart, true, true, -500, 0},
            {0, kStart + 500, false, true, 0, 500},
            {1000, kStart + 1500, false, true, 1000, 1000},
        });
    Feed(clock, PlaybackClock::kFast,
        {
            {kStart + 1600, kStart + 1600, false, false, 0, 0},
            {kStart + 1700, kStart + 1700, false, true, 1400, 400},
        });
}

TEST(PlaybackClock, AReadingBeforeTheStartIsSkipped)
{
    PlaybackClock clock;
    clock.Start(kStart, 0);
    Feed(clock, PlaybackClock::kNormal, {{kStart - 10, kStart - 10, true, false, 0, 0}});
    EXPECT_EQ(clock.GetLastTick(), kStart - 10);
}

} // namespace
