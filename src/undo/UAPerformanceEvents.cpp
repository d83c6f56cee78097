/*
 * Gathers the count events of a group within a range as child actions and replays them as one.
 * Capture goes through performers, sets and counts and adds one UACreatePerformerEvent per event;
 * HandleUndo only passes the call on, and the UAMultipleUndos keeps track of the direction.
 */
#include "undo/UAPerformanceEvents.h"

#include "motion/MotionControl.h"
#include "performers/Performer.h"
#include "setdata/CountControl.h"
#include "setdata/CountObject.h"
#include "setdata/PerformerSetData.h"
#include "undo/UACreatePerformerEvent.h"
#include "undo/UndoPerformers.h"

UAPerformanceEvents::UAPerformanceEvents(const SetSubsetCount& from, const SetSubsetCount& to, const Group* group)
{
    m_range.SetStart(from);
    m_range.SetEnd(to);
    // Capture counts sets upwards from start to end, so ends in the wrong order would yield no
    // events.
    m_range.Normalize();
    Capture(group);
}

UAPerformanceEvents::~UAPerformanceEvents() = default;

void UAPerformanceEvents::Capture(const Group* group)
{
    m_events = std::make_unique<UAMultipleUndos>();
    const SetSubsetCount start = m_range.GetStart();
    const SetSubsetCount end = m_range.GetEnd();
    for (const std::shared_ptr<Performer>& performer : qvt::undo::PerformersOf(group)) {
        for (int set = start.GetSet(); set <= end.GetSet(); ++set) {
            PerformerSetData* data = performer->GetSetData(set);
            if (!data || !data->GetMotionControl() || !data->GetMotionControl()->GetCountControl())
                continue;
            for (const auto& [count, object] : data->GetMotionControl()->GetCountControl()->GetCountObjects()) {
                if (!object || object->GetEvents().empty())
                    continue;
                // Counts are limited in the first and last set only, both ends included: from set
                // 2 count 8 to set 4 count 4, set 3 is taken whole.
                if (set == start.GetSet() && count < start.GetCount())
                    continue;
                if (set == end.GetSet() && count > end.GetCount())
                    continue;
                for (const CountEvent::Ptr& event : object->GetEvents())
                    if (event)
                        m_events->AddUndo(std::make_unique<UACreatePerformerEvent>(set, count, *performer, *event, false));
            }
        }
    }
}

void UAPerformanceEvents::HandleUndo()
{
    m_events->HandleUndo();
}
