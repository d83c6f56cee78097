/*
 * Sets one visibility value on performers looked up by name and flips it for the next call.
 */
#include "undo/UAHide.h"

#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "undo/UndoPerformers.h"

UAHide::UAHide(const Group* group, bool hidden) : m_names(qvt::undo::NamesOf(group)), m_hidden(hidden) {}

void UAHide::HandleUndo()
{
    // After a hide m_hidden is true, which SetVisible takes as "show"; names no longer found are
    // skipped.
    for (const std::string& name : m_names)
        if (std::shared_ptr<Performer> performer = qvt::undo::FindPerformer(name))
            performer->SetVisible(m_hidden);
    m_hidden = !m_hidden;
    if (PerformerListSingleton::HasInstance())
        PerformerListSingleton::GetInstance()->UpdateHiddenFlag();
}
