#pragma once
// The one undo step that the music sync dialog leaves on the drill's stack: everything of the drill's timing that
// the dialog may change (the set times, the use-music-tempo switch, the lead-in and every set's tempo, which
// music timing derives from the times), before and after the dialog. Like the set-time actions it chooses by
// comparing with the live state: the live state equal to the after state, or to neither, gets the before state
// back; equal to the before state it gets the after state.

#include "timing/MusicTiming.h"
#include "undo/UndoAction.h"

class TimelineModel;

class UAMusicTiming : public UndoAction {
public:
    UAMusicTiming(TimelineModel* timeline, const MusicTiming& before, const MusicTiming& after);
    void HandleUndo() override;

private:
    TimelineModel* m_timeline;
    MusicTiming m_before;
    MusicTiming m_after;
};
