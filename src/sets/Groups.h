#pragma once
// An owning, ordered list of groups with operations by group name. Each subset keeps one for its performer
// groups; the performer list keeps one for its own groups. Names are compared exactly and the first match wins;
// the list does not forbid two groups of one name, but the operations that make groups make them only for a
// new name. The list has no archive form of its own: its owners write the groups one by one.

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

class Group;
class GroupableObject;

class Groups {
public:
    explicit Groups(bool shouldPop = true);
    ~Groups();
    Groups(const Groups&) = delete;
    Groups& operator=(const Groups&) = delete;

    Group* GetGroup(const std::string& name) const;
    // The place of the named group in the list, from 0; -1 when there is none.
    int IndexOf(const std::string& name) const;
    int GetNumberOfGroups() const { return static_cast<int>(m_groupList.size()); }
    // The groups stay owned by the list.
    std::vector<Group*> GetGroups() const;
    void AddGroup(std::unique_ptr<Group> group);

    // Adds to the named group; a new name makes a new object group.
    bool AddObjectToGroup(const std::shared_ptr<GroupableObject>& object, const std::string& groupName);
    // Adds to the named group; a new name makes a new performer group.
    bool AddPerformerToGroup(const std::shared_ptr<GroupableObject>& performer, const std::string& groupName);
    // Adds the source's members to the named group; a new name makes a new performer group.
    bool AddGroupToGroup(const Group* source, const std::string& groupName);
    // A performer group under the new name holding the source's members and values, last in the list; a group
    // that had the name is deleted first.
    bool CopyGroup(const Group* source, const std::string& newName);

    // Moves the named group to the place given (from 0; a place past the end puts it last).
    void MoveGroup(const std::string& name, int index);

    // The setting of each group (whether it tells its members its name), in list order.
    std::vector<bool> GetShouldPops() const;
    // Replaces the groups by copies of the other's kept aside (Group::CopyAsideFrom), as the history keeps them:
    // they tell their members nothing, now or when they go. Their own settings therefore read off; the other's
    // GetShouldPops keeps them for PutBack.
    void CopyAsideFrom(const Groups& other);
    // Puts a group kept aside back into the list under its name, at the place given (past the end: last), as a
    // group of the list of the kind it was, whose members hear its name and that takes the setting given. A group
    // that had the name is deleted first.
    void PutBack(const Group& aside, bool shouldPop, int index);

    void DeleteGroup(const std::string& name, bool fullDelete);
    void Clear(bool fullDelete);
    // Exchanges the groups themselves (not the pop setting); the groups keep their addresses.
    void SwapGroups(Groups& other) { m_groupList.swap(other.m_groupList); }
    // Removes a member from the named group, and deletes the group when it becomes empty.
    void RemoveFromGroup(const std::string& memberName, const std::string& groupName, bool fullDelete);
    // Removes every member of the source group from the target group.
    void RemoveGroupFromGroup(const std::string& targetName, const std::string& sourceName, bool fullDelete);

    bool GetShouldPop() const { return m_shouldPop; }
    void SetShouldPop(bool value, bool applyToGroups);
    int GetNumberInGroup(const std::string& name) const;

    // Appends one object per group to the array.
    void EmitJsonRapid(rapidjson::Value& array, rapidjson::Document::AllocatorType& allocator) const;
    // Replaces the groups by those of the array; members are not read (see Group::ImportMembersRapid).
    // Whether the value was an array.
    bool ImportJsonRapid(const rapidjson::Value& value);

private:
    using GroupList = std::vector<std::unique_ptr<Group>>;
    // CopyGroup, making the copy a group of the kind given (Group::MakeOfType).
    bool CopyGroupAs(const Group* source, const std::string& newName, int type);
    GroupList::iterator Find(const std::string& name);
    GroupList::const_iterator Find(const std::string& name) const;
    // Takes the group out of the list before it is deleted: a member's destruction can reach the list again.
    void Erase(GroupList::iterator it);

    GroupList m_groupList;
    bool m_shouldPop;
};
