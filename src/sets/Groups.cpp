/*
 * Owns an ordered list of groups and finds, makes, copies, moves and deletes them by name.
 * AddGroup and the JSON import append without comparing names, and a search gives the first match,
 * so a later group of the same name stays hidden behind the earlier one. A Group pointer handed
 * out survives moves within the list, but ends when its group is deleted, emptied by
 * RemoveFromGroup or copied over. CopyAsideFrom takes quiet copies of a whole list, and PutBack
 * restores a single group from such a copy with its kind, place and setting.
 */
#include "sets/Groups.h"

#include "groups/ObjectGroup.h"
#include "groups/PerformerGroup.h"
#include "sets/Group.h"
#include "sets/GroupableObject.h"

#include <wx/log.h>

#include <algorithm>
#include <cstddef>
#include <memory>

Groups::Groups(bool shouldPop) : m_shouldPop(shouldPop) {}

Groups::~Groups()
{
    Clear(false);
}

Groups::GroupList::iterator Groups::Find(const std::string& name)
{
    return std::find_if(m_groupList.begin(), m_groupList.end(),
                        [&name](const std::unique_ptr<Group>& group) { return group->GetName() == name; });
}

// The group is moved out first and destroyed when this function returns. Its destructor therefore
// runs after the list has closed the gap, and code it reaches finds neither the dying group nor an
// empty slot, which Find would dereference.
void Groups::Erase(GroupList::iterator it)
{
    std::unique_ptr<Group> group = std::move(*it);
    m_groupList.erase(it);
}

Groups::GroupList::const_iterator Groups::Find(const std::string& name) const
{
    return std::find_if(m_groupList.begin(), m_groupList.end(),
                        [&name](const std::unique_ptr<Group>& group) { return group->GetName() == name; });
}

Group* Groups::GetGroup(const std::string& name) const
{
    auto it = Find(name);
    return it == m_groupList.end() ? nullptr : it->get();
}

int Groups::IndexOf(const std::string& name) const
{
    auto it = Find(name);
    return it == m_groupList.end() ? -1 : static_cast<int>(it - m_groupList.begin());
}

// The index counts places after the group has been taken out. With A, B, C, moving A to 1 gives B,
// A, C; moving it to 9 is cut to 2 and puts it last. A negative index changes nothing.
void Groups::MoveGroup(const std::string& name, int index)
{
    auto it = Find(name);
    if (it == m_groupList.end() || index < 0)
        return;
    std::unique_ptr<Group> group = std::move(*it);
    m_groupList.erase(it);
    const auto place = std::min(static_cast<size_t>(index), m_groupList.size());
    m_groupList.insert(m_groupList.begin() + static_cast<std::ptrdiff_t>(place), std::move(group));
}

// Entry i belongs to the group at index i. Copies made by CopyAsideFrom have the setting off, so
// the real settings have to be kept separately, as here.
std::vector<bool> Groups::GetShouldPops() const
{
    std::vector<bool> settings;
    settings.reserve(m_groupList.size());
    for (const std::unique_ptr<Group>& group : m_groupList)
        settings.push_back(group->GetShouldPop());
    return settings;
}

// Each copy is held in a PerformerGroup whatever the source's class; its type code still tells the
// real kind, which PutBack reads. This list's own m_shouldPop is not copied.
void Groups::CopyAsideFrom(const Groups& other)
{
    if (&other == this)
        return;
    Clear(false);
    for (const std::unique_ptr<Group>& group : other.m_groupList) {
        auto copy = std::make_unique<PerformerGroup>();
        copy->CopyAsideFrom(*group);
        m_groupList.push_back(std::move(copy));
    }
}

// CopyGroupAs replaces a group of the same name and appends the result, so the move to the old
// index comes after it. The setting comes last because CopyGroupAs takes it from the copy kept
// aside, where it is off. A negative index leaves the group at the end.
void Groups::PutBack(const Group& aside, bool shouldPop, int index)
{
    const std::string name = aside.GetName();
    if (!CopyGroupAs(&aside, name, aside.GetType()))
        return;
    MoveGroup(name, index);
    GetGroup(name)->SetShouldPop(shouldPop);
}

