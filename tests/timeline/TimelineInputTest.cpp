#include "timeline/TimelineInput.h"

#include "performers/Performer.h"
#include "support/TestLog.h"
#include "timeline/TimelineEvents.h"
#include "timeline/TimelineTestSupport.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

namespace {

using qvt::test::SameMoment;

struct FakeStrip : TimelineInput::Window {
    bool IsAdjustFollowing() const override { return adjust; }
    void ShowSetCountLabel() override { ++labels; }
    bool adjust = false;
    int labels = 0;
};

// Sets of 8 counts at 120 laid out at zoom 0.5: 10 pixels a count, set 1's flag at x 25, set 2's at 105, set 3's
// at 185; set 2 has subsets of 4 and 4 (its second marker at 135, its count 4).
class TimelineInputTest : public qvt::test::TimelineFixture {
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        Build({{{8}}, {{4, 4}}, {{8}}, {{8}}});
        Axis().SetTimelineLocked(false);
        events = std::make_unique<TimelineEvents>(*model);
        input = std::make_unique<TimelineInput>(*model, *events);
        input->SetWindow(&strip);
    }
    // Presses on a flag's label box and drags to x.
    void DragFlag(int flagX, int toX)
    {
        input->LeftDown({flagX + 3, 20}, false);
        input->Motion({toX + 3, 20}, true, false);
        input->LeftUp();
    }
    void TearDown() override
    {
        input.reset();
        events.reset();
        TimelineFixture::TearDown();
    }
    std::unique_ptr<TimelineEvents> events;
    std::unique_ptr<TimelineInput> input;
    FakeStrip strip;
};

TEST_F(TimelineInputTest, ASetFlagDraggedWithoutMusicSetsTheTempoOfTheSetBefore)
{
    struct Case {
        const char* name;
        int toX;
        double tempo1;
        double tempo2;
    };
    const Case cases[] = {
        {"longer set 1, set 2 squeezed", 145, 80, 240},
        {"shorter set 1, set 2 stretched", 65, 240, 80},
        {"past the next flag: nothing", 200, 120, 120},
        {"before the flag before: nothing", 20, 120, 120},
        {"set 1 at most 300", 35, 300, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sets->SetTempo(120, 1);
        sets->SetTempo(120, 2);
        DragFlag(105, c.toX);
        EXPECT_NEAR(sets->GetTempo(1), c.tempo1, 0.01);
        EXPECT_NEAR(sets->GetTempo(2), c.tempo2, 0.01);
        if (c.tempo1 != 300) {
            EXPECT_EQ(Axis().GetSetFlagPositions()[2], 185) << "the flag after keeps its place";
        }
    }
    const int undos = UndoSingleton::GetInstance()->GetUndoCount();
    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), undos - 1) << "one step a drag";
    EXPECT_EQ(sets->GetTempo(1), 120);
}

TEST_F(TimelineInputTest, SnappedFlagsChangeTheCountsOfTheSetBefore)
{
    Axis().SetSnapToCount(true);
    DragFlag(105, 145);
    EXPECT_EQ(sets->GetCountsForSet(1), 12);
    EXPECT_EQ(Axis().GetSetFlagPositions()[1], 145);
    DragFlag(145, 65);
    EXPECT_EQ(sets->GetCountsForSet(1), 4);
}

