// The playback commands over a windowless timeline: what each command does to playback, the playback range stack,
// the speed and the loop switch, and the check and enable rules that the menu items and the timeline's toggles
// both read.

#include "foundation/CommandIds.h"
#include "timeline/PlaybackCommands.h"
#include "timeline/TimelineTestSupport.h"

#include <functional>
#include <string>
#include <vector>

using namespace qvt::commands;
using qvt::timeline::PlaybackCommands;

namespace {

// Runs the playback commands on a small drill and compares the performers, the current moment, the
// range stack and the axis with the expected state. Time comes from a clock held by the fixture,
// so playback can be stepped without waiting. The larger tests walk tables of cases on one
// fixture, so a case must put playback, speed and loop back to a known state before the next one
// relies on them.
constexpr int64_t kEpoch = 1700000000000;

// Three sets of 8 counts, set 2 split at count 4.
class PlaybackCommandsTest : public qvt::test::TimelineFixture {
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        // The lambda reads the member at each call, so moving m_now moves the performers' clock.
        PerformerListSingleton::SetSystemClock([this] { return m_now; });
        Build({{{8}}, {{4, 4}}, {{8}}});
    }
    // Playback and speed are reset before the base teardown, while the fixture's objects are still
    // there to take the calls.
    void TearDown() override
    {
        performers->StopPlayback();
        performers->SetPlaybackSpeed(0);
        TimelineFixture::TearDown();
    }

    int64_t m_now = kEpoch;
};

struct After {
    bool playing;
    // The count is counted from the start of the set, not of the subset: set 2's second subset
    // begins at count 4.
    int set, count;  // the current moment
    // 1 is the user's range alone, 2 is that range with Play All's own on top.
    int rangeDepth;
};

