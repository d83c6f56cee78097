// The performer's count events: storing, deleting, moving and re-applying them, their propagation into the start
// states of following sets, the default event of each kind and the rebuilding of every start state.

#include "performers/Performer.h"

#include "foundation/SetMemory.h"
#include "figures/DrumSetSingleton.h"
#include "figures/FlagSingleton.h"
#include "motion/MotionControl.h"
#include "sets/DrillSetListSingleton.h"
#include "setdata/CEAngleLowerBody.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CEAnimation.h"
#include "setdata/CEEquipmentChange.h"
#include "setdata/CEEquipmentTexture.h"
#include "setdata/CEInstrumentPose.h"
#include "setdata/CEMarchingTechnique.h"
#include "setdata/CEUniformChange.h"
#include "setdata/CountControl.h"
#include "setdata/CountEventState.h"
#include "setdata/PerformerSetData.h"

#include <wx/log.h>

#include <optional>

#include <memory>

namespace {

// Dereferences the motion control and its count control unchecked, so callers need set data that
// holds both. The result is writable even though the data is const.
CountControl& EventsOf(const PerformerSetData& data)
{
    return *data.GetMotionControl()->GetCountControl();
}

// Every count of the set that holds an event of the kind, from the last to the first.
template <class Visit>
void ForEachEventOfType(const CountControl& events, int type, Visit visit)
{
    // A count of -1 starts the search from the end of the set; each hit then becomes the bound for
    // the next search. Events at 12, 4 and 0 are visited in that order.
    short count = -1;
    short found = 0;
    while (events.FindPreviousEvent(type, count, found)) {
        if (CountEvent* event = events.GetEvent(found, type))
            if (event->GetType() == type)
                visit(*event);
        // Count 0 is the first count, so nothing can lie before it.
        if (found <= 0)
            break;
        count = found;
    }
}

} // namespace

// Stores a clone and keeps the original to apply to start states, first in this set where it is
// already in force, then in the sets it reaches.
void Performer::SetCountEvent(int set, int count, std::unique_ptr<CountEvent> owned)
{
    PerformerSetData* data = GetSetData(set);
    if (!owned || !data)
        return;
    const int type = owned->GetType();
    // The event and the states it changes lie with their sets' other data (SetMemory.h).
    std::optional<qvt::SetMemoryScope> memory(std::in_place, set);
    EventsOf(*data).AddEvent(static_cast<short>(count), owned->Clone());
    // Only an event at count 0 without delay is in force as the set begins; a later or delayed one
    // leaves this set's own start state alone.
    if (count == 0 && owned->GetDelay() == 0.0f)
        data->ApplyEvent(*owned);
    // A later event of the same type in this set already decides what the next sets begin with, so
    // this one must not spread past it.
    if (owned->GetPropagate() && !EventsOf(*data).HasLaterEvent(type, static_cast<short>(count))) {
        // A set that held the same state as the set before it holds the same after the event: it shares the
        // state the set before it now holds.
        const CountEventState* held = nullptr;
        const PerformerSetData* before = nullptr;
        for (int t = set + 1; t <= GetNumberOfSets(); ++t) {
            PerformerSetData& next = *setData[static_cast<size_t>(t - 1)];
            // An event of the set's own at count 0 decides its start state, so the spreading ends
            // before this set. One at a later count ends it after the set. For an event in set 2,
            // with the next of its type at set 4 count 8, sets 3 and 4 get a new start state and
            // set 5 keeps its own.
            if (EventsOf(next).HasEvent(type, 0))
                break;
            // The address is taken before the state is replaced. Afterwards it is only compared
            // with the next set's, not followed, so it may outlive the state it pointed to.
            const CountEventState* own = &next.GetStartState();
            qvt::SetMemoryScope nextMemory(t);
            if (before && own == held) {
                next.TakeStartStateOf(*before);
            } else {
                next.ApplyEvent(*owned);
                if (before)
                    next.ShareStartStateIfSame(*before);
            }
            held = own;
            before = &next;
            if (EventsOf(next).HasLaterEvent(type, 0))
                break;
        }
    }
    // Both are let go before the refresh, so that call runs outside this set's memory scope.
    owned.reset();
    memory.reset();
    SetCurrentSetAndCount(currentSet, DrillSetListSingleton::GetInstance()->GetCurrentCount(), false);
}

// The delay is zero, so a change at count 0 also enters the set's own start state.
void Performer::SetEquipmentChangeEvent(int set, int count, int equipmentId)
{
    SetCountEvent(set, count, std::make_unique<CEEquipmentChange>(equipmentId, 0.0f));
}

