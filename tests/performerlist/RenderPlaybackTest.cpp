// A video render's playback without windows: each frame's show time (33 ms apart) puts the drill at the moment
// and set blend playback shows then, across set boundaries, from a range that starts inside a set or a subset,
// over sets of different tempos and over sets timed to the music; the range plays once, silently, and the render
// leaves the drill as it found it.

#include "performerlist/RenderPlayback.h"

#include "foundation/ProgramServices.h"
#include "performers/Performer.h"
#include "show/RenderSettings.h"
#include "timeline/TimelineTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvt::show::RenderSettings;
using qvt::test::SameMoment;
using qvt::test::SetShape;

// The main panel in the render mode.
struct RenderMode : qvt::ProgramServices {
    bool GetMainPanelDisplayMode(int& mode) const override
    {
        mode = 99;
        return true;
    }
};

class RenderPlaybackTest : public qvt::test::TimelineFixture {
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        PerformerListSingleton::SetSystemClock([] { return kUserClock; });
    }

    // A performer marching 16 feet across set 1 and 12 up the field in set 2.
    std::shared_ptr<Performer> AddMarcher()
    {
        auto marcher = performers->AddPerformer(0.0f, 0.0f, "James");
        marcher->SetPosition(VECTOR3(16.0f, 0.0f, 0.0f), 2, 0);
        marcher->SetPosition(VECTOR3(16.0f, 12.0f, 0.0f), 3, 0);
        sets->SetCurrentSetAndCount(1, 0);
        return marcher;
    }

    // The set blend at a show time: how far through its set the time lies.
    double BlendAt(long t) const
    {
        int set = 0, count = 0;
        model->GetAxis().GetSetAndCountAtTime(static_cast<int>(t), set, count);
        if (set >= sets->GetNumberOfSets())
            return 0.0;
        return static_cast<double>(t - TimeOf(set, 0)) / static_cast<double>(TimeOf(set + 1, 0) - TimeOf(set, 0));
    }
    // The marcher at a blend of a set: across the field in set 1, up it in set 2, standing in set 3.
    static void ExpectMarcherAt(const Performer& marcher, int set, double blend)
    {
        const VECTOR3 at = marcher.GetCurrentPosition().GetPosition();
        const float b = static_cast<float>(blend);
        const VECTOR3 expected = set == 1 ? VECTOR3(16.0f * b, 0.0f, 0.0f)
                                 : set == 2 ? VECTOR3(16.0f, 12.0f * b, 0.0f)
                                            : VECTOR3(16.0f, 12.0f, 0.0f);
        EXPECT_NEAR(at.x, expected.x, 1e-3);
        EXPECT_NEAR(at.y, expected.y, 1e-3);
    }

    // At the range's end the marcher stands at the end's count, its share of the set's counts along the way (which
    // a set timed to the music does not space evenly in time).
    void ExpectMarcherAtEnd(const Performer& marcher, const SetSubsetCount& end) const
    {
        ExpectMarcherAt(marcher, end.GetSet(),
                        static_cast<double>(end.GetCount()) / sets->GetCountsForSet(end.GetSet()));
    }

    long TimeOf(int set, int count) const { return model->GetAxis().GetTimeForSetAndCount(set, count); }
    std::vector<long> FrameTimes(const TimeRange& range) const
    {
        return RenderSettings::FrameTimes(range.GetStart(), range.GetEnd(),
                                          [this](int set, int count) { return TimeOf(set, count); });
    }

    static constexpr int64_t kUserClock = 1700000000000;
    RenderMode renderMode;
    qvt::ScopedProgramServices scopedRenderMode{renderMode};
};

TimeRange Range(const SetSubsetCount& start, const SetSubsetCount& end)
{
    TimeRange range;
    range.SetStart(start);
    range.SetEnd(end);
    return range;
}

