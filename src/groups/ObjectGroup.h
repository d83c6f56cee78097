#pragma once
// A group of any groupable objects, held with shared ownership (in practice forms: the form pod's "FORMS").
// Its archive body is the Group record alone; owners store what the members need.

#include "sets/Group.h"

#include <boost/serialization/base_object.hpp>

#include <memory>
#include <string>
#include <vector>

class ObjectGroup : public Group {
public:
    explicit ObjectGroup(const std::string& name = std::string(), bool fullDelete = false, bool shouldPop = true,
                         bool transient = false);
    ~ObjectGroup() override;

    std::shared_ptr<GroupableObject> GetMemberAt(int loc) const override;
    void RemoveAllMembers() override;
    bool IsEmpty() const override { return m_members.empty(); }
    std::shared_ptr<GroupableObject> GetLastMember() const override;
    std::shared_ptr<GroupableObject> GetMemberByName(const std::string& name) const override;
    // Logs and throws std::runtime_error for a position outside 0..count-1.
    std::shared_ptr<GroupableObject> GetPerformerObjectAt(int loc) const override;
    std::shared_ptr<GroupableObject> GetLastPerformerObject() const override;
    bool HasMember(const std::string& name) const override;
    bool AddMembersOf(const Group& other) override;
    bool AddMember(const std::shared_ptr<GroupableObject>& object) override;
    // Adds each object as AddMember does (none twice by name, none already here), in time linear in the members
    // and the objects together: a forms file of ten thousand forms is added at once. The number added.
    int AddNewMembers(const std::vector<std::shared_ptr<GroupableObject>>& objects);
    bool RemoveMemberAt(int loc) override;
    bool RemoveMember(const std::string& name) override;
    void Reverse() override;
    void Rotate(int loc) override;
    int GetNumberOfMembers() const override { return static_cast<int>(m_members.size()); }
    // Drops entries that hold no object; members are never looked up again.
    void RelinkMembers(bool dropMissing) override;
    Group& CopyFrom(const Group& other) override;
    void EraseMemberAt(int loc) override;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar & boost::serialization::base_object<Group>(*this);
    }

    std::vector<std::shared_ptr<GroupableObject>> m_members;
};

BOOST_CLASS_VERSION(ObjectGroup, 0)
BOOST_CLASS_TRACKING(ObjectGroup, boost::serialization::track_never)
