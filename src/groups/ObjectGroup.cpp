/*
 * Keeps an ordered list of objects under shared ownership, with the link between group and object
 * held on both sides. Adding refuses null and duplicate names, then tells the object about the
 * group (its name too when m_shouldPop is set) and appends it to m_members. Removal undoes both
 * links, and every removal path goes through EraseMemberAt. Lookups by name scan the list and
 * return the first match.
 */
#include "groups/ObjectGroup.h"

#include "sets/GroupableObject.h"

#include <wx/log.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

ObjectGroup::ObjectGroup(const std::string& name, bool fullDelete, bool shouldPop, bool transient)
    : Group(GROUP_TYPE_OBJECT, name, fullDelete, shouldPop, transient)
{
}

// AddGroup gave the members this group's address, so they are detached while the list still
// exists. In a destructor the virtual call resolves to this class's own version.
ObjectGroup::~ObjectGroup()
{
    RemoveAllMembers();
}

std::shared_ptr<GroupableObject> ObjectGroup::GetMemberAt(int loc) const
{
    if (loc < 0 || loc >= GetNumberOfMembers())
        return nullptr;
    return m_members[loc];
}

void ObjectGroup::RemoveAllMembers()
{
    // Going from the back, each erase leaves the lower positions unchanged. The local pointer
    // keeps the object alive past the erase for RemoveGroupName.
    for (int i = GetNumberOfMembers() - 1; i >= 0; --i) {
        std::shared_ptr<GroupableObject> member = m_members[i];
        EraseMemberAt(i);
        if (member && m_shouldPop)
            member->RemoveGroupName(m_name);
    }
}

std::shared_ptr<GroupableObject> ObjectGroup::GetLastMember() const
{
    return m_members.empty() ? nullptr : m_members.back();
}

std::shared_ptr<GroupableObject> ObjectGroup::GetMemberByName(const std::string& name) const
{
    for (const auto& member : m_members)
        if (member && member->GetName() == name)
            return member;
    return nullptr;
}

std::shared_ptr<GroupableObject> ObjectGroup::GetPerformerObjectAt(int loc) const
{
    if (loc < 0 || loc >= GetNumberOfMembers()) {
        wxLogError("ObjectGroup::GetPerformerAt loc is out of range");
        throw std::runtime_error("Performer doesn't exist in ObjectGroup");
    }
    return m_members[loc];
}

std::shared_ptr<GroupableObject> ObjectGroup::GetLastPerformerObject() const
{
    // Without this check an empty group would ask for position -1 and GetPerformerObjectAt would
    // throw.
    if (m_members.empty())
        return nullptr;
    return GetPerformerObjectAt(GetNumberOfMembers() - 1);
}

bool ObjectGroup::HasMember(const std::string& name) const
{
    return GetMemberByName(name) != nullptr;
}

bool ObjectGroup::AddMembersOf(const Group& other)
{
    bool all = true;
    for (int i = 0; i < other.GetNumberOfMembers(); ++i)
        if (!AddMember(other.GetMemberAt(i)))
            all = false;
    return all;
}

bool ObjectGroup::AddMember(const std::shared_ptr<GroupableObject>& object)
{
    if (!object || HasMember(object->GetName()))
        return false;
    if (m_shouldPop)
        object->AddGroupName(m_name);
    object->AddGroup(this);
    m_members.push_back(object);
    return true;
}

int ObjectGroup::AddNewMembers(const std::vector<std::shared_ptr<GroupableObject>>& objects)
{
    std::unordered_set<std::string> names;
    for (const auto& member : m_members)
        if (member)
            names.insert(member->GetName());
    int added = 0;
    for (const auto& object : objects) {
        // The set holds the existing names and those taken in this run, so insert fails for both
        // kinds of duplicate: with members A and B, the input B, C, C adds one object.
        if (!object || !names.insert(object->GetName()).second)
            continue;
        if (m_shouldPop)
            object->AddGroupName(m_name);
        object->AddGroup(this);
        m_members.push_back(object);
        ++added;
    }
    return added;
}

bool ObjectGroup::RemoveMemberAt(int loc)
{
    if (loc < 0 || loc >= GetNumberOfMembers())
        return false;
    std::shared_ptr<GroupableObject> member = m_members[loc];
    if (member && m_shouldPop)
        member->RemoveGroupName(m_name);
    EraseMemberAt(loc);
    return true;
}

bool ObjectGroup::RemoveMember(const std::string& name)
{
    for (int i = 0; i < GetNumberOfMembers(); ++i)
        if (m_members[i] && m_members[i]->GetName() == name)
            return RemoveMemberAt(i);
    return false;
}

void ObjectGroup::Reverse()
{
    std::reverse(m_members.begin(), m_members.end());
}

void ObjectGroup::Rotate(int loc)
{
    const int count = GetNumberOfMembers();
    // A negative loc counts from the end: with 5 members, -1 becomes 4 and the last member comes
    // first, while -7 becomes -2 and changes nothing.
    const int start = loc < 0 ? loc + count : loc;
    if (start <= 0 || start >= count)
        return;
    std::rotate(m_members.begin(), m_members.begin() + start, m_members.end());
}

void ObjectGroup::RelinkMembers(bool /*dropMissing*/)
{
    for (int i = GetNumberOfMembers() - 1; i >= 0; --i)
        if (!m_members[i])
            EraseMemberAt(i);
}

Group& ObjectGroup::CopyFrom(const Group& other)
{
    if (&other != this)
        Group::CopyFrom(other);
    return *this;
}

void ObjectGroup::EraseMemberAt(int loc)
{
    if (loc < 0 || loc >= GetNumberOfMembers())
        return;
    // Moved out first so that the object outlives its entry and RemoveGroup runs once the list no
    // longer has it.
    std::shared_ptr<GroupableObject> member = std::move(m_members[loc]);
    m_members.erase(m_members.begin() + loc);
    if (member)
        member->RemoveGroup(this);
}
