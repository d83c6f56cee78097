#pragma once
// A set deleted (Drill > Delete at subset 0) or added at count 0 (Drill > Add). A deleted set is recorded as the
// whole drill before the delete, and each call swaps it with the drill as it is (see DrillSnapshot). For an added
// set (the delete-next flag) the next call captures the set (count events, positions and paths, later subsets,
// first subset) and deletes it, and the call after adds a set back and replays what was captured in a fixed order.

#include "undo/DrillSnapshot.h"
#include "undo/UndoAction.h"
#include "undo/UndoPerformers.h"

#include <memory>
#include <vector>

class UAChangePath;
class UACreateSubset;
class UAMovePerformer;
class UAPerformanceEvents;
class UASubsetChange;

class UADeleteSet : public UndoAction {
public:
    // counts: the set's counts, -1 when not given. setTime: the timeline's time of the set.
    UADeleteSet(int set, int counts, int setTime, bool deleteNext, bool adjustTimeline);
    ~UADeleteSet() override;
    void HandleUndo() override;

    int GetSet() const { return m_set; }

private:
    void Capture();
    void Delete();
    void Restore();

    std::unique_ptr<UAMovePerformer> m_move;
    std::unique_ptr<UAChangePath> m_path;
    std::unique_ptr<UASubsetChange> m_firstSubset;
    int m_set;
    int m_counts;
    int m_previousCounts = 0;
    int m_setTime;
    bool m_deleteNext;
    bool m_adjustTimeline;
    bool m_wasLast;
    // Recorded for an added set (the first call deletes it) rather than a deleted one.
    bool m_recordedAdd;
    std::vector<std::unique_ptr<UACreateSubset>> m_laterSubsets;
    std::unique_ptr<UAPerformanceEvents> m_events;
    // The paths of the set before a deleted last set.
    std::unique_ptr<UAChangePath> m_previousPath;
    // The performers' data of that set, which deleting the last set trims and adding a set rebuilds.
    qvt::undo::SetDataSnapshot m_previousSet;
    // For a deleted set: the drill the next call leaves.
    bool m_swapsDrills = false;
    qvt::undo::DrillSnapshot m_other;
};
