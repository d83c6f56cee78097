#pragma once
// Anything that can sit in a group: performers, forms and the views' named draw functions.
//
// The object keeps the set of groups that hold it, so that those groups hear of its destruction and drop or
// re-link the member (see Group). Names are narrow strings holding Windows-1252 bytes, the code page of the
// program's files.

#include <wx/tracker.h>

#include <set>
#include <string>

class Group;

class GroupableObject : public wxTrackable {
public:
    explicit GroupableObject(const std::string& name = std::string());
    virtual ~GroupableObject();

    GroupableObject(const GroupableObject&) = delete;
    GroupableObject& operator=(const GroupableObject&) = delete;

    virtual const std::string& GetName() const { return m_name; }
    // Performers keep a list of their groups' names; every other kind ignores these.
    virtual void AddGroupName(std::string /*groupName*/) {}
    virtual void RemoveGroupName(std::string /*groupName*/) {}
    virtual void SetName(std::string name) { m_name = std::move(name); }

    // The membership link; only the group kinds call these.
    void AddGroup(Group* group) { m_groups.insert(group); }
    void RemoveGroup(Group* group) { m_groups.erase(group); }
    const std::set<Group*>& GetGroupsContaining() const { return m_groups; }

protected:
    std::string m_name;

private:
    std::set<Group*> m_groups;
};