// A snapped flag dragged far (at the farthest zoom, or panned along) gives the set before it at most the counts a
// set holds, which its file keeps; under music timing the flag's time follows the counts it got.
TEST_F(TimelineInputTest, AFarDragGivesASetNoMoreCountsThanItsFileKeeps)
{
    Axis().SetSnapToCount(true);
    // 10 pixels a count without music, 20 ms a pixel with it.
    const auto dragFar = [this](int set, int pixels) {
        Axis().CalculateSetAndCount();
        const int x = Axis().GetSetFlagPositions()[static_cast<size_t>(set - 1)];
        DragFlag(x, x + pixels);
    };
    // Without music: into the set after, and past the last flag.
    sets->SetCountsForSet(1, 30000);
    sets->SetCountsForSet(2, 8000);
    dragFar(2, 50000);
    EXPECT_EQ(sets->GetCountsForSet(1), DrillSet::kMostCounts);
    sets->SetCountsForSet(3, 30000);
    dragFar(4, 50000);
    EXPECT_EQ(sets->GetCountsForSet(3), DrillSet::kMostCounts);

    for (int set = 1; set <= 3; ++set)
        sets->SetCountsForSet(set, 8);
    strip.adjust = true;
    Axis().SetSetTimes({0, 4000, 8000, 12000});
    Axis().ApplySetTimes();
    dragFar(2, 1000000);
    EXPECT_EQ(sets->GetCountsForSet(1), DrillSet::kMostCounts);
    EXPECT_EQ(Axis().GetSetTimes(), (std::vector<int>{0, 16383500, 16387500, 16391500}));
}

TEST_F(TimelineInputTest, TheFirstFlagMovesOnlyUnderMusicTiming)
{
    qvt::test::LogCapture log;
    DragFlag(25, 60);
    EXPECT_TRUE(log.Contains("attempting to move first set flag when no music is loaded"));
    EXPECT_EQ(Axis().GetSetFlagPositions()[0], 25);
}

