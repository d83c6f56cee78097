#pragma once
// A set merged into the set before it as subsets, or subsets split off into a set of their own. Each call does
// the opposite of the last: with the to-set flag it turns subset (set, subset) and the subsets after it into a
// set, without it it merges set `set` back into the set before it.

#include "undo/DrillSnapshot.h"
#include "undo/UndoAction.h"
#include "undo/UndoPerformers.h"

#include <memory>

class PerformerGroup;

class UAConvertSetToSubset : public UndoAction {
public:
    // performers: those that had their own data for the subset (may be null).
    UAConvertSetToSubset(int set, int subset, bool toSet, bool halt, std::shared_ptr<PerformerGroup> performers);
    ~UAConvertSetToSubset() override;
    void HandleUndo() override;

    int GetSet() const { return m_set; }
    int GetSubset() const { return m_subset; }
    bool IsToSet() const { return m_toSet; }

private:
    void SwapDrills();

    int m_set;
    int m_subset;
    bool m_toSet;
    bool m_halt;
    std::shared_ptr<PerformerGroup> m_performers;
    int m_setTime = -1;
    // The tempo of the set the merge takes away, which the set split off again gets back; 0 before a merge.
    double m_tempo = 0.0;
    // The performers' data of the two sets as they were split, and of the one set as it was merged: the
    // performers' own merge and split are not exact inverses, so each is put back as it was captured.
    qvt::undo::SetDataSnapshot m_splitFirst;
    qvt::undo::SetDataSnapshot m_splitSecond;
    qvt::undo::SetDataSnapshot m_merged;
    // Edits that involve the last set swap whole drills instead (see DrillSnapshot): the drill as the next call
    // leaves it.
    bool m_atLastSet = false;
    qvt::undo::DrillSnapshot m_other;
};