TEST_F(PlaybackCommandsTest, EachCommandStartsStopsAndKeepsTheRangeStack)
{
    struct Case {
        const char* name;
        std::function<void()> before;  // run at set 2 subset 1 count 2 (count 6 of the set)
        std::function<void()> command;
        After after;
    };
    const std::vector<Case> cases = {
        {"Play Range plays from the first count of the current subset", [] {}, PlaybackCommands::PlayRange,
         {true, 2, 4, 1}},
        {"Play Range while playing stops at the first count of the subset", PlaybackCommands::PlayRange,
         PlaybackCommands::PlayRange, {false, 2, 4, 1}},
        {"Play All starts at set 1 over a range of its own", [] {}, PlaybackCommands::PlayAll, {true, 1, 0, 2}},
        {"Play All while playing stops and drops its range", PlaybackCommands::PlayAll, PlaybackCommands::PlayAll,
         {false, 1, 0, 1}},
        {"Play All while Play Range plays stops", PlaybackCommands::PlayRange, PlaybackCommands::PlayAll,
         {false, 2, 4, 1}},
        {"Stop after Play All drops its range", PlaybackCommands::PlayAll, PlaybackCommands::Stop, {false, 1, 0, 1}},
        {"Stop while stopped changes nothing", [] {}, PlaybackCommands::Stop, {false, 2, 6, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Subset 1 starts at count 4, so count 2 within it is count 6 of the set, which is what
        // the case that changes nothing expects.
        sets->SetCurrentSetSubsetAndCount(2, 1, 2);
        // Taken before either command runs, since Play All puts another range on top.
        const TimeRange range = model->GetPlaybackRange();
        c.before();
        c.command();
        EXPECT_EQ(performers->IsPlaying(), c.after.playing);
        EXPECT_EQ(sets->GetCurrentSet(), c.after.set);
        EXPECT_EQ(sets->GetCurrentCount(), c.after.count);
        EXPECT_EQ(model->GetRanges().GetDepth(), c.after.rangeDepth);
        // Compared when playback has stopped, because while Play All plays the top of the stack is
        // its own range.
        if (!c.after.playing) {
            EXPECT_TRUE(qvt::test::SameMoment(model->GetPlaybackRange().GetStart(), range.GetStart()))
                << "the user's range is back on top: " << model->GetPlaybackRange().GetStart();
            EXPECT_TRUE(qvt::test::SameMoment(model->GetPlaybackRange().GetEnd(), range.GetEnd()));
        }
        // Cases that end while playing are stopped here. Otherwise the next play command would act
        // as a stop, and a range left by Play All would spoil the next depth.
        performers->StopPlayback();
    }
}

// A loop plays the range it started with over and over: Play All's laps each play the whole drill from set 1
// (at 500 ms a count, 8 s from set 1 count 0 to set 3 count 0), not the user's range below it; the stop gives the
// user's range back.
TEST_F(PlaybackCommandsTest, ALoopPlaysItsOwnRangeAgain)
{
    // Set 1 and set 2 give 8 moments each, and 16 counts of 500 ms make the 8000 ms lap. Set 3
    // count 0 is where the lap ends, so it is not in the list.
    std::vector<std::pair<int, int>> wholeDrill;
    for (int set : {1, 2})
        for (int count = 0; count < 8; ++count)
            wholeDrill.emplace_back(set, count);
    // Four counts of 500 ms make the 2000 ms lap.
    const std::vector<std::pair<int, int>> secondSubset = {{2, 4}, {2, 5}, {2, 6}, {2, 7}};
    struct Case {
        const char* name;
        std::function<void()> command;
        int64_t lapMs;
        std::vector<std::pair<int, int>> lap;
    };
    const std::vector<Case> cases = {
        {"Play All", PlaybackCommands::PlayAll, 8000, wholeDrill},
        {"Play Range over set 2's second subset", PlaybackCommands::PlayRange, 2000, secondSubset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sets->SetCurrentSetSubsetAndCount(2, 1, 0);
        const TimeRange range = model->GetPlaybackRange();
        // The loop is switched on before the command, so it holds from the first lap.
        PlaybackCommands::SetLoop(true);
        c.command();
        // Two laps and the first count of a third.
        std::vector<std::pair<int, int>> expected = c.lap;
        expected.insert(expected.end(), c.lap.begin(), c.lap.end());
        expected.push_back(c.lap.front());
        // The extra 100 ms goes past the second lap but stays short of the next count at 500 ms.
        // Play All thus runs 16100 ms and gives 16 + 16 + 1 = 33 moments, Play Range 4100 ms and 9
        // moments.
        EXPECT_EQ(qvt::test::TickPlayback(m_now, 2 * c.lapMs + 100), expected);
        EXPECT_TRUE(performers->IsPlaying());
        // The loop is still on here, so the stop has to end playback and drop Play All's range in
        // spite of it.
        PlaybackCommands::Stop();
        EXPECT_EQ(model->GetRanges().GetDepth(), 1);
        EXPECT_TRUE(qvt::test::SameMoment(model->GetPlaybackRange().GetStart(), range.GetStart()));
        EXPECT_TRUE(qvt::test::SameMoment(model->GetPlaybackRange().GetEnd(), range.GetEnd()));
    }
}

TEST_F(PlaybackCommandsTest, StopAppliesARecordingOfSetTimes)
{
    // Recording is switched on directly at the axis, and what is checked is that Stop has ended
    // it.
    Axis().SetRecording(true);
    PlaybackCommands::PlayRange();
    PlaybackCommands::Stop();
    EXPECT_FALSE(Axis().IsRecording());
}

TEST_F(PlaybackCommandsTest, SpeedAndLoopTogglesSetTheStateThatBothControlsShow)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> presses;  // command id, checked after the press
        int speed;
        // Numbered differently from the speed: speeds 0, 1 and 2 (normal, turtle, bunny) go with
        // modes 2, 0 and 1.
        int toggleMode;  // for PanelTimeline::SetSpeedToggles
        bool loop;
    };
    const std::vector<Case> cases = {
        {"nothing pressed", {}, 0, 2, false},
        {"turtle", {{CMD_TURTLE_SPEED, true}}, 1, 0, false},
        {"bunny", {{CMD_BUNNY_SPEED, true}}, 2, 1, false},
        {"turtle then bunny: bunny wins", {{CMD_TURTLE_SPEED, true}, {CMD_BUNNY_SPEED, true}}, 2, 1, false},
        {"turtle released: normal speed", {{CMD_TURTLE_SPEED, true}, {CMD_TURTLE_SPEED, false}}, 0, 2, false},
        {"bunny released while turtle shows: normal", {{CMD_TURTLE_SPEED, true}, {CMD_BUNNY_SPEED, false}}, 0, 2,
         false},
        {"loop on", {{CMD_LOOP, true}}, 0, 2, true},
        {"loop on and off", {{CMD_LOOP, true}, {CMD_LOOP, false}}, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Releasing a speed toggle and switching the loop off gives a common start, so the presses
        // alone decide the result.
        PlaybackCommands::SetSpeedToggle(true, false);
        PlaybackCommands::SetLoop(false);
        for (const auto& [id, checked] : c.presses) {
            // The first argument of SetSpeedToggle picks the control: true for turtle, false for
            // bunny.
            if (id == CMD_LOOP)
                PlaybackCommands::SetLoop(checked);
            else
                PlaybackCommands::SetSpeedToggle(id == CMD_TURTLE_SPEED, checked);
        }
        EXPECT_EQ(performers->GetPlaybackSpeed(), c.speed);
        EXPECT_EQ(PlaybackCommands::GetSpeedToggleMode(), c.toggleMode);
        EXPECT_EQ(Axis().IsLoopPlayback(), c.loop);
        // The check rules must agree with the performers' speed and the axis's loop state,
        // whichever control made the change.
        EXPECT_EQ(PlaybackCommands::IsChecked(CMD_TURTLE_SPEED), c.speed == 1);
        EXPECT_EQ(PlaybackCommands::IsChecked(CMD_BUNNY_SPEED), c.speed == 2);
        EXPECT_EQ(PlaybackCommands::IsChecked(CMD_LOOP), c.loop);
    }
    // The two speeds and the loop are states that can show a check; the ids in the second list
    // have no such rule.
    for (int id : {CMD_TURTLE_SPEED, CMD_BUNNY_SPEED, CMD_LOOP})
        EXPECT_TRUE(PlaybackCommands::HasCheckRule(id)) << id;
    for (int id : {CMD_PLAY_RANGE, CMD_PLAY_ALL, CMD_STOP_PLAYBACK, CMD_SYNC_MUSIC})
        EXPECT_FALSE(PlaybackCommands::HasCheckRule(id)) << id;
}

TEST_F(PlaybackCommandsTest, ADrillOfOneSetHasNothingToPlay)
{
    // Checked with three sets first, so the refusal below is known to come from the single set.
    EXPECT_TRUE(PlaybackCommands::IsEnabled(CMD_PLAY_RANGE));
    EXPECT_TRUE(PlaybackCommands::IsEnabled(CMD_PLAY_ALL));
    sets->ClearSetList();
    Build({{{8}}});
    for (int id : {CMD_PLAY_RANGE, CMD_PLAY_ALL})
        EXPECT_FALSE(PlaybackCommands::IsEnabled(id)) << id;
    // Calling the commands directly bypasses the enable rule, so they must refuse by themselves.
    PlaybackCommands::PlayRange();
    PlaybackCommands::PlayAll();
    EXPECT_FALSE(performers->IsPlaying());
    EXPECT_EQ(model->GetRanges().GetDepth(), 1) << "a refused Play All leaves no range behind";
}

TEST_F(PlaybackCommandsTest, CommandsWithoutATimelineDoNothing)
{
    // With no timeline there is no axis to hold the loop state, so the check rule must answer
    // false even after SetLoop(true).
    performers->SetTimeline(nullptr);
    PlaybackCommands::PlayRange();
    PlaybackCommands::PlayAll();
    PlaybackCommands::SetLoop(true);
    PlaybackCommands::Stop();
    EXPECT_FALSE(performers->IsPlaying());
    EXPECT_FALSE(PlaybackCommands::IsChecked(CMD_LOOP));
    // Put back before TearDown, which stops playback through the same performers.
    performers->SetTimeline(model.get());
}

}  // namespace
