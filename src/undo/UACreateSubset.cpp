#include "undo/UACreateSubset.h"

#include "performerlist/PerformerListSingleton.h"
#include "performers/PerformerGroup.h"
#include "sets/DrillSetListSingleton.h"
#include "undo/UAChangePath.h"
#include "undo/UAMovePerformer.h"
#include "undo/UASubsetChange.h"
#include "undo/StructureEdits.h"

UACreateSubset::UACreateSubset(int set, int subset, int count, bool deleteNext)
    : m_set(set), m_subset(subset), m_count(count), m_deleteNext(deleteNext)
{
    if (deleteNext) {
        std::shared_ptr<PerformerGroup> group =
            PerformerListSingleton::GetInstance()->GetPerformersWithSubset(set, subset - 1);
        m_path = std::make_unique<UAChangePath>(set, subset - 1, group.get());
    } else {
        CapturePositions();
        CaptureContent();
    }
}

UACreateSubset::~UACreateSubset() = default;

void UACreateSubset::CapturePositions()
{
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

void UACreateSubset::HandleUndo()
{
    if (m_deleteNext) {
        CapturePositions();
        CaptureContent();
        qvt::undo::DeleteSet(m_set, m_subset, false, true);
        if (m_path)
            m_path->ApplyStoredPaths(false);
    } else if (qvt::undo::InsertSubsetAt(m_set, m_subset, m_count)) {
        if (m_content)
            m_content->HandleUndo();
        if (m_move)
            m_move->HandleUndo();
    }
    m_deleteNext = !m_deleteNext;
}
