#pragma once
// An edit that takes a performer out of the drill with everything it holds (its sets, paths, events and prop):
// the whole drill as it was before is kept, and each handling swaps it with the drill as it is.

#include "undo/DrillSnapshot.h"
#include "undo/UndoAction.h"

class UADrillState : public UndoAction {
public:
    // Takes the drill as it is now, before the edit.
    UADrillState();
    void HandleUndo() override;

private:
    qvt::undo::DrillSnapshot m_other;
};
