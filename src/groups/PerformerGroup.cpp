/*
 * Keeps an ordered list of records, each a weak pointer to a performer and the name it had when
 * added. Name searches compare the stored names, while access by position locks the weak pointer
 * and so gives null for a performer that is gone. Adding and removing keep the performer's own
 * link to the group in step, as far as the performer still lives. RelinkMembers repairs or drops
 * records whose performer went, and the ordering methods rearrange whole records, so pointer and
 * name stay together.
 */
#include "groups/PerformerGroup.h"

#include "foundation/BoostArchive.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/GroupableObject.h"

#include <wx/log.h>

#include <algorithm>

bool PerformerGroupMember::SetPerformer(const std::shared_ptr<GroupableObject>& object)
{
    performer = object;
    name = object ? object->GetName() : std::string();
    return object != nullptr;
}

bool PerformerGroupMember::Relink()
{
    // A live performer is left alone without a lookup. When the lookup finds nothing, the name
    // stays, so a later call can try again.
    if (performer.expired() && !name.empty()) {
        if (std::shared_ptr<GroupableObject> found = PerformerGroup::LookupPerformer(name))
            performer = found;
    }
    return HasPerformer();
}

PerformerGroup::PerformerGroup(const std::string& name, bool fullDelete, bool shouldPop)
    : Group(GROUP_TYPE_PERFORMER, name, fullDelete, shouldPop)
{
}

PerformerGroup::PerformerGroup(const Group& other) : Group(other)
{
    // The base copy may bring another group type, so it is set again. Members come through
    // GetMemberAt, which gives null for performers that are gone; AddMember refuses those, so only
    // live ones are taken over.
    m_type = GROUP_TYPE_PERFORMER;
    AddMembersOf(other);
}

PerformerGroup::~PerformerGroup()
{
    RemoveAllMembers();
}

std::shared_ptr<GroupableObject> PerformerGroup::LookupPerformer(const std::string& name)
{
    const DrillSetListSingleton::PerformerLink* performers = DrillSetListSingleton::GetInstance()->GetPerformerLink();
    // Null until a performer link is installed; Relink then leaves the record as it was.
    return performers ? performers->FindPerformer(name) : nullptr;
}

std::shared_ptr<GroupableObject> PerformerGroup::GetMemberAt(int loc) const
{
    if (loc < 0 || loc >= GetNumberOfMembers())
        return nullptr;
    return m_members[loc].GetPerformer();
}

void PerformerGroup::RemoveAllMembers()
{
    for (int i = GetNumberOfMembers() - 1; i >= 0; --i) {
        // Locked before the erase, because the record holds only a weak pointer and is gone when
        // RemoveGroupName is called.
        std::shared_ptr<GroupableObject> performer = m_members[i].GetPerformer();
        EraseMemberAt(i);
        if (performer && m_shouldPop)
            performer->RemoveGroupName(m_name);
    }
}

std::shared_ptr<GroupableObject> PerformerGroup::GetLastMember() const
{
    return m_members.empty() ? nullptr : m_members.back().GetPerformer();
}

std::shared_ptr<GroupableObject> PerformerGroup::GetMemberByName(const std::string& name) const
{
    // The first record with the name decides, and its performer may be gone: the result can be
    // null while HasMember is true for the same name.
    for (const PerformerGroupMember& member : m_members)
        if (member.name == name)
            return member.GetPerformer();
    return nullptr;
}

std::shared_ptr<GroupableObject> PerformerGroup::GetPerformerObjectAt(int loc) const
{
    return GetMemberAt(loc);
}

std::shared_ptr<GroupableObject> PerformerGroup::GetLastPerformerObject() const
{
    return GetLastMember();
}

bool PerformerGroup::HasMember(const std::string& name) const
{
    return std::any_of(m_members.begin(), m_members.end(),
                       [&name](const PerformerGroupMember& member) { return member.name == name; });
}

bool PerformerGroup::AddMembersOf(const Group& other)
{
    bool all = true;
    for (int i = 0; i < other.GetNumberOfMembers(); ++i)
        if (!AddMember(other.GetMemberAt(i)))
            all = false;
    return all;
}

bool PerformerGroup::AddMember(const std::shared_ptr<GroupableObject>& object)
{
    // HasMember sees stored names, so a record whose performer is gone still blocks its name until
    // it is relinked or removed.
    if (!object || HasMember(object->GetName()))
        return false;
    if (m_shouldPop)
        object->AddGroupName(m_name);
    object->AddGroup(this);
    m_members.emplace_back(object);
    return true;
}

bool PerformerGroup::RemoveMemberAt(int loc)
{
    if (loc < 0 || loc >= GetNumberOfMembers())
        return false;
    std::shared_ptr<GroupableObject> performer = m_members[loc].GetPerformer();
    if (performer && m_shouldPop)
        performer->RemoveGroupName(m_name);
    EraseMemberAt(loc);
    return true;
}

