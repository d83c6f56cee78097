/*
 * Checks that the timeline's undo steps bring back set times, tempos, counts, the scroll offset
 * and the music switches. The tests make each edit themselves on the axis or the sets, and the
 * step put on the stack only has to swap the old and new states. Steps built from the model alone
 * have nothing but the model to read the old state from, so they are added before the edit; the
 * others are handed their lists or captures and can be added after it.
 */
#include "timeline/TimelineTestSupport.h"
#include "undo/UADeSyncMusic.h"
#include "undo/UAMoveSetFlag.h"
#include "undo/UAMusicTiming.h"
#include "undo/UASetTimes.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Ints = std::vector<int>;

class UATimelineTest : public qvt::test::TimelineFixture {
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        // Four sets of 8 counts. At tempo 120 a set lasts 8 * 60000 / 120 = 4000 ms, which gives
        // the multiples of 4000 in the tests.
        Build({{{8}}, {{8}}, {{8}}, {{8}}});
    }
    const Ints& Times() { return Axis().GetSetTimes(); }
    // A stack of the test's own, not the global instance, so no steps carry over from one test to
    // the next.
    UndoSingleton stack;
};

TEST_F(UATimelineTest, SetTimeActionsToggleBetweenTheirTwoLists)
{
    Axis().SetSetTimes({0, 4000});
    stack.AddAction(std::make_unique<UAAddSetTime>(model.get(), Ints{0, 4000}, Ints{0, 4000, 8000}));
    Axis().SetSetTimes({0, 4000, 8000});
    stack.Undo();
    EXPECT_EQ(Times(), (Ints{0, 4000}));
    stack.Redo();
    EXPECT_EQ(Times(), (Ints{0, 4000, 8000}));

    // The live list now matches neither list of the step, so the undo has to write its stored list
    // rather than work from the live one.
    Axis().SetSetTimes({1, 2, 3});
    stack.Undo();
    EXPECT_EQ(Times(), (Ints{0, 4000})) << "a list changed by other means gets the list before back";
}

TEST_F(UATimelineTest, RemovingSetTimesEndsTheRecording)
{
    Axis().SetRecording(true);
    stack.AddAction(std::make_unique<UARemoveSetTime>(model.get(), Ints{0, 4000, 8000}, Ints{0, 8000}));
    Axis().SetSetTimes({0, 8000});
    stack.Undo();
    // The result is not the step's own list of three times: the axis is laid out from the four
    // sets, each starting 4000 ms after the one before.
    EXPECT_EQ(Times(), (Ints{0, 4000, 8000, 12000})) << "laid out again: a time for every set";
    EXPECT_FALSE(Axis().IsRecording());
    EXPECT_TRUE(Axis().IsUsingMusicTimes());
}

TEST_F(UATimelineTest, ACrunchIsUndoneAndItsRedoKeepsTheTimes)
{
    // 4233 stands for the time before the crunch and 4100 for the list handed to the step. Undo
    // and redo both end at 4100, so 4233 does not come back.
    Axis().SetSetTimes({0, 4233, 8000, 12000});
    stack.AddAction(std::make_unique<UACrunchTime>(model.get(), Ints{0, 4100, 8000, 12000}));
    stack.Undo();
    EXPECT_EQ(Times(), (Ints{0, 4100, 8000, 12000}));
    stack.Redo();
    EXPECT_EQ(Times(), (Ints{0, 4100, 8000, 12000}));
}

TEST_F(UATimelineTest, DeSyncUndoBringsBackTimesAndBothFlags)
{
    Axis().SetSetTimes({0, 4000, 8000, 12000});
    Axis().SetUseMusicTempo(true);
    Axis().SetRecording(true);
    // Added while the times and both flags are still set; after the three lines below there would
    // be nothing left to bring back.
    stack.AddAction(std::make_unique<UADeSyncMusic>(model.get()));
    Axis().SetSetTimes({});
    Axis().SetUseMusicTempo(false);
    Axis().SetRecording(false);
    stack.Undo();
    EXPECT_EQ(Times(), (Ints{0, 4000, 8000, 12000}));
    EXPECT_TRUE(Axis().GetUseMusicTempo());
    EXPECT_TRUE(Axis().IsRecording());
    stack.Redo();
    EXPECT_TRUE(Times().empty());
    EXPECT_FALSE(Axis().GetUseMusicTempo());
}

// A flag at zero-based index i covers sets i and i + 1, counted from 1. Index 2 restores sets 2
// and 3 to 120 and leaves 1 and 4 at 90; index 0 has no set before it, so only set 1 is restored.
TEST_F(UATimelineTest, MoveSetFlagCoversTheSetsBesideTheFlag)
{
    struct Case {
        const char* name;
        int index;
        std::vector<double> restored;  // tempos of sets 1..4 after the undo
    };
    const Case cases[] = {
        {"flag of set 1", 0, {120, 90, 90, 90}},
        {"flag of set 3", 2, {90, 120, 120, 90}},
        {"flag of the last set", 3, {90, 90, 120, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int set = 1; set <= 4; ++set)
            sets->SetTempo(120, set);
        stack.AddAction(std::make_unique<UAMoveSetFlag>(model.get(), c.index));
        // All four tempos change, not just the covered ones, so that a set wrongly restored by the
        // undo shows up as 120.
        for (int set = 1; set <= 4; ++set)
            sets->SetTempo(90, set);
        stack.Undo();
        for (int set = 1; set <= 4; ++set)
            EXPECT_EQ(sets->GetTempo(set), c.restored[set - 1]) << "set " << set;
        stack.Redo();
        for (int set = 1; set <= 4; ++set)
            EXPECT_EQ(sets->GetTempo(set), 90) << "set " << set;
    }
}

TEST_F(UATimelineTest, MoveSetFlagRestoresCountsScrollAndTimes)
{
    Axis().SetScrollOffset(-40);
    // Index 1 covers sets 1 and 2, so the count change in set 1 and the tempo change in set 2 both
    // fall within the step.
    stack.AddAction(std::make_unique<UAMoveSetFlag>(model.get(), 1));
    sets->SetCountsForSet(1, 5);
    sets->SetTempo(90, 2);
    Axis().SetScrollOffset(10);
    stack.Undo();
    EXPECT_EQ(sets->GetCountsForSet(1), 8);
    EXPECT_EQ(sets->GetTempo(2), 120);
    EXPECT_EQ(Axis().GetScrollOffset(), -40);
}

TEST_F(UATimelineTest, MusicTimingRestoresTheSwitchAndTheTemposWithTheTimes)
{
    const MusicTiming before = MusicTiming::Capture(Axis());
    Axis().SetSetTimes({0, 2000, 6000, 9000});
    Axis().ApplySetTimes();
    const MusicTiming after = MusicTiming::Capture(Axis());
    ASSERT_NE(sets->GetTempo(1), 120);
    stack.AddAction(std::make_unique<UAMusicTiming>(model.get(), before, after));
    stack.Undo();
    EXPECT_FALSE(Axis().IsUsingMusicTimes());
    EXPECT_TRUE(Times().empty());
    for (int set = 1; set <= 4; ++set)
        EXPECT_EQ(sets->GetTempo(set), 120) << "set " << set;
    stack.Redo();
    EXPECT_TRUE(Axis().IsUsingMusicTimes());
    EXPECT_EQ(Times(), (Ints{0, 2000, 6000, 9000}));
    // Set 1 now runs from 0 to 2000 ms: 8 counts in 2 seconds is 240 counts a minute.
    EXPECT_EQ(sets->GetTempo(1), 240);
}

} // namespace
