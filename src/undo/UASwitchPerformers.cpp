#include "undo/UASwitchPerformers.h"

#include "performerlist/PerformerListSingleton.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSetListSingleton.h"
#include "undo/UndoPerformers.h"

UASwitchPerformers::UASwitchPerformers(const SetSubsetCount& current, const SetSubsetCount& target,
                                       const Group* group, int rotation)
    : m_names(qvt::undo::NamesOf(group)), m_rotation(rotation)
{
    // The switch keeps a rotation within the group (taken modulo its size), so the undo turns back by the
    // complement of what was actually turned.
    const int n = static_cast<int>(m_names.size());
    if (n > 0)
        m_rotation = ((rotation % n) + n) % n;
    m_range.SetStart(current);
    m_range.SetEnd(target);
    m_range.Normalize();
}

void UASwitchPerformers::HandleUndo()
{
    const int n = static_cast<int>(m_names.size());
    m_rotation = n > 0 ? (n - m_rotation) % n : 0;
    std::unique_ptr<PerformerGroup> group = qvt::undo::GroupOfNames(m_names);
    DrillSetListSingleton::GetInstance()->SetCurrentSetSubsetAndCount(m_range.GetStart().GetSet(),
                                                                      m_range.GetStart().GetSubset(), 0);
    PerformerListSingleton::GetInstance()->SwitchPerformers(group.get(), m_rotation, m_range.GetEnd().GetSet(),
                                                            m_range.GetEnd().GetSubset());
}
