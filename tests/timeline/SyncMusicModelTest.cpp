/*
 * Checks how set times are recorded, eased, dragged, deleted and undone while a drill is matched
 * to its music. Each test starts from five sets of 8 counts, puts a list of times in ms on the
 * axis, acts through the model and reads the times back from the same axis. Entry i of the list is
 * the moment at which set i + 1 starts, so set 1 lasts from entry 0 to entry 1. Steps are taken
 * back through the model's own history.
 */
#include "timeline/SyncMusicModel.h"

#include "timeline/TimelineTestSupport.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Ints = std::vector<int>;

class SyncMusicModelTest : public qvt::test::TimelineFixture {
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        Build({{{8}}, {{8}}, {{8}}, {{8}}, {{8}}});
        sync = std::make_unique<SyncMusicModel>(*model);
    }
    // Stores the times, applies them and then lays the axis out again, in that order, so that the
    // pixels and tempos read later come from these times. It goes straight to the axis and leaves
    // no step in the model's history, which the tests that count undo steps rely on.
    void UseTimes(const Ints& times)
    {
        Axis().SetSetTimes(times);
        Axis().ApplySetTimes();
        Axis().CalculateSetAndCount();
    }
    const Ints& Times() { return Axis().GetSetTimes(); }
    std::unique_ptr<SyncMusicModel> sync;
};

TEST_F(SyncMusicModelTest, OpeningWithoutSetTimesRecordsTimeZero)
{
    sync->Open();
    EXPECT_EQ(Times().front(), 0);
    EXPECT_TRUE(Axis().IsUsingMusicTimes());
    EXPECT_TRUE(sync->GetHistory().CanUndo());
}

