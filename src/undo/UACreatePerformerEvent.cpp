/*
 * Flips between deleting an event from the named performers and setting a clone of it on them,
 * with m_created choosing the direction. Performers are kept by name and looked up at each call,
 * so one that no longer exists is skipped.
 */
#include "undo/UACreatePerformerEvent.h"

#include "performers/Performer.h"
#include "setdata/CountEvent.h"
#include "undo/UndoPerformers.h"

UACreatePerformerEvent::UACreatePerformerEvent(int set, int count, const Group* group, const CountEvent& event,
                                               bool created)
    : m_names(qvt::undo::NamesOf(group)), m_set(set), m_count(count), m_created(created), m_event(event.Clone())
{
}

UACreatePerformerEvent::UACreatePerformerEvent(int set, int count, const Performer& performer,
                                               const CountEvent& event, bool created)
    : m_names{performer.GetName()}, m_set(set), m_count(count), m_created(created), m_event(event.Clone())
{
}

UACreatePerformerEvent::~UACreatePerformerEvent() = default;

void UACreatePerformerEvent::HandleUndo()
{
    for (const std::string& name : m_names) {
        std::shared_ptr<Performer> performer = qvt::undo::FindPerformer(name);
        if (!performer)
            continue;
        // Deletion goes by type, whatever values the event at that count has by now.
        if (m_created)
            performer->DeleteEvent(m_set, m_count, m_event->GetType());
        else
            performer->SetCountEvent(m_set, m_count, m_event->Clone());
    }
    // The direction flips even when no performer was found.
    m_created = !m_created;
}
