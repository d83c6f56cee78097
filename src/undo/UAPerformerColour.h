#pragma once
// One performer's colour changed in the performer editor; a command that colours several performers groups one
// of these per performer.

#include "undo/UndoAction.h"

#include <wx/colour.h>

#include <string>

class Performer;

class UAPerformerColour : public UndoAction {
public:
    explicit UAPerformerColour(const Performer& performer);
    void HandleUndo() override;

private:
    wxColour m_colour;
    std::string m_name;
};
