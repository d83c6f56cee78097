#include "undo/UACreateGroup.h"

#include "groups/ObjectGroup.h"
#include "sets/Groups.h"

namespace {

// Kept aside, the copy leaves its members' group names alone when it goes: the group it copies may be back in the
// list by then, under the same name.
std::unique_ptr<Group> CopyOf(const Group& group)
{
    auto copy = std::make_unique<ObjectGroup>("");
    copy->CopyAsideFrom(group);
    return copy;
}

} // namespace

UACreateGroup::UACreateGroup(Groups* list, Group* group, bool created)
    : m_list(list), m_group(group), m_created(created)
{
    if (!created && group) {
        m_index = list ? list->IndexOf(group->GetName()) : -1;
        m_shouldPop = group->GetShouldPop();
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
        // The group in the list under the name: after a put-back m_group is still the copy.
        const std::string name = m_group->GetName();
        const Group* live = m_list->GetGroup(name);
        const Group& taken = live ? *live : *m_group;
        m_shouldPop = taken.GetShouldPop();
        std::unique_ptr<Group> copy = CopyOf(taken);
        m_copy.reset();
        m_index = m_list->IndexOf(name);
        m_list->DeleteGroup(name, false);
        m_copy = std::move(copy);
        m_group = m_copy.get();
    } else {
        // Back at the place the group had, which the saved drill keeps.
        m_list->PutBack(*m_group, m_shouldPop, m_index);
    }
    m_created = !m_created;
}
