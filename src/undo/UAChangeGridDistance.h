#pragma once
// The distance between major grid lines of one axis (16 width, 17 depth) changed in the canvas editor.

#include "undo/UndoAction.h"

class Gui;

class UAChangeGridDistance : public UndoAction {
public:
    UAChangeGridDistance(Gui* gui, int axis);
    void HandleUndo() override;

private:
    Gui* m_gui;
    int m_axis;
    float m_distance = 0.0f;
};
