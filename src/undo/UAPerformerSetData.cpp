/*
 * Swaps the kept snapshot of one set's performer data with a fresh one, captured before the
 * restore overwrites the live data.
 */
#include "undo/UAPerformerSetData.h"

#include "sets/DrillSetListSingleton.h"

UAPerformerSetData::UAPerformerSetData(int set) : UndoAction("UAPerformerSetData"), m_set(set)
{
    m_kept.Capture(set);
}

void UAPerformerSetData::HandleUndo()
{
    qvt::undo::SetDataSnapshot live;
    live.Capture(m_set);
    m_kept.Restore(m_set);
    m_kept = std::move(live);
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    sets->SetCurrentSetAndCount(sets->GetCurrentSet(), sets->GetCurrentCount());
}
