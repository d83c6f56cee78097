#pragma once
// The canvas editor's colour reset: the eight colours it touches, captured before the reset, swapped back and
// forth as one step (codes 409, 403, 404, 402, 401, 411, 412, 413, in that order).

#include "undo/UAChangeColour.h"

class Gui;

class UAResetColour : public UndoAction {
public:
    static constexpr int kCodes[8] = {409, 403, 404, 402, 401, 411, 412, 413};

    explicit UAResetColour(Gui* gui);
    void HandleUndo() override;

private:
    UAChangeColour m_colours[8];
};
