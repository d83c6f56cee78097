// The performer's per-set data kept in step with the drill's sets and subsets: adding, deleting, merging and
// splitting sets, subset edits, subholds, step multipliers and stepping from subset to subset.

#include "performers/Performer.h"

#include "foundation/SetMemory.h"
#include "motion/MotionControl.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/SetSubsetCount.h"
#include "setdata/CEAngleLowerBody.h"
#include "setdata/CountControl.h"
#include "setdata/CountEventState.h"
#include "setdata/PerformerSetData.h"

#include <wx/log.h>

#include <algorithm>
#include <memory>

// The set's counts in the drill; the path's own total when the drill does not have the set.
static int DrillCountsOrPath(int set, const PerformerSetData& data)
{
    const int counts = Sets().GetCountsForSet(set);
    return counts > 0 ? counts : data.GetMotionControl()->GetTotalCounts();
}

// Returns null just as GetSetData does, only with a log entry, so callers still have to test the
// pointer.
PerformerSetData* Performer::GetSetDataChecked(int set) const
{
    PerformerSetData* data = GetSetData(set);
    if (!data)
        wxLogError("Performer::GetSetData Performer %s doesn't have set %i", GetName(), set);
    return data;
}

// With create, the subset's record is made on demand through InsertSubset, so the result is null
// only when the set itself is missing. Without it, a missing record is not added.
PerformerSubsetData* Performer::GetSubsetData(int set, int subset, bool create)
{
    PerformerSetData* data = GetSetDataChecked(set);
    if (!data)
        return nullptr;
    if (create)
        return &data->InsertSubset(subset);
    return data->GetSubsetData(subset, false);
}

// The path decides whether a subset exists, not the subset records. The index is written only on
// success, so a caller's variable keeps its old value when the answer is false.
bool Performer::HasSubset(int set, int subset, std::int16_t* index) const
{
    const PerformerSetData* data = GetSetData(set);
    if (!data)
        return false;
    int found = 0;
    const bool has = data->GetMotionControl()->FindSubset(subset, found);
    if (has && index)
        *index = static_cast<std::int16_t>(found);
    return has;
}

// This is a range test, weaker than HasSubset: with subsets 0 and 2 on the path, subset 1 passes
// here although HasSubset finds no such subset. Negative subsets and missing sets fail.
bool Performer::IsValidSubset(int set, int subset) const
{
    const PerformerSetData* data = GetSetData(set);
    if (!data || subset < 0)
        return false;
    int index = 0;
    return subset <= data->GetMotionControl()->GetLastSubset(index);
}

void Performer::AddSet(int set)
{
    const int n = GetNumberOfSets();
    if (n == 0) {
        // The first set is made at the origin whatever number was asked for, because a performer's
        // sets are numbered from 1 without gaps.
        SetPosition(VECTOR3(0, 0, 0), 1, 0);
        JoinPathsAtSet(1);
        return;
    }
    if (set > 0 && set < n) {
        const VECTOR3 p = setData[static_cast<size_t>(set - 1)]->GetPosition();
        std::unique_ptr<PerformerSetData> data;
        {
            qvt::SetMemoryScope memory(set);
            data = std::make_unique<PerformerSetData>(this);
            // SetPosition writes only the start of a path that is not the last, so the end is
            // given here. The inserted set takes the position of the set it pushes back and ends
            // where that one starts, so the performer stands still during it.
            data->GetMotionControl()->SetEndPoint(p);
        }
        ReserveSets(setData.size() + 1);
        setData.insert(setData.begin() + (set - 1), std::move(data));
        // The position is written before and after the copy. The first call puts the path's start
        // at p, from which CopyStartState takes the position and angle; the second lays the
        // position and the neighbouring paths down again over the copied state.
        SetPosition(p, set, 0);
        CopyStartState(set + 1, set);
        SetPosition(p, set, 0);
        JoinPathsAtSet(set + 1);
        if (set == 1)
            for (int type : GetEventTypesAt(2, 0))
                MoveEvent(type, 1, 0, 2, 0);
        return;
    }
    const VECTOR3 p = setData.back()->GetPosition();
    // The first call appends the set. By the second call the set exists, so SetPosition takes its
    // ordinary branch, which also ends the path of set n at p.
    SetPosition(p, n + 1, 0);
    CopyStartState(n, n + 1);
    SetPosition(p, n + 1, 0);
    JoinPathsAtSet(n);
    ReapplyEvents(n, 0, n + 1, 0);
}

