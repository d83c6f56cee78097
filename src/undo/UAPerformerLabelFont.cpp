/*
 * Exchanges the kept font with the performer list's on each call; the first font comes from the
 * caller, not from the list.
 */
#include "undo/UAPerformerLabelFont.h"

#include "performerlist/PerformerListSingleton.h"

UAPerformerLabelFont::UAPerformerLabelFont(const wxFont& font) : m_font(font) {}

void UAPerformerLabelFont::HandleUndo()
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    const wxFont live = list->GetLabelFont();
    list->SetLabelFont(m_font);
    m_font = live;
}
