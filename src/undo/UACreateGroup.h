#pragma once
// A group made in or deleted from a group list. While the group is in the list the action refers to the live
// group; once taken out it keeps a copy of it, which a later call puts back into the list under its name.

#include "undo/UndoAction.h"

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
    Group* m_group;
    bool m_created;
    bool m_ownsGroup;
};