// Following start states still hold the deleted event's value after the removal. The nearest
// earlier event of the type is therefore applied again to spread its value over them, or the
// default if there is none. For the lower body angle ReapplyEvent does nothing.
void Performer::DeleteEvent(int set, int count, int type)
{
    PerformerSetData* data = GetSetData(set);
    if (!data)
        return;
    EventsOf(*data).RemoveEvent(type, static_cast<short>(count));
    int foundSet = -1;
    int foundCount = -1;
    if (!FindPreviousEvent(type, set, count, foundSet, foundCount))
        SetDefaultEventValue(type);
    else
        ReapplyEvent(foundSet, foundCount, type);
}

bool Performer::FindPreviousEvent(int type, int set, int count, int& outSet, int& outCount) const
{
    outSet = -1;
    outCount = -1;
    for (int s = std::min(set, GetNumberOfSets()); s >= 1; --s) {
        // Only the given set is searched from the given count; earlier sets are searched from
        // their end, which -1 stands for. A set number past the last is cut to the last set, which
        // is then searched from its end as well.
        const short from = s == set ? static_cast<short>(count) : static_cast<short>(-1);
        short found = 0;
        if (EventsOf(*setData[static_cast<size_t>(s - 1)]).FindPreviousEvent(type, from, found)) {
            outSet = s;
            outCount = found;
            return true;
        }
    }
    return false;
}

// Applies a stored event by storing it again, since SetCountEvent does the spreading. Events that
// don't propagate are left alone.
void Performer::ReapplyEvent(int set, int count, int type)
{
    PerformerSetData* data = GetSetData(set);
    if (!data || type == CE_TYPE_ANGLE_LOWER_BODY)
        return;
    const CountObject* entry = EventsOf(*data).FindCountObject(static_cast<short>(count));
    const CountEvent* event = entry ? entry->GetEvent(type) : nullptr;
    if (!event || !event->GetPropagate())
        return;
    // An equipment change is built anew from its id and so comes out with zero delay; other kinds
    // are cloned with their settings.
    if (type == CE_TYPE_EQUIPMENT_CHANGE)
        SetEquipmentChangeEvent(set, count, EventsOf(*data).GetEquipmentId(static_cast<short>(count)));
    else
        SetCountEvent(set, count, event->Clone());
}

// Returns the types by value, so ReapplyEvents can store events at the same count while it walks
// through the list.
std::vector<int> Performer::GetEventTypesAt(int set, int count) const
{
    std::vector<int> types;
    const PerformerSetData* data = GetSetData(set);
    if (!data)
        return types;
    if (const CountObject* entry = EventsOf(*data).FindCountObject(static_cast<short>(count)))
        for (const CountEvent::Ptr& event : entry->GetEvents())
            types.push_back(event->GetType());
    return types;
}

// Both ends are included. From set 2 count 5 to set 4 count 3, it covers set 2 from count 5 on,
// all of set 3, and counts 0 to 3 of set 4.
void Performer::ReapplyEvents(int fromSet, int fromCount, int toSet, int toCount)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    for (int i = fromSet; i <= toSet; ++i) {
        const int last = i == toSet ? toCount : sets->GetCountsForSet(i);
        for (int j = i == fromSet ? fromCount : 0; j <= last; ++j)
            for (int type : GetEventTypesAt(i, j))
                ReapplyEvent(i, j, type);
    }
}

void Performer::MoveEvent(int type, int toSet, int toCount, int fromSet, int fromCount)
{
    // Without this test a move onto the same place would store the event and then delete it.
    if (toSet == fromSet && toCount == fromCount)
        return;
    PerformerSetData* data = GetSetData(fromSet);
    if (!data)
        return;
    const CountEvent* event = EventsOf(*data).GetEvent(static_cast<short>(fromCount), type);
    if (!event)
        return;
    // Storing comes first because the event still belongs to the old place, and because the
    // deletion looks for an earlier event to apply again. When the event moves to an earlier
    // place, that search can find it there and spread its value over the old place.
    SetCountEvent(toSet, toCount, event->Clone());
    DeleteEvent(fromSet, fromCount, type);
}

