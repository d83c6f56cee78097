// Where the performer is at a moment of the drill and where it should be: the stored start positions of the sets,
// the paths that join them, the current position (standing on props) and the count-event states of the current
// and the next count.

#include "performers/Performer.h"

#include "foundation/GlobalSettings.h"
#include "foundation/Prefetch.h"
#include "foundation/SetMemory.h"
#include "motion/MotionControl.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "setdata/CountControl.h"
#include "setdata/CountEventState.h"
#include "setdata/EventEdits.h"
#include "setdata/PerformerSetData.h"

#include <wx/log.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

// The instrument pose that plays an equipment animation named by its event.
constexpr int kNamedAnimationPose = 1713;

// The set's counts in the drill; the path's own total when the drill does not have the set.
int CountsOf(int set, const PerformerSetData& data)
{
    const int counts = Sets().GetCountsForSet(set);
    return counts > 0 ? counts : data.GetMotionControl()->GetTotalCounts();
}

void Respread(int set, PerformerSetData& data)
{
    data.GetMotionControl()->RecalculateAll();
    data.GetMotionControl()->RecalculatePercents(CountsOf(set, data));
}

const CountControl& EventsOf(const PerformerSetData& data)
{
    return *data.GetMotionControl()->GetCountControl();
}

// Replays counts from..to (both included) of the set's events onto the state.
void ReplayCounts(const PerformerSetData& data, int from, int to, CountEventState& state, bool playing)
{
    EventsOf(data).ApplyCounts(static_cast<short>(from), static_cast<short>(to), state, playing);
}

// The state becomes the set's start state with counts from..to replayed while editing: the start state itself,
// shared, when those counts hold no event.
void ReplayOntoStart(MomentEventState& state, const PerformerSetData& data, int from, int to)
{
    if (!EventsOf(data).HasEventsBetween(static_cast<short>(from), static_cast<short>(to)))
        state.Share(data.GetSharedStartState());
    else
        ReplayCounts(data, from, to, state.Reset(data.GetStartState()), false);
}

} // namespace

// ---- Reading --------------------------------------------------------------------------------------------------

VECTOR3 Performer::GetPosition(int set, int subset) const
{
    const PerformerSetData* data = GetSetData(set);
    if (!data)
        return VECTOR3(0, 0, 0);
    if (!IsValidSubset(set, subset))
        subset = 0;
    if (subset == 0)
        return data->GetPosition();
    return data->GetMotionControl()->GetStartPointOfSubset(subset);
}

VECTOR3 Performer::GetPositionAtCount(int set, int count) const
{
    if (set > GetNumberOfSets()) {
        const PerformerSetData* current = GetSetData(Sets().GetCurrentSet());
        return current ? current->GetPosition() : VECTOR3(0, 0, 0);
    }
    const PerformerSetData* data = GetSetData(set);
    if (!data)
        return VECTOR3(0, 0, 0);
    const int counts = CountsOf(set, *data);
    if (count < 0 || count >= counts)
        return data->GetPosition();
    return data->GetMotionControl()->GetPointAtPercent(static_cast<float>(count) / static_cast<float>(counts));
}

VECTOR3 Performer::GetPreviousSubsetPosition(int set, int subset) const
{
    int previousSet = 1;
    int previousSubset = 0;
    GetPreviousSubset(set, subset, previousSet, previousSubset);
    const PerformerSetData* data = GetSetData(previousSet);
    return data ? data->GetMotionControl()->GetStartPointOfSubset(previousSubset) : VECTOR3(0, 0, 0);
}

// ---- Writing --------------------------------------------------------------------------------------------------

