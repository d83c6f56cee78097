#pragma once
// A change to one named group (its name, label, colour or members). The live group is held by pointer; a
// stored copy of its values and members is swapped with it at every call. The members keep the names of the
// groups that hold them: those the live group lets go drop its name, those it takes back hear it again, and the
// stored copy tells them nothing.

#include "undo/UndoAction.h"

#include <memory>

class Group;
class ObjectGroup;

class UAChangeGroup : public UndoAction {
public:
    explicit UAChangeGroup(Group* group);
    ~UAChangeGroup() override;

    void HandleUndo() override;

private:
    Group* m_group;
    std::unique_ptr<ObjectGroup> m_stored;
    bool m_storedPop = true;  // whether the group as stored tells its members its name
};
