/*
 * Trades the kept colour for the live one at each HandleUndo, so a second call redoes the change.
 */
#include "undo/UAChangeColour.h"

#include "field/Gui.h"

UAChangeColour::UAChangeColour(int code, Gui* gui) : m_code(code), m_gui(gui)
{
    if (m_gui)
        m_colour = m_gui->GetColour(code);
}

void UAChangeColour::HandleUndo()
{
    if (!m_gui)
        return;
    const wxColour live = m_gui->GetColour(m_code);
    m_gui->SetColour(m_code, m_colour);
    m_colour = live;
}
