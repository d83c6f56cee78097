#include "undo/UAChangePath.h"

#include "foundation/ProgramServices.h"
#include "performerlist/PerformerListSingleton.h"
#include "motion/MotionControl.h"
#include "motion/MotionObject.h"
#include "performers/Performer.h"
#include "setdata/PerformerSetData.h"
#include "sets/DrillSetListSingleton.h"
#include "undo/UndoPerformers.h"

#include <wx/log.h>

#include <set>

namespace {

UAChangePath::PathCopy ClonePath(const MotionControl& path)
{
    UAChangePath::PathCopy copy;
    for (const MotionObject::Ptr& object : path.GetMOList())
        if (object)
            copy.push_back(object->Clone());
    return copy;
}

// The set's path becomes clones of the copy. The subset records follow the subsets the path covers; records
// of subsets that stay keep their form, groups and label, so that undoing a path edit loses none of them.
void ReplacePath(PerformerSetData& data, const UAChangePath::PathCopy& copy)
{
    if (copy.empty())
        return;
    UAChangePath::PathCopy clones;
    std::set<int> subsets;
    for (const std::shared_ptr<MotionObject>& object : copy) {
        clones.push_back(object->Clone());
        subsets.insert(object->GetSubset());
    }
    data.GetMotionControl()->SetMOList(clones);
    std::vector<int> stale;
    for (const PerformerSubsetData& record : data.GetSubsetList())
        if (!subsets.count(record.GetId()))
            stale.push_back(record.GetId());
    for (int subset : stale)
        data.DeleteSubset(subset);
    for (int subset : subsets)
        data.InsertSubset(subset);
}

} // namespace

UAChangePath::UAChangePath(int set, int subset, const Group* group) : m_set(set), m_subset(subset)
{
    for (const std::shared_ptr<Performer>& performer : qvt::undo::PerformersOf(group)) {
        m_names.push_back(performer->GetName());
        m_positions.push_back(performer->GetPosition(set, subset));
        PerformerSetData* data = performer->GetSetData(set);
        m_paths.push_back(data && data->GetMotionControl() ? ClonePath(*data->GetMotionControl()) : PathCopy());
    }
}

UAChangePath::~UAChangePath() = default;

void UAChangePath::ApplyStoredPaths(bool swap)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    sets->SetCurrentSetSubsetAndCount(m_set, m_subset, 0);
    qvt::GetProgramServices().RefreshDisplay();
    // The performers stand where the step shows them, at the start of its subset, so that the selection's
    // handles placed below fit them there.
    const int count = sets->GetCountInSet(m_set, m_subset, 0);
    for (size_t i = 0; i < m_names.size(); ++i) {
        std::shared_ptr<Performer> performer = qvt::undo::FindPerformer(m_names[i]);
        if (!performer) {
            wxLogWarning("UAChangePath::HandleUndo performer with name %s doesn't exist", m_names[i]);
            continue;
        }
        PerformerSetData* data = performer->GetSetData(m_set);
        if (!data || !data->GetMotionControl()) {
            wxLogError("UAChangePath::HandleUndo() performer doesn't have set %i", m_set);
            continue;
        }
        // The live start is read before the stored path goes in, since a later subset's start lies on the path.
        PathCopy live;
        VECTOR3 livePosition;
        if (swap) {
            live = ClonePath(*data->GetMotionControl());
            livePosition = performer->GetPosition(m_set, m_subset);
        }
        ReplacePath(*data, m_paths[i]);
        if (swap)
            m_paths[i] = std::move(live);
        performer->SetPosition(m_positions[i], m_set, m_subset);
        performer->SetCurrentPosition(m_set, count);
        if (swap)
            m_positions[i] = livePosition;
    }
    PerformerListSingleton::GetInstance()->UpdateSelectionWidgets(true, true);
    qvt::GetProgramServices().RefreshDisplay();
}
