/*
 * Keeps the events of one count as an owned list and replays them into a CountEventState, either
 * at once or through its delayed-event threads. AddEvent and SetEquipmentChange look a type up
 * before they append, which keeps the list at one event per type. List order matters, because
 * replay, JSON and archive all follow it. Whatever changes the list also calls EventEdits::Note,
 * so that performers who skipped a replay notice the edit; new code that changes events has to do
 * the same.
 */
#include "setdata/CountObject.h"

#include "foundation/PointerListArchive.h"

#include "setdata/CEAngleLowerBody.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CEEquipmentChange.h"
#include "setdata/CountEventArchive.h"
#include "setdata/CountEventState.h"
#include "setdata/EventEdits.h"
#include "setdata/ThreadCountEvent.h"

#include <boost/serialization/split_member.hpp>
#include <wx/log.h>

#include <algorithm>

CountObject::CountObject(short count) : m_count(count)
{
    qvt::EventEdits::Note();
}

CountObject::CountObject(Shared /*unused*/) : m_count(0), m_shared(true)
{
    qvt::EventEdits::Note();
}

// Leaves m_shared at its default, which is how a copy of the shared empty object becomes an
// ordinary one.
CountObject::CountObject(const CountObject& other) : m_count(other.m_count)
{
    qvt::EventEdits::Note();
    m_events.reserve(other.m_events.size());
    for (const CountEvent::Ptr& event : other.m_events)
        m_events.push_back(event->Clone());
}

CountObject& CountObject::operator=(const CountObject& other)
{
    // Without this test, self-assignment would delete the events before they could be cloned.
    if (this == &other)
        return *this;
    qvt::EventEdits::Note();
    m_count = other.m_count;
    DeleteAllEvents();
    for (const CountEvent::Ptr& event : other.m_events)
        m_events.push_back(event->Clone());
    return *this;
}

CountObject::~CountObject()
{
    qvt::EventEdits::Note();
}

bool CountObject::FindEventOfType(int type, int& position) const
{
    for (size_t i = 0; i < m_events.size(); ++i) {
        if (m_events[i]->GetType() == type) {
            position = static_cast<int>(i);
            return true;
        }
    }
    position = -1;
    return false;
}

bool CountObject::HasEvent(int type) const
{
    return GetEvent(type) != nullptr;
}

// The pointer stays owned by the list and dangles once that event is replaced, removed or cleared.
CountEvent* CountObject::GetEvent(int type) const
{
    int position = -1;
    return FindEventOfType(type, position) ? m_events[position].get() : nullptr;
}

void CountObject::AddEvent(CountEvent::Ptr event)
{
    if (!event)
        return;
    qvt::EventEdits::Note();
    int position = -1;
    // Replacing in place keeps the event's turn in the replay: with an upper-body angle at 0 and
    // an animation at 1, a new upper-body angle goes to 0 again.
    if (FindEventOfType(event->GetType(), position))
        m_events[position] = std::move(event);
    else
        m_events.push_back(std::move(event));
}

void CountObject::RemoveEventOfType(int type)
{
    int position = -1;
    if (!FindEventOfType(type, position))
        return;
    // Noted after the search, so a call that removes nothing does not force performers to replay.
    qvt::EventEdits::Note();
    m_events.erase(m_events.begin() + position);
}

void CountObject::SetEquipmentChange(int equipmentId)
{
    qvt::EventEdits::Note();
    // An existing change keeps its delay and its place in the list; just the id is overwritten.
    // The cast relies on the type code matching the class.
    if (auto* change = static_cast<CEEquipmentChange*>(GetEvent(CE_TYPE_EQUIPMENT_CHANGE)))
        change->SetEquipmentId(equipmentId);
    else
        m_events.push_back(std::make_unique<CEEquipmentChange>(equipmentId, 0.0f));
}

void CountObject::DeleteAllEvents()
{
    qvt::EventEdits::Note();
    m_events.clear();
}

// A result of 0 can mean no event or an angle of 0; HasEvent tells them apart. The same goes for
// the two getters below.
float CountObject::GetLowerBodyAngle() const
{
    const auto* event = static_cast<const CEAngleLowerBody*>(GetEvent(CE_TYPE_ANGLE_LOWER_BODY));
    return event ? event->GetAngle() : 0.0f;
}

