/*
 * Checks how a time axis lays a drill out in pixels and converts between pixels, times and counts.
 * Build lays the axis out from the sets' counts and tempos; UseTimes does so from recorded set
 * times. The tests that loop over zooms or offsets lay the axis out again after each change,
 * before they read from it. Unless a test changes them, the zoom is 0.5 and the scroll offset 25,
 * so one pixel is 50 ms and time 0 lies at x = 25.
 */
#include "timing/TimeAxis.h"

#include "sets/Subset.h"
#include "support/TestLog.h"
#include "timing/TimeAxisTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace {

using qvt::test::SetShape;
using Moment = std::pair<int, int>;
using Ints = std::vector<int>;

class TimeAxisTest : public qvt::test::TimeAxisFixture {
protected:
    // There is no set 0, so a result left at the pair's initial (0, 0) matches no expected moment.
    Moment MomentAt(int ms) const
    {
        Moment moment;
        axis.GetSetAndCountAtTime(ms, moment.first, moment.second);
        return moment;
    }
};

TEST_F(TimeAxisTest, PositionsAndTimesFromCountsAndTempos)
{
    struct TimeCase {
        int set;
        int count;
        long ms;
    };
    struct Case {
        const char* name;
        std::vector<SetShape> drill;
        // A flag stands at count 1 of its set, while a subset position is the subset's count 0,
        // one count earlier. The counts therefore begin one count before the first flag.
        Ints flags;
        Ints counts;
        Ints subsets;
        std::vector<TimeCase> times;
    };
    // At tempo 120 a count is 500 ms or 10 pixels, so 8 counts put the second flag at 25 + 80 =
    // 105. At 60 a count is 20 pixels, but the step from 95 to 105 into the slower set still has
    // the length of the set before. The last set adds only its count 0, and its later counts keep
    // that time.
    const Case cases[] = {
        {"one set", {{{8}, 120}}, {25}, {25}, {25}, {{1, 0, 0}, {1, 3, 0}}},
        {"two sets of 8 at 120",
         {{{8}, 120}, {{8}, 120}},
         {25, 105},
         {15, 25, 35, 45, 55, 65, 75, 85, 95},
         {15, 95},
         {{1, 1, 0}, {1, 0, -500}, {1, 8, 3500}, {2, 0, 3500}, {2, 3, 3500}}},
        {"subsets and a slower set",
         {{{8}, 120}, {{4, 4}, 60}, {{8}, 120}},
         {25, 105, 265},
         {15, 25, 35, 45, 55, 65, 75, 85, 95, 105, 125, 145, 165, 185, 205, 225, 245},
         {15, 95, 165, 245},
         {{2, 0, 3500}, {2, 1, 4000}, {2, 4, 7000}, {2, 7, 10000}, {3, 0, 11000}}},
        {"tempo 0 counts 1 ms", {{{8}, 0}, {{8}, 120}}, {25, 25}, {25, 25, 25, 25, 25, 25, 25, 25, 25}, {25, 25}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a new set list, because Build appends to the one it finds. The
        // framework's own SetUp and TearDown still run around the loop, so both must bear being
        // called twice.
        SetUp();
        Build(c.drill);
        EXPECT_EQ(axis.GetSetFlagPositions(), c.flags);
        EXPECT_EQ(axis.GetCountPositions(), c.counts);
        EXPECT_EQ(axis.GetSubsetPositions(), c.subsets);
        for (const TimeCase& t : c.times)
            EXPECT_EQ(axis.GetTimeForSetAndCount(t.set, t.count), t.ms) << t.set << "," << t.count;
        TearDown();
    }
}

// A count's time follows from the counts and tempos, not from its position in whole pixels: at tempo 160 the count
// before set 1 is 375 ms, whatever the zoom and the scroll (it read -350 ms at the first zoom, and playback's counts
// ran 350 and 400 ms by turns).
TEST_F(TimeAxisTest, TimesFollowTheTemposWhateverTheZoomAndScroll)
{
    Build({{{8}, 160}, {{8}, 133}, {{8}, 120}});
    // Set 2's counts are 451.13 ms long, and fractions of the result are dropped: count 3 is 3000
    // + 902.26, read as 3902.
    for (const double zoom : {0.5, 0.37, 3.1}) {
        for (const int scroll : {25, -400}) {
            SCOPED_TRACE(::testing::Message() << zoom << " " << scroll);
            axis.SetZoom(zoom);
            axis.SetScrollOffset(scroll);
            axis.CalculateSetAndCount();
            // One count is 375 ms in set 1 and 60000 / 133 ms in set 2; the last set's counts rest before its flag.
            for (const auto& [set, count, ms] : {std::tuple{1, 0, -375L}, {1, 1, 0L}, {1, 2, 375L}, {1, 8, 2625L},
                                                 {2, 0, 2625L}, {2, 1, 3000L}, {2, 3, 3902L}, {3, 0, 6157L},
                                                 {3, 5, 6157L}})
                EXPECT_EQ(axis.GetTimeForSetAndCount(set, count), ms) << set << "," << count;
        }
    }
}

TEST_F(TimeAxisTest, SubsetsGetTheirLabelSpans)
{
    Build({{{8}, 120}, {{4, 4}, 60}, {{8}, 120}});
    // The label keeps 4 pixels from the left end of the span and 14 from the right: 95 + 4 = 99,
    // 165 - 14 = 151.
    const PerformerFocus& focus = sets->GetSubset(2, 0)->GetPerformerFocus();
    EXPECT_EQ(focus.labelLeft, 99);  // span 95..165
    EXPECT_EQ(focus.labelRight, 151);
    EXPECT_EQ(focus.labelWidth, 52);
    const PerformerFocus& last = sets->GetSubset(3, 0)->GetPerformerFocus();
    EXPECT_EQ(last.labelLeft, 0) << "the last subset keeps its span";
}

TEST_F(TimeAxisTest, PositionsAndTimesFromRecordedSetTimes)
{
    Build({{{8}, 160}, {{4}, 160}, {{8}, 160}});
    // Sets 1 and 2 both come to 500 ms a count, 4000 / 8 and 2000 / 4, so the tempo of 160 no
    // longer counts. The first flag is at 1000 / 50 + 25 = 45.
    UseTimes({1000, 5000, 7000});
    ASSERT_TRUE(axis.IsUsingMusicTimes());
    EXPECT_EQ(axis.GetLeadInCountMs(), 500);
    EXPECT_EQ(axis.GetSetFlagPositions(), (Ints{45, 125, 165}));
    EXPECT_EQ(axis.GetCountPositions(), (Ints{35, 45, 55, 65, 75, 85, 95, 105, 115, 125, 135, 145, 155}));
    EXPECT_EQ(axis.GetSubsetPositions(), (Ints{35, 115, 155}));

    // With set times the last set still reaches its flag at count 1, 7000 ms, and rests there; by
    // tempo it rests at count 0.
    const struct {
        int set;
        int count;
        long ms;
    } times[] = {
        {1, 0, 500}, {1, 1, 1000}, {1, 5, 3000}, {2, 0, 4500}, {2, 1, 5000}, {2, 3, 6000}, {3, 0, 6500},
        {3, 1, 7000}, {3, 4, 7000},
    };
    for (const auto& t : times)
        EXPECT_EQ(axis.GetTimeForSetAndCount(t.set, t.count), t.ms) << t.set << "," << t.count;
}

TEST_F(TimeAxisTest, MissingSetTimesAreExtrapolatedWhateverTheZoom)
{
    Build({{{8}, 120}, {{8}, 120}, {{8}, 60}, {{8}, 120}});
    for (double zoom : {0.5, 0.37, 3.1}) {
        SCOPED_TRACE(zoom);
        axis.SetZoom(zoom);
        axis.SetUseMusicTempo(true);
        // The list is loaded anew each time because the layout fills it up. Set 2 adds 8 * 500 ms
        // and set 3 8 * 1000 ms, giving 8000 and 16000. The times are not applied, so set 3 keeps
        // its tempo of 60.
        axis.SetSetTimes({0, 4000});
        axis.CalculateSetAndCount();
        EXPECT_EQ(axis.GetSetTimes(), (Ints{0, 4000, 8000, 16000}));
        EXPECT_EQ(axis.GetTimeForSetAndCount(3, 5), 12000);
        EXPECT_EQ(axis.GetTimeForSetAndCount(4, 0), 15000);
    }
}

TEST_F(TimeAxisTest, SetAndCountAtATime)
{
    struct Case {
        int ms;
        Moment moment;
    };
    Build({{{8}, 120}, {{8}, 120}});
    // A count holds from its own time until the next one starts. At 3500 ms, where count 8 of set
    // 1 and count 0 of set 2 coincide, the later set wins. Times outside the drill give its first
    // or last count.
    const Case byTempo[] = {
        {-600, {1, 0}}, {-500, {1, 0}}, {0, {1, 1}}, {499, {1, 1}}, {500, {1, 2}}, {3499, {1, 7}},
        {3500, {2, 0}}, {99999, {2, 0}},
    };
    for (const Case& c : byTempo)
        EXPECT_EQ(MomentAt(c.ms), c.moment) << "tempo " << c.ms;

    TearDown();
    SetUp();
    Build({{{8}, 160}, {{4}, 160}, {{8}, 160}});
    UseTimes({1000, 5000, 7000});
    const Case byTimes[] = {
        {400, {1, 0}}, {999, {1, 0}}, {1000, {1, 1}}, {4499, {1, 7}}, {4500, {2, 0}}, {6499, {2, 3}},
        {6500, {3, 0}}, {100000, {3, 0}},
    };
    for (const Case& c : byTimes)
        EXPECT_EQ(MomentAt(c.ms), c.moment) << "set times " << c.ms;
}

TEST_F(TimeAxisTest, ClosestCounts)
{
    Build({{{8}, 120}, {{4, 4}, 60}, {{8}, 120}});
    // Count positions 15, 25 .. 95, 105, 125 .. 245.
    const struct {
        // Halfway between two counts the right one wins: 20 lies between 15 and 25 and gives index
        // 1, 115 between 105 and 125 gives 10.
        int x;
        int index;
    } indexes[] = {{10, 0}, {19, 0}, {20, 1}, {24, 1}, {30, 2}, {114, 9}, {115, 10}, {500, 16}};
    for (const auto& c : indexes)
        EXPECT_EQ(axis.FindClosestCountIndex(c.x), c.index) << c.x;

    // Counts are numbered from the start of the subset, so x = 205 is count 2 of set 2's second
    // subset, which begins at 165. A shared position belongs to the set that begins there: 95 is
    // set 2, count 0.
    const struct {
        int x;
        int pos;
        int set;
        int subset;
        int count;
    } positions[] = {
        {14, 15, 1, 0, 0}, {31, 35, 1, 0, 2}, {96, 95, 2, 0, 0}, {166, 165, 2, 1, 0}, {200, 205, 2, 1, 2},
        {600, 245, 3, 0, 0},
    };
    for (const auto& c : positions) {
        int set = -1, subset = -1, count = -1;
        EXPECT_EQ(axis.FindClosestCountPos(c.x, set, subset, count), c.pos) << c.x;
        EXPECT_EQ(set, c.set) << c.x;
        EXPECT_EQ(subset, c.subset) << c.x;
        EXPECT_EQ(count, c.count) << c.x;
    }
}

TEST_F(TimeAxisTest, ClosestCountOnAnEmptyAxisIsLogged)
{
    qvt::test::LogCapture log;
    int set = 7, subset = 7, count = 7;
    // Without a layout the call returns 0 and leaves the set argument as it was. The index below
    // is 0 as well, although there is no count at that index, so callers have to check for an
    // empty axis themselves.
    EXPECT_EQ(axis.FindClosestCountPos(40, set, subset, count), 0);
    EXPECT_EQ(set, 7);
    EXPECT_TRUE(log.Contains("PanelTimeline::FindClosestCountPos countPositions or subsetPositions are empty",
                             wxLOG_Error));
    EXPECT_EQ(axis.FindClosestCountIndex(40), 0);
}

TEST_F(TimeAxisTest, PlayheadFollowsTheCurrentMoment)
{
    Build({{{8}, 120}, {{8}, 120}});
    sets->SetCurrentSetAndCount(1, 3);
    // Count 3 is at 1000 ms, x = 45, and the marker is 10 pixels wide and centred on it.
    EXPECT_EQ(axis.GetPlayheadRect(), wxRect(40, 25, 10, 8));
    EXPECT_EQ(axis.GetPlayheadTime(), 1000);
    sets->SetCurrentSetAndCount(1, 0);
    EXPECT_EQ(axis.GetPlayheadTime(), -500);
    EXPECT_EQ(axis.GetPlayheadTimeSpan().GetMilliseconds(), -500);
}

TEST_F(TimeAxisTest, KeepPlayheadInView)
{
    Build({{{8}, 120}, {{8}, 120}});
    sets->SetCurrentSetAndCount(1, 1);  // the playhead marker sits at scrollOffset - 5
    // Beyond 80% of the strip the view scrolls until the marker is at 80%; off the left edge, here
    // at -3, it goes to 20%.
    const struct {
        const char* name;
        int offset;
        bool panning;
        int width;
        int markerX;
    } cases[] = {
        {"81% back to 80%", 815, false, 1000, 800},
        {"left of the strip to 20%", 2, false, 1000, 200},
        {"50% stays", 505, false, 1000, 500},
        {"not while panning", 815, true, 1000, 810},
        {"not without a strip", 815, false, 0, 810},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.panning = c.panning;
        host.stripWidth = c.width;
        axis.SetScrollOffset(c.offset);
        // Places the marker for the new offset, which KeepPlayheadInView then judges. The
        // rectangle is read without another layout, so that call has to move the marker too.
        axis.CalculateSetAndCount();
        axis.KeepPlayheadInView();
        EXPECT_EQ(axis.GetPlayheadRect().x, c.markerX);
    }
}

TEST_F(TimeAxisTest, AxisArithmetic)
{
    axis.SetZoom(0.5);
    axis.SetScrollOffset(25);
    EXPECT_EQ(axis.TimeMsToPixel(4000), 105);
    EXPECT_EQ(axis.TimeMsToPixel(-500), 15);
    EXPECT_EQ(axis.PixelToTimeMs(105), 4000);
    // One pixel left of time 0 is -50 ms. PixelsToMs below converts a length, so the scroll offset
    // plays no part in it.
    EXPECT_EQ(axis.PixelToTimeMs(24), -50);
    EXPECT_EQ(axis.PixelsToMs(10), 500);
    EXPECT_EQ(axis.PixelToUnits(125), 200);

    // Zoom 0 would mean dividing by zero; these conversions give 0 instead.
    axis.SetZoom(0.0);
    EXPECT_EQ(axis.PixelToTimeMs(105), 0);
    EXPECT_EQ(axis.PixelsToMs(10), 0);
    EXPECT_EQ(axis.PixelToUnits(125), 0);

    // Zooming about a pixel never scrolls past the largest offset.
    axis.SetZoom(2.0);
    // Unit 100 lies 200 pixels from the origin at zoom 2, so the offset would be 500 - 200 = 300
    // and is held at 25. For pixel 150 it is 150 - 200 = -50, which is allowed.
    axis.AnchorUnitsAtPixel(100, 500);
    EXPECT_EQ(axis.GetScrollOffset(), 25);
    axis.AnchorUnitsAtPixel(100, 150);
    EXPECT_EQ(axis.GetScrollOffset(), -50);
}

TEST_F(TimeAxisTest, MusicBeforeSetOneMayBeScrolledIntoView)
{
    Build({{{8}, 160}, {{8}, 160}});
    EXPECT_EQ(axis.GetMaxScrollOffset(), 25);
    UseTimes({2000, 6000});
    EXPECT_EQ(axis.GetSubsetPositions().front(), 55) << "lead-in at 1500 ms";
    EXPECT_EQ(axis.GetMaxScrollOffset(), 25);

    // A set before time 0: its lead-in count at -2500 ms lies at x = -2500 / 50 + 25 = -25.
    UseTimes({-2000, 2000});
    EXPECT_EQ(axis.GetSubsetPositions().front(), -25);
    // At this offset the lead-in count comes to x = -50 + 75 = 25, where time 0 lies at the usual
    // offset.
    EXPECT_EQ(axis.GetMaxScrollOffset(), 25 + 25 + 25);
}

TEST_F(TimeAxisTest, LockDecidesWhereFlagsAreDrawn)
{
    Build({{{8}, 120}, {{8}, 120}});
    EXPECT_EQ(axis.GetFlagPosition(2, 0, 1), 95) << "locked: at count 0";
    axis.SetTimelineLocked(false);
    EXPECT_TRUE(host.Called("ShowUnlocked"));
    // The lock alone changes the answer; no new layout is needed.
    EXPECT_EQ(axis.GetFlagPosition(2, 0, 1), 105) << "unlocked: at count 1";
    axis.SetTimelineLocked(true);
    EXPECT_EQ(axis.GetFlagPosition(2, 0, 1), 95);
}

TEST_F(TimeAxisTest, ResetGivesTheEmptyDrillState)
{
    Build({{{8}, 160}, {{8}, 160}});
    UseTimes({0, 4000});
    axis.SetZoom(2.0);
    axis.SetScrollOffset(-300);
    // Has to follow UseTimes, which sets the music start to 0 and ends a recording when it applies
    // the times.
    axis.SetMusicStart(-1200);
    axis.SetRecording(true);
    axis.SetSnapToCount(true);
    axis.SetTimelineLocked(false);
    axis.SetLoopPlayback(true);
    axis.SetMetronomeOn(true);
    axis.SetFocusShown(1, false);
    // Drops the calls made while setting up, so the checks at the end see only what Reset asks of
    // the host.
    host.calls.clear();

    axis.Reset();
    EXPECT_EQ(axis.GetZoom(), 0.5);
    EXPECT_EQ(axis.GetScrollOffset(), 25);
    EXPECT_EQ(axis.GetMusicStart(), 0);
    EXPECT_EQ(axis.GetPlayheadTime(), 0);
    EXPECT_EQ(axis.GetLeadInCountMs(), 0);
    EXPECT_EQ(axis.GetPlayheadRect(), wxRect(40, 0, 10, 8));
    EXPECT_FALSE(axis.GetUseMusicTempo());
    EXPECT_FALSE(axis.IsRecording());
    EXPECT_FALSE(axis.IsSnapToCount());
    EXPECT_FALSE(axis.IsTimelineUnlocked());
    EXPECT_FALSE(axis.IsLoopPlayback());
    EXPECT_FALSE(axis.IsMetronomeOn());
    EXPECT_TRUE(axis.IsFocusShown(0));
    EXPECT_TRUE(axis.IsFocusShown(1));
    EXPECT_TRUE(axis.GetSetTimes().empty());
    EXPECT_TRUE(axis.GetSetFlagPositions().empty());
    EXPECT_TRUE(axis.GetCountPositions().empty());
    EXPECT_TRUE(axis.GetSubsetPositions().empty());
    EXPECT_TRUE(host.Called("ResetRanges"));
    EXPECT_TRUE(host.Called("ClearTallies"));
}

} // namespace
