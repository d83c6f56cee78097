/*
 * Exercises the list of set times, in milliseconds, that a time axis can use in place of tempos.
 * Tests of plain edits load a list, change it and compare what is left. UseTimes goes further: it
 * lays the axis out and applies the times, which turns music timing on, fills in times for sets
 * that have none and derives the tempos. The set list and the axis are linked, so derived tempos
 * are read from the sets, and merging sets changes the times.
 */
#include "timing/TimeAxis.h"

#include "support/TestLog.h"
#include "timing/TimeAxisTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Ints = std::vector<int>;

class TimeAxisSetTimesTest : public qvt::test::TimeAxisFixture {
protected:
    // Four sets of 8 counts; the last is the final picture.
    void SetUp() override
    {
        // The base creates the set list; Build would use a null pointer without it.
        TimeAxisFixture::SetUp();
        Build({{{8}, 160}, {{8}, 160}, {{8}, 160}, {{8}, 160}});
    }
};

TEST_F(TimeAxisSetTimesTest, PrependKeepsTheFirstInterval)
{
    // The new time repeats the first interval: 1000 - (3000 - 1000) = -1000. A single time has no
    // interval to repeat, and the new one comes 3500 ms earlier.
    const struct {
        Ints before;
        Ints after;
    } cases[] = {
        {{1000, 3000}, {-1000, 1000, 3000}},
        {{500}, {-3000, 500}},
        {{}, {0}},
    };
    for (const auto& c : cases) {
        axis.SetSetTimes(c.before);
        axis.PrependSetTime();
        EXPECT_EQ(axis.GetSetTimes(), c.after);
    }
}

TEST_F(TimeAxisSetTimesTest, InsertUnderMusicTiming)
{
    // The set number is how many times stay in front of the new one, so 0 inserts at the start and
    // 3 appends. Set 7 also appends, and its 100 ms is raised to 2000 + 100.
    const struct {
        int set;
        int ms;
        Ints after;
    } cases[] = {
        {2, 900, {0, 1000, 1100, 2000}},  // at least 100 ms after the time before it
        {2, 1500, {0, 1000, 1500, 2000}},
        {0, -400, {-400, 0, 1000, 2000}},
        {3, 2500, {0, 1000, 2000, 2500}},
        {7, 100, {0, 1000, 2000, 2100}},
    };
    axis.SetUseMusicTempo(true);
    for (const auto& c : cases) {
        axis.SetSetTimes({0, 1000, 2000});
        axis.InsertSetTime(c.set, c.ms);
        EXPECT_EQ(axis.GetSetTimes(), c.after) << c.set << " " << c.ms;
    }

    // At a count: the time of (set 1, count 5) becomes set 2's.
    axis.SetSetTimes({0, 4000});
    // Set 1 has 8 counts in 4000 ms, 500 ms each, and count 1 is its flag, so count 5 falls at 4 *
    // 500 = 2000 ms.
    axis.InsertSetTimeAtCount(1, 5);
    EXPECT_EQ(axis.GetSetTimes(), (Ints{0, 2000, 4000}));
}

TEST_F(TimeAxisSetTimesTest, InsertWithoutMusicTimingOnlyLogs)
{
    qvt::test::LogCapture log;
    axis.SetSetTimes({0, 1000});
    axis.InsertSetTime(1, 500);
    axis.InsertSetTimeAtCount(1, 3);
    EXPECT_EQ(axis.GetSetTimes(), (Ints{0, 1000}));
    EXPECT_TRUE(log.Contains("PanelTimeline::InsertSetTime Not using music tempo.", wxLOG_Error));
}

TEST_F(TimeAxisSetTimesTest, SetReplacesOrAppends)
{
    // Sets are numbered from 1. Set 4 is one past the end and appends; set 5 would leave a gap, so
    // it is refused. The 7 is stored even where the times then no longer rise.
    const struct {
        int set;
        bool result;
        Ints after;
    } cases[] = {
        {2, true, {0, 7, 2000}}, {4, true, {0, 1000, 2000, 7}}, {5, false, {0, 1000, 2000}},
        {0, false, {0, 1000, 2000}},
    };
    for (const auto& c : cases) {
        axis.SetSetTimes({0, 1000, 2000});
        EXPECT_EQ(axis.SetSetTime(c.set, 7), c.result) << c.set;
        EXPECT_EQ(axis.GetSetTimes(), c.after) << c.set;
    }
}

TEST_F(TimeAxisSetTimesTest, ShiftAndDelete)
{
    axis.SetSetTimes({0, 1000, 2000});
    axis.ShiftSetTimes(1, 500, false);
    EXPECT_EQ(axis.GetSetTimes(), (Ints{0, 1000, 2000}));
    const int refreshes = host.refreshes;
    // Only the last argument differs from the call above; now the times after the first come 500
    // ms earlier.
    axis.ShiftSetTimes(1, 500, true);
    EXPECT_EQ(axis.GetSetTimes(), (Ints{0, 500, 1500}));
    EXPECT_GT(host.refreshes, refreshes);

    axis.DeleteSetTime(9);
    EXPECT_EQ(axis.GetSetTimes(), (Ints{0, 500, 1500}));
    axis.DeleteSetTime(0);
    EXPECT_EQ(axis.GetSetTimes(), (Ints{0, 500, 1500}));

    // Deleting under music timing derives the tempos again from the times that stay.
    UseTimes({0, 4000, 6000, 8000});
    EXPECT_FLOAT_EQ(static_cast<float>(sets->GetTempo(2)), 240.0f);
    // Set 2 had 2000 ms for 8 counts, 250 ms each, hence tempo 240. Without its time set 1 lasts
    // 6000 ms, 750 ms a count, hence 80.
    axis.DeleteSetTime(2);
    EXPECT_EQ(axis.GetSetTimes().front(), 0);
    EXPECT_EQ(axis.GetSetTimes()[1], 6000);
    EXPECT_FLOAT_EQ(static_cast<float>(sets->GetTempo(1)), 80.0f);
}

