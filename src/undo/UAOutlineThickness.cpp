/*
 * Exchanges the kept line width with the live one, so repeated calls alternate between two widths.
 */
#include "undo/UAOutlineThickness.h"

#include "field/Gui.h"

UAOutlineThickness::UAOutlineThickness() : m_width(Gui::GetInstance()->GetLineWidth()) {}

void UAOutlineThickness::HandleUndo()
{
    Gui* gui = Gui::GetInstance();
    const int live = gui->GetLineWidth();
    gui->SetLineWidth(m_width);
    m_width = live;
}