float CountObject::GetUpperBodyAngle() const
{
    const auto* event = static_cast<const CEAngleUpperBody*>(GetEvent(CE_TYPE_ANGLE_UPPER_BODY));
    return event ? event->GetAngle() : 0.0f;
}

int CountObject::GetEquipment() const
{
    const auto* event = static_cast<const CEEquipmentChange*>(GetEvent(CE_TYPE_EQUIPMENT_CHANGE));
    return event ? event->GetEquipmentId() : 0;
}

// With delays 0 and 2 in the list, playback applies the first event now and starts a thread for
// the second; when not playing both apply now, in list order, and the delay is ignored.
void CountObject::GetCurrentStatus(CountEventState& state, bool playing) const
{
    for (const CountEvent::Ptr& event : m_events) {
        if (event->GetDelay() == 0.0f || !playing) {
            state.ApplyEvent(*event);
            continue;
        }
        const double delay = event->GetDelay();
        wxLogDebug("CountObject::GetCurrentStatus: delay=%f", delay);
        switch (state.StartDelayedEvent(*event, delay, qvt::GetPlaybackMsPerCount())) {
        case CountEventState::DelayedStart::CreateFailed:
            wxLogError("CountObject::GetCurrentStatus: Can't create thread!");
            // Ends the pass, so events later in the list are not applied, whereas a thread that
            // fails to start skips its own event alone.
            return;
        case CountEventState::DelayedStart::StartFailed:
            wxLogError("CountObject::GetCurrentStatus: Can't start thread!");
            break;
        case CountEventState::DelayedStart::Started:
        case CountEventState::DelayedStart::AppliedAtOnce:
            break;
        }
    }
}

bool CountObject::GetPerformanceEventTally(PerformanceEventTallySink& tally) const
{
    // Tested first, as the groups are filled from the current performer.
    if (!tally.HasCurrentPerformer())
        return false;
    for (const CountEvent::Ptr& event : m_events)
        tally.AddCurrentPerformerToGroup(event->GetTypeName());
    return HasEvents();
}

void CountObject::EmitJsonRapid(rapidjson::Value& array, rapidjson::Document::AllocatorType& allocator) const
{
    // Runs even when the count has no events, so the caller gets an empty array rather than the
    // value it passed in.
    if (!array.IsArray())
        array.SetArray();
    for (const CountEvent::Ptr& event : m_events) {
        rapidjson::Value object(rapidjson::kObjectType);
        event->EmitJsonRapid(object, allocator);
        // PushBack moves the object into the array, which is why each event builds a fresh one.
        array.PushBack(object, allocator);
    }
}

namespace {
// More events on one count than any drill has: a larger list comes from a damaged file.
constexpr std::size_t kMostEvents = 10000;
}  // namespace

template <class Archive>
void CountObject::save(Archive& ar, const unsigned int /*version*/) const
{
    // Count first, then the list: load reads in the same order, and existing files depend on it.
    ar << m_count;
    qvt::SaveOwnedList(ar, m_events);
}

template <class Archive>
void CountObject::load(Archive& ar, const unsigned int /*version*/)
{
    // Loading replaces the content, so the old events are gone even if reading then fails.
    DeleteAllEvents();
    ar >> m_count;
    // Read event by event: a damaged file leaves only whole events, and no empty pointer.
    qvt::LoadOwnedList(ar, m_events, kMostEvents);
    // DeleteAllEvents noted the emptying; this notes the filled list, for a reader that took the
    // number in between.
    qvt::EventEdits::Note();
}

template <class Archive>
void CountObject::serialize(Archive& ar, const unsigned int version)
{
    // Calls save for an output archive and load for an input one.
    boost::serialization::split_member(ar, *this, version);
}

// The template bodies are in this source file, so other sources link to these two instantiations;
// another archive type needs its own line here.
template void CountObject::serialize(boost::archive::text_oarchive&, const unsigned int);
template void CountObject::serialize(qvt::TextIArchive&, const unsigned int);
