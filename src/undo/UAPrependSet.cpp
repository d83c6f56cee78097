#include "undo/UAPrependSet.h"

#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"
#include "undo/StructureEdits.h"

void UAPrependSet::HandleUndo()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    if (m_removeNext) {
        sets->SetCurrentSetSubsetAndCount(1, 0, 0);
        // Prepending moved each performer's events at the start of the old first set into the new one; they go
        // back before that set is deleted with its events.
        if (sets->GetNumberOfSets() >= 2)
            for (const std::shared_ptr<Performer>& performer : PerformerListSingleton::GetPerformers())
                for (int type : performer->GetEventTypesAt(1, 0))
                    performer->MoveEvent(type, 2, 0, 1, 0);
        PerformerListSingleton::GetInstance()->DeleteSet(1);
        sets->DeleteSet(1);
        qvt::undo::DeleteSetTime(1);
        sets->AdjustDrillFormNamesFrom(1);
    } else {
        sets->SetCurrentSetAndCount(1, 0);
        qvt::undo::PrependSetTime();
        sets->PrependSet();
    }
    m_removeNext = !m_removeNext;
}