std::vector<Group*> Groups::GetGroups() const
{
    std::vector<Group*> groups;
    groups.reserve(m_groupList.size());
    for (const std::unique_ptr<Group>& group : m_groupList)
        groups.push_back(group.get());
    return groups;
}

void Groups::AddGroup(std::unique_ptr<Group> group)
{
    if (group)
        m_groupList.push_back(std::move(group));
}

// An existing group is used whatever its kind, and its AddMember gives the answer. A missing one
// is made as an object group, and the result is then true.
bool Groups::AddObjectToGroup(const std::shared_ptr<GroupableObject>& object, const std::string& groupName)
{
    if (Group* group = GetGroup(groupName))
        return group->AddMember(object);
    auto group = std::make_unique<ObjectGroup>(groupName);
    group->AddMember(object);
    m_groupList.push_back(std::move(group));
    return true;
}

bool Groups::AddPerformerToGroup(const std::shared_ptr<GroupableObject>& performer, const std::string& groupName)
{
    if (Group* group = GetGroup(groupName))
        return group->AddMember(performer);
    auto group = std::make_unique<PerformerGroup>(groupName);
    group->AddMember(performer);
    m_groupList.push_back(std::move(group));
    return true;
}

// A group made here joins the list whatever AddMembersOf answers.
bool Groups::AddGroupToGroup(const Group* source, const std::string& groupName)
{
    if (!source)
        return false;
    if (Group* group = GetGroup(groupName))
        return group->AddMembersOf(*source);
    auto group = std::make_unique<PerformerGroup>(groupName);
    const bool added = group->AddMembersOf(*source);
    m_groupList.push_back(std::move(group));
    return added;
}

// The result is a performer group even when the source is of another kind.
bool Groups::CopyGroup(const Group* source, const std::string& newName)
{
    return CopyGroupAs(source, newName, GROUP_TYPE_PERFORMER);
}

// A null source still deletes the group named newName before the call gives false. When the source
// is itself that group, the caller's pointer to it is dead afterwards.
bool Groups::CopyGroupAs(const Group* source, const std::string& newName, int type)
{
    // Taken before the source can be swapped for the snapshot, whose own setting is off.
    const bool shouldPop = source ? source->GetShouldPop() : true;
    // A group copied onto its own name is deleted in the first step: the copy is then made from a quiet snapshot
    // of it, which tells no member of its name.
    std::unique_ptr<PerformerGroup> snapshot;
    if (source && source == GetGroup(newName)) {
        snapshot = std::make_unique<PerformerGroup>(newName);
        snapshot->SetShouldPop(false);
        snapshot->AddMembersOf(*source);
        snapshot->SetLabel(source->GetLabel());
        snapshot->SetFullDelete(source->GetFullDelete());
        snapshot->SetTransient(source->GetTransient());
        snapshot->SetColor(source->GetColor());
        source = snapshot.get();
    }
    // The old group goes before the new one is appended; afterwards a search by name would find
    // whichever stands first.
    if (GetGroup(newName))
        DeleteGroup(newName, false);
    if (!source)
        return false;
    // Read everything from the source before the list changes: the source may be a group of this list.
    const std::string label = source->GetLabel();
    const bool fullDelete = source->GetFullDelete();
    const bool transient = source->GetTransient();
    const VECTOR4 color = source->GetColor();
    std::unique_ptr<Group> made = Group::MakeOfType(type, newName);
    Group* copy = made.get();
    // Members are added while the new group still has its starting values; the source's shouldPop
    // is applied only afterwards.
    copy->AddMembersOf(*source);
    m_groupList.push_back(std::move(made));
    copy->SetLabel(label);
    copy->SetFullDelete(fullDelete);
    copy->SetShouldPop(shouldPop);
    copy->SetTransient(transient);
    copy->SetColor(color);
    return true;
}

// The flag is set first because Erase destroys the group.
void Groups::DeleteGroup(const std::string& name, bool fullDelete)
{
    auto it = Find(name);
    if (it == m_groupList.end())
        return;
    (*it)->SetFullDelete(fullDelete);
    Erase(it);
}

