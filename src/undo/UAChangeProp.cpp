/*
 * Looks the performer up again at each call, so no pointer to it is held between undo and redo.
 */
#include "undo/UAChangeProp.h"

#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "foundation/ProgramServices.h"

UAChangeProp::UAChangeProp(const std::string& performerNumber, const PropBase& prop)
    : UndoAction("UAChangeProp"), m_number(performerNumber), m_kept(prop)
{
}

UAChangeProp::~UAChangeProp() = default;

void UAChangeProp::HandleUndo()
{
    const PerformerListSingleton::PerformerPtr performer =
        PerformerListSingleton::GetInstance()->FindPerformer(m_number);
    if (!performer)
        return;
    // The prop that was live ends up in m_kept, ready for the next call.
    m_kept.SwapWith(*performer);
    qvt::GetProgramServices().RefreshDisplay();
}
