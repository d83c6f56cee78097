#include "undo/UADeleteSet.h"

#include "performerlist/PerformerListSingleton.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/SetSubsetCount.h"
#include "undo/UAChangePath.h"
#include "undo/UACreateSubset.h"
#include "undo/UAMovePerformer.h"
#include "undo/UAPerformanceEvents.h"
#include "undo/UASubsetChange.h"
#include "undo/StructureEdits.h"

#include <wx/log.h>

UADeleteSet::UADeleteSet(int set, int counts, int setTime, bool deleteNext, bool adjustTimeline)
    : m_set(set), m_counts(counts), m_setTime(setTime), m_deleteNext(deleteNext), m_adjustTimeline(adjustTimeline),
      m_recordedAdd(deleteNext)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    m_wasLast = set == sets->GetNumberOfSets();
    if (m_wasLast)
        m_previousCounts = sets->GetCountsForSet(set - 1);
    // Adding at the last set puts the new set at the last set's number, in front of the last set; the set one
    // past the end that the command names would be the last set itself.
    if (m_recordedAdd && m_set > sets->GetNumberOfSets())
        m_set = sets->GetNumberOfSets();
    // A deleted set is given back by swapping whole drills: putting a set back piece by piece gave it the tempo
    // of the set it was added beside and left the paths of the set after it refitted without their holds.
    m_swapsDrills = !deleteNext;
    if (m_swapsDrills)
        m_other.Capture();
}

UADeleteSet::~UADeleteSet() = default;

void UADeleteSet::Capture()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();

    std::shared_ptr<PerformerGroup> everyone = list->GetPerformersWithSubset(1, 0);
    m_events = std::make_unique<UAPerformanceEvents>(SetSubsetCount(m_set, 0, 0),
                                                     SetSubsetCount(m_set, sets->GetCountsForSet(m_set), 0),
                                                     everyone.get());

    m_move.reset();
    m_path.reset();
    std::shared_ptr<PerformerGroup> group = list->GetPerformersWithSubset(m_set, 0);
    if (group && !group->IsEmpty()) {
        m_move = std::make_unique<UAMovePerformer>(m_set, 0, group.get());
        m_path = std::make_unique<UAChangePath>(m_set, 0, group.get());
    }

    const int source = m_wasLast ? m_set - 1 : m_set;
    m_laterSubsets.clear();
    if (source >= 1 && source <= sets->GetNumberOfSets()) {
        const int subsets = sets->GetDrillSetAt(source)->GetNumberOfSubsets();
        for (int i = 1; i < subsets; ++i)
            m_laterSubsets.push_back(
                std::make_unique<UACreateSubset>(source, i, sets->GetCountInSet(source, i, 0), false,
                                                 UACreateSubset::SetData::LeftToCaller));
    }

    m_previousPath.reset();
    if (m_wasLast && m_set > 1 && everyone && !everyone->IsEmpty())
        m_previousPath = std::make_unique<UAChangePath>(m_set - 1, 0, everyone.get());
    if (m_wasLast && m_set > 1)
        m_previousSet.Capture(m_set - 1);

    m_firstSubset.reset();
    if (Subset* first = sets->GetSubset(m_set, 0))
        m_firstSubset = std::make_unique<UASubsetChange>(*first, m_set, 0);
}

void UADeleteSet::Delete()
{
    Capture();
    // A set added by Add took the first subset of the set it displaced; that set takes it back.
    if (m_recordedAdd && !DrillSetListSingleton::GetInstance()->SwapFirstSubsets(m_set, m_set + 1))
        wxLogError("UADeleteSet::HandleUndo Swaping first subsets failed");
    qvt::undo::DeleteSet(m_set, 0, m_adjustTimeline, true);
}

void UADeleteSet::Restore()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    wxLogStatus("UADeleteSet::HandleUndo adding set %i back in", m_set);
    const int target = m_wasLast ? m_set - 1 : m_set;
    const int restoreCounts = m_wasLast && m_previousCounts > 0 ? m_previousCounts : m_counts;
    if (m_adjustTimeline) {
        qvt::undo::InsertSetTime(m_set - 1, m_setTime);
        if (m_set - 1 > 0 && restoreCounts > 0 && !m_wasLast)
            sets->SetCountsForSet(m_set - 1, sets->GetCountsForSet(m_set - 1) - restoreCounts);
    }
    sets->SetCurrentSetAndCount(target, 0);
    DrillSetListSingleton::GetInstance()->AddDefaultSet();
    if (restoreCounts != -1)
        sets->SetCountsForSet(target, restoreCounts);
    for (const std::unique_ptr<UACreateSubset>& subset : m_laterSubsets) {
        subset->HandleUndo();
        if (restoreCounts != -1)
            sets->SetCountsForSet(target, restoreCounts);
    }
    if (m_previousPath)
        m_previousPath->HandleUndo();
    if (m_firstSubset)
        m_firstSubset->HandleUndo();
    if (m_move && m_path) {
        m_path->HandleUndo();
        m_move->HandleUndo();
    }
    if (m_events)
        m_events->HandleUndo();
    if (m_wasLast && m_set > 1)
        m_previousSet.Restore(m_set - 1);
    sets->SetCurrentSetAndCount(m_set, 0);
}

void UADeleteSet::HandleUndo()
{
    wxLogStatus("UADeleteSet::HandleUndo entered");
    if (m_swapsDrills) {
        qvt::undo::DrillSnapshot current;
        current.Capture();
        if (!m_other.Restore())
            return;
        m_other = std::move(current);  // the recorded set times swap with the drill
        m_deleteNext = !m_deleteNext;
        return;
    }
    if (m_deleteNext)
        Delete();
    else
        Restore();
    m_deleteNext = !m_deleteNext;
}
