#include "undo/UACreateGroup.h"

#include "groups/ObjectGroup.h"
#include "sets/Groups.h"

namespace {

std::unique_ptr<Group> CopyOf(const Group& group)
{
    auto copy = std::make_unique<ObjectGroup>("");
    copy->CopyFrom(group);
    return copy;
}

} // namespace

UACreateGroup::UACreateGroup(Groups* list, Group* group, bool created)
    : m_list(list), m_group(group), m_created(created)
{
    if (!created && group) {
        m_copy = CopyOf(*group);
        m_group = m_copy.get();
    }
}

UACreateGroup::~UACreateGroup() = default;

void UACreateGroup::HandleUndo()
{
    if (!m_list || !m_group)
        return;
    if (m_created) {
        std::unique_ptr<Group> copy = CopyOf(*m_group);
        const std::string name = m_group->GetName();
        m_copy.reset();
        m_list->DeleteGroup(name, false);
        m_copy = std::move(copy);
        m_group = m_copy.get();
    } else {
        m_list->CopyGroup(m_group, m_group->GetName());
    }
    m_created = !m_created;
}
