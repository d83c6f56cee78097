#include "undo/UAMoveSubset.h"

#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "undo/StructureEdits.h"

UAMoveSubset::UAMoveSubset(int set, int subset, int count) : m_set(set), m_subset(subset), m_count(count) {}

void UAMoveSubset::HandleUndo()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    const int now = sets->GetCountInSet(m_set, m_subset, 0);
    sets->MoveSubsetStart(m_count, m_set, m_subset);
    PerformerListSingleton::GetInstance()->MoveSubsetStart(m_count, m_set, m_subset);
    m_count = now;
    qvt::undo::CalculateSetAndCount();
}
