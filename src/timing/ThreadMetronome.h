#pragma once
// The metronome of playback: one short-lived worker thread per played set that beeps once per beat, as many
// beats as the set has counts, the first at once, then ends by itself.
//
// The thread touches no program object: it reads the metronome switch through a shared flag (the playback
// driver copies the timeline's switch into it on every tick) and is stopped and joined by its owner when
// playback stops or the owner goes, so it never outlives what it serves. A stop wakes it at once rather than
// after its period. The beep itself runs on the GUI thread (the toolkit's bell is not safe on others); tests
// install a hook in its place.

#include <atomic>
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

    // Beats are heard only while the switch is on; a switch turned off silences the rest of the set without
    // ending the thread.
    ThreadMetronome(Switch metronomeOn, float tempo, int beats);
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

    // Replaces the beep (null puts the toolkit's bell back).
    static void SetBeepHook(BeepHook hook);

private:
    void Entry();
    static void Beep();

    Switch m_switch;
    int m_beats;
    int m_periodMs;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopRequested = false;
    std::atomic<bool> m_finished{true};
};
