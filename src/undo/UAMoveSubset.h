#pragma once
// The start of a subset dragged on the timeline: swaps the subset's start count with the live one in the set
// list and in every performer's data.

#include "undo/UndoAction.h"

class UAMoveSubset : public UndoAction {
public:
    // count: where the subset begins now, within its set.
    UAMoveSubset(int set, int subset, int count);
    void HandleUndo() override;

private:
    int m_set;
    int m_subset;
    int m_count;
};
