/*
 * Trades the event held by the action with the one the performer has at the same count. EventAt
 * hands out clones, so the action and the performer do not share an event object. Write and Remove
 * deal with events that propagate into later sets, where changing the one count alone would not be
 * enough.
 */
#include "undo/UACountEvent.h"

#include "motion/MotionControl.h"
#include "performers/Performer.h"
#include "setdata/CountControl.h"
#include "setdata/CountEvent.h"
#include "setdata/PerformerSetData.h"
#include "undo/UndoPerformers.h"

UACountEvent::UACountEvent(int set, int count, const Performer& performer, int type)
    : UndoAction("UACountEvent"), m_name(performer.GetName()), m_set(set), m_count(count), m_type(type),
      m_held(EventAt(performer, set, count, type))
{
}

UACountEvent::~UACountEvent() = default;

std::unique_ptr<CountEvent> UACountEvent::EventAt(const Performer& performer, int set, int count, int type)
{
    // A set without data, a count without an entry and an entry without this type all give null.
    const PerformerSetData* data = performer.GetSetData(set);
    const CountObject* entry =
        data ? data->GetMotionControl()->GetCountControl()->FindCountObject(static_cast<short>(count)) : nullptr;
    const CountEvent* event = entry ? entry->GetEvent(type) : nullptr;
    return event ? event->Clone() : nullptr;
}

void UACountEvent::Remove(Performer& performer, int set, int count, int type)
{
    performer.DeleteEvent(set, count, type);
    if (type != CE_TYPE_ANGLE_LOWER_BODY)
        return;
    // The performer carries no earlier lower-body event on by itself: the one in force before is carried into the
    // following sets again, as an earlier event of any other kind is.
    int foundSet = 0;
    int foundCount = 0;
    if (!performer.FindPreviousEvent(type, set, count, foundSet, foundCount))
        return;
    // Setting the clone again at its own set and count is what carries it forward; an earlier
    // event that does not propagate is left as it is.
    if (std::unique_ptr<CountEvent> earlier = EventAt(performer, foundSet, foundCount, type))
        if (earlier->GetPropagate())
            performer.SetCountEvent(foundSet, foundCount, std::move(earlier));
}

void UACountEvent::Write(Performer& performer, int set, int count, std::unique_ptr<CountEvent> event)
{
    if (!event)
        return;
    const std::unique_ptr<CountEvent> there = EventAt(performer, set, count, event->GetType());
    if (there && there->GetPropagate() && !event->GetPropagate())
        Remove(performer, set, count, event->GetType());
    performer.SetCountEvent(set, count, std::move(event));
}

void UACountEvent::HandleUndo()
{
    std::shared_ptr<Performer> performer = qvt::undo::FindPerformer(m_name);
    if (!performer)
        return;
    // Cloned before Write or Remove changes the count, because it becomes the event held for the
    // next call. If both the held and the live event are null, the performer is left alone.
    std::unique_ptr<CountEvent> live = EventAt(*performer, m_set, m_count, m_type);
    if (m_held)
        Write(*performer, m_set, m_count, std::move(m_held));
    else if (live)
        Remove(*performer, m_set, m_count, m_type);
    m_held = std::move(live);
}
