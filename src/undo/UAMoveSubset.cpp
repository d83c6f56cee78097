/*
 * Trades the kept start count for the live one, which has to be read before MoveSubsetStart
 * overwrites it.
 */
#include "undo/UAMoveSubset.h"

#include "sets/DrillSetListSingleton.h"
#include "undo/StructureEdits.h"

UAMoveSubset::UAMoveSubset(int set, int subset, int count) : m_set(set), m_subset(subset), m_count(count) {}

void UAMoveSubset::HandleUndo()
{
    const int now = DrillSetListSingleton::GetInstance()->GetCountInSet(m_set, m_subset, 0);
    qvt::undo::MoveSubsetStart(m_set, m_subset, m_count);
    m_count = now;
    qvt::undo::CalculateSetAndCount();
}
