#include "performerlist/PerformerListSingleton.h"

#include "foundation/ProgramServices.h"
#include "performers/Performer.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "timeline/AudioTestSupport.h"
#include "timing/DrillMediaCtrl.h"
#include "timing/ThreadMetronome.h"
#include "timeline/TimelineTestSupport.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <atomic>
#include <vector>

namespace {

using qvt::test::SameMoment;

constexpr int64_t kEpoch = 1700000000000;

// Three sets of 8 counts at 120 (500 ms a count): set 1's flag at 0 ms, set 2's at 4000, set 3's at 8000.
class PlaybackTest : public qvt::test::TimelineFixture {
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        PerformerListSingleton::SetSystemClock([this] { return m_now; });
        Build({{{8}}, {{8}}, {{8}}});
    }
    void TearDown() override
    {
        ThreadMetronome::SetBeepHook(nullptr);
        TimelineFixture::TearDown();
    }

    // Ticks every step ms while playing, for at most ms; the moments in the order they became current.
    std::vector<std::pair<int, int>> Play(int64_t ms, int64_t step = 10)
    {
        return qvt::test::TickPlayback(m_now, ms, step);
    }

    int64_t m_now = kEpoch;
};

TEST_F(PlaybackTest, PlaysCountByCountToTheEndOfTheRangeAndStopsThere)
{
    performers->StartPlayback();
    ASSERT_TRUE(performers->IsPlaying());
    EXPECT_EQ(performers->GetPlaybackClock().GetStartOffset(), -500) << "set 1 count 0 is a lead-in count";
    const auto moments = Play(10000);
    EXPECT_FALSE(performers->IsPlaying());
    const std::vector<std::pair<int, int>> expected = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4},
                                                       {1, 5}, {1, 6}, {1, 7}, {2, 0}};
    EXPECT_EQ(moments, expected);
    EXPECT_EQ(m_now - kEpoch, 4010) << "set 2 began 4000 ms after the lead-in count";
    EXPECT_EQ(model->GetRanges().GetDepth(), 1);
    EXPECT_TRUE(SameMoment(model->GetPlaybackRange().GetStart(), {1, 0, 0})) << "the jumps leave the range";
    EXPECT_TRUE(SameMoment(model->GetPlaybackRange().GetEnd(), {2, 0, 0}));
}

TEST_F(PlaybackTest, TheTickFollowsTheClockAndTheBlend)
{
    performers->StartPlayback();
    Play(2000);
    EXPECT_EQ(sets->GetCurrentCount(), 4);  // 2000 ms after count 0 (at -500) lies in count 4 (1500..2000)
    EXPECT_DOUBLE_EQ(performers->GetSetBlend(), 0.5) << "set 1 runs from -500 to 3500 ms";
    EXPECT_EQ(performers->GetMsPerCount(), 500);
    EXPECT_DOUBLE_EQ(performers->GetAnimationRate(), 1.0);
}

