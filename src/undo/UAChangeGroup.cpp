#include "undo/UAChangeGroup.h"

#include "groups/ObjectGroup.h"

UAChangeGroup::UAChangeGroup(Group* group) : m_group(group), m_stored(std::make_unique<ObjectGroup>(""))
{
    if (m_group) {
        m_stored->CopyAsideFrom(*m_group);
        m_storedPop = m_group->GetShouldPop();
    }
}

UAChangeGroup::~UAChangeGroup() = default;

void UAChangeGroup::HandleUndo()
{
    if (!m_group)
        return;
    ObjectGroup temporary("");
    temporary.CopyAsideFrom(*m_group);
    const bool livePop = m_group->GetShouldPop();
    // The members the group had drop its name (when it tells them); the members it gets back hear its name again.
    m_group->CopyFrom(*m_stored);
    m_group->SetShouldPop(m_storedPop);
    m_group->TellMembersName();
    m_stored->CopyAsideFrom(temporary);
    m_storedPop = livePop;
}
