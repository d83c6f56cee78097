#pragma once
// The count events of one count of the drill, gathered over the performers the timeline describes (the selected
// ones, else all): one performer group per event type name holding the performers that have an event of that
// type there, and the rectangles the timeline draws for them (at most one per type).
//
// While a performer is asked, it stands alone in the group "CURRENT_PERFORMER"; its count events add it from
// there to the group of their type.

#include "sets/Groups.h"
#include "setdata/CountObject.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class PerformanceEventTally;

// One event type at one count, drawn in its event row. Selecting it highlights every performer that has the
// event (a count per performer, so that two selected rectangles naming one performer need two deselections).
class PerformanceEventRect {
public:
    wxRect rect;
    wxString eventTypeName;
    int eventCode = 0;
    bool selected = false;
    PerformanceEventTally* parent = nullptr;

    // Moves the highlights of the performers of its group with the new state; returns itself.
    PerformanceEventRect& SetSelected(bool select);
};

class PerformanceEventTally : public PerformanceEventTallySink {
public:
    static constexpr const char* kCurrentPerformer = "CURRENT_PERFORMER";

    PerformanceEventTally();
    ~PerformanceEventTally() override;
    PerformanceEventTally(const PerformanceEventTally&) = delete;
    PerformanceEventTally& operator=(const PerformanceEventTally&) = delete;

    int set = 0;
    int count = 0;
    int countIndex = 0;
    Groups groups{false};
    std::vector<std::unique_ptr<PerformanceEventRect>> rects;

    // The group of the type name; null when no performer has that event here.
    Group* GetGroup(const wxString& typeName) const;

    bool HasCurrentPerformer() const override;
    void AddCurrentPerformerToGroup(const wxString& groupName) override;
    void SetCurrentPerformer(const std::shared_ptr<GroupableObject>& performer) override;
    void ClearCurrentPerformer() override;
};
