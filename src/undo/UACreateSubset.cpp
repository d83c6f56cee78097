/*
 * Alternates between deleting and inserting one subset, with m_deleteNext choosing the direction.
 * Delete captures the positions and content that a later Insert puts back, so the two are linked
 * through m_move and m_content. When the set's data was captured as well, the change runs inside
 * ChangeAndExchange.
 */
#include "undo/UACreateSubset.h"

#include "performerlist/PerformerListSingleton.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSetListSingleton.h"
#include "undo/UAMovePerformer.h"
#include "undo/UASubsetChange.h"
#include "undo/StructureEdits.h"

UACreateSubset::UACreateSubset(int set, int subset, int count, bool deleteNext, SetData setData)
    : m_set(set), m_subset(subset), m_count(count), m_deleteNext(deleteNext)
{
    // Made before the change it records: the set as it stands now is what the first call gives back.
    if (setData == SetData::Kept)
        m_otherSide.Capture(set);
    // The subset is about to be deleted, so what the first Insert needs must be taken now.
    if (!deleteNext) {
        CapturePositions();
        CaptureContent();
    }
}

UACreateSubset::~UACreateSubset() = default;

void UACreateSubset::CapturePositions()
{
    // Cleared first, so that no earlier move is replayed when no performer has the subset now.
    m_move.reset();
    std::shared_ptr<PerformerGroup> group =
        PerformerListSingleton::GetInstance()->GetPerformersWithSubset(m_set, m_subset);
    if (group && !group->IsEmpty())
        m_move = std::make_unique<UAMovePerformer>(m_set, m_subset, group.get());
}

void UACreateSubset::CaptureContent()
{
    m_content.reset();
    if (Subset* subset = DrillSetListSingleton::GetInstance()->GetSubset(m_set, m_subset))
        m_content = std::make_unique<UASubsetChange>(*subset, m_set, m_subset);
}

bool UACreateSubset::Delete()
{
    // Both captures must come before DeleteSet, which takes away what they read.
    CapturePositions();
    CaptureContent();
    qvt::undo::DeleteSet(m_set, m_subset, false, true);
    return true;
}

bool UACreateSubset::Insert()
{
    if (!qvt::undo::InsertSubsetAt(m_set, m_subset, m_count))
        return false;
    // Content and positions go back only once the subset exists again.
    if (m_content)
        m_content->HandleUndo();
    if (m_move)
        m_move->HandleUndo();
    return true;
}

void UACreateSubset::HandleUndo()
{
    const auto change = [this] { return m_deleteNext ? Delete() : Insert(); };
    if (m_otherSide.IsEmpty())
        change();
    else
        m_otherSide.ChangeAndExchange(m_set, change);
    m_deleteNext = !m_deleteNext;
}