TEST_F(TimeAxisSetTimesTest, TempoFromSetTimesStaysWithinItsRange)
{
    // The interval over 8 counts gives whole ms a count, and 60000 over that the tempo, held
    // within 40 to 300. So 100 ms gives 12 ms a count and 5000, cut to 300; 3001 ms gives 375 ms
    // and 160.
    const struct {
        const char* name;
        Ints times;
        int set;
        float tempo;
    } cases[] = {
        {"500 ms a count", {0, 4000}, 1, 120.0f},
        {"the last set takes the interval before it", {0, 4000}, 2, 120.0f},
        {"an empty interval", {0, 4000, 4000}, 2, 160.0f},
        {"a count under 1 ms", {0, 5}, 1, 300.0f},
        {"too fast", {0, 100}, 1, 300.0f},
        {"too slow", {0, 100000}, 1, 40.0f},
        {"backwards", {4000, 0}, 1, 40.0f},
        {"count length truncated to whole ms", {0, 3001}, 1, 160.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects 99, so a call that leaves the tempo alone fails.
        sets->GetDrillSetAt(c.set)->SetTempo(99.0f);
        axis.SetSetTimes(c.times);
        axis.CalculateTempoForSet(c.set);
        EXPECT_FLOAT_EQ(static_cast<float>(sets->GetTempo(c.set)), c.tempo);
    }
}

TEST_F(TimeAxisSetTimesTest, TempoOutsideTheTimesIsLoggedAndKept)
{
    qvt::test::LogCapture log;
    // Two times still serve set 2, which takes the interval before it, but not set 3. A single
    // time has no interval even for set 1.
    axis.SetSetTimes({0, 4000});
    sets->GetDrillSetAt(3)->SetTempo(99.0f);
    axis.CalculateTempoForSet(0);
    axis.CalculateTempoForSet(3);
    axis.SetSetTimes({0});
    axis.CalculateTempoForSet(1);
    EXPECT_TRUE(log.Contains("PanelTimeline::CalculateTempoForSet(set=0) set is too low.", wxLOG_Error));
    EXPECT_TRUE(log.Contains("PanelTimeline::CalculateTempoForSet(set=3) set is out of bounds", wxLOG_Warning));
    EXPECT_TRUE(log.Contains("PanelTimeline::CalculateTempoForSet(set=1) set is out of bounds", wxLOG_Warning));
    EXPECT_FLOAT_EQ(static_cast<float>(sets->GetTempo(3)), 99.0f);
}

TEST_F(TimeAxisSetTimesTest, ApplyEndsTheRecording)
{
    axis.SetRecording(true);
    axis.SetMusicStart(-2500);
    axis.SetSetTimes({1000, 5000});
    // The lead-in count takes set 1's count length, 4000 / 8 = 500 ms.
    axis.ApplySetTimes();
    EXPECT_FALSE(axis.IsRecording());
    EXPECT_TRUE(axis.IsUsingMusicTimes());
    EXPECT_EQ(axis.GetLeadInCountMs(), 500);
    EXPECT_EQ(axis.GetMusicStart(), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(sets->GetTempo(1)), 120.0f);
    // Sets without a recorded time were extrapolated and their tempos derived as well.
    EXPECT_EQ(axis.GetSetTimes().size(), 4u);

    // A single time, as Sync Music's first flag: music timing, and no tempo to derive (nothing logged about it).
    {
        qvt::test::LogCapture log;
        axis.SetSetTimes({0});
        axis.ApplySetTimes();
        EXPECT_TRUE(axis.IsUsingMusicTimes());
        EXPECT_FALSE(log.Contains("out of bounds"));
    }

    axis.SetRecording(true);
    axis.SetMusicStart(-2500);
    // With no times the recording still ends, but music timing goes off and the music start is
    // kept instead of being set to 0.
    axis.SetSetTimes({});
    axis.ApplySetTimes();
    EXPECT_FALSE(axis.IsRecording());
    EXPECT_FALSE(axis.GetUseMusicTempo());
    EXPECT_EQ(axis.GetMusicStart(), -2500);
}

TEST_F(TimeAxisSetTimesTest, ClearMusicKeepsTheTimes)
{
    UseTimes({0, 4000});
    axis.ClearMusic();
    EXPECT_FALSE(axis.IsUsingMusicTimes());
    EXPECT_EQ(axis.GetSetTimes().size(), 4u);
}

TEST_F(TimeAxisSetTimesTest, SetListEditsKeepTheTimesInStep)
{
    UseTimes({0, 4000, 8000, 12000});
    // Merging set 3 into set 2 drops its time; its counts now run to set 4's flag.
    sets->ConvertSetToSubset(3, false);
    EXPECT_EQ(axis.GetSetTimes(), (Ints{0, 4000, 12000}));
    // Set 2 now has 16 counts from 4000 to 12000, 500 ms each, so count 9 is at 4000 + 8 * 500.
    EXPECT_EQ(axis.GetTimeForSetAndCount(2, 9), 8000);
    EXPECT_FLOAT_EQ(static_cast<float>(sets->GetTempo(2)), 120.0f);
}

} // namespace