void Performer::SetPosition(const VECTOR3& p, int set, int subset)
{
    // What the set's data takes lies with the same set's data of the other performers (SetMemory.h); the previous
    // set's path, re-spread, stays in its own set's memory.
    qvt::SetMemoryScope memory(set);
    const int n = GetNumberOfSets();
    if (n == 0 && set == 1) {
        // Room for every set of the drill, taken before the first set's data: the list of a performer's sets,
        // which every step reads, lies beside the performer rather than wherever its sets outgrew the list.
        ReserveSets(static_cast<std::size_t>(Sets().GetNumberOfSets()));
        auto data = std::make_unique<PerformerSetData>(this);
        data->SetPosition(p);
        // The only set holds where it starts.
        data->GetMotionControl()->SetStartPoint(p);
        data->GetMotionControl()->SetEndPoint(p);
        data->GetMotionControl()->RecalculateAll();
        data->GetMotionControl()->RecalculatePercents(8);
        setData.push_back(std::move(data));
        return;
    }
    if (n > 0 && set == n + 1) {
        auto data = std::make_unique<PerformerSetData>(this);
        data->SetPosition(p);
        PerformerSetData& before = *setData.back();
        PerformerSubsetData& record = data->InsertSubset(subset);
        record.SetLabel(before.GetLabelDirection(0), before.GetLabelLength(0));
        // The new last set holds where it starts until a later set is added, as the first set does.
        data->GetMotionControl()->SetStartPoint(p);
        data->GetMotionControl()->SetEndPoint(p);
        Respread(set, *data);
        ReserveSets(setData.size() + 1);
        setData.push_back(std::move(data));
        JoinPathsAtSet(set - 1);
        qvt::SetMemoryScope beforeMemory(set - 1);
        Respread(set - 1, before);
        return;
    }
    if (!IsValidSubset(set, subset))
        return; // nothing to write: the set or subset does not exist
    PerformerSetData& data = *setData[static_cast<size_t>(set - 1)];
    if (subset > 0) {
        data.GetMotionControl()->SetStartPointOfSubset(subset, p);
        data.GetMotionControl()->RecalculateAll();
        return;
    }
    data.SetPosition(p);
    if (set > 1) {
        PerformerSetData& before = *setData[static_cast<size_t>(set - 2)];
        qvt::SetMemoryScope beforeMemory(set - 1);
        before.GetMotionControl()->SetEndPoint(p);
        Respread(set - 1, before);
    }
    data.GetMotionControl()->SetStartPoint(p);
    if (set == n)
        data.GetMotionControl()->SetEndPoint(p);
    Respread(set, data);
}

void Performer::MoveBy(const VECTOR3& offset, int set, int subset)
{
    SetPosition(GetPosition(set, subset) + offset, set, subset);
    SetCurrentPositionToSubset(set, subset);
}

void Performer::Mirror(int axis, const VECTOR3& centre, int set, int subset)
{
    VECTOR3 p = GetPosition(set, subset);
    if (axis == 0)
        p.x = 2.0f * centre.x - p.x;
    else if (axis == 1)
        p.y = 2.0f * centre.y - p.y;
    SetPosition(p, set, subset);
    SetCurrentPositionToSubset(set, subset);
}

// ---- Current position -----------------------------------------------------------------------------------------

namespace {

void StandOnProps(bool isProp, VECTOR3& p)
{
    if (isProp)
        return;
    // The props of the performer list raise it; without a performer list there are none.
    const DrillSetListSingleton::PerformerLink* performers = Sets().GetPerformerLink();
    p.z = performers ? performers->GetPropHeightAt(p) : 0.0f;
}

} // namespace

void Performer::SetCurrentPosition(int set, int count)
{
    VECTOR3 p = GetPositionAtCount(set, count);
    StandOnProps(isProp, p);
    position.SetPosition(p);
}

void Performer::SetCurrentPositionAtPercent(int set, double fraction)
{
    const PerformerSetData* data = GetSetData(set);
    if (!data)
        return;
    VECTOR3 p = fraction >= 0.0 && fraction <= 1.0
                    ? data->GetMotionControl()->GetPointAtPercent(static_cast<float>(fraction))
                    : data->GetPosition();
    StandOnProps(isProp, p);
    position.SetPosition(p);
}

