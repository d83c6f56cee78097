#pragma once
// The event of one kind that a performer holds at exactly one count of one set, or that it holds none there:
// taken when the action is made, swapped with the live one when handled. So an event written over another at the
// same count gives the earlier one back on undo, and a count that had none is left without one.

#include "undo/UndoAction.h"

#include <memory>
#include <string>

class CountEvent;
class Performer;

class UACountEvent : public UndoAction {
public:
    UACountEvent(int set, int count, const Performer& performer, int type);
    ~UACountEvent() override;
    void HandleUndo() override;

    // The event held (null: none), as the action would put it back.
    const CountEvent* GetHeld() const { return m_held.get(); }

    // A copy of the performer's event of the type at exactly (set, count); null when there is none.
    static std::unique_ptr<CountEvent> EventAt(const Performer& performer, int set, int count, int type);
    // Writes the event at exactly (set, count) over the one of its kind there. It takes that one's place in the
    // count's entry, unless the one there was carried into the following sets and the new one is not: that one
    // is taken away first, so that what it carried goes with it.
    static void Write(Performer& performer, int set, int count, std::unique_ptr<CountEvent> event);

private:
    // Takes the event of the type at exactly (set, count) away; the one in force before it holds again.
    static void Remove(Performer& performer, int set, int count, int type);

    std::string m_name;
    int m_set;
    int m_count;
    int m_type;
    std::unique_ptr<CountEvent> m_held;
};
