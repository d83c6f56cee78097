#pragma once
// The clock arithmetic of playback: where on the timeline (ms) playback stands at a clock reading, and how much
// real time passed since the previous tick.
//
// The reading is the music position while the music plays and the system time otherwise. Timeline time and music
// time share one scale and one zero, so while the music plays the position is the music position itself: the
// drill cannot drift from the music however long it plays. The two sources differ by far more than any show
// lasts, so a switch between them shows as a jump of more than kSourceSwitchMs and the times are re-based on it:
// backwards (the music has started, after a delayed start) the position becomes the music position; forwards
// (the music ran out, or stopped under the drill) the position carries on from where it stood. A change of speed
// while playing (Turtle or Bunny switched on or off) carries on from where the position stood as well, at the new
// speed from there.

#include <cstdint>

class PlaybackClock {
public:
    static constexpr int64_t kSourceSwitchMs = 100000000;
    // Ticks closer together than this are skipped, but for the first.
    static constexpr int64_t kMinTickMs = 4;

    enum Speed { kNormal = 0, kSlow = 1, kFast = 2 };

    struct Tick {
        // The timeline position in ms.
        int64_t position = 0;
        // Real time since the previous tick, scaled like the position.
        int64_t sinceLast = 0;
    };

    // Playback starts at the system time systemNow from the timeline time startOffset.
    void Start(int64_t systemNow, int64_t startOffset);
    // Reads the clock; false when the tick is to be skipped (too close to the previous one, or the reading lies
    // before the start).
    bool Advance(int64_t now, int64_t systemNow, Speed speed, bool firstTick, Tick& tick);
    // Real time for a span of timeline time at a playback speed.
    static int64_t RealMs(int64_t timelineMs, Speed speed);
    // The tick is done: the next one measures from now.
    void EndTick(int64_t now) { m_lastTick = now; }

    int64_t GetStartTime() const { return m_startTime; }
    int64_t GetStartOffset() const { return m_startOffset; }
    int64_t GetLastTick() const { return m_lastTick; }
    // The timeline position of the last reading that was not skipped.
    int64_t GetLastPosition() const { return m_lastPosition; }

private:
    // A jump of the reading by more than kSourceSwitchMs: the source changed.
    void Rebase(int64_t now, int64_t systemNow);
    // From the last position on, position and reading move together from here: the speed or the source changed.
    void CarryOn(int64_t reading);

    int64_t m_startTime = 0;
    int64_t m_lastTick = 0;
    int64_t m_startOffset = 0;
    int64_t m_lastReading = 0;
    int64_t m_lastPosition = 0;
    // The reading m_lastPosition was taken at.
    int64_t m_lastPositionReading = 0;
    // The speed of the last reading.
    Speed m_speed = kNormal;
};