bool Performer::SetCurrentPositionToSubset(int set, int subset)
{
    if (!IsValidSubset(set, subset))
        return false;
    VECTOR3 p = GetSetData(set)->GetMotionControl()->GetStartPointOfSubset(subset);
    StandOnProps(isProp, p);
    position.SetPosition(p);
    return true;
}

// ---- The current moment ---------------------------------------------------------------------------------------

void Performer::SetCurrentSetAndCount(int set, int count, bool playing)
{
    if (set > 0)
        currentSet = set;
    if (count == -1)
        count = Sets().GetCurrentCount();
    const PerformerSetData* data = GetSetData(currentSet);
    if (!data)
        return;

    const MotionControl& path = *data->GetMotionControl();
    int endCount = 0;
    const int index = path.GetNumberOfMOs() > 0 ? path.GetMOIndexAtCount(count, endCount) : -1;
    if (index < 0) {
        wxLogError("Performer::SetCurrentSetAndCount: MO out of range: loc=%d", index);
        currentSubset = 0;
    } else {
        currentSubset = path.GetMOAt(index)->GetSubset();
    }

    // The moment after this one: the next count, or count 0 of the next set.
    int nextSet = currentSet;
    int nextCount = count + 1;
    if (nextCount >= CountsOf(currentSet, *data)) {
        nextCount = 0;
        if (currentSet < GetNumberOfSets())
            nextSet = currentSet + 1;
    }
    const PerformerSetData& next = *setData[static_cast<size_t>(nextSet - 1)];

    // The figure takes its body angles afresh at its next draw: the events of this moment may have changed, also
    // where the moment itself has not.
    figureCount = -1;
    // Within a set, the states stand where no count up to the next holds an event: nothing to replay, and nothing
    // the figure follows changes. A guard figure is still asked for its pose, as at every step: a one-shot move in
    // force starts again once it is over.
    if (!playing && StatesStand(*data, count, nextSet, nextCount)) {
        // The figure flag first: it lies among the fields every step reads, the services' pointer does not.
        if (sallyFigure && gui)
            FollowFigure(*currentState.Get().GetInstrumentPose(), nullptr, false);
        return;
    }
    // What the figure showed before this moment, so that it changes only what changed.
    const CEInstrumentPose oldPose = *currentState.Get().GetInstrumentPose();
    // The uniform's name is the entry of the program's pool of names (InternedText), which never changes or
    // moves: it stays valid while the states are rebuilt, with no copy of the text.
    const wxString& oldUniform = currentState.Get().GetUniformChange()->GetUniform();
    RebuildStates(*data, next, nextSet, count, nextCount, playing);
    FollowFigure(oldPose, &oldUniform, playing);
    NoteStates(*data, playing);
}

bool Performer::StatesStand(const PerformerSetData& data, int count, int nextSet, int nextCount) const
{
    // Both states are the set's start state itself (a state of the performer's own may hold more: a delayed event
    // landed, a selection counted), built for this set data with no event edited since, and no count from 0 to
    // the next count of the same set holds an event.
    return &data == statesData && count >= 0 && nextSet == currentSet && nextCount == count + 1 &&
           nextCount < statesClearUntil && statesEdits == qvt::EventEdits::Current() &&
           currentState.GetShared() == data.GetSharedStartState().get() &&
           nextState.GetShared() == currentState.GetShared();
}

void Performer::NoteStates(const PerformerSetData& data, bool playing)
{
    // Playback moves the states on count by count; the next step while editing builds them afresh.
    statesData = playing ? nullptr : &data;
    statesClearUntil = static_cast<std::int16_t>(std::clamp(EventsOf(data).GetFirstEventCount(),
                                                            int{std::numeric_limits<std::int16_t>::min()},
                                                            int{std::numeric_limits<std::int16_t>::max()}));
    statesEdits = qvt::EventEdits::Current();
}

