#pragma once
// Undo of a set flag dragged on the timeline (or in the sync dialog), or of a set's tempo changed in the set
// properties: the sets on either side of the flag (set index s and s + 1, each when it exists) keep their tempo
// and counts, and the timeline its zoom, scroll offset and set times. Recorded when the flag is pressed; the swap
// exchanges all of it with the live values.

#include "undo/UndoAction.h"

#include <vector>

class TimeAxis;
class TimelineModel;

class UAMoveSetFlag : public UndoAction {
public:
    // The flag of set n passes n - 1, so index 0 covers set 1 only.
    UAMoveSetFlag(TimelineModel* timeline, int setIndex);
    // The same on the axis alone (the set list's timeline link, with or without a timeline panel).
    UAMoveSetFlag(TimeAxis& axis, int setIndex);
    void HandleUndo() override;

private:
    struct SetState {
        bool exists = false;
        double tempo = -1.0;
        int counts = 0;
    };

    TimeAxis* m_axis;
    int m_setIndex;
    SetState m_sets[2];
    double m_zoom;
    int m_scrollOffset;
    std::vector<int> m_setTimes;
};
