/*
 * Exchanges one performer's kept colour with the live one. The performer is looked up by name on
 * each call; if it is not found, nothing changes and the kept colour stays.
 */
#include "undo/UAPerformerColour.h"

#include "performers/Performer.h"
#include "undo/UndoPerformers.h"

UAPerformerColour::UAPerformerColour(const Performer& performer)
    : m_colour(performer.GetColour()), m_name(performer.GetName())
{
}

void UAPerformerColour::HandleUndo()
{
    std::shared_ptr<Performer> performer = qvt::undo::FindPerformer(m_name);
    if (!performer)
        return;
    const wxColour live = performer->GetColour();
    performer->SetColour(m_colour);
    m_colour = live;
}
