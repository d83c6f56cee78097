/*
 * Exercises the drill music control against a two-second tone in a temporary working folder, with
 * the audio output silenced. The control is a singleton over another singleton, the audio engine,
 * so the fixture destroys it after a test to keep one test's music out of the next. Load, play,
 * pause and stop take effect at once, while a delayed start first waits and then puts a command on
 * the application's event queue. Tests of delayed starts must therefore pump events before they
 * can see the music play, and those that hold events back do so to catch a queued command before
 * it runs.
 */
#include "timing/DrillMediaCtrl.h"

#include "sets/DrillSetListFakes.h"
#include "support/TempDir.h"
#include "support/TestLog.h"
#include "support/Wait.h"
#include "timing/AudioEngine.h"
#include "timeline/AudioTestSupport.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <chrono>

namespace {

using qvt::test::AudioFormat;
using qvt::test::HasQueuedEvents;
using qvt::test::PumpEventsUntil;
using qvt::test::WaitUntil;

// The cast drops the fraction, so 149.9 ms counts as 149 and a lower bound of 150 is never met
// early.
int64_t MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

class DrillMediaCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvt::test::UseSilentAudio();
        previousCwd = wxGetCwd();
        // A failed assertion here ends SetUp and skips the test body, so no test runs with control
        // still null; TearDown runs all the same and does not use the pointer.
        ASSERT_TRUE(wxSetWorkingDirectory(dir.Path()));
        ASSERT_TRUE(qvt::test::WriteTone(dir.File("song.wav"), AudioFormat::Wav, 44100, 2, 2000));
        control = DrillMediaCtrl::GetInstance();
    }
    void TearDown() override
    {
        // The performers linked by a test are a local of its body and already gone here, so the
        // link is cleared before the control is torn down.
        DrillSetListSingleton::GetInstance()->SetPerformerLink(nullptr);
        DrillMediaCtrl::DestroyInstance();
        // Leaves the temporary folder before dir is destroyed along with the fixture.
        wxSetWorkingDirectory(previousCwd);
    }

    qvt::test::TempDir dir{"quorvant-media"};
    wxString previousCwd;
    DrillMediaCtrl* control = nullptr;
};

TEST_F(DrillMediaCtrlTest, LoadStoresTheFullPathAndStartsStopped)
{
    qvt::test::LogCapture log;
    // A relative name, resolved against the working directory that SetUp changed.
    ASSERT_TRUE(control->Load("song.wav"));
    const std::string full = dir.File("song.wav");
    EXPECT_EQ(control->GetFileName(), wxString::FromUTF8(full));
    EXPECT_TRUE(log.Contains("DrillMediaCtrl::Load: Filename=" + full, wxLOG_Status));
    EXPECT_TRUE(control->IsLoaded());
    EXPECT_EQ(control->GetState(), 0);
    EXPECT_EQ(control->Tell(), 0);
    EXPECT_EQ(control->Length(), 2000);

    // Dots are removed too.
    ASSERT_TRUE(control->Load("./sub/../song.wav"));
    // No folder named sub is made, so the name must be reduced as text: sub and the two dots after
    // it cancel out.
    EXPECT_EQ(control->GetFileName(), wxString::FromUTF8(full));
}

TEST_F(DrillMediaCtrlTest, StateFollowsTheEngine)
{
    EXPECT_EQ(control->GetState(), 0);
    // With nothing loaded, Play reports failure instead of changing the state.
    EXPECT_FALSE(control->Play());
    ASSERT_TRUE(control->Load("song.wav"));
    ASSERT_TRUE(control->Seek(500));
    EXPECT_EQ(control->Tell(), 500);
    ASSERT_TRUE(control->Play());
    // The states are plain numbers: 0 stopped, 1 paused, 2 playing.
    EXPECT_EQ(control->GetState(), 2);
    ASSERT_TRUE(control->Pause());
    EXPECT_EQ(control->GetState(), 1);
    ASSERT_TRUE(control->Stop());
    EXPECT_EQ(control->GetState(), 0);
    // Stop also rewinds; the position had been moved to 500 before playing.
    EXPECT_EQ(control->Tell(), 0);
    control->SetVolume(0.35);
    EXPECT_DOUBLE_EQ(control->GetVolume(), 0.35);
}

TEST_F(DrillMediaCtrlTest, FailedLoadKeepsTheMusicLoadedBefore)
{
    ASSERT_TRUE(control->Load("song.wav"));
    EXPECT_FALSE(control->Load("nothing-here.mp3"));
    EXPECT_TRUE(control->IsLoaded());
    EXPECT_EQ(control->GetFileName(), wxString::FromUTF8(dir.File("song.wav")));
    EXPECT_EQ(control->Length(), 2000);
}

TEST_F(DrillMediaCtrlTest, AnEngineDestroyedOnItsOwnLeavesTheControlWorking)
{
    // The control reaches a fresh engine with nothing loaded, never the deleted one.
    ASSERT_TRUE(control->Load("song.wav"));
    // The control outlives its engine here, so it has to ask for the engine's instance again
    // rather than keep a pointer to it.
    AudioEngine::DestroyInstance();
    EXPECT_FALSE(control->IsLoaded());
    EXPECT_EQ(control->GetFileName(), "");
    EXPECT_EQ(control->GetState(), 0);
    ASSERT_TRUE(control->Load("song.wav"));
    ASSERT_TRUE(control->Play());
    EXPECT_EQ(control->GetState(), 2);
}