// Every frame from the range's start shows the count whose time it has reached and the blend of its time through
// the set; the performer stands where that blend puts it. Loop and metronome are on, as a writer leaves them.
TEST_F(RenderPlaybackTest, EachFrameShowsTheBlendOfItsShowTime)
{
    struct Case {
        std::string name;
        std::vector<SetShape> shapes;
        std::vector<int> musicSetTimes;  // the recorded set times, when the sets follow the music
        TimeRange range;
        std::size_t frames;
        double firstBlend;
    };
    const std::vector<Case> cases = {
        // 500 ms a count; set 1 runs from its lead-in count at -500 to 3500 ms.
        {"across a set boundary", {{{8}}, {{8}}, {{8}}}, {}, Range({1, 6, 0}, {2, 2, 0}), 61, 6.0 / 8},
        {"from inside a set", {{{8}}, {{8}}, {{8}}}, {}, Range({1, 3, 0}, {1, 5, 0}), 31, 3.0 / 8},
        // Playback starts at the subset's first count (4); the render at count 5.
        {"from inside a subset", {{{4, 4}}, {{8}}, {{8}}}, {}, Range({1, 5, 1}, {2, 0, 0}), 46, 5.0 / 8},
        // Set 2 at 60: 1000 ms a count after its count 0, the last of set 1's.
        {"into a slower set", {{{8}, 120}, {{4}, 60}, {{8}}}, {}, Range({1, 7, 0}, {3, 0, 0}), 122, 7.0 / 8},
        // Set 1's counts 375 ms apart, set 2's 750.
        {"sets timed to the music", {{{8}}, {{8}}, {{8}}}, {0, 3000, 9000}, Range({1, 6, 0}, {2, 3, 0}), 80,
         6.0 / 8},
        // Set 1's counts 412 ms apart (its count 0 at -412, set 2's at 2887): the 101st frame is set 2's count 1.
        {"an end on a frame's time", {{{8}}, {{8}}, {{8}}}, {0, 3300, 9000}, Range({1, 1, 0}, {2, 1, 0}), 101,
         412.0 / 3299},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Build(c.shapes);
        if (!c.musicSetTimes.empty()) {
            Axis().SetSetTimes(c.musicSetTimes);
            Axis().SetUseMusicTempo(true);
            ASSERT_TRUE(Axis().IsUsingMusicTimes());
        }
        Axis().SetLoopPlayback(true);
        Axis().SetMetronomeOn(true);
        const auto marcher = AddMarcher();

        const std::vector<long> times = FrameTimes(c.range);
        ASSERT_EQ(times.size(), c.frames);
        RenderPlayback playback(c.range);
        ASSERT_TRUE(performers->IsPlaying());
        const long end = TimeOf(c.range.GetEnd().GetSet(), c.range.GetEnd().GetCount());
        for (std::size_t i = 0; i < times.size(); ++i) {
            const long t = times[i];
            SCOPED_TRACE("frame at " + std::to_string(t) + " ms");
            playback.ShowAt(t);
            int set = 0, count = 0;
            Axis().GetSetAndCountAtTime(static_cast<int>(t), set, count);
            const double blend = BlendAt(t);
            if (i == 0) {
                EXPECT_NEAR(blend, c.firstBlend, 1e-9);
            }
            EXPECT_EQ(sets->GetCurrentSet(), set);
            EXPECT_EQ(performers->GetNewestMetronome(), nullptr) << "no beats in a render";
            if (t == end) {
                EXPECT_FALSE(performers->IsPlaying()) << "the range's end is its last frame";
                ExpectMarcherAtEnd(*marcher, c.range.GetEnd());
                continue;
            }
            ExpectMarcherAt(*marcher, set, blend);
            ASSERT_TRUE(performers->IsPlaying());
            EXPECT_EQ(sets->GetCurrentCount(), count);
            EXPECT_NEAR(performers->GetSetBlend(), blend, 1e-9);
        }
        // Past the end the drill stays there: no second round.
        playback.ShowAt(times.back() + 1000);
        EXPECT_FALSE(performers->IsPlaying());
        EXPECT_EQ(sets->GetCurrentSet(), c.range.GetEnd().GetSet());
        EXPECT_EQ(sets->GetCurrentCount(), c.range.GetEnd().GetCount());
        ExpectMarcherAtEnd(*marcher, c.range.GetEnd());
    }
}

// Playing, fast, at set 2: the render stops playback and plays its range in show time, on its own clock; then the
// drill is back at the moment playback stopped at, not playing, the speed, the user's range and the clock as they
// were.
TEST_F(RenderPlaybackTest, TheRenderLeavesTheDrillAsItFoundIt)
{
    Build({{{8}}, {{8}}, {{8}}});
    const auto marcher = AddMarcher();
    sets->SetCurrentSetAndCount(2, 3);
    const TimeRange user = model->GetPlaybackRange();
    performers->SetPlaybackSpeed(PlaybackClock::kFast);
    performers->StartPlayback();
    ASSERT_TRUE(performers->IsPlaying());
    const int set = sets->GetCurrentSet();
    const int count = sets->GetCurrentCount();
    {
        RenderPlayback playback(Range({1, 0, 0}, {3, 0, 0}));
        EXPECT_EQ(performers->GetPlaybackSpeed(), PlaybackClock::kNormal);
        // 1500 ms of show time: the middle of set 1 at normal speed, whatever the clock reads.
        playback.ShowAt(TimeOf(1, 0));
        playback.ShowAt(1500);
        EXPECT_EQ(sets->GetCurrentCount(), 4);
        EXPECT_NEAR(marcher->GetCurrentPosition().GetPosition().x, 8.0f, 1e-3);
        EXPECT_EQ(PerformerListSingleton::GetSystemTimeMs(), performers->GetPlaybackClock().GetLastTick())
            << "the render's frames are its clock";
    }
    EXPECT_FALSE(performers->IsPlaying());
    EXPECT_EQ(sets->GetCurrentSet(), set);
    EXPECT_EQ(sets->GetCurrentCount(), count);
    EXPECT_EQ(performers->GetPlaybackSpeed(), PlaybackClock::kFast);
    EXPECT_EQ(PerformerListSingleton::GetSystemTimeMs(), kUserClock);
    EXPECT_EQ(model->GetRanges().GetDepth(), 1);
    EXPECT_TRUE(SameMoment(model->GetPlaybackRange().GetStart(), user.GetStart()));
    EXPECT_TRUE(SameMoment(model->GetPlaybackRange().GetEnd(), user.GetEnd()));
    EXPECT_EQ(performers->GetFunctionList().GetNumberInGroup("PLS"), 1);
}

} // namespace