// Gives set 1's start state the default value of one event type and, unless set 1 has its own
// event of that type at count 0, carries it into the following sets.
void Performer::SetDefaultEventValue(int type)
{
    PerformerSetData* first = GetSetData(1);
    if (!first)
        return;
    const int equipmentId = CEEquipmentChange::EquipmentTextureId(instrument);
    std::unique_ptr<CountEvent> event;
    switch (type) {
    case CE_TYPE_ANGLE_UPPER_BODY:
        event = std::make_unique<CEAngleUpperBody>(0.0f, 0, 0.0f);
        break;
    case CE_TYPE_ANGLE_LOWER_BODY:
        event = std::make_unique<CEAngleLowerBody>(0.0f, 0.0f);
        break;
    case CE_TYPE_EQUIPMENT_CHANGE:
        event = std::make_unique<CEEquipmentChange>(equipmentId, 0.0f);
        break;
    case CE_TYPE_ANIMATION:
        event = std::make_unique<CEAnimation>(0.0f, wxString(), 0.5f);
        break;
    case CE_TYPE_INSTRUMENT_POSE:
        event = std::make_unique<CEInstrumentPose>(POSE_ATTENTION, 0.0f, wxString(), true);
        break;
    case CE_TYPE_MARCHING_TECHNIQUE:
        // Equipment ids from 1800 to 1899 march crab style; 1799 and 1900 both get the straight
        // leg.
        event = std::make_unique<CEMarchingTechnique>(equipmentId >= 1800 && equipmentId < 1900 ? MARCH_CRAB
                                                                                                 : MARCH_STRAIGHT_LEG);
        break;
    case CE_TYPE_UNIFORM_CHANGE:
        event = std::make_unique<CEUniformChange>(baseUniform, 0.0f);
        break;
    case CE_TYPE_EQUIPMENT_TEXTURE:
        // Without a package to name, the performer shows none, as it did before any was given to it.
        event = DefaultEquipmentTexture();
        if (!event)
            event = std::make_unique<CEEquipmentTexture>();
        break;
    default:
        wxLogDebug("Performer::SetDefaultEventValue: Switch Defaulted");
        return;
    }
    // SetCountEvent changes set 1's start state only for an event without delay, and reaches later
    // sets only with one that propagates.
    event->SetDelay(0.0f);
    event->SetPropagate(true);
    // The event is stored just long enough for SetCountEvent to spread it, then removed, so the
    // default lives in the start states and not in the event list. The lower body angle is the
    // exception and stays stored.
    if (!EventsOf(*first).HasEvent(type, 0)) {
        if (type == CE_TYPE_EQUIPMENT_CHANGE)
            SetEquipmentChangeEvent(1, 0, equipmentId);
        else
            SetCountEvent(1, 0, event->Clone());
        if (type != CE_TYPE_ANGLE_LOWER_BODY)
            EventsOf(*first).RemoveEvent(type, 0);
    }
    // This also runs when set 1 has its own event at count 0. RebuildStartStates later applies
    // that event over the default.
    first->ApplyEvent(*event);
    if (type == CE_TYPE_EQUIPMENT_TEXTURE && gui)
        gui->SetCurrentModelEquipmentTexture(model, instanceIndex,
                                             static_cast<const CEEquipmentTexture&>(*event).GetName());
}

// The default drum set's name for the drum-line figure, the default flag's for any other; none (with a warning)
// while the content folder has no such package.
std::unique_ptr<CountEvent> Performer::DefaultEquipmentTexture() const
{
    if (model == "James") {
        if (const DrumSet* drumSet = DrumSetSingleton::GetInstance()->GetDefaultDrumSetProfile())
            return std::make_unique<CEEquipmentTexture>(drumSet->GetName(), EQ_TYPE_DRUMSET, 0.0f);
        wxLogWarning("Performer::SetDefaultEventValue: DefaultDrumSetProfile doesn't exist");
        return nullptr;
    }
    if (const Flag* flag = FlagSingleton::GetInstance()->GetDefaultFlagProfile())
        return std::make_unique<CEEquipmentTexture>(flag->GetName(), EQ_TYPE_FLAG, 0.0f);
    wxLogWarning("Performer::SetDefaultEventValue: DefaultFlagProfile doesn't exist");
    return nullptr;
}

void Performer::SetAllDefaultEvents()
{
    for (int type : {CE_TYPE_ANGLE_UPPER_BODY, CE_TYPE_ANGLE_LOWER_BODY, CE_TYPE_ANIMATION, CE_TYPE_EQUIPMENT_CHANGE,
                     CE_TYPE_INSTRUMENT_POSE, CE_TYPE_MARCHING_TECHNIQUE, CE_TYPE_UNIFORM_CHANGE,
                     CE_TYPE_EQUIPMENT_TEXTURE})
        SetDefaultEventValue(type);
}