// Must run before a set is pushed or inserted: the list then grows here, in the performers'
// memory, and not in the memory of whichever set's scope is open at the time.
void Performer::ReserveSets(std::size_t sets)
{
    if (sets <= setData.capacity())
        return;
    qvt::SetMemoryScope memory(qvt::SetMemory::kPerformers);
    // Grows by at least half, so that adding sets one by one does not move the list each time:
    // with a capacity of 10 and 11 sets asked for, it reserves 15.
    setData.reserve(std::max(sets, setData.capacity() * 3 / 2));
}

// Only neighbours are compared, from the front: set 2 with set 1, then set 3 with set 2 as the
// step before left it. A run of equal states can so come to share a single one. With fewer than
// two sets nothing happens.
void Performer::ShareEqualStartStates()
{
    for (std::size_t i = 1; i < setData.size(); ++i)
        setData[i]->ShareStartStateIfSame(*setData[i - 1]);
}

// Gives one set the start state and the label of another, but not its place. The receiving path
// must already start where the set belongs, since position and lower body angle are read back from
// it at the end. Does nothing when either set is missing.
void Performer::CopyStartState(int fromSet, int toSet)
{
    PerformerSetData* from = GetSetData(fromSet);
    PerformerSetData* to = GetSetData(toSet);
    if (!from || !to)
        return;
    to->TakeStartStateOf(*from);
    const PerformerSubsetData* label = from->GetSubsetData(0, true);
    PerformerSubsetData* own = to->GetSubsetData(0, true);
    if (label && own)
        own->SetLabel(label->GetLabelDirection(), label->GetLabelLength());
    const MotionControl& path = *to->GetMotionControl();
    // Runs after the state was taken, so that the set's own place and direction win over those of
    // the source. An empty path has no start to read, and the step is left out.
    if (path.GetNumberOfMOs() > 0) {
        to->SetPosition(path.GetMOAt(0)->GetPointAt(0.0f));
        to->GetEventState()->GetAngleLowerBody()->SetAngle(path.GetMOAt(0)->GetAngleAt(0.0f));
    }
}

// Makes two paths meet at the stored position of the set: its own path starts there and the path
// of the set before ends there. The stored position leads and the paths follow, so it has to be
// right before this call.
void Performer::JoinPathsAtSet(int set)
{
    const int n = GetNumberOfSets();
    if (set < 1 || set > n)
        return;
    const VECTOR3 p = GetPosition(set, 0);
    PerformerSetData& data = *setData[static_cast<size_t>(set - 1)];
    qvt::SetMemoryScope memory(set);
    if (set == n) {
        // The last set has nowhere to go, so its path ends at its own position. Its start is not
        // written here; SetPosition does that.
        data.GetMotionControl()->SetEndPoint(p);
    } else {
        data.GetMotionControl()->SetStartPoint(p);
        data.GetMotionControl()->RecalculatePercents(DrillCountsOrPath(set, data));
    }
    if (set > 1) {
        PerformerSetData& before = *setData[static_cast<size_t>(set - 2)];
        qvt::SetMemoryScope beforeMemory(set - 1);
        before.GetMotionControl()->SetEndPoint(p);
        // Moving the end changes the path's shape, so the counts of the set before are spread over
        // it again.
        before.GetMotionControl()->RecalculatePercents(DrillCountsOrPath(set - 1, before));
    }
}

// Removes the set with its events and closes the gap in the paths. A performer's only set is
// refused, so at least one set is left afterwards.
void Performer::DeletePosition(int set)
{
    if (!(set > 1 || GetNumberOfSets() > 1)) {
        wxLogError("Performer::DeletePosition set %i is out of bounds", set);
        return;
    }
    PerformerSetData* data = GetSetData(set);
    if (!data) {
        wxLogError("Performer::DeletePosition set %i is not valid.", set);
        return;
    }
    // The events go first, while the number still means this set. After the erase the same number
    // belongs to the set that followed. The last count is included.
    const int last = data->GetMotionControl()->GetCountControl()->GetLastCount();
    for (int count = 0; count <= last; ++count)
        for (int type : GetEventTypesAt(set, count))
            DeleteEvent(set, count, type);

    // The list owns the set data, so the pointer held above is dead from here on.
    setData.erase(setData.begin() + (set - 1));
    const int n = GetNumberOfSets();
    // Deleting set 4 of 4 leaves n at 3, so 4 equals n + 1 and set 3 is the new last set, whose
    // subset data is then cleared.
    if (set == n + 1) {
        wxLogStatus("Performer::DeletePosition deleting subsets for last set.");
        PerformerSetData* newLast = GetSetData(set - 1);
        if (!newLast) {
            wxLogError("Performer::DeletePosition 2 set %i is not valid.", set);
            return;
        }
        newLast->DeleteSubsetData(false);
    }
    if (set == 1) {
        if (n >= 1)
            SetPosition(setData.front()->GetPosition(), 1, 0);
    } else if (set <= n) {
        // The following set has moved up into this number. Writing its own position again makes
        // the path of the set before end there: after deleting set 2 of 3, set 1 leads to the
        // former set 3.
        SetPosition(setData[static_cast<size_t>(set - 1)]->GetPosition(), set, 0);
        JoinPathsAtSet(set);
    }
}

