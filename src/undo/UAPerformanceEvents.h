#pragma once
// Every count event that the group's performers hold within a range of the drill, captured before the range is
// deleted: undo gives each event back to its performer, redo removes them again. Lives inside a set deletion.

#include "setdata/TimeRange.h"
#include "undo/UAMultipleUndos.h"

#include <memory>

class Group;

class UAPerformanceEvents : public UndoAction {
public:
    UAPerformanceEvents(const SetSubsetCount& from, const SetSubsetCount& to, const Group* group);
    ~UAPerformanceEvents() override;
    void HandleUndo() override;

    const TimeRange& GetRange() const { return m_range; }
    int GetNumberOfEvents() const { return m_events->GetNumberOfUndos(); }

private:
    void Capture(const Group* group);

    TimeRange m_range;
    std::unique_ptr<UAMultipleUndos> m_events;
};
