/*
 * Runs the audio engine on short tones written to a temporary directory, with silent audio in
 * place of a real device. The tests follow a sound through loading, playing, pausing, seeking,
 * stopping and reaching its end, and check that a refused load leaves the music before it
 * untouched. Playback runs in real time beside the test, so positions are waited for or held
 * between limits taken from a steady clock, and are compared exactly only where the sound is at
 * rest.
 */
#include "timing/AudioEngine.h"

#include "support/TempDir.h"
#include "support/TestLog.h"
#include "support/Wait.h"
#include "timeline/AudioTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>

#include <chrono>
#include <fstream>

namespace {

using qvt::test::AudioFormat;
using qvt::test::WaitUntil;

class AudioEngineTest : public ::testing::Test {
protected:
    // Silent audio has to be chosen before the engine is first asked for, since that call creates
    // it. Each test gets an engine of its own, as the tear-down destroys it.
    void SetUp() override
    {
        qvt::test::UseSilentAudio();
        engine = AudioEngine::GetInstance();
    }
    void TearDown() override { AudioEngine::DestroyInstance(); }

    std::string Tone(const std::string& name, AudioFormat format, int rate, int channels, int ms)
    {
        const std::string path = dir.File(name);
        // A failure is only noted here, because the fatal assertions of GoogleTest return without
        // a value and cannot be used in a function that returns one.
        EXPECT_TRUE(qvt::test::WriteTone(path, format, rate, channels, ms)) << path;
        return path;
    }

    bool WaitUntilStopped()
    {
        return WaitUntil([this] { return !engine->IsPlaying(); });
    }
    // Whether the position moves past ms within the time-out.
    bool WaitUntilPast(int64_t ms, int timeoutMs = qvt::test::kWaitTimeoutMs)
    {
        return WaitUntil([this, ms] { return engine->GetPositionMs() > ms; }, timeoutMs);
    }

