#pragma once
// The metronome of playback: one short-lived worker thread per played set that beeps once per beat, as many
// beats as the set has counts, then ends by itself. The beats keep the phase of the set's first count: a tick that
// reaches count 1 late (a busy machine) starts a metronome whose first beat was due a while ago, and its beats
// fall where they belong, not a period after the late tick; a beat due too long ago to sound on time is left out.
//
// The thread touches no program object: it reads the metronome switch through a shared flag (the playback
// driver copies the timeline's switch into it on every tick) and is stopped and joined by its owner when
// playback stops or the owner goes, so it never outlives what it serves. A stop wakes it at once rather than
// after its period. The beep itself runs on the GUI thread (the toolkit's bell is not safe on others); tests
// install a hook in its place.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class ThreadMetronome {
public:
    using Switch = std::shared_ptr<const std::atomic<bool>>;
    using BeepHook = std::function<void()>;

    // Milliseconds between beats at a tempo in beats per minute: 60 / tempo x 1000 in single precision,
    // truncated; 1000 for a tempo of 0 or below.
    static int PeriodMs(float tempo);

    // How long ago a beat may have been due and still sound (at once): about the lateness of a tick on a busy
    // frame, which the ear takes as on the beat.
    static constexpr int kLateBeatMs = 50;

    // Where the beats begin when the first was due lateMs ago: the first beat to sound and the wait for it.
    struct Start {
        int firstBeat = 0;
        int delayMs = 0;
        bool operator==(const Start& other) const
        {
            return firstBeat == other.firstBeat && delayMs == other.delayMs;
        }
    };
    static Start StartFor(int periodMs, int lateMs);

    // Beats are heard only while the switch is on; a switch turned off silences the rest of the set without
    // ending the thread. The first beat was due lateMs before the construction (0: it is due now).
    ThreadMetronome(Switch metronomeOn, float tempo, int beats, int lateMs = 0);
    // Stops and joins.
    ~ThreadMetronome();
    ThreadMetronome(const ThreadMetronome&) = delete;
    ThreadMetronome& operator=(const ThreadMetronome&) = delete;

    // Starts the beat loop; false (logged "Can't start thread!") when no thread can be started.
    bool Run();
    // Asks the loop to end (no further beep) and waits for it.
    void Stop();
    // The loop has ended (or never ran).
    bool IsFinished() const { return m_finished; }
    int GetPeriodMs() const { return m_periodMs; }
    const Start& GetStart() const { return m_start; }
    // Whether any beat is left to sound.
    bool HasBeatsLeft() const { return m_start.firstBeat < m_beats; }

    // Replaces the beep (null puts the toolkit's bell back).
    static void SetBeepHook(BeepHook hook);

private:
    void Entry();
    static void Beep();

    Switch m_switch;
    int m_beats;
    int m_periodMs;
    Start m_start;
    // When the first beat was due.
    std::chrono::steady_clock::time_point m_firstDue;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopRequested = false;
    std::atomic<bool> m_finished{true};
};