TEST_F(SyncMusicModelTest, SpaceReplacesATimeJustAheadOrInsertsOne)
{
    struct Case {
        const char* name;
        Ints times;
        int t;
        Ints after;
    };
    // The limit lies between 1200 and 1500 ms: with the new time at 10000, the one at 11200 is
    // replaced, while the one at 11500 stays and becomes the next set's time.
    const Case cases[] = {
        {"replaces 1200 ms ahead", {0, 4000, 11200}, 10000, {0, 4000, 10000}},
        {"inserts 1500 ms ahead", {0, 4000, 11500}, 10000, {0, 4000, 10000, 11500}},
        {"inserts in order", {0, 12000}, 6000, {0, 6000, 12000}},
        {"appends after all", {0, 4000}, 9000, {0, 4000, 9000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Axis().SetUseMusicTempo(true);
        Axis().SetSetTimes(c.times);
        sync->AddSetTime(c.t);
        // Only as many entries as the case lists are compared, so the axis may hold further times
        // after them; the remembered times below must match in full.
        EXPECT_EQ(Ints(Times().begin(), Times().begin() + static_cast<long>(c.after.size())), c.after);
        EXPECT_EQ(sync->GetRememberedSetTimes(), c.after);
        sync->Undo();
        EXPECT_EQ(Ints(Times().begin(), Times().begin() + static_cast<long>(c.times.size())), c.times);
    }
}

TEST_F(SyncMusicModelTest, CrunchEasesTheFlagsAheadOfThePlayhead)
{
    struct Case {
        const char* name;
        Ints times;
        int now;
        Ints after;
    };
    // A flag less than 200 ms ahead is brought to that distance: 12020 goes to 12200 with the
    // playhead at 12000. In the follower case 12400 would be only 167 ms after the eased 12233, so
    // it is pushed to 12733. A flag 2500 ms ahead is left alone.
    const Case cases[] = {
        {"100 ms ahead", {0, 4000, 12100, 16000, 20000}, 12000, {0, 4000, 12233, 16000, 20000}},
        {"held 200 ms ahead", {0, 4000, 12020, 16000, 20000}, 12000, {0, 4000, 12200, 16000, 20000}},
        {"one second ahead", {0, 4000, 13000, 16000, 20000}, 12000, {0, 4000, 13019, 16000, 20000}},
        {"a close follower is pushed 500 ms on", {0, 4000, 12100, 12400, 20000}, 12000,
         {0, 4000, 12233, 12733, 20000}},
        {"more than two seconds ahead", {0, 4000, 14500, 16000, 20000}, 12000, {0, 4000, 14500, 16000, 20000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseTimes(c.times);
        sync->Play();
        sync->CrunchTime(c.now);
        EXPECT_EQ(Times(), c.after);
    }
    // The times and playhead of the first case, which did move a flag, so the refusal below can
    // only come from the lock.
    UseTimes({0, 4000, 12100, 16000, 20000});
    sync->Play();
    sync->SetLockSets(true);
    EXPECT_FALSE(sync->CrunchTime(12000)) << "Lock Sets keeps every flag";
}

TEST_F(SyncMusicModelTest, ACrunchRunIsOneUndoStep)
{
    UseTimes({0, 4000, 12100, 16000, 20000});
    sync->Play();
    sync->OnIdle(true, 11000);
    sync->OnIdle(true, 11500);
    sync->OnIdle(true, 12000);
    // The step is already on the stack while the run goes on, and the second and third ticks add
    // none of their own.
    EXPECT_EQ(sync->GetHistory().GetStack()->GetUndoCount(), 1);
    // A tick with false ends the run; the undo after it must bring back the times from before the
    // first tick, not those of the last one.
    sync->OnIdle(false, 12000);
    sync->Undo();
    EXPECT_EQ(Times(), (Ints{0, 4000, 12100, 16000, 20000}));
}

TEST_F(SyncMusicModelTest, DraggedFlagsKeep500MsFromTheirNeighbours)
{
    struct Case {
        const char* name;
        bool align;
        int targetMs;
        Ints after;
    };
    // A target of 4200 is within 500 ms of flag 1 at 4000 and becomes 4500; 11900 is too near
    // 12000 and becomes 11500. With align on, the flag moves by 3000 ms and each flag after it by
    // the same amount, so 12000 becomes 15000.
    const Case cases[] = {
        {"close after flag 2", false, 4200, {0, 4000, 4500, 12000, 16000}},
        {"close before flag 4", false, 11900, {0, 4000, 11500, 12000, 16000}},
        {"align moves the followers", true, 11000, {0, 4000, 11000, 15000, 19000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseTimes({0, 4000, 8000, 12000, 16000});
        sync->SetAlignFollowing(c.align);
        const int x = sync->TimeToPixel(8000);
        // Grabbed exactly at its own pixel, the flag has no offset to the mouse, and the pixel it
        // is moved to stands for the target time itself.
        sync->GrabFlag(2, x, x, false);
        sync->MoveFlag(sync->TimeToPixel(c.targetMs));
        EXPECT_EQ(Times(), c.after);
        sync->Undo();
        EXPECT_EQ(Times(), (Ints{0, 4000, 8000, 12000, 16000}));
    }
}

TEST_F(SyncMusicModelTest, DeleteFlagRemovesTheSelectedTimesButNeverAll)
{
    UseTimes({0, 4000, 8000, 12000, 16000});
    const int x1 = sync->TimeToPixel(4000);
    const int x3 = sync->TimeToPixel(12000);
    sync->GrabFlag(1, x1, x1, true);
    // The last argument adds to the selection: flag 1 stays selected when flag 3 is grabbed.
    sync->GrabFlag(3, x3, x3, true);
    EXPECT_EQ(sync->GetSelectedFlags(), (std::set<int>{1, 3}));
    sync->DeleteSelectedFlags();
    EXPECT_EQ(Ints(Times().begin(), Times().begin() + 3), (Ints{0, 8000, 16000}));
    EXPECT_TRUE(sync->GetSelectedFlags().empty());

    // Selecting every entry the axis still holds makes the deletion leave nothing, so it is
    // refused as a whole and no time goes.
    const Ints before = Times();
    for (int i = 0; i < static_cast<int>(before.size()); ++i)
        sync->GrabFlag(i, 0, 0, true);
    sync->DeleteSelectedFlags();
    EXPECT_EQ(Times(), before) << "at least one set time stays";
}

TEST_F(SyncMusicModelTest, MoveSlotsTheFirstTimesEveryThreeSeconds)
{
    // The times before the start of the music get slots 3000 ms apart from zero, so -6000 and
    // -3000 become 0 and 3000; 8000 stays where it is.
    Axis().SetSetTimes({-6000, -3000, 8000});
    sync->MoveToMusicStart();
    EXPECT_EQ(Ints(Times().begin(), Times().begin() + 3), (Ints{0, 3000, 8000}));
    Axis().SetSetTimes({});
    Axis().SetUseMusicTempo(false);
    sync->MoveToMusicStart();
    EXPECT_EQ(Times(), (Ints{0}));
}

// Move is a step of the dialog's history, which its Undo takes back (it undid the step before instead), and the
// tempos follow the times it moved, as they follow a dragged flag (they kept the tempos of the times before, so
// set 2's counts lasted 625 ms at a tempo of 43.6 for the metronome and the figures).
TEST_F(SyncMusicModelTest, MoveIsUndoneAndDerivesTheTempos)
{
    UseTimes({-6000, -3000, 8000, 12000, 16000});
    const MusicTiming before = MusicTiming::Capture(Axis());
    sync->MoveToMusicStart();
    EXPECT_EQ(Times(), (Ints{0, 3000, 8000, 12000, 16000}));
    // Set 1: 3000 ms over 8 counts, 375 ms a count; set 2: 5000 ms, 625 ms a count.
    EXPECT_DOUBLE_EQ(sets->GetTempo(1), 160.0);
    // A tempo is 60000 ms divided by the length of a count: 60000 / 375 gives 160 and 60000 / 625
    // gives 96.
    EXPECT_DOUBLE_EQ(sets->GetTempo(2), 96.0);
    sync->Undo();
    EXPECT_TRUE(MusicTiming::Capture(Axis()) == before);
    sync->Redo();
    EXPECT_EQ(Times(), (Ints{0, 3000, 8000, 12000, 16000}));
    EXPECT_DOUBLE_EQ(sets->GetTempo(2), 96.0);

    // A move that changes nothing records nothing.
    const int steps = sync->GetHistory().GetStack()->GetUndoCount();
    sync->MoveToMusicStart();
    EXPECT_EQ(sync->GetHistory().GetStack()->GetUndoCount(), steps);
}

TEST_F(SyncMusicModelTest, DeSyncIsUndone)
{
    UseTimes({0, 4000, 8000, 12000, 16000});
    sync->DeSync();
    // The times and the use of music timing go together, and the undo has to restore both.
    EXPECT_TRUE(Times().empty());
    EXPECT_FALSE(Axis().IsUsingMusicTimes());
    sync->Undo();
    EXPECT_EQ(Times(), (Ints{0, 4000, 8000, 12000, 16000}));
    EXPECT_TRUE(Axis().IsUsingMusicTimes());
}

TEST_F(SyncMusicModelTest, ZoomKeepsTheTimeUnderTheMouseWithinItsLimits)
{
    const int before = sync->PixelToTimeMs(400);
    sync->Zoom(3, false, 400);
    EXPECT_NEAR(sync->PixelToTimeMs(400), before, 60);
    // Far more steps than are needed, so that the zoom rests on its limit, whatever one step
    // amounts to.
    for (int i = 0; i < 200; ++i)
        sync->Zoom(10, true, 400);
    EXPECT_DOUBLE_EQ(sync->GetZoom(), 10.0);
    for (int i = 0; i < 200; ++i)
        sync->Zoom(-10, false, 400);
    EXPECT_DOUBLE_EQ(sync->GetZoom(), 0.03);
    EXPECT_LE(sync->GetOffset(), 25);
    // An offset of 25 is the farthest right the strip goes, so a pan of 500 pixels from at or
    // below it stops there.
    sync->Pan(500);
    EXPECT_EQ(sync->GetOffset(), 25);
}

} // namespace
