#pragma once
// The pen width of the field's outline on the drill page changed: swaps the stored width with the live one.

#include "undo/UndoAction.h"

class UAOutlineThickness : public UndoAction {
public:
    // Keeps the field state's width as it is now.
    UAOutlineThickness();
    void HandleUndo() override;

private:
    int m_width;
};