    qvt::test::TempDir dir{"quorvant-audio"};
    // Not owned: it points to the single instance, which the tear-down destroys.
    AudioEngine* engine = nullptr;
};

TEST_F(AudioEngineTest, EachFormatLoadsWithItsLength)
{
    struct Case {
        const char* name;
        AudioFormat format;
        int rate;
        int channels;
        int ms;
    };
    const Case cases[] = {
        {"tone.wav", AudioFormat::Wav, 44100, 2, 1000},
        {"tone.flac", AudioFormat::Flac, 48000, 1, 750},
        {"tone.mp3", AudioFormat::Mp3, 44100, 2, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Tone(c.name, c.format, c.rate, c.channels, c.ms);
        ASSERT_TRUE(engine->LoadFile(path));
        EXPECT_TRUE(engine->IsLoaded());
        // Lengths may be off by 5 ms, which leaves room for what an encoded format does to the
        // exact length.
        EXPECT_NEAR(static_cast<double>(engine->GetLengthMs()), c.ms, 5.0);
        EXPECT_EQ(engine->GetSampleRate(), c.rate);
        EXPECT_EQ(engine->GetFilePath(), wxString::FromUTF8(path));
        EXPECT_EQ(engine->GetPositionMs(), 0);
        EXPECT_FALSE(engine->IsPlaying());
        EXPECT_FALSE(engine->IsPaused());
    }
}

TEST_F(AudioEngineTest, FailedLoadsLogTheirCodeAndKeepWhatWasLoaded)
{
    const std::string missing = dir.File("missing.wav");
    const std::string text = dir.File("notes.mp3");
    // Plain text under a music file's name, so the failure comes from the content, while the other
    // path fails because there is no file.
    std::ofstream(text) << "not music at all";

    qvt::test::LogCapture log;
    EXPECT_FALSE(engine->LoadFile(missing));
    // The message ends in a negative code; only its minus sign is checked, not which code it is.
    EXPECT_TRUE(log.Contains("Failed to load audio file: " + missing + " (error: -", wxLOG_Error));
    EXPECT_FALSE(engine->IsLoaded());
    EXPECT_EQ(engine->GetFilePath(), "");

    // Long enough to be still playing after the failed loads, however slowly they run.
    const std::string song = Tone("song.wav", AudioFormat::Wav, 44100, 2, 10000);
    ASSERT_TRUE(engine->LoadFile(song));
    ASSERT_TRUE(engine->SeekMs(400));
    ASSERT_TRUE(engine->Play());
    // Drops the message about the missing file from above, which would otherwise satisfy the check
    // in the loop.
    log.Clear();
    for (const std::string& bad : {missing, text}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine->LoadFile(bad));
        EXPECT_TRUE(log.Contains("Failed to load audio file: " + bad + " (error: -", wxLOG_Error));
        EXPECT_TRUE(engine->IsLoaded());
        EXPECT_TRUE(engine->IsPlaying());
        EXPECT_EQ(engine->GetFilePath(), wxString::FromUTF8(song));
        EXPECT_EQ(engine->GetLengthMs(), 10000);
    }
    // The position can only have grown from the place sought, so a failed load has not rewound the
    // song.
    EXPECT_GE(engine->GetPositionMs(), 400);
}

// A rate no audio output plays is refused with the reason, and the music before stays. Loaded, a device at 68 Hz
// takes its 512-frame buffer over 7 s, at 1 Hz over 8 minutes, and closing it (to load other music, or to quit)
// waits for that.
TEST_F(AudioEngineTest, RatesNoAudioOutputPlaysAreRefusedAndTheMusicBeforeStays)
{
    const std::string song = Tone("song.wav", AudioFormat::Wav, 44100, 2, 1000);
    const struct {
        int rate;
        // The limits themselves are accepted and the values one beyond them refused: 4000 and
        // 768000 load, 3999 and 768001 do not.
        bool loads;
    } cases[] = {{68, false}, {1, false}, {3999, false}, {4000, true}, {768000, true}, {768001, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        // Loaded anew for each case, because a rate that is accepted replaces the song.
        ASSERT_TRUE(engine->LoadFile(song));
        const std::string path = Tone("rate-" + std::to_string(c.rate) + ".wav", AudioFormat::Wav, c.rate, 1, 2000);
        EXPECT_EQ(engine->LoadFile(path), c.loads);
        if (c.loads) {
            EXPECT_EQ(engine->GetSampleRate(), c.rate);
            // A load that succeeds leaves no reason behind, so an empty text means there was no
            // failure.
            EXPECT_EQ(engine->GetLoadFailure(), "");
        } else {
            EXPECT_EQ(engine->GetFilePath(), wxString::FromUTF8(song));
            EXPECT_EQ(engine->GetLoadFailure(),
                      wxString::Format("Its sample rate of %d Hz is one that no audio output plays (Quorvant plays "
                                       "4000 to 768000 Hz).",
                                       c.rate));
        }
    }
}

// The first sound is playing and well past its start when the second is loaded, so neither its
// position nor its playing state may carry over.
TEST_F(AudioEngineTest, SecondLoadReplacesTheFirstStoppedAtTheStart)
{
    ASSERT_TRUE(engine->LoadFile(Tone("first.wav", AudioFormat::Wav, 44100, 2, 1500)));
    ASSERT_TRUE(engine->Play());
    ASSERT_TRUE(engine->SeekMs(700));
    const std::string second = Tone("second.flac", AudioFormat::Flac, 22050, 1, 600);
    ASSERT_TRUE(engine->LoadFile(second));
    EXPECT_EQ(engine->GetFilePath(), wxString::FromUTF8(second));
    // Exact, since 600 ms at 22050 Hz are 13230 whole frames, which convert back without a
    // remainder.
    EXPECT_EQ(engine->GetLengthMs(), 600);
    EXPECT_EQ(engine->GetPositionMs(), 0);
    EXPECT_FALSE(engine->IsPlaying());
    EXPECT_FALSE(engine->IsPaused());
}

TEST_F(AudioEngineTest, NothingLoadedAnswersFalseAndZero)
{
    EXPECT_FALSE(engine->Play());
    EXPECT_FALSE(engine->Pause());
    EXPECT_FALSE(engine->Stop());
    EXPECT_FALSE(engine->SeekMs(10));
    EXPECT_EQ(engine->GetPositionMs(), 0);
    EXPECT_EQ(engine->GetLengthMs(), 0);
    EXPECT_FALSE(engine->IsPlaying());
    EXPECT_FALSE(engine->IsPaused());
    // Unloading with nothing loaded is allowed and changes nothing.
    engine->Unload();
    EXPECT_FALSE(engine->IsLoaded());
}

TEST_F(AudioEngineTest, PlayPauseResumeAndStop)
{
    ASSERT_TRUE(engine->LoadFile(Tone("song.wav", AudioFormat::Wav, 44100, 2, 3000)));
    EXPECT_FALSE(engine->Pause()) << "not playing yet";

    // Taken before the sound starts, and the elapsed time is taken after the position is read, so
    // the measured time is never shorter than the time the sound has had.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(engine->Play());
    EXPECT_TRUE(engine->IsPlaying());
    ASSERT_TRUE(WaitUntilPast(100));
    const int64_t played = engine->GetPositionMs();
    // The sound plays in real time: never ahead of the clock by more than the device's buffer.
    const auto elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_LE(played, std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() + 50);

    ASSERT_TRUE(engine->Pause());
    EXPECT_FALSE(engine->IsPlaying());
    EXPECT_TRUE(engine->IsPaused());
    const int64_t pausedAt = engine->GetPositionMs();
    // Here running out of time is the expected result: the position must not pass the paused place
    // within 100 ms.
    EXPECT_FALSE(WaitUntilPast(pausedAt, 100)) << "a paused sound does not move";
    EXPECT_FALSE(engine->Pause()) << "already paused";

    ASSERT_TRUE(engine->Play());
    EXPECT_FALSE(engine->IsPaused());
    // Resuming goes on from the paused place, so the position passes it.
    EXPECT_TRUE(WaitUntilPast(pausedAt));

    ASSERT_TRUE(engine->Stop());
    EXPECT_EQ(engine->GetPositionMs(), 0);
    EXPECT_FALSE(engine->IsPlaying());
    EXPECT_FALSE(engine->IsPaused());

    // Stop from paused and from stopped rewinds too.
    ASSERT_TRUE(engine->SeekMs(900));
    ASSERT_TRUE(engine->Stop());
    EXPECT_EQ(engine->GetPositionMs(), 0);
    ASSERT_TRUE(engine->Play());
    ASSERT_TRUE(engine->Pause());
    ASSERT_TRUE(engine->Stop());
    EXPECT_EQ(engine->GetPositionMs(), 0);
    EXPECT_FALSE(engine->IsPaused());
}

TEST_F(AudioEngineTest, SeekIsReportedAtOnce)
{
    ASSERT_TRUE(engine->LoadFile(Tone("song.wav", AudioFormat::Wav, 48000, 2, 2000)));
    ASSERT_TRUE(engine->SeekMs(1500));
    // Read without waiting: the new place counts at once, even though the sound is stopped and no
    // audio is being processed.
    EXPECT_EQ(engine->GetPositionMs(), 1500);
    EXPECT_FALSE(engine->IsPlaying()) << "seeking does not start the sound";

    ASSERT_TRUE(engine->Play());
    const auto seeked = std::chrono::steady_clock::now();
    ASSERT_TRUE(engine->SeekMs(250));
    // Read before the clock, so that the upper limit covers all the time the sound may have moved
    // on, plus 50 ms for the buffer. A position still near 1500 would fail it.
    const int64_t position = engine->GetPositionMs();
    const auto elapsed = std::chrono::steady_clock::now() - seeked;
    EXPECT_GE(position, 250);
    EXPECT_LE(position, 250 + std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() + 50);
    EXPECT_TRUE(engine->IsPlaying());

    // A negative place is refused, whereas one past the end is accepted and cut to the length.
    EXPECT_FALSE(engine->SeekMs(-10));
    ASSERT_TRUE(engine->SeekMs(60000));
    EXPECT_EQ(engine->GetPositionMs(), 2000) << "a place past the end rests at the end";
}

TEST_F(AudioEngineTest, MusicThatRunsToItsEndRestsThere)
{
    // Played from near the end, so that it ends soon; started again it has seconds to go before it could end.
    ASSERT_TRUE(engine->LoadFile(Tone("song.wav", AudioFormat::Wav, 44100, 1, 3000)));
    // Leaves 100 ms to play.
    ASSERT_TRUE(engine->SeekMs(2900));
    ASSERT_TRUE(engine->Play());
    ASSERT_TRUE(WaitUntilStopped());
    EXPECT_EQ(engine->GetPositionMs(), 3000);
    // At the end the engine is neither playing nor paused, the same answers as when stopped, but
    // the position stays at the length instead of zero.
    EXPECT_FALSE(engine->IsPaused()) << "the playing flag stays set at the end";

    // Pause after the end succeeds; Play then starts again from the beginning.
    ASSERT_TRUE(engine->Pause());
    EXPECT_TRUE(engine->IsPaused());
    ASSERT_TRUE(engine->Play());
    EXPECT_TRUE(engine->IsPlaying());
    EXPECT_LT(engine->GetPositionMs(), 2900);
    // The second time the sound runs out, Play follows with no Pause between, and it starts from
    // the beginning just the same; a position below 2900 cannot be the old one at the end.
    ASSERT_TRUE(engine->SeekMs(2950));
    ASSERT_TRUE(WaitUntilStopped());
    ASSERT_TRUE(engine->Play());
    EXPECT_LT(engine->GetPositionMs(), 2900);
}

TEST_F(AudioEngineTest, VolumeIsStoredAndCarriedToNewSounds)
{
    // Set while nothing is loaded, the volume is kept by the engine and given to the sound once
    // there is one.
    engine->SetVolume(0.5);
    EXPECT_DOUBLE_EQ(engine->GetVolume(), 0.5);
    ASSERT_TRUE(engine->LoadFile(Tone("song.wav", AudioFormat::Wav, 44100, 2, 500)));
    EXPECT_DOUBLE_EQ(engine->GetVolume(), 0.5);
    // The sound's own volume is compared as a float, because a value such as 0.35 differs slightly
    // between float and double.
    EXPECT_FLOAT_EQ(static_cast<float>(engine->GetSoundVolume()), 0.5f);
    engine->SetVolume(0.35);
    EXPECT_FLOAT_EQ(static_cast<float>(engine->GetSoundVolume()), 0.35f);
}

// With music loaded the program still ends when the system asks it to (at logout, or by kill): the audio
// subsystem's events used to take the terminate signal over.
TEST(AudioEngineSignalsTest, TheTerminateSignalStaysTheProgramsOwn)
{
    // The word struct is needed because a function has the same name. With a null second argument
    // that function only reads the current handler and changes nothing.
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &before), 0);
    qvt::test::UseSilentAudio();
    // Called for its effect, creating the engine. The test does without the fixture, whose set-up
    // would create it before the first handler is read.
    AudioEngine::GetInstance();
    struct sigaction during {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &during), 0);
    EXPECT_EQ(during.sa_handler, before.sa_handler);
    AudioEngine::DestroyInstance();
}

