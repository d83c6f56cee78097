#pragma once
// A colour of the field canvas changed in the canvas editor: swaps the stored colour of one GuiColourType code
// with the live one through the field state's setter.

#include "undo/UndoAction.h"

#include <wx/colour.h>

class Gui;

class UAChangeColour : public UndoAction {
public:
    // Reads the code's colour from gui when one is given; a null gui makes an action that does nothing.
    explicit UAChangeColour(int code = 0, Gui* gui = nullptr);
    void HandleUndo() override;

    int GetCode() const { return m_code; }
    const wxColour& GetColour() const { return m_colour; }

private:
    wxColour m_colour;
    int m_code;
    Gui* m_gui;
};
