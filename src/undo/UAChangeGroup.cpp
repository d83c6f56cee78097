#include "undo/UAChangeGroup.h"

#include "groups/ObjectGroup.h"

UAChangeGroup::UAChangeGroup(Group* group) : m_group(group), m_stored(std::make_unique<ObjectGroup>(""))
{
    if (m_group)
        m_stored->CopyFrom(*m_group);
}

UAChangeGroup::~UAChangeGroup() = default;

void UAChangeGroup::HandleUndo()
{
    if (!m_group)
        return;
    ObjectGroup temporary("");
    temporary.CopyFrom(*m_group);
    m_group->CopyFrom(*m_stored);
    m_stored->CopyFrom(temporary);
}