void Performer::PrefetchMoment(int set, int count, int level) const
{
    // From this level on, the set data of the set and of the next (PerformerSetData::Prefetch). The next set's
    // events and start state are read for the next count, its path never: only depths below kPathDepth.
    constexpr int kSetDataLevel = 2;
    constexpr int kPathDepth = 3;
    if (level == 0) {
        // The performer's own fields of a step (Performer.h: from setData to isProp).
        const char* first = reinterpret_cast<const char*>(&setData);
        qvt::PrefetchBytes(first, static_cast<std::size_t>(reinterpret_cast<const char*>(&isProp + 1) - first));
        return;
    }
    if (set <= 0)
        set = currentSet;
    const std::size_t sets = setData.size();
    if (set < 1 || static_cast<std::size_t>(set) > sets)
        return;
    const std::size_t index = static_cast<std::size_t>(set - 1);
    const std::size_t nextIndex = std::min(index + 1, sets - 1);
    if (level == 1) {
        qvt::PrefetchLine(&setData[index]);
        qvt::PrefetchLine(&setData[nextIndex]);
        // A guard figure is asked for its pose at every step: the figure it is found by.
        if (sallyFigure) {
            qvt::PrefetchLine(&gui);
            qvt::PrefetchLine(&model);
            qvt::PrefetchLine(&instanceIndex);
        }
        return;
    }
    const PerformerSetData* data = setData[index].get();
    if (!data)
        return;
    // Where the states will stand (StatesStand), the step reads neither them, nor the events, nor the next set.
    const bool stand = data == statesData && count >= 0 && count + 1 < statesClearUntil &&
                       statesEdits == qvt::EventEdits::Current();
    const int depth = level - kSetDataLevel;
    // A guard figure takes its pose from the state in force also where the states stand (its uniform stands).
    if (depth == 0 && (!stand || sallyFigure))
        currentState.Prefetch(!stand);
    if (depth == 0 && !stand)
        nextState.Prefetch();
    // The fraction of the set whose point SetCurrentPosition reads (GetPositionAtCount); none outside the set.
    float fraction = -1.0f;
    if (depth >= kPathDepth) {
        const int counts = CountsOf(set, *data);
        if (count >= 0 && count < counts)
            fraction = static_cast<float>(count) / static_cast<float>(counts);
    }
    data->Prefetch(depth, fraction, !stand);
    if (stand)
        return;
    if (const PerformerSetData* next = setData[nextIndex].get(); next && nextIndex != index && depth < kPathDepth)
        next->Prefetch(depth, -1.0f, true);
}

void Performer::RebuildStates(const PerformerSetData& data, const PerformerSetData& next, int nextSet, int count,
                              int nextCount, bool playing)
{
    if (!playing) {
        ReplayOntoStart(currentState, data, 0, count);
        if (nextCount == 0) {
            ReplayOntoStart(nextState, next, 0, 0);
        } else if (EventsOf(next).HasEventsBetween(static_cast<short>(nextCount), static_cast<short>(nextCount))) {
            // The next count of the same set: this state with one more count replayed.
            ReplayCounts(next, nextCount, nextCount, nextState.Reset(currentState.Get()), false);
        } else {
            nextState.Assign(currentState);
        }
        return;
    }
    // Playback steps count by count from the states it left, in the performer's own states: delayed events are
    // aimed at those.
    if (count == 0) {
        currentState.Reset(data.GetStartState());
        nextState.Reset(data.GetStartState());
    }
    if (nextSet != currentSet)
        nextState.Reset(next.GetStartState());
    ReplayCounts(data, count, count, currentState.Own(), true);
    ReplayCounts(next, nextCount, nextCount, nextState.Own(), true);
}