// The front group is always the first match for its own name, so each pass deletes exactly that
// one. The count is fixed beforehand, which bounds the passes if the list changes meanwhile.
// Groups still listed then go from the back, keeping the fullDelete flag they have.
void Groups::Clear(bool fullDelete)
{
    const size_t count = m_groupList.size();
    for (size_t i = 0; i < count && !m_groupList.empty(); ++i)
        DeleteGroup(m_groupList.front()->GetName(), fullDelete);
    while (!m_groupList.empty())
        Erase(m_groupList.end() - 1);
}

// The fullDelete value stays on the group if it survives. A group that is empty after the call is
// erased, even if memberName was not in it.
void Groups::RemoveFromGroup(const std::string& memberName, const std::string& groupName, bool fullDelete)
{
    if (m_groupList.empty()) {
        wxLogError("Groups::RemoveFromGroup - There are no groups in the groupList");
        return;
    }
    auto it = Find(groupName);
    if (it == m_groupList.end())
        return;
    Group* group = it->get();
    group->SetFullDelete(fullDelete);
    group->RemoveMember(memberName);
    if (group->IsEmpty()) {
        // Removing the member may have changed the list (a member's destruction can reach its groups' owners),
        // so look the group up again by identity.
        auto again = std::find_if(m_groupList.begin(), m_groupList.end(),
                                  [group](const std::unique_ptr<Group>& held) { return held.get() == group; });
        if (again != m_groupList.end())
            Erase(again);
    }
}

void Groups::RemoveGroupFromGroup(const std::string& targetName, const std::string& sourceName, bool fullDelete)
{
    const Group* source = GetGroup(sourceName);
    if (!source) {
        wxLogError("Groups::RemoveGroupFromGroup Attempting to remove a group that does not exist:%s",
                   wxString::FromUTF8(qvt::NarrowToUtf8(sourceName)));
        return;
    }
    // Take the names first: when target and source are the same group, the walk would otherwise run over a group
    // that shrinks and is deleted when it empties.
    std::vector<std::string> names;
    for (int i = 0; i < source->GetNumberOfMembers(); ++i)
        if (std::shared_ptr<GroupableObject> member = source->GetMemberAt(i))
            names.push_back(member->GetName());
    // RemoveFromGroup deletes the target once it is empty, so it is looked up for each name. With
    // target A, B and source A, B, C, the target is gone after B and C is skipped.
    for (const std::string& name : names)
        if (GetGroup(targetName))
            RemoveFromGroup(name, targetName, fullDelete);
}

// Changes flags only: no member is told a name or made to forget one.
void Groups::SetShouldPop(bool value, bool applyToGroups)
{
    m_shouldPop = value;
    if (applyToGroups)
        for (const std::unique_ptr<Group>& group : m_groupList)
            group->SetShouldPop(value);
}

int Groups::GetNumberInGroup(const std::string& name) const
{
    const Group* group = GetGroup(name);
    return group ? group->GetNumberOfMembers() : 0;
}

// Groups are appended in list order, and elements already in the array stay.
void Groups::EmitJsonRapid(rapidjson::Value& array, rapidjson::Document::AllocatorType& allocator) const
{
    if (!array.IsArray())
        array.SetArray();
    for (const std::unique_ptr<Group>& group : m_groupList) {
        rapidjson::Value object(rapidjson::kObjectType);
        group->EmitJsonRapid(object, allocator);
        array.PushBack(object, allocator);
    }
}

// The list is cleared even when the value is not an array. Elements that are not objects or have
// an unsupported type are skipped, so positions can shift: performer, form, object gives two
// groups, with the object group at index 1. The groups arrive without members.
bool Groups::ImportJsonRapid(const rapidjson::Value& value)
{
    Clear(false);
    if (!value.IsArray())
        return false;
    for (const rapidjson::Value& element : value.GetArray()) {
        if (!element.IsObject())
            continue;
        if (std::unique_ptr<Group> group = Group::ImportThisGroupRapid(element))
            m_groupList.push_back(std::move(group));
    }
    return true;
}
