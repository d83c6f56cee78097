#pragma once
// The field type changed in the canvas editor (a preset, or a size change that makes the canvas custom): swaps
// the type, and for a custom canvas its size and hash offset, with the live ones.

#include "undo/UndoAction.h"

class Gui;

class UAChangeFieldType : public UndoAction {
public:
    explicit UAChangeFieldType(Gui* gui);
    void HandleUndo() override;

private:
    Gui* m_gui;
    int m_fieldType = 0;
    float m_hashOffset = 0.0f;
    float m_widthFeet = 0.0f;
    float m_depthFeet = 0.0f;
};