// Hangs the set's subsets onto the set before and drops the set. Set 1 has nothing before it and
// is left alone. The erase must come last, as the append still reads from the entry.
void Performer::ConvertSetToSubset(int set, int lastSubsetOfPrevious)
{
    if (set <= 1)
        return;
    PerformerSetData* previous = GetSetData(set - 1);
    PerformerSetData* data = GetSetData(set);
    if (!previous) {
        wxLogError("Performer::ConvertSetToSubset set %i doesn't exist", set - 1);
        return;
    }
    if (!data)
        return;
    previous->AppendSubsetsFrom(*data, lastSubsetOfPrevious);
    setData.erase(setData.begin() + (set - 1));
}

void Performer::ConvertSubsetToSet(int set, int subset, int countInSet)
{
    if (!GetSetData(set))
        return;
    InsertSubset(set, subset, countInSet);
    // Read before the path is cut, since both the event loop and the final counts are worked out
    // from the uncut length.
    const int total = GetSetData(set)->GetMotionControl()->GetTotalCounts();
    AddSet(set + 1);
    PerformerSetData& data = *setData[static_cast<size_t>(set - 1)];
    PerformerSetData& added = *setData[static_cast<size_t>(set)];

    MotionControl& path = *data.GetMotionControl();
    int first = 0;
    if (!path.FindSubset(subset, first))
        return;
    // The motion objects are divided at the first one of the subset: those before it are kept, it
    // and those after it move.
    MotionControl::MOList kept(path.GetMOList().begin(), path.GetMOList().begin() + first);
    MotionControl::MOList moved(path.GetMOList().begin() + first, path.GetMOList().end());
    for (const MotionObject::Ptr& object : moved) {
        // The moved objects are numbered from 0 again: cutting at subset 2 turns subsets 2 and 3
        // into 0 and 1.
        object->SetSubset(object->GetSubset() - subset);
        object->Recalculate();
    }
    added.GetMotionControl()->SetMOList(moved);
    data.MoveSubsetsTo(set, subset, added);
    // Has to follow SetMOList, because CopyStartState reads position and angle from the first
    // motion object of the receiving path, which is now the one that began the subset.
    CopyStartState(set, set + 1);
    // With 16 counts cut at count 6, j runs from 0 to 9 and the events of counts 6 to 15 become
    // those of counts 0 to 9. An event at count 16 is not touched by this loop.
    for (int j = 0; j <= total - countInSet - 1; ++j)
        for (int type : GetEventTypesAt(set, countInSet + j))
            MoveEvent(type, set + 1, j, set, countInSet + j);
    ReapplyEvents(set, 0, set + 1, 0);
    path.SetMOList(kept);
    // The two lengths add up to the old total: 16 counts cut at 6 give 6 and 10.
    SetCountsForSet(set, countInSet);
    SetCountsForSet(set + 1, total - countInSet);
}

void Performer::SyncSetWithDrill(int set)
{
    PerformerSetData* data = GetSetData(set);
    if (!data)
        return;
    data->DeleteOrphanedSubsets(set);
    // A count of 0 means the drill does not have the set, and the path keeps its own total. An
    // equal total saves the respread.
    const int counts = Sets().GetCountsForSet(set);
    if (counts > 0 && data->GetMotionControl()->GetTotalCounts() != counts)
        data->GetMotionControl()->RecalculatePercents(counts);
}

