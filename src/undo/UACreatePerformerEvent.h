#pragma once
// A count event created on (or removed from) performers at one count of one set. The action keeps its own clone
// of the event; each performer that gets the event back gets a clone of its own.

#include "undo/UndoAction.h"

#include <memory>
#include <string>
#include <vector>

class CountEvent;
class Group;
class Performer;

class UACreatePerformerEvent : public UndoAction {
public:
    // created: the recorded change created the event (false: it removed it). The caller keeps its event.
    UACreatePerformerEvent(int set, int count, const Group* group, const CountEvent& event, bool created);
    UACreatePerformerEvent(int set, int count, const Performer& performer, const CountEvent& event, bool created);
    ~UACreatePerformerEvent() override;
    void HandleUndo() override;

    const CountEvent& GetEvent() const { return *m_event; }

private:
    std::vector<std::string> m_names;
    int m_set;
    int m_count;
    bool m_created;
    std::unique_ptr<CountEvent> m_event;
};
