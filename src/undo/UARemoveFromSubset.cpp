/*
 * Gives a subset back to the named performers or takes it away, by turns. Either change runs
 * inside ChangeAndExchange, which works with the set's snapshot, while m_move carries the
 * positions from a removal to the following restore. The group is rebuilt from names on each call.
 */
#include "undo/UARemoveFromSubset.h"

#include "performerlist/PerformerListSingleton.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSetListSingleton.h"
#include "undo/UAMovePerformer.h"
#include "undo/UndoPerformers.h"

UARemoveFromSubset::UARemoveFromSubset(int set, int subset, const Group* group, bool restoreNext)
    : m_names(qvt::undo::NamesOf(group)), m_restoreNext(restoreNext), m_set(set), m_subset(subset),
      m_move(std::make_unique<UAMovePerformer>())
{
    // Without the flag the move stays empty, since the removing branch makes its own before
    // anything reads it.
    if (restoreNext)
        m_move->SetAll(set, subset, group);
    // Made before the change it records: the set as it stands now is what the first call gives back.
    m_otherSide.Capture(set);
}

UARemoveFromSubset::~UARemoveFromSubset() = default;

void UARemoveFromSubset::HandleUndo()
{
    std::unique_ptr<PerformerGroup> group = qvt::undo::GroupOfNames(m_names);
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    m_otherSide.ChangeAndExchange(m_set, [&] {
        if (m_restoreNext) {
            const int count = DrillSetListSingleton::GetInstance()->GetCountInSet(m_set, m_subset, 0);
            list->InsertSubset(m_set, m_subset, count, group.get());
            m_move->HandleUndo();
        } else {
            // Made before the removal, so that the next restore has the positions the performers
            // hold now.
            m_move = std::make_unique<UAMovePerformer>(m_set, m_subset, group.get());
            list->RemoveFromSubset(group.get(), m_set, m_subset);
        }
        return true;
    });
    m_restoreNext = !m_restoreNext;
}