TEST_F(TimelineInputTest, UnderMusicTimingFlagsStay500MsApart)
{
    struct Case {
        const char* name;
        bool adjust;
        int toX;
        std::vector<int> times;
    };
    // Set times 0, 4000, 8000, 12000 ms: flags at 25, 105, 185, 265.
    const Case cases[] = {
        {"near the flag before", false, 110, {0, 4000, 4500, 12000}},
        {"near the flag after", false, 262, {0, 4000, 11500, 12000}},
        {"the followers move along", true, 225, {0, 4000, 10000, 14000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        strip.adjust = c.adjust;
        Axis().SetSetTimes({0, 4000, 8000, 12000});
        Axis().ApplySetTimes();
        Axis().CalculateSetAndCount();
        DragFlag(185, c.toX);
        EXPECT_EQ(Axis().GetSetTimes(), c.times);
    }
}

TEST_F(TimelineInputTest, ASubsetMarkerStaysInsideItsSet)
{
    const int marker = Axis().GetSubsetPositions()[2];
    ASSERT_EQ(marker, 135);
    struct Case {
        int toX;
        int start;
    };
    for (const Case& c : {Case{1000, 7}, Case{125, 3}, Case{20, 1}}) {
        SCOPED_TRACE(c.toX);
        const int x = Axis().GetSubsetPositions()[2];
        // Pressed at the right of its label box, clear of set 2's own flag box at 105..129.
        input->LeftDown({x + 20, 20}, false);
        EXPECT_EQ(input->GetDragMode(), TimelineInput::kSubsetMarker);
        input->Motion({c.toX + 20, 20}, true, false);
        input->LeftUp();
        EXPECT_EQ(sets->GetCountInSet(2, 1, 0), c.start);
    }
    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(sets->GetCountInSet(2, 1, 0), 3);
}

// The moment the marker's drag shows is its subset's start: the performers stand at their own start of it, as
// their moved subsets put them, not where the old subset lengths had them.
TEST_F(TimelineInputTest, PerformersStandAtTheStartOfTheSubsetWhoseMarkerIsDragged)
{
    const auto performer = performers->AddPerformer(0.0f, 0.0f, "James");
    performer->InsertSubset(2, 1, 4);
    ASSERT_TRUE(performer->HasSubset(2, 1));
    performer->SetPosition(VECTOR3(0.0f, 0.0f, 0.0f), 2, 0);
    performer->SetPosition(VECTOR3(8.0f, 0.0f, 0.0f), 2, 1);
    performer->SetPosition(VECTOR3(8.0f, 8.0f, 0.0f), 3, 0);
    for (int toX : {155, 115}) {
        SCOPED_TRACE(toX);
        const int x = Axis().GetSubsetPositions()[2];
        input->LeftDown({x + 20, 20}, false);
        input->Motion({toX + 20, 20}, true, false);
        input->LeftUp();
        ASSERT_EQ(sets->GetCurrentSetSubsetCount().GetSubset(), 1);
        const VECTOR3 at = performer->GetCurrentPosition().GetPosition();
        EXPECT_NEAR(at.x, 8.0f, 1e-4);
        EXPECT_NEAR(at.y, 0.0f, 1e-4);
    }
    // Undone, the marker goes back to count 6 of the set, where the performer stands again at the start of the
    // subset.
    UndoSingleton::GetInstance()->Undo();
    ASSERT_EQ(sets->GetCountInSet(2, 1, 0), 6);
    const VECTOR3 at = performer->GetCurrentPosition().GetPosition();
    EXPECT_NEAR(at.x, 8.0f, 1e-4);
    EXPECT_NEAR(at.y, 0.0f, 1e-4);
}

TEST_F(TimelineInputTest, ZoomAndPanStayWithinTheirLimits)
{
    const int time = Axis().PixelToTimeMs(400);
    input->Zoom(1, 400, false);
    EXPECT_DOUBLE_EQ(Axis().GetZoom(), 0.5 * 1.05f);
    EXPECT_EQ(Axis().GetScrollOffset(), 25) << "at the left limit zooming keeps it";
    input->Motion({0, 20}, false, false);
    input->OtherDown({500, 20});
    input->Motion({300, 20}, false, true);
    EXPECT_EQ(Axis().GetScrollOffset(), -175);
    const int panned = Axis().PixelToTimeMs(400);
    input->Zoom(4, 400, false);
    EXPECT_NEAR(Axis().PixelToTimeMs(400), panned, 50) << "the time under the mouse stays";
    input->Zoom(1000, 400, true);
    EXPECT_DOUBLE_EQ(Axis().GetZoom(), 10.0);
    input->Zoom(-1000, 400, false);
    EXPECT_DOUBLE_EQ(Axis().GetZoom(), 0.03);
    input->OtherDown({0, 20});
    input->Motion({5000, 20}, false, true);
    EXPECT_EQ(Axis().GetScrollOffset(), 25) << "a pan stops at the start";
    (void)time;
}

TEST_F(TimelineInputTest, APressOffTheFlagsMovesThePlayheadToTheNearestCount)
{
    input->LeftDown({157, 30}, false);
    EXPECT_EQ(input->GetDragMode(), TimelineInput::kPlayhead);
    EXPECT_EQ(sets->GetCurrentSet(), 2);
    EXPECT_EQ(sets->GetCurrentCount(), 6);
    input->Motion({64, 30}, true, false);
    EXPECT_EQ(sets->GetCurrentSet(), 1);
    EXPECT_EQ(sets->GetCurrentCount(), 5);
    EXPECT_EQ(strip.labels, 2);
    input->LeftUp();
    EXPECT_EQ(input->GetDragMode(), TimelineInput::kNone);
}

TEST_F(TimelineInputTest, LockedTimelineDragsRangeEndsAndDoubleClickTogglesTheirLocks)
{
    Axis().SetTimelineLocked(true);
    sets->SetCurrentSetAndCount(2, 0);
    const wxRect end = model->GetRanges().GetPlaybackMarker(TimeRange::kEnd, Axis().GetCountPositions());
    input->LeftDown({end.x + 2, end.y + 2}, false);
    EXPECT_EQ(input->GetDragMode(), TimelineInput::kPlaybackEnd);
    EXPECT_TRUE(model->GetPlaybackRangeLock(TimeRange::kEnd));
    input->Motion({end.x + 62, 20}, true, false);
    input->LeftUp();
    EXPECT_TRUE(SameMoment(model->GetPlaybackRange().GetEnd(), {3, 0, 0})) << model->GetPlaybackRange().GetEnd();

    const wxRect moved = model->GetRanges().GetPlaybackMarker(TimeRange::kEnd, Axis().GetCountPositions());
    input->LeftDoubleClick({moved.x + 2, moved.y + 2});
    input->LeftUp();
    EXPECT_FALSE(model->GetPlaybackRangeLock(TimeRange::kEnd));
}

} // namespace