void Performer::DeleteOrphanedSetsAndSubsets()
{
    const int drillSets = Sets().GetNumberOfSets();
    // Runs from the last set down, so that an erase does not shift the numbers still to be
    // visited. With 3 sets in the drill and 5 here, sets 5 and 4 go and sets 3 to 1 are brought in
    // line.
    for (int n = GetNumberOfSets(); n >= 1; --n) {
        if (n > drillSets) {
            wxLogStatus("Performer::DeleteOrphanedSetsAndSubsets() Found Orphaned Set %i", n);
            setData.erase(setData.begin() + (n - 1));
        } else {
            SyncSetWithDrill(n);
        }
    }
}

// Does nothing when the path already has the subset. The path is split only if no motion object
// starts at that count yet; the set's length stays, so the counts are spread over the path's own
// total.
void Performer::InsertSubset(int set, int subset, int countInSet)
{
    PerformerSetData* data = GetSetData(set);
    if (!data || HasSubset(set, subset))
        return;
    qvt::SetMemoryScope memory(set);
    data->InsertSubset(subset);
    MotionControl& path = *data->GetMotionControl();
    int index = 0;
    if (!path.IsMOStartAtCount(countInSet, index)) {
        path.SplitPathForSubset(subset, countInSet);
        path.RecalculateAll();
        path.RecalculatePercents(path.GetTotalCounts());
    }
}

bool Performer::DeleteSubset(int set, int subset)
{
    PerformerSetData* data = GetSetData(set);
    if (!data) {
        wxLogError("Performer::DeleteSubset set %i is not valid.", set);
        return false;
    }
    MotionControl& path = *data->GetMotionControl();
    // Only the path's answer is returned; the respread and the removal of the record follow
    // whatever it is.
    const bool deleted = path.DeleteSubset(subset);
    path.RecalculateAll();
    path.RecalculatePercents(path.GetTotalCounts());
    data->DeleteSubset(subset);
    return deleted;
}

void Performer::ShiftSubsets(int set, int firstSubset, int delta)
{
    PerformerSetData* data = GetSetData(set);
    if (!data)
        return;
    // Path and subset records carry the same subset numbers, so both must shift by the same amount
    // or they no longer match.
    data->GetMotionControl()->ShiftSubsets(firstSubset, delta);
    data->ShiftSubsetIds(firstSubset, delta);
}

bool Performer::MoveSubsetStart(int set, int subset, int countInSet)
{
    // This test also covers a missing set, so the pointer used below is not null.
    if (!HasSubset(set, subset))
        return false;
    qvt::SetMemoryScope memory(set);
    return GetSetData(set)->GetMotionControl()->MoveSubsetStart(subset, countInSet);
}

void Performer::RemoveSubholds(int set, int subset)
{
    if (PerformerSetData* data = GetSetData(set))
        data->RemoveSubholds(subset);
}

// Changing a set's length drops every subhold on its path, and this comes before the counts are
// spread again.
void Performer::SetCountsForSet(int set, int counts)
{
    PerformerSetData* data = GetSetData(set);
    if (!data)
        return;
    data->GetMotionControl()->RemoveAllSubholds();
    data->GetMotionControl()->RecalculatePercents(counts);
}

// Returns false when there is no further step. The result must be tested rather than the outputs
// compared with the inputs: from subset 1, the last of the last set n, the outputs are n and 0.
// For a missing set the index is left unwritten.
bool Performer::GetNextSubset(int set, int subset, int& outSet, int& outSubset, int* outIndex) const
{
    const int n = GetNumberOfSets();
    if (set < 1 || set > n) {
        wxLogError("Performer::GetNextSubset performer %s doesn't have set! (%i)", GetName(), set);
        outSet = n;
        outSubset = 0;
        return false;
    }
    if (subset < 0) {
        wxLogError("Performer::GetNextSubset performer %s subset < 0 (%i)", GetName(), subset);
        subset = 0;
    }
    const MotionControl& path = *setData[static_cast<size_t>(set - 1)]->GetMotionControl();
    // Falls back to the nearest lower subset on the path: asked for 3 with only 0 and 1 present,
    // it goes on from 1. Subset 0 is taken without a test, which ends the loop.
    while (subset > 0 && !path.HasSubset(subset)) {
        wxLogWarning("Performer::GetNextSubset performer %s doesn't have subset! (%i, %i)", GetName(), set, subset);
        --subset;
    }
    int index = 0;
    const int next = path.GetNextSubset(subset, index);
    if (next >= 0) {
        if (outIndex)
            *outIndex = index;
        outSet = set;
        outSubset = next;
        return true;
    }
    outSubset = 0;
    if (outIndex)
        *outIndex = 0;
    if (set == n) {
        outSet = n;
        return false;
    }
    outSet = set + 1;
    return true;
}