// A tick that comes late (a busy machine) moves the moment to the count the clock reads, not one count on, and a
// late tick past the range's end stops there, or starts again at the range's start when playback loops.
TEST_F(PlaybackTest, ALateTickCatchesUpWithTheClock)
{
    struct Case {
        const char* name;
        bool loop;
        int64_t late;  // ms from the first tick to the second
        std::pair<int, int> moment;
        bool playing;
    };
    const std::vector<Case> cases = {
        {"three counts late", false, 1600, {1, 3}, true},   // -500 + 1600 = 1100 lies in count 3 (1000..1500)
        {"late by most of the set", false, 3900, {1, 7}, true},
        {"late past the range's end", false, 5000, {2, 0}, false},
        {"late past the end of a loop", true, 5000, {1, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sets->SetCurrentSetAndCount(1, 0);
        Axis().SetLoopPlayback(c.loop);
        performers->StartPlayback();
        performers->update(m_now);
        m_now += c.late;
        performers->update(m_now);
        EXPECT_EQ(std::make_pair(sets->GetCurrentSet(), sets->GetCurrentCount()), c.moment);
        EXPECT_EQ(performers->IsPlaying(), c.playing);
        if (c.playing && !c.loop) {
            EXPECT_DOUBLE_EQ(performers->GetSetBlend(), c.late / 4000.0) << "set 1 runs from -500 to 3500 ms";
        }
        performers->StopPlayback();
    }
}

// A tick that reaches count 1 late starts the set's metronome in the phase of count 1's time (0 ms here, after
// the first tick at -500 ms), in real time at the playback speed: a beat a frame late still sounds at once, one
// long past is left out for the next count's. Its beats fall on the counts as they play: a count of the set's
// 120 beats per minute lasts 500 ms at normal speed, 2 s at slow and 125 ms at fast.
TEST_F(PlaybackTest, ALateTickStartsTheMetronomeInPhaseWithCountOne)
{
    ThreadMetronome::SetBeepHook([] {});
    Axis().SetMetronomeOn(true);
    struct Case {
        const char* name;
        PlaybackClock::Speed speed;
        int64_t late;  // real ms from the first tick to the second
        ThreadMetronome::Start start;
        int periodMs;
    };
    const std::vector<Case> cases = {
        {"on time", PlaybackClock::kNormal, 500, {0, 0}, 500},
        {"a frame late", PlaybackClock::kNormal, 530, {0, 0}, 500},
        {"past count 2's time", PlaybackClock::kNormal, 1200, {2, 300}, 500},
        {"late by most of the set", PlaybackClock::kNormal, 3900, {7, 100}, 500},
        {"slow: 400 ms past count 1, count 2 in 1.6 s", PlaybackClock::kSlow, 2400, {1, 1600}, 2000},
        {"fast: 75 ms past count 1, count 2 in 50 ms", PlaybackClock::kFast, 200, {1, 50}, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sets->SetCurrentSetAndCount(1, 0);
        performers->SetPlaybackSpeed(c.speed);
        performers->StartPlayback();
        performers->update(m_now);
        m_now += c.late;
        performers->update(m_now);
        const ThreadMetronome* metronome = performers->GetNewestMetronome();
        ASSERT_NE(metronome, nullptr);
        EXPECT_EQ(metronome->GetStart(), c.start);
        EXPECT_EQ(metronome->GetPeriodMs(), c.periodMs);
        performers->StopPlayback();
        EXPECT_EQ(performers->GetNewestMetronome(), nullptr);
    }
}

// Playback that begins inside a set (a range over a later subset) keeps the set's pace from the first count it
// plays: set 2 at 160 beats a minute steps 375 ms a count at its own rate and beats its metronome, where a range
// over its second subset kept the pace of the set played before (set 1's 500 ms) and sounded no beat at all.
TEST_F(PlaybackTest, ARangeInsideASetPlaysAtItsPaceWithItsMetronome)
{
    ThreadMetronome::SetBeepHook([] {});
    Axis().SetMetronomeOn(true);
    sets->ClearSetList();
    Build({{{8}, 120}, {{4, 4}, 160}, {{8}, 120}});
    struct Case {
        const char* name;
        int subset;
        int firstCount;  // the first count the range plays after its start
    };
    for (const Case& c : {Case{"set 2 from its start", 0, 1}, Case{"set 2's second subset", 1, 5}}) {
        SCOPED_TRACE(c.name);
        sets->SetCurrentSetSubsetAndCount(1, 0, 0);
        performers->StartPlayback();
        Play(5000);
        ASSERT_EQ(performers->GetMsPerCount(), 500) << "set 1 played before";
        sets->SetCurrentSetSubsetAndCount(2, c.subset, 0);
        performers->StartPlayback();
        const auto moments = Play(600);
        ASSERT_EQ(moments.back(), std::make_pair(2, c.firstCount));
        EXPECT_EQ(performers->GetMsPerCount(), 375);
        EXPECT_DOUBLE_EQ(performers->GetAnimationRate(), 160.0 / 120.0);
        const ThreadMetronome* metronome = performers->GetNewestMetronome();
        ASSERT_NE(metronome, nullptr) << "the metronome is silent";
        EXPECT_EQ(metronome->GetPeriodMs(), 375);
        EXPECT_EQ(metronome->GetStart(), (ThreadMetronome::Start{0, 0}));
        performers->StopPlayback();
    }
}

TEST_F(PlaybackTest, StartingWhilePlayingStopsAndStopReturnsToTheSubsetStart)
{
    performers->StartPlayback();
    Play(2000);
    performers->StartPlayback();
    EXPECT_FALSE(performers->IsPlaying());
    EXPECT_EQ(sets->GetCurrentSet(), 1);
    EXPECT_EQ(sets->GetCurrentCount(), 0);
    EXPECT_EQ(performers->GetFunctionList().GetNumberInGroup("PLS"), 1);
}

TEST_F(PlaybackTest, PlayAllPlaysToTheLastSetAndLeavesTheUsersRange)
{
    const TimeRange user = model->GetPlaybackRange();
    model->PushWholeDrillRange();
    performers->StartPlayback();
    const auto moments = Play(20000);
    EXPECT_EQ(moments.back(), std::make_pair(3, 0)) << "the last set stops as soon as it is entered";
    EXPECT_EQ(m_now - kEpoch, 8010);
    EXPECT_EQ(model->GetRanges().GetDepth(), 1);
    EXPECT_TRUE(SameMoment(model->GetPlaybackRange().GetStart(), user.GetStart()));
    EXPECT_TRUE(SameMoment(model->GetPlaybackRange().GetEnd(), user.GetEnd()));
    EXPECT_FALSE(model->GetPlaybackRange().IsEndLocked());
}

TEST_F(PlaybackTest, LoopStartsAgainAtTheRangeStart)
{
    Axis().SetLoopPlayback(true);
    performers->StartPlayback();
    Play(4100);
    EXPECT_TRUE(performers->IsPlaying());
    EXPECT_EQ(sets->GetCurrentSet(), 1);
    EXPECT_LE(sets->GetCurrentCount(), 1);
}

TEST_F(PlaybackTest, SpeedsScaleTheCounts)
{
    struct Case {
        int speed;
        int64_t msToSetTwo;
        long long msPerCount;
    };
    for (const Case& c : {Case{1, 16010, 2000}, Case{2, 1010, 125}}) {
        SCOPED_TRACE(c.speed);
        sets->SetCurrentSetAndCount(1, 0);
        performers->SetPlaybackSpeed(c.speed);
        const int64_t start = m_now;
        performers->StartPlayback();
        Play(20000, 10);
        EXPECT_FALSE(performers->IsPlaying());
        EXPECT_EQ(m_now - start, c.msToSetTwo);
        EXPECT_EQ(performers->GetMsPerCount(), c.msPerCount);
    }
}

// Turtle or Bunny switched while playing: the drill goes on from where it stands at the new speed, and the
// time per count and the metronome take up the new speed at the next count. A count lasts 500 ms of the timeline;
// slow plays a quarter of the real time, fast four times it.
TEST_F(PlaybackTest, ASpeedSwitchedWhilePlayingGoesOnFromWhereTheDrillStands)
{
    ThreadMetronome::SetBeepHook([] {});
    Axis().SetMetronomeOn(true);
    using Speed = PlaybackClock::Speed;
    struct Case {
        const char* name;
        Speed before;
        int64_t playedBefore;  // real ms
        int64_t positionBefore;
        Speed after;
        int64_t playedAfter;  // real ms
        int64_t positionAfter;
        int countAfter;
        int periodMs;  // of the metronome, real ms
    };
    const std::vector<Case> cases = {
        {"normal to fast", PlaybackClock::kNormal, 2000, 1500, PlaybackClock::kFast, 400, 3100, 7, 125},
        {"normal to slow", PlaybackClock::kNormal, 2000, 1500, PlaybackClock::kSlow, 2400, 2100, 5, 2000},
        {"slow to normal", PlaybackClock::kSlow, 4000, 500, PlaybackClock::kNormal, 1100, 1600, 4, 500},
        {"fast to slow", PlaybackClock::kFast, 400, 1100, PlaybackClock::kSlow, 2000, 1600, 4, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sets->SetCurrentSetAndCount(1, 0);
        performers->SetPlaybackSpeed(c.before);
        performers->StartPlayback();
        performers->update(m_now);
        m_now += c.playedBefore;
        performers->update(m_now);
        ASSERT_EQ(performers->GetPlaybackClock().GetLastPosition(), c.positionBefore);

        performers->SetPlaybackSpeed(c.after);
        m_now += c.playedAfter;
        performers->update(m_now);
        EXPECT_EQ(performers->GetPlaybackClock().GetLastPosition(), c.positionAfter);
        EXPECT_TRUE(performers->IsPlaying());
        EXPECT_EQ(std::make_pair(sets->GetCurrentSet(), sets->GetCurrentCount()), std::make_pair(1, c.countAfter));
        EXPECT_EQ(performers->GetMsPerCount(), PlaybackClock::RealMs(500, c.after));
        const ThreadMetronome* metronome = performers->GetNewestMetronome();
        ASSERT_NE(metronome, nullptr);
        EXPECT_EQ(metronome->GetPeriodMs(), c.periodMs);
        performers->StopPlayback();
    }
}

// The music plays at normal speed only: it stops when Turtle or Bunny is switched on while playing (its delayed
// start too) and plays again from where the drill stands when the speed is back to normal.
TEST_F(PlaybackTest, TheMusicStopsAtAnotherSpeedAndPlaysOnAtNormalSpeed)
{
    qvt::test::TempDir dir;
    const std::string music = dir.File("show.wav");
    ASSERT_TRUE(qvt::test::WriteTone(music, qvt::test::AudioFormat::Wav, 44100, 2, 12000));
    DrillMediaCtrl* media = DrillMediaCtrl::GetInstance();
    ASSERT_TRUE(media->Load(music));
    performers->StartPlayback();
    EXPECT_TRUE(media->IsDelayedPlayPending()) << "set 1's lead-in count lies before the music";
    performers->update(m_now);
    m_now += 2000;
    performers->update(m_now);

    performers->SetPlaybackSpeed(PlaybackClock::kFast);
    EXPECT_FALSE(media->IsDelayedPlayPending());
    EXPECT_NE(media->GetState(), 2);
    m_now += 100;
    performers->update(m_now);
    EXPECT_NE(media->GetState(), 2);

    performers->SetPlaybackSpeed(PlaybackClock::kNormal);
    EXPECT_EQ(media->GetState(), 2);
    EXPECT_GE(media->Tell(), performers->GetPlaybackClock().GetLastPosition());
    performers->StopPlayback();
    EXPECT_NE(media->GetState(), 2);
    DrillMediaCtrl::Unload();
}

// Music shorter than the drill: playback that starts, or comes back to normal speed, past the music's end plays no
// music (the music started again from its beginning under a later set, and the drill stood still on its clock
// until the music ran out); inside the music it plays from where the drill stands. Playback starts at set 2, at
// 3500 ms.
TEST_F(PlaybackTest, PastTheMusicsEndNoMusicPlays)
{
    qvt::test::TempDir dir;
    DrillMediaCtrl* media = DrillMediaCtrl::GetInstance();
    struct Case {
        const char* name;
        int musicMs;
        bool speedSwitch;  // started at Bunny speed and switched back to normal
        bool plays;
    };
    const std::vector<Case> cases = {
        {"started inside the music", 5000, false, true},
        {"started past its end", 3000, false, false},
        {"back to normal speed inside the music", 5000, true, true},
        {"back to normal speed past its end", 3000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string music = dir.File(std::to_string(c.musicMs) + ".wav");
        ASSERT_TRUE(qvt::test::WriteTone(music, qvt::test::AudioFormat::Wav, 44100, 2, c.musicMs));
        ASSERT_TRUE(media->Load(music));
        sets->SetCurrentSetAndCount(2, 0);
        performers->SetPlaybackSpeed(c.speedSwitch ? PlaybackClock::kFast : PlaybackClock::kNormal);
        performers->StartPlayback();
        ASSERT_TRUE(performers->IsPlaying());
        ASSERT_EQ(Axis().GetPlayheadTime(), 3500);
        if (c.speedSwitch) {
            EXPECT_NE(media->GetState(), 2);
            performers->update(m_now);
            performers->SetPlaybackSpeed(PlaybackClock::kNormal);
        }
        EXPECT_EQ(media->GetState() == 2, c.plays);
        EXPECT_FALSE(media->IsDelayedPlayPending());
        if (c.plays) {
            EXPECT_GE(media->Tell(), 3500);
        }
        performers->StopPlayback();
    }
    performers->SetPlaybackSpeed(PlaybackClock::kNormal);
    DrillMediaCtrl::Unload();
}

TEST_F(PlaybackTest, NothingPlaysWithOneSetOrARestrictingTool)
{
    DrillSetListSingleton::GetInstance()->DeleteSet(3);
    DrillSetListSingleton::GetInstance()->DeleteSet(2);
    performers->StartPlayback();
    EXPECT_FALSE(performers->IsPlaying());

    struct Restricting : qvt::ProgramServices {
        bool IsFunctionalityRestricted() const override { return true; }
        void Beep() override { ++beeps; }
        int beeps = 0;
    } restricting;
    qvt::ScopedProgramServices program{restricting};
    Build({{{8}}, {{8}}});
    const int before = restricting.beeps;
    performers->StartPlayback();
    EXPECT_FALSE(performers->IsPlaying());
    EXPECT_EQ(restricting.beeps, before + 1);
}

TEST_F(PlaybackTest, DrawingDoesNotResetTheTimePerCountWhilePlaying)
{
    performers->StartPlayback();
    Play(600);
    ASSERT_EQ(performers->GetMsPerCount(), 500);
    performers->DrawAllPerformers(0, -1, -1);
    wxBitmap bitmap(100, 100);
    wxMemoryDC dc(bitmap);
    PerformerPage page;
    performers->DrawPerformersOnPage(dc, -1, -1, page, nullptr);
    EXPECT_EQ(performers->GetMsPerCount(), 500) << "delayed count events keep their timing on the drill page";
    performers->StopPlayback();
    performers->DrawAllPerformers(0, -1, -1);
    EXPECT_EQ(performers->GetMsPerCount(), 0);
}

TEST_F(PlaybackTest, TheMetronomeBeatsFromCountOneWhileItsSwitchIsOn)
{
    std::atomic<int> beeps{0};
    ThreadMetronome::SetBeepHook([&beeps] { ++beeps; });
    Axis().SetMetronomeOn(true);
    performers->StartPlayback();
    Play(400);
    EXPECT_FALSE(qvt::test::WaitUntil([&] { return beeps > 0; }, 100)) << "no beat before count 1";
    Play(200);
    EXPECT_TRUE(qvt::test::WaitUntil([&] { return beeps > 0; })) << "count 1 starts the set's beats";
    performers->StopPlayback();
    const int heard = beeps;
    EXPECT_FALSE(qvt::test::WaitUntil([&] { return beeps > heard; }, 700)) << "a stop ends the beats";
}

} // namespace
