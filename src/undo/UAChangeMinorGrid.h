#pragma once
// The number of minor divisions between major grid lines of one axis (16 width, 17 depth) changed in the
// canvas editor.

#include "undo/UndoAction.h"

class Gui;

class UAChangeMinorGrid : public UndoAction {
public:
    UAChangeMinorGrid(Gui* gui, int axis);
    void HandleUndo() override;

private:
    Gui* m_gui;
    int m_axis;
    int m_divisions = 0;
};