TEST_F(DrillMediaCtrlTest, UnloadDropsTheMusicEvenWithAFileNamedLikeThePlaceholder)
{
    {
        qvt::test::LogCapture log;
        // Unloading with nothing loaded is allowed and leaves no line in the log.
        DrillMediaCtrl::Unload();
        EXPECT_TRUE(log.Lines().empty());
    }
    // With a real, playable file of this name in the working directory, an Unload that worked by
    // loading a missing file would end up with music loaded.
    ASSERT_TRUE(qvt::test::WriteTone(dir.File("unload.mp3"), AudioFormat::Mp3, 44100, 1, 500));
    ASSERT_TRUE(control->Load("song.wav"));
    ASSERT_TRUE(control->Seek(800));
    DrillMediaCtrl::Unload();
    EXPECT_FALSE(control->IsLoaded());
    EXPECT_FALSE(AudioEngine::GetInstance()->IsLoaded());
    EXPECT_EQ(control->GetFileName(), "");
    EXPECT_EQ(control->Tell(), 0);
    EXPECT_EQ(control->GetState(), 0);
}

TEST_F(DrillMediaCtrlTest, DelayedPlayStartsFromTheBeginningAfterTheDelay)
{
    ASSERT_TRUE(control->Load("song.wav"));
    // Moves away from 0, so that a start which forgot to rewind would show up as 1200 or more.
    ASSERT_TRUE(control->Seek(1200));
    const auto start = std::chrono::steady_clock::now();
    control->DelayedPlay(control, 150);
    EXPECT_EQ(control->GetState(), 0);
    EXPECT_TRUE(control->IsDelayedPlayPending());
    ASSERT_TRUE(PumpEventsUntil([&] { return control->GetState() == 2; }));
    EXPECT_GE(MillisecondsSince(start), 150);
    // Started from 0 after the delay, the music cannot be further on than the time since the start was asked
    // for; from where it stood it would be at 1200 or more.
    const int64_t position = control->Tell();
    // The position is read before the clock, so the elapsed time can only be the larger. If the
    // music began at 155 ms and is read at 160, the position is about 5.
    EXPECT_LT(position, MillisecondsSince(start)) << "the music starts from 0";
    EXPECT_FALSE(control->IsDelayedPlayPending());
}

TEST_F(DrillMediaCtrlTest, ZeroDelayStartsOnlyThroughTheEventQueue)
{
    ASSERT_TRUE(control->Load("song.wav"));
    control->DelayedPlay(control, 0);
    // Waits without running events, so the start is caught in the queue while the music is still
    // stopped.
    ASSERT_TRUE(WaitUntil(HasQueuedEvents));
    EXPECT_EQ(control->GetState(), 0);
    ASSERT_TRUE(PumpEventsUntil([&] { return control->GetState() == 2; }));
}

TEST_F(DrillMediaCtrlTest, CancelledStartsNeverStartTheMusic)
{
    ASSERT_TRUE(control->Load("song.wav"));

    // Stopped within the delay.
    control->DelayedPlay(control, 100);
    ASSERT_TRUE(control->Stop());
    // False means the time ran out: 250 ms covers the cancelled delay of 100 ms with room to
    // spare.
    EXPECT_FALSE(PumpEventsUntil([&] { return control->GetState() != 0; }, 250));

    // A command already queued by a start that was then stopped is ignored by the newer start.
    control->DelayedPlay(control, 0);
    ASSERT_TRUE(WaitUntil(HasQueuedEvents));
    ASSERT_TRUE(control->Stop());
    // A minute is far longer than the test runs, so music starting now could only come from the
    // stale command.
    control->DelayedPlay(control, 60000);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(control->GetState(), 0);
    // The stale command must not clear the newer start's pending mark either.
    EXPECT_TRUE(control->IsDelayedPlayPending());

    // The newer start begins the music, once: nothing rewinds it afterwards.
    control->DelayedPlay(control, 0);
    ASSERT_TRUE(PumpEventsUntil([&] { return control->GetState() == 2; }));
    // The position has to leave 0 first, or a rewind to 0 could not be told apart.
    ASSERT_TRUE(WaitUntil([&] { return control->Tell() > 0; }));
    const int64_t position = control->Tell();
    EXPECT_FALSE(PumpEventsUntil([&] { return control->Tell() < position; }, 100)) << "no second start rewinds it";
}

TEST_F(DrillMediaCtrlTest, DelayedStartWaitsForRunningPlayback)
{
    qvt::test::FakePerformers performers;
    performers.playing = true;
    DrillSetListSingleton::GetInstance()->SetPerformerLink(&performers);
    ASSERT_TRUE(control->Load("song.wav"));
    control->DelayedPlay(control, 50);
    performers.playing = false;  // playback ended while the start waited
    // The wait ends without music: the start stays tied to the playback that was running when it
    // was asked for.
    ASSERT_TRUE(PumpEventsUntil([&] { return !control->IsDelayedPlayPending(); }));
    EXPECT_EQ(control->GetState(), 0);
}

TEST_F(DrillMediaCtrlTest, DestroyingTheControlStopsAPendingStart)
{
    ASSERT_TRUE(control->Load("song.wav"));
    control->DelayedPlay(control, 60000);
    const auto start = std::chrono::steady_clock::now();
    DrillMediaCtrl::DestroyInstance();
    // The pending wait is 60 seconds, so returning within 10 shows that it was interrupted and not
    // sat out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "the wait was cut short";
    // The old pointer died with the instance and must be fetched again before use.
    control = DrillMediaCtrl::GetInstance();
    EXPECT_FALSE(control->IsLoaded());
    EXPECT_FALSE(control->IsDelayedPlayPending());
}

} // namespace
