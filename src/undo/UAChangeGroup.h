#pragma once
// A change to one named group (its name, label, colour or members). The live group is held by pointer; a
// stored copy of its values and members is swapped with it at every call.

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
};
