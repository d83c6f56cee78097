#pragma once
// Everything of the drill's timing that the music sync dialog may change: the set times, the use-music-tempo
// switch, the lead-in and every set's tempo (which music timing derives from the times), as one value to capture
// before and after the dialog and to put back.

#include <vector>

class TimeAxis;

struct MusicTiming {
    std::vector<int> setTimes;
    bool useMusicTempo = false;
    int leadInCountMs = 0;
    std::vector<double> tempos;

    static MusicTiming Capture(const TimeAxis& axis);
    // Tempos go back through the set list (which keeps them within 40..300) for the sets that exist.
    void Restore(TimeAxis& axis) const;
    bool operator==(const MusicTiming& other) const;
    bool operator!=(const MusicTiming& other) const { return !(*this == other); }
};
