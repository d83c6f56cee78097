#pragma once
// Undo of the sync dialog's De-sync: swaps the timeline's set times, its use-music-tempo flag and its recording
// flag with the stored ones, so undo brings the synchronisation back and redo throws it away again.

#include "undo/UndoAction.h"

#include <vector>

class TimelineModel;

class UADeSyncMusic : public UndoAction {
public:
    // Stores the live values; record it before the de-sync changes them.
    explicit UADeSyncMusic(TimelineModel* timeline);
    void HandleUndo() override;

private:
    TimelineModel* m_timeline;
    std::vector<int> m_setTimes;
    bool m_useMusicTempo;
    bool m_recording;
};
