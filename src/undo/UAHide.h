#pragma once
// Hiding performers (Edit > Hide) or showing hidden ones again (Show All): swaps the performers' visibility flag.

#include "undo/UndoAction.h"

#include <string>
#include <vector>

class Group;

class UAHide : public UndoAction {
public:
    // hidden: the recorded change hid the group's performers (false: it showed them).
    UAHide(const Group* group, bool hidden);
    void HandleUndo() override;

private:
    std::vector<std::string> m_names;
    bool m_hidden;
};
