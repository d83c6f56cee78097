#pragma once
// A set added after another (Drill > Add at the start of a set). The add touches every performer's sets from
// there on, so its undo puts the whole drill back as it was before (see DrillSnapshot), and its redo the drill
// as the add left it.

#include "undo/DrillSnapshot.h"
#include "undo/UndoAction.h"

class UAAddSet : public UndoAction {
public:
    // Made before the add: takes the drill as it is now.
    UAAddSet();
    void HandleUndo() override;

private:
    // The drill the next call puts back.
    qvt::undo::DrillSnapshot m_other;
};
