#pragma once
// Performers' positions and paths rotated among them over a range of sets (the switch-performers tool). Undone
// by switching again with the complementary rotation, so each call flips between the rotation and its
// complement; the undo also takes back the subsets of the range that the switch gave to performers lacking them.

#include "setdata/TimeRange.h"
#include "undo/UndoAction.h"

#include <string>
#include <utility>
#include <vector>

class Group;

class UASwitchPerformers : public UndoAction {
public:
    UASwitchPerformers(const SetSubsetCount& current, const SetSubsetCount& target, const Group* group, int rotation);
    void HandleUndo() override;

    int GetRotation() const { return m_rotation; }

private:
    std::vector<std::string> m_names;
    int m_rotation;
    TimeRange m_range;
    bool m_applied = true;
    // Each subset of the range's sets, with the performers that lacked it before the switch.
    std::vector<std::pair<std::pair<int, int>, std::vector<std::string>>> m_lacking;
};
