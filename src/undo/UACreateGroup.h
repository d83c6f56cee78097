#pragma once
// A group made in or deleted from a group list. While the group is in the list the action refers to the live
// group; once taken out it keeps a copy of it and its place, and a later call puts it back there under its name.

#include "undo/UndoAction.h"

#include <memory>

class Group;
class Groups;

class UACreateGroup : public UndoAction {
public:
    // created: the group is in the list now (just made) and the next call removes it; false when the group is
    // about to be deleted and the next call puts it back.
    UACreateGroup(Groups* list, Group* group, bool created);
    ~UACreateGroup() override;

    void HandleUndo() override;

    bool IsCreated() const { return m_created; }

private:
    Groups* m_list;
    Group* m_group;                 // the live group, or m_copy's
    std::unique_ptr<Group> m_copy;  // while the group is out of the list
    int m_index = -1;               // the group's place in the list when it was last taken out
    bool m_shouldPop = true;        // whether the group tells its members its name (its copy never does)
    bool m_created;
};