// The working state enters the set before the range with the state in force at the end of the set before that,
// so every start state from the range's first set on follows from the events of all earlier sets.
void Performer::RebuildStartStates(int fromSet, int toSet)
{
    // The defaults come first because the working state is copied from set 1's start state, which
    // needs them as its base.
    SetAllDefaultEvents();
    if (GetNumberOfSets() < 1)
        return;
    CountEventState working(setData.front()->GetStartState());
    // With fromSet 5, sets 1 to 3 are only played through, and start states are rewritten from set
    // 4 on.
    const int begin = fromSet <= 1 ? 1 : fromSet - 1;
    // Carry the state through the sets before the range.
    for (int i = 1; i < begin && i <= GetNumberOfSets(); ++i) {
        const PerformerSetData& data = *setData[static_cast<size_t>(i - 1)];
        const int total = data.GetMotionControl()->GetTotalCounts();
        EventsOf(data).ApplyCounts(0, static_cast<short>(total - 1), working, false);
    }
    for (int i = begin; i <= toSet && i <= GetNumberOfSets(); ++i) {
        PerformerSetData& data = *setData[static_cast<size_t>(i - 1)];
        // Events at count 0 belong to the start state, so they are applied before it is stored and
        // the rest after it. In a set of 16 counts, count 0 goes in, the state is stored, and
        // counts 1 to 15 then lead to the next set.
        EventsOf(data).ApplyCount(0, working, false);
        qvt::SetMemoryScope memory(i);
        data.SetStartState(working, i > 1 ? setData[static_cast<size_t>(i - 2)].get() : nullptr);
        const int total = data.GetMotionControl()->GetTotalCounts();
        EventsOf(data).ApplyCounts(1, static_cast<short>(total - 1), working, false);
    }
}

// Sets count from 1; any other number is logged and gives false.
bool Performer::GetPerformanceEventTally(int set, int count, PerformanceEventTallySink& tally)
{
    const PerformerSetData* data = set >= 1 && set <= GetNumberOfSets() ? GetSetData(set) : nullptr;
    if (!data) {
        wxLogError("Performer::GetPerformanceEventTally: Invalid set=%d", set);
        return false;
    }
    // The lock gives null when no shared pointer owns this performer; the tally then runs without
    // a current performer.
    if (std::shared_ptr<Performer> self = weak_from_this().lock())
        tally.SetCurrentPerformer(self);
    const bool found = EventsOf(*data).GetPerformanceEventTally(static_cast<short>(count), tally);
    // Cleared on every path that set it, so that later tallies aren't credited to this performer.
    tally.ClearCurrentPerformer();
    return found;
}

int Performer::GetEventStateFlag() const
{
    return currentState.Get().GetSelectionCount();
}

void Performer::IncrementEventSelection()
{
    currentState.Own().IncrementSelection();
}

void Performer::DecrementEventSelection()
{
    currentState.Own().DecrementSelection();
}

// Visits stored events only, so a default texture that SetDefaultEventValue spread and then
// removed isn't reported. The set keeps each name once.
void Performer::GetUsedDrumSetNames(std::set<wxString>& names) const
{
    for (const auto& data : setData)
        ForEachEventOfType(EventsOf(*data), CE_TYPE_EQUIPMENT_TEXTURE, [&names](const CountEvent& event) {
            const auto& texture = static_cast<const CEEquipmentTexture&>(event);
            if (texture.GetEqType() == 1)
                names.insert(texture.GetName());
        });
}

void Performer::GetUsedFlagNames(std::set<wxString>& names) const
{
    for (const auto& data : setData)
        ForEachEventOfType(EventsOf(*data), CE_TYPE_EQUIPMENT_TEXTURE, [&names](const CountEvent& event) {
            const auto& texture = static_cast<const CEEquipmentTexture&>(event);
            if (texture.GetEqType() == 0)
                names.insert(texture.GetName());
        });
}

void Performer::GetUsedUniforms(std::set<wxString>& names) const
{
    // The base uniform goes in first because its default event isn't kept in the event list; a
    // performer that never changes uniform would otherwise report none.
    names.insert(baseUniform);
    for (const auto& data : setData)
        ForEachEventOfType(EventsOf(*data), CE_TYPE_UNIFORM_CHANGE, [&names](const CountEvent& event) {
            names.insert(static_cast<const CEUniformChange&>(event).GetUniform());
        });
}
