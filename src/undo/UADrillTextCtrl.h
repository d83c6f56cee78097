#pragma once
// A text box of a subset's printed page: in existence mode it adds the stored box to its subset or deletes it (by
// id), turning each time; in content mode it swaps the stored box's settings and text with the live box of the
// same id.

#include "sets/DrillTextCtrlObj.h"
#include "undo/UndoAction.h"

class SetSubsetCount;

class UADrillTextCtrl : public UndoAction {
public:
    // existence: the action records whether the box exists; addNext: the next call adds it (else deletes it).
    UADrillTextCtrl(const DrillTextCtrlObj& box, int set, int subset, bool existence, bool addNext);
    UADrillTextCtrl(const DrillTextCtrlObj& box, const SetSubsetCount& position, bool existence, bool addNext);
    void HandleUndo() override;

    const DrillTextCtrlObj& GetStored() const { return m_box; }

private:
    DrillTextCtrlObj m_box;
    int m_set;
    int m_subset;
    bool m_existence;
    bool m_addNext;
};