void Performer::FollowFigure(const CEInstrumentPose& oldPose, const wxString* oldUniform, bool playing)
{
    if (!gui || !gui->SetCurrentModel(model, instanceIndex))
        return;
    const CEInstrumentPose& pose = *currentState.Get().GetInstrumentPose();
    if (pose != oldPose || sallyFigure) {
        if (pose.GetPoseType() == kNamedAnimationPose) {
            if (playing || pose.GetPropagate())
                gui->PlayEquipmentAnimation(pose.GetAnimationName(), 0.0f);
        } else {
            gui->SetInstrumentPose(pose.GetPoseType(), 0.0f);
        }
        // A pose that does not propagate lasts for its own count only.
        if (!pose.GetPropagate())
            *currentState.Own().GetInstrumentPose() = oldPose;
    }
    if (!oldUniform)
        return;
    const wxString& uniform = currentState.Get().GetUniformChange()->GetUniform();
    if (uniform != *oldUniform)
        gui->SetUniformByName(model, instanceIndex, uniform);
}

// ---- Lengths and steps ----------------------------------------------------------------------------------------

float Performer::GetLengthOfPathForSet(int set, int subset) const
{
    if (set == -1)
        set = currentSet;
    if (subset == -1)
        subset = currentSubset;
    if (!HasSubset(set, subset)) {
        wxLogError("Performer::GetLengthOfPathforSet: Subset (%d, %d) does not exist.", set, subset);
        return 0.0f;
    }
    return GetSetData(set)->GetMotionControl()->GetPathLengthForSubset(subset);
}

float Performer::GetStepSizeAtCount(int set, int count) const
{
    const PerformerSetData* data = GetSetData(set);
    return data ? data->GetMotionControl()->GetStepSizeAtCount(count) : 0.0f;
}

bool Performer::IsStationary(int set, int subset) const
{
    const PerformerSetData* data = GetSetData(set);
    return data && data->GetMotionControl()->GetPathLengthForSubset(subset) == 0.0f;
}

// ---- Dragging the path ----------------------------------------------------------------------------------------

void Performer::MouseInput(int set, int numNames, const std::vector<int>& names, const VECTOR3& point)
{
    PerformerSetData* data = GetSetData(set);
    if (!data) {
        wxLogError("Performer::MouseInput setData does not exist for set=%i", set);
        return;
    }
    MotionControl& path = *data->GetMotionControl();
    if (names.empty() || names.front() < 0 || names.front() >= path.GetNumberOfMOs())
        return;
    const MotionObject::Ptr object = path.GetMOAt(names.front());
    path.MovePathPoint(numNames, names, point, false);
    const int subset = object->GetSubset();
    SetPosition(object->GetPointAt(0.0f), set, subset);

    int nextSet = 0;
    int nextSubset = 0;
    GetNextSubset(set, subset, nextSet, nextSubset);
    if (nextSet == set && nextSubset == 0) {
        wxLogError("Performer::MouseInput nextSet doesn't exist");
        return;
    }
    SetPosition(object->GetPointAt(1.0f), nextSet, nextSubset);
}

float Performer::GetSubsetStepSize(int set, int subset) const
{
    DrillSetListSingleton& sets = Sets();
    float largest = GetStepSizeAtCount(set, sets.GetCountInSet(set, subset, 0));
    if (!GlobalSettings::GetInstance()->GetSkipHalts())
        return largest;
    int walkSet = set;
    int walkSubset = subset;
    for (;;) {
        int nextSet = 0;
        int nextSubset = 0;
        sets.GetNextSubset(walkSet, walkSubset, nextSet, nextSubset);
        if (nextSet == walkSet && nextSubset == walkSubset)
            break; // the end of the drill
        const Subset* next = sets.GetSubset(nextSet, nextSubset);
        if (!next || !next->IsHalt())
            break;
        largest = std::max(largest, GetStepSizeAtCount(nextSet, sets.GetCountInSet(nextSet, nextSubset, 0)));
        if (nextSet >= sets.GetNumberOfSets())
            break;
        walkSet = nextSet;
        walkSubset = nextSubset;
    }
    return largest;
}
