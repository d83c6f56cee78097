#pragma once
// Every performer's data of one set (paths, count events, subset records, start position and state), put back
// whole: the undo of an edit that refits the performers' paths in a set, such as a change of the set's counts,
// which drops the holds inside it. Each call exchanges the kept data with the live data and moves the performers
// to the current moment again.

#include "undo/UndoAction.h"
#include "undo/UndoPerformers.h"

class UAPerformerSetData : public UndoAction {
public:
    // Keeps the set's data as it is now.
    explicit UAPerformerSetData(int set);
    void HandleUndo() override;

private:
    int m_set;
    qvt::undo::SetDataSnapshot m_kept;
};