TEST(AudioEngineUnitsTest, ConversionsTruncate)
{
    struct Case {
        int rate;
        int64_t ms;
        int64_t frames;
    };
    // Frames are ms * rate / 1000, cut toward zero: 1 ms at 44100 Hz is 44.1 and gives 44, and -1
    // ms gives -44 rather than -45. A rate of zero gives zero.
    const Case toFrames[] = {
        {48000, 1500, 72000}, {44100, 1000, 44100}, {44100, 1, 44}, {44100, -1, -44}, {0, 1000, 0},
    };
    for (const Case& c : toFrames)
        EXPECT_EQ(AudioEngine::MsToFrames(c.ms, c.rate), c.frames) << c.rate << " " << c.ms;
    // The columns keep their order, so here the middle one is the expected result. One frame short
    // of a second, 44099 at 44100 Hz, is 999 ms, and 47 frames at 48000 Hz are not yet a whole ms.
    // A rate of zero answers zero instead of dividing by it.
    const Case toMs[] = {
        {44100, 999, 44099}, {44100, 1000, 44100}, {48000, 1500, 72000}, {48000, 0, 47}, {0, 0, 1000},
    };
    for (const Case& c : toMs)
        EXPECT_EQ(AudioEngine::FramesToMs(static_cast<uint64_t>(c.frames), c.rate), static_cast<uint64_t>(c.ms))
            << c.rate << " " << c.frames;
}

} // namespace
