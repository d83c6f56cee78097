/*
 * Gathers performers into one group per event type for a single count and turns a rectangle's
 * selection into highlight counts on those performers. A performer is first set as the current
 * one, alone in its group, and is then copied into the type groups its events name.
 */
#include "timeline/PerformanceEventTally.h"

#include "performers/Performer.h"
#include "sets/Group.h"

#include <wx/log.h>

PerformanceEventRect& PerformanceEventRect::SetSelected(bool select)
{
    // Performers keep a counter, not a flag, so selecting twice without this check would need two
    // deselections to clear the highlight.
    if (selected != select) {
        if (!parent) {
            wxLogError("PerformanceEventRect::SetSelected _parent->_groups does not exist");
        } else if (Group* group = parent->GetGroup(eventTypeName)) {
            for (int i = 0; i < group->GetNumberOfMembers(); ++i) {
                auto performer = std::dynamic_pointer_cast<Performer>(group->GetMemberAt(i));
                if (!performer)
                    continue;
                if (select)
                    performer->IncrementEventSelection();
                else
                    performer->DecrementEventSelection();
            }
        }
    }
    selected = select;
    return *this;
}

PerformanceEventTally::PerformanceEventTally() = default;

PerformanceEventTally::~PerformanceEventTally()
{
    rects.clear();
}

Group* PerformanceEventTally::GetGroup(const wxString& typeName) const
{
    return groups.GetGroup(typeName.ToStdString());
}

bool PerformanceEventTally::HasCurrentPerformer() const
{
    return groups.GetGroup(kCurrentPerformer) != nullptr;
}

void PerformanceEventTally::AddCurrentPerformerToGroup(const wxString& groupName)
{
    Group* current = groups.GetGroup(kCurrentPerformer);
    // With nobody current the call does nothing.
    if (!current || current->GetNumberOfMembers() == 0)
        return;
    groups.AddPerformerToGroup(current->GetMemberAt(0), groupName.ToStdString());
}

void PerformanceEventTally::SetCurrentPerformer(const std::shared_ptr<GroupableObject>& performer)
{
    // Dropping the previous performer first keeps one member in the group, which
    // AddCurrentPerformerToGroup relies on when it takes member 0.
    ClearCurrentPerformer();
    groups.AddPerformerToGroup(performer, kCurrentPerformer);
}

void PerformanceEventTally::ClearCurrentPerformer()
{
    groups.DeleteGroup(kCurrentPerformer, false);
}
