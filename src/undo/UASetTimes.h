#pragma once
// Undo of the timeline's recorded set times (one time in ms per set) as the music sync dialog and the timeline
// change them. Each action keeps the list before and after the change and chooses by comparing the live list:
// the live list equal to the after list, or to neither (something else changed it in between), gets the before
// list back; equal to the before list it gets the after list. So the one call serves undo and redo.
//
// UAAddSetTime: a set time added, replaced or moved (also the one step the sync dialog leaves on the drill's
// stack). UARemoveSetTime: set times deleted; handling it also ends a recording (ApplySetTimes). UACrunchTime:
// the upcoming flags eased during a recording; it holds the list from before the first crunch as both lists, so
// undo restores it and redo leaves it.

#include "undo/UndoAction.h"

#include <vector>

class TimelineModel;

class UASetTimes : public UndoAction {
public:
    void HandleUndo() override;

    const std::vector<int>& GetBefore() const { return m_before; }
    const std::vector<int>& GetAfter() const { return m_after; }

protected:
    UASetTimes(const std::string& name, TimelineModel* timeline, const std::vector<int>& before,
               const std::vector<int>& after);
    // After the list was swapped, before the layout is recalculated.
    virtual void AfterSwap() {}

    TimelineModel* m_timeline;

private:
    std::vector<int> m_before;
    std::vector<int> m_after;
};

class UAAddSetTime : public UASetTimes {
public:
    UAAddSetTime(TimelineModel* timeline, const std::vector<int>& before, const std::vector<int>& after);
};

class UARemoveSetTime : public UASetTimes {
public:
    UARemoveSetTime(TimelineModel* timeline, const std::vector<int>& before, const std::vector<int>& after);

protected:
    void AfterSwap() override;
};

class UACrunchTime : public UASetTimes {
public:
    UACrunchTime(TimelineModel* timeline, const std::vector<int>& times);
};
