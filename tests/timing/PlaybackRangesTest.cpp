/*
 * Checks how the timeline model derives its playback range from the current moment and the locks
 * on the range's two ends. Ranges form a stack: playing the whole drill pushes a locked range, and
 * stopping drops it to uncover the user's own. Moments are written as set, count and subset, with
 * counts running on through a set's subsets. The remaining tests cover refused lock positions,
 * marker rectangles and the snapping of ends to subset starts.
 */
#include "timing/PlaybackRanges.h"

#include "support/TestLog.h"
#include "timeline/TimelineTestSupport.h"

#include <gtest/gtest.h>

namespace {

using qvt::test::SameMoment;
using qvt::test::SetShape;

class PlaybackRangesTest : public qvt::test::TimelineFixture {
protected:
    // Sets 1..8 of 8 counts, set 3 split into two subsets of 8.
    void SetUp() override
    {
        TimelineFixture::SetUp();
        Build({{{8}}, {{8}}, {{8, 8}}, {{8}}, {{8}}, {{8}}, {{8}}, {{8}}});
    }
    // Returns a copy, so a range kept by a test stays as it was when later calls change the model.
    TimeRange Range() const { return model->GetPlaybackRange(); }
};

TEST_F(PlaybackRangesTest, TheRangeFollowsTheMomentUnderEachLock)
{
    // A locked moment is applied only when its flag is true; otherwise its empty value is ignored.
    struct Case {
        const char* name;
        bool lockStart;
        SetSubsetCount lockedStart;
        bool lockEnd;
        SetSubsetCount lockedEnd;
        int set;
        int count;
        SetSubsetCount start;
        SetSubsetCount end;
    };
    // Unlocked, the range runs from the start of the current subset to the start of the next: set
    // 3 at count 8 is in subset 1, giving {3, 8, 1} to {4, 0, 0}. The last subset has no next one,
    // so both ends are {8, 0, 0}. If the moment lies past a locked end, the free start falls back
    // to the subset before that end: {4, 0, 0} for {5, 0, 0}.
    const Case cases[] = {
        {"no lock, set 4", false, {}, false, {}, 4, 0, {4, 0, 0}, {5, 0, 0}},
        {"no lock, second subset", false, {}, false, {}, 3, 8, {3, 8, 1}, {4, 0, 0}},
        {"no lock, first subset", false, {}, false, {}, 3, 0, {3, 0, 0}, {3, 8, 1}},
        {"no lock, last subset", false, {}, false, {}, 8, 0, {8, 0, 0}, {8, 0, 0}},
        {"end locked, moment after it", false, {}, true, {5, 0, 0}, 7, 0, {4, 0, 0}, {5, 0, 0}},
        {"end locked, moment before it", false, {}, true, {5, 0, 0}, 2, 0, {2, 0, 0}, {5, 0, 0}},
        {"start locked, moment before it", true, {4, 0, 0}, false, {}, 2, 0, {4, 0, 0}, {5, 0, 0}},
        {"start locked, moment after it", true, {4, 0, 0}, false, {}, 6, 0, {4, 0, 0}, {7, 0, 0}},
        {"both locked", true, {2, 0, 0}, true, {6, 0, 0}, 7, 0, {2, 0, 0}, {6, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the locks and ends left by the case before.
        model->GetRanges().Reset();
        TimeRange& range = model->GetCurrentPlaybackRange();
        if (c.lockStart)
            range.SetStart(c.lockedStart);
        if (c.lockEnd)
            range.SetEnd(c.lockedEnd);
        model->LockPlaybackRange(TimeRange::kStart, c.lockStart);
        model->LockPlaybackRange(TimeRange::kEnd, c.lockEnd);
        // Moving comes last, as the free ends have to be worked out with the locks already in
        // place.
        sets->SetCurrentSetAndCount(c.set, c.count);
        EXPECT_TRUE(SameMoment(Range().GetStart(), c.start)) << Range().GetStart();
        EXPECT_TRUE(SameMoment(Range().GetEnd(), c.end)) << Range().GetEnd();
    }
}

TEST_F(PlaybackRangesTest, PlayAllIsDroppedWhenPlaybackStops)
{
    sets->SetCurrentSetAndCount(4, 0);
    const TimeRange user = Range();
    model->PushWholeDrillRange();
    EXPECT_EQ(model->GetRanges().GetDepth(), 2);
    EXPECT_TRUE(SameMoment(Range().GetStart(), {1, 0, 0}));
    EXPECT_TRUE(SameMoment(Range().GetEnd(), {8, 0, 0}));
    // Both ends are locked so that the moment moving during playback cannot shrink the range.
    EXPECT_TRUE(Range().IsStartLocked() && Range().IsEndLocked());
    model->OnPlaybackStopped();
    EXPECT_EQ(model->GetRanges().GetDepth(), 1);
    EXPECT_TRUE(SameMoment(Range().GetStart(), user.GetStart()));
    EXPECT_TRUE(SameMoment(Range().GetEnd(), user.GetEnd()));
    model->PopPlaybackRange();
    EXPECT_EQ(model->GetRanges().GetDepth(), 1) << "the last range is never popped";
}

TEST_F(PlaybackRangesTest, LocksOutsideTheTwoEndsAreRefused)
{
    qvt::test::LogCapture log;
    // Only the start and end positions can be locked; 2 is refused with a log line and leaves both
    // locks off.
    model->LockPlaybackRange(2, true);
    // A position out of range reads as unlocked.
    EXPECT_FALSE(model->GetPlaybackRangeLock(-1));
    EXPECT_FALSE(model->GetPlaybackRangeLock(TimeRange::kStart) || model->GetPlaybackRangeLock(TimeRange::kEnd));
    EXPECT_TRUE(log.Contains("PanelTimeline::LockPlaybackRange loc=2 not in range"));
    EXPECT_TRUE(log.Contains("PanelTimeline::GetPlaybackRangeLock loc=-1 not in range"));
}

TEST_F(PlaybackRangesTest, MarkersSitBesideTheirCounts)
{
    sets->SetCurrentSetAndCount(2, 0);
    const std::vector<int>& counts = Axis().GetCountPositions();
    const wxRect start = model->GetRanges().GetPlaybackMarker(TimeRange::kStart, counts);
    const wxRect end = model->GetRanges().GetPlaybackMarker(TimeRange::kEnd, counts);
    // Set 1 has 8 counts, so index 8 is the first count of set 2 and index 16 that of set 3. The
    // start marker is 16 wide and ends at its count, while the end marker begins at its own, so
    // the two enclose the range.
    EXPECT_EQ(start, wxRect(counts[8] - 16, 8, 16, 8));
    EXPECT_EQ(end, wxRect(counts[16], 8, 16, 8));
    EXPECT_EQ(model->GetRanges().GetToolMarker(TimeRange::kEnd, counts).y, 0) << "tool markers above";
}

TEST_F(PlaybackRangesTest, SnappingPutsEndsOnTheFirstCountOfTheirSubsets)
{
    TimeRange& range = model->GetCurrentPlaybackRange();
    // Count 11 lies in the second subset of set 3, which begins at count 8, so the start snaps to
    // {3, 8, 1} and not to the set's first count.
    range.SetStart({3, 11, 1});
    range.SetEnd({5, 6, 0});
    model->LockPlaybackRange(TimeRange::kStart, true);
    model->LockPlaybackRange(TimeRange::kEnd, true);
    model->SnapPlaybackRangeToSubsets();
    EXPECT_TRUE(SameMoment(Range().GetStart(), {3, 8, 1}));
    EXPECT_TRUE(SameMoment(Range().GetEnd(), {5, 0, 0}));

    TimeRange& tool = model->GetToolRange();
    tool.SetStart({3, 3, 0});
    tool.SetEnd({3, 12, 1});
    // The tool range snaps without any lock being set. Its ends share set 3 but lie in different
    // subsets, and so stay apart after snapping.
    model->UpdateToolRange();
    EXPECT_TRUE(SameMoment(tool.GetStart(), {3, 0, 0}));
    EXPECT_TRUE(SameMoment(tool.GetEnd(), {3, 8, 1}));
}

} // namespace
