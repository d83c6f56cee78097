#include "sets/GroupableObject.h"

#include "sets/Group.h"

GroupableObject::GroupableObject(const std::string& name) : m_name(name) {}

GroupableObject::~GroupableObject()
{
    // Every weak reference to this object has expired by now, so a group's relink never touches this object
    // and the set stays as it is while it is walked. Copy it all the same: a group must not be able to
    // invalidate the walk.
    const std::set<Group*> groups = m_groups;
    for (Group* group : groups)
        group->OnObjectDestroy();
}
