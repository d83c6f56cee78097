#include "undo/UAPrependSet.h"

#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "undo/UndoFrameLink.h"

void UAPrependSet::HandleUndo()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    if (m_removeNext) {
        sets->SetCurrentSetSubsetAndCount(1, 0, 0);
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