// Has no return value to tell the beginning: from the first subset of set 1 the outputs are again
// 1 and 0. An unknown set or subset gives the same pair, but leaves the index unwritten.
void Performer::GetPreviousSubset(int set, int subset, int& outSet, int& outSubset, int* outIndex) const
{
    if (!HasSubset(set, subset)) {
        outSet = 1;
        outSubset = 0;
        return;
    }
    int index = 0;
    const int previous = setData[static_cast<size_t>(set - 1)]->GetMotionControl()->GetPreviousSubset(subset, index);
    if (previous >= 0) {
        outSet = set;
        outSubset = previous;
    } else if (set > 1) {
        outSet = set - 1;
        // Stepping back over a set boundary lands on the last subset of the set before, not on its
        // start.
        outSubset = setData[static_cast<size_t>(set - 2)]->GetMotionControl()->GetLastSubset(index);
    } else {
        outSet = 1;
        outSubset = 0;
        index = 0;
    }
    if (outIndex)
        *outIndex = index;
}

void Performer::StepToNextSubset(SetSubsetCount& moment, int* outIndex) const
{
    int set = 0;
    int subset = 0;
    // The return value is dropped, so at the end the moment lands on subset 0 of the performer's
    // last set.
    GetNextSubset(moment.GetSet(), moment.GetSubset(), set, subset, outIndex);
    moment.SetSet(set);
    moment.SetSubset(subset);
    // The count comes from the drill, not from the performer's path, and is that of the subset's
    // first count within the set.
    moment.SetCount(Sets().GetCountInSet(set, subset, 0));
}

void Performer::StepToPreviousSubset(SetSubsetCount& moment, int* outIndex) const
{
    int set = 0;
    int subset = 0;
    GetPreviousSubset(moment.GetSet(), moment.GetSubset(), set, subset, outIndex);
    moment.SetSet(set);
    moment.SetSubset(subset);
    moment.SetCount(Sets().GetCountInSet(set, subset, 0));
}

// The last set has no following set to move toward: its subholds are outside the range.
int Performer::GetSubholdStart(int set, int subset) const
{
    if (set < 1 || set >= GetNumberOfSets())
        return -1;
    return setData[static_cast<size_t>(set - 1)]->GetSubholdStart(subset);
}

int Performer::GetSubholdEnd(int set, int subset) const
{
    // Same limit as for the start: with 4 sets, sets 1 to 3 are looked up and the others give -1.
    if (set < 1 || set >= GetNumberOfSets())
        return -1;
    return setData[static_cast<size_t>(set - 1)]->GetSubholdEnd(subset);
}

bool Performer::HasSubhold(int set, int subset) const
{
    if (set < 1 || set >= GetNumberOfSets())
        return false;
    return setData[static_cast<size_t>(set - 1)]->HasSubhold(subset);
}

// Unlike the getters, this also writes to the last set; GetSubholdStart gives -1 there until
// another set follows.
void Performer::SetSubholdStart(int set, int subset, int counts)
{
    PerformerSetData* data = GetSetData(set);
    if (!data)
        return;
    if (!HasSubset(set, subset))
        InsertSubset(set, subset, Sets().GetCountInSet(set, subset, 0));
    qvt::SetMemoryScope memory(set);
    data->SetSubholdStart(subset, counts);
}

void Performer::SetSubholdEnd(int set, int subset, int counts)
{
    PerformerSetData* data = GetSetData(set);
    if (!data)
        return;
    // The subset must be on the path before its hold is set, so a missing one is first split off
    // at the drill's count for it.
    if (!HasSubset(set, subset))
        InsertSubset(set, subset, Sets().GetCountInSet(set, subset, 0));
    qvt::SetMemoryScope memory(set);
    data->SetSubholdEnd(subset, counts);
}

float Performer::GetStepMultiplier(int set, int subset) const
{
    const PerformerSetData* data = GetSetDataChecked(set);
    // A missing set is logged and answers with the neutral factor 1.
    if (!data)
        return 1.0f;
    return data->GetMotionControl()->GetStepMultiplierForSubset(subset);
}

void Performer::SetStepMultiplier(int set, int subset, float value)
{
    if (PerformerSetData* data = GetSetDataChecked(set))
        data->GetMotionControl()->SetStepMultiplierForSubset(subset, value);
}
