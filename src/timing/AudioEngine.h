#pragma once
// The program's only contact with the audio output: one engine and at most one sound, the show's music,
// decoded whole into memory when it is loaded.
//
// libsndfile decodes the file (WAV, FLAC, MP3, ...) into 16-bit frames at the file's own rate; an SDL2 audio
// device opened for that rate and channel count plays them (SDL converts to whatever the hardware wants). The
// sound's rate is therefore "the engine's rate" for every conversion between milliseconds and frames. When the
// system has no usable audio output the engine falls back to SDL's dummy driver: the music loads, plays
// silently and its position advances with the clock, so playback and the tests run on machines without sound.
//
// Locking: every public operation holds the one engine mutex for its whole duration. SDL's audio callback runs on
// SDL's own thread and never takes that mutex (closing the device joins that thread, so taking it there could
// deadlock a load). It shares only the cursor, the running flag and the volume with the operations: the cursor
// and the flag are atomics, and the operations that move the cursor do so under SDL's device lock, which the
// callback holds while it runs. The decoded samples never change while a device plays them.

#include <wx/string.h>

#include <SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class AudioEngine {
public:
    // Result codes written to the log when a load fails (always negative). Decoding failures carry
    // libsndfile's own error number, negated: -1 unrecognised format, -2 system error (such as a missing or
    // unreadable file), -3 malformed file, -4 unsupported encoding; other decoder errors keep their number.
    static constexpr int kErrorNoAudioOutput = -1000;  // the audio subsystem could not start at all
    static constexpr int kErrorDevice = -1001;         // no device would play the decoded sound
    static constexpr int kErrorOutOfMemory = -1002;    // the decoded sound does not fit in memory
    static constexpr int kErrorNoFrames = -1003;       // the file decodes to nothing playable
    static constexpr int kErrorNotAFile = -1004;       // no regular file: missing, a folder, a pipe or a device
    static constexpr int kErrorSampleRate = -1005;     // a rate outside kLowestRate..kHighestRate
    static constexpr int kErrorEmpty = -1006;          // a file of no bytes

    // The sample rates the engine plays. Below the lowest the device's buffer of 512 frames lasts seconds (at
    // 1 Hz minutes), and closing the device waits for it; no audio output plays such rates, nor rates above
    // the highest.
    static constexpr int kLowestRate = 4000;
    static constexpr int kHighestRate = 768000;

    static AudioEngine* GetInstance();
    static bool HasInstance() { return s_instance != nullptr; }
    static void DestroyInstance();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Decodes the whole file, then replaces the current sound with it (stopped, at frame 0, at the stored
    // volume). Only a regular file is opened. A file that cannot be decoded or played logs "Failed to load audio
    // file: %s (error: %d)" and answers false; the music loaded before, if any, stays loaded as it was.
    bool LoadFile(const wxString& path);
    // Why the last load failed, in a sentence for the user ("The file is empty."); empty after a success.
    wxString GetLoadFailure();
    // Releases the current sound; nothing is loaded afterwards.
    void Unload();

    // Starts or resumes at the current position; a sound that ran to its end starts again from frame 0.
    bool Play();
    // Stops a playing sound (by the playing flag) without moving its position.
    bool Pause();
    // Stops the sound and rewinds it to frame 0, whatever state it was in.
    bool Stop();
    // Moves to ms x rate / 1000 frames (truncated toward zero); reported by GetPositionMs at once. A negative
    // place fails; a place past the end rests at the end.
    bool SeekMs(int64_t ms);

    // 0 when nothing is loaded.
    int64_t GetPositionMs();
    int64_t GetLengthMs();
    // Applied to the loaded sound (and every sound loaded later) and stored.
    void SetVolume(double volume);
    double GetVolume();

    bool IsLoaded();
    // Loaded and the sound is audible now: false again once it has run to its end.
    bool IsPlaying();
    // Loaded, the playing flag clear and the paused flag set.
    bool IsPaused();

    // The path given to the last successful load; empty when nothing is loaded.
    wxString GetFilePath();
    // The rate of the loaded sound in frames per second; 0 when nothing is loaded.
    int GetSampleRate();
    // The gain the playing sound applies to its samples (what SetVolume last gave it).
    double GetSoundVolume();

    // The unit conversions at a rate: frames = ms x rate / 1000 in signed arithmetic truncated toward zero;
    // ms = frames x 1000 / rate in unsigned arithmetic, truncated. A rate of 0 gives 0.
    static int64_t MsToFrames(int64_t ms, int rate);
    static uint64_t FramesToMs(uint64_t frames, int rate);

private:
    AudioEngine();
    ~AudioEngine();

    // Starts SDL's audio subsystem, falling back to the dummy driver when no other driver starts.
    void InitEngine();
    // Closes the device and drops the sound and the flags (the mutex is held).
    void ReleaseSound();
    void Uninit();
    // Opens a paused device for the rate and channels; 0 when none can be opened, also after a fallback to the
    // dummy driver.
    SDL_AudioDeviceID OpenDevice(int rate, int channels);
    // Moves the cursor while the callback cannot run.
    void SetCursor(uint64_t frame);

    static void AudioCallback(void* userdata, Uint8* stream, int length);
    void Fill(Uint8* stream, int length);

    static AudioEngine* s_instance;

    std::mutex m_mutex;
    bool m_engineReady = false;
    bool m_usingDummyDriver = false;

    bool m_loaded = false;
    bool m_playing = false;
    bool m_paused = false;
    wxString m_filePath;
    wxString m_loadFailure;
    double m_volume = 1.0;
    uint64_t m_lengthMs = 0;

    // The sound: interleaved 16-bit frames, its rate and channels, and the device that plays it.
    std::vector<int16_t> m_samples;
    int m_rate = 0;
    int m_channels = 0;
    uint64_t m_totalFrames = 0;
    SDL_AudioDeviceID m_device = 0;

    // Shared with the audio callback.
    std::atomic<uint64_t> m_cursor{0};
    std::atomic<bool> m_running{false};
    std::atomic<float> m_gain{1.0f};
};
