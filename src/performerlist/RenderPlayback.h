#pragma once
// Playback stepped by show time, for a video render: each frame shows the drill as playback shows it at that
// moment of the show (the performers at the set blend, the figures stepping at the set's tempo), however long the
// frame takes to draw, so that a render is the same on a slow or busy machine and the same twice.
//
// Made while the main panel is in the render mode (99), in which playback plays no music, beats no metronome and
// does not start again at the range's end. It stops any playback, pushes the range over the timeline's playback
// range (both ends locked; playback takes it off again when it stops) and plays it at normal speed, the performer
// list's system clock reading the frames' own clock. Its end puts back what it found: not playing, the moment,
// the playback speed and the system clock.

#include "setdata/TimeRange.h"

#include <cstdint>
#include <functional>

class RenderPlayback {
public:
    explicit RenderPlayback(const TimeRange& range);
    ~RenderPlayback();
    RenderPlayback(const RenderPlayback&) = delete;
    RenderPlayback& operator=(const RenderPlayback&) = delete;

    // The drill at show time ms (a timeline time; frames in rising order). From the range's end on, the drill
    // stays at the end, not playing; without playback (fewer than two sets) it stays at the moment it had.
    void ShowAt(long ms);

private:
    SetSubsetCount m_end;
    std::function<std::int64_t()> m_previousClock;
    std::int64_t m_now = 0;
    int m_set = 1;
    int m_count = 0;
    int m_speed = 0;
};