bool PerformerGroup::RemoveMember(const std::string& name)
{
    for (int i = 0; i < GetNumberOfMembers(); ++i)
        if (m_members[i].name == name)
            return RemoveMemberAt(i);
    return false;
}

void PerformerGroup::Reverse()
{
    std::reverse(m_members.begin(), m_members.end());
}

void PerformerGroup::Rotate(int loc)
{
    const int count = GetNumberOfMembers();
    const int start = loc < 0 ? loc + count : loc;
    if (start <= 0 || start >= count)
        return;
    std::rotate(m_members.begin(), m_members.begin() + start, m_members.end());
}

void PerformerGroup::RelinkMembers(bool dropMissing)
{
    for (int i = 0; i < GetNumberOfMembers();) {
        PerformerGroupMember& member = m_members[i];
        // Must be read before Relink, which may fill the pointer; a performer that was there all
        // along needs no second AddGroup.
        const bool wasGone = !member.HasPerformer();
        if (member.Relink()) {
            // A performer taken in place of one that went is linked both ways like any member.
            if (wasGone)
                member.GetPerformer()->AddGroup(this);
            ++i;
        } else if (dropMissing) {
            // The next record moves into position i, so i does not advance. The member reference
            // is invalid from here on.
            EraseMemberAt(i);
        } else {
            ++i;
        }
    }
}

Group& PerformerGroup::CopyFrom(const Group& other)
{
    if (&other != this)
        Group::CopyFrom(other);
    return *this;
}

void PerformerGroup::EraseMemberAt(int loc)
{
    if (loc < 0 || loc >= GetNumberOfMembers())
        return;
    std::shared_ptr<GroupableObject> performer = m_members[loc].GetPerformer();
    m_members.erase(m_members.begin() + loc);
    if (performer)
        performer->RemoveGroup(this);
}

void PerformerGroup::MoveUp(int loc)
{
    if (loc > 0 && loc < GetNumberOfMembers())
        std::swap(m_members[loc], m_members[loc - 1]);
}

void PerformerGroup::MoveDown(int loc)
{
    if (loc >= 0 && loc < GetNumberOfMembers() - 1)
        std::swap(m_members[loc], m_members[loc + 1]);
}

void PerformerGroup::SortBy(const SortKey& key)
{
    auto less = [&key](const PerformerGroupMember& a, const PerformerGroupMember& b) {
        const std::shared_ptr<GroupableObject> pa = a.GetPerformer();
        const std::shared_ptr<GroupableObject> pb = b.GetPerformer();
        float ka = 0.0f;
        float kb = 0.0f;
        // Tested first so that two members without a key compare as equal, as std::sort requires
        // of its ordering. Keys 3, none, -1 end up as -1, 3, none. Members with equal keys may
        // change places, since std::sort is not stable.
        if (!pa || !key(*pa, ka))
            return false;
        if (!pb || !key(*pb, kb))
            return true;
        return ka < kb;
    };
    std::sort(m_members.begin(), m_members.end(), less);
}

void PerformerGroup::OrderABStraight()
{
    const int count = GetNumberOfMembers();
    if (count < 3)
        return;
    std::vector<PerformerGroupMember> ordered;
    ordered.reserve(count);
    // Five members 0 1 2 3 4 become 0 2 4 1 3.
    for (int i = 0; i < count; i += 2)
        ordered.push_back(m_members[i]);
    for (int i = 1; i < count; i += 2)
        ordered.push_back(m_members[i]);
    m_members = std::move(ordered);
}

void PerformerGroup::OrderABLoop()
{
    const int count = GetNumberOfMembers();
    if (count < 3)
        return;
    std::vector<PerformerGroupMember> ordered;
    ordered.reserve(count);
    for (int i = 0; i < count; i += 2)
        ordered.push_back(m_members[i]);
    // Starts at the highest odd position: 5 for six members, giving 0 2 4 5 3 1, and 3 for five
    // members, giving 0 2 4 3 1.
    for (int i = (count % 2 == 0) ? count - 1 : count - 2; i >= 1; i -= 2)
        ordered.push_back(m_members[i]);
    m_members = std::move(ordered);
}

template <class Archive>
void PerformerGroup::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << boost::serialization::base_object<Group>(*this);
}

template <class Archive>
void PerformerGroup::load(Archive& ar, const unsigned int /*version*/)
{
    wxLogStatus("1 PerformerGroup::Load");
    ar >> boost::serialization::base_object<Group>(*this);
    wxLogStatus("        9 PerformerGroup::Load");
}

// The template bodies are in this source file, so the archive types used elsewhere must be
// instantiated here; another type would fail to link.
template void PerformerGroup::save(boost::archive::text_oarchive&, const unsigned int) const;
template void PerformerGroup::load(qvt::TextIArchive&, const unsigned int);
