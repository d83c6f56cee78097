#include "undo/UACreateGroup.h"

#include "performers/ObjectGroup.h"
#include "sets/Groups.h"

namespace {

Group* CopyOf(const Group& group)
{
    auto* copy = new ObjectGroup("");
    copy->CopyFrom(group);
    return copy;
}

} // namespace

UACreateGroup::UACreateGroup(Groups* list, Group* group, bool created)
    : m_list(list), m_group(group), m_created(created), m_ownsGroup(!created)
{
    if (!created && group)
        m_group = CopyOf(*group);
}

UACreateGroup::~UACreateGroup()
{
    if (m_ownsGroup)
        delete m_group;
}

void UACreateGroup::HandleUndo()
{
    if (!m_list || !m_group)
        return;
    if (m_created) {
        Group* copy = CopyOf(*m_group);
        const std::string name = m_group->GetName();
        if (m_ownsGroup)
            delete m_group;
        m_list->DeleteGroup(name, false);
        m_group = copy;
        m_ownsGroup = true;
    } else {
        m_list->CopyGroup(m_group, m_group->GetName());
    }
    m_created = !m_created;
}
