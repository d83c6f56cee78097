#pragma once
// The one undo step that the music sync dialog leaves on the drill's stack: everything of the drill's timing that
// the dialog may change (the set times, the use-music-tempo switch, the lead-in and every set's tempo, which
// music timing derives from the times), before and after the dialog. Like the set-time actions it chooses by
// comparing with the live state: the live state equal to the after state, or to neither, gets the before state
// back; equal to the before state it gets the after state.

#include "undo/UndoAction.h"

#include <vector>

class TimeAxis;
class TimelineModel;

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

class UAMusicTiming : public UndoAction {
public:
    UAMusicTiming(TimelineModel* timeline, const MusicTiming& before, const MusicTiming& after);
    void HandleUndo() override;

private:
    TimelineModel* m_timeline;
    MusicTiming m_before;
    MusicTiming m_after;
};
