#pragma once
// An ordered list of performers under a name: the performers on a form, the selection, the named groups of a
// subset, the performers a tool or an undo action works on.
//
// Members are held weakly together with the performer's name taken when it was added. When a performer goes,
// its record is looked up again by that name (a different live performer of the same name takes its place) or
// dropped. The lookup by name is a hook that the performer list installs; until then nothing is found.
//
// Archive body (class version 0): the Group record alone; the performer list writes the members after it.

#include "foundation/Vector.h"
#include "sets/Group.h"
#include "sets/Position.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/split_member.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct PerformerGroupMember {
    PerformerGroupMember() = default;
    explicit PerformerGroupMember(const std::shared_ptr<GroupableObject>& object) { SetPerformer(object); }

    // Takes the object and its name (empty for a null object); whether an object was set.
    bool SetPerformer(const std::shared_ptr<GroupableObject>& object);
    bool HasPerformer() const { return !performer.expired(); }
    std::shared_ptr<GroupableObject> GetPerformer() const { return performer.lock(); }
    // Only when the performer is gone and the name is known: takes the performer of that name, if any.
    bool Relink();

    std::weak_ptr<GroupableObject> performer;
    std::string name;
};

class PerformerGroup : public Group {
public:
    explicit PerformerGroup(const std::string& name = std::string(), bool fullDelete = false,
                            bool shouldPop = true);
    // Copies the other group's values, then adds its members.
    explicit PerformerGroup(const Group& other);
    PerformerGroup(const PerformerGroup& other) : PerformerGroup(static_cast<const Group&>(other)) {}
    ~PerformerGroup() override;

    // The performer list's lookup by performer number (through the set list's performer link); without a
    // performer list nothing is found.
    static std::shared_ptr<GroupableObject> LookupPerformer(const std::string& name);

    std::shared_ptr<GroupableObject> GetMemberAt(int loc) const override;
    void RemoveAllMembers() override;
    bool IsEmpty() const override { return m_members.empty(); }
    std::shared_ptr<GroupableObject> GetLastMember() const override;
    std::shared_ptr<GroupableObject> GetMemberByName(const std::string& name) const override;
    std::shared_ptr<GroupableObject> GetPerformerObjectAt(int loc) const override;
    std::shared_ptr<GroupableObject> GetLastPerformerObject() const override;
    bool HasMember(const std::string& name) const override;
    bool AddMembersOf(const Group& other) override;
    bool AddMember(const std::shared_ptr<GroupableObject>& object) override;
    bool RemoveMemberAt(int loc) override;
    bool RemoveMember(const std::string& name) override;
    void Reverse() override;
    void Rotate(int loc) override;
    int GetNumberOfMembers() const override { return static_cast<int>(m_members.size()); }
    void RelinkMembers(bool dropMissing) override;
    Group& CopyFrom(const Group& other) override;
    void EraseMemberAt(int loc) override;

    template <class P = Performer>
    std::shared_ptr<P> GetPerformerByName(const std::string& name) const
    {
        return std::dynamic_pointer_cast<P>(GetMemberByName(name));
    }
    const std::vector<PerformerGroupMember>& GetMembers() const { return m_members; }

    // The ordering tool's operations.
    void MoveUp(int loc);
    void MoveDown(int loc);
    // Ascending by the performers' current x (y); members without a performer sort last.
    template <class P = Performer>
    void SortHorizontal()
    {
        SortBy([](const GroupableObject& o, float& key) { return CurrentCoordinate<P>(o, 0, key); });
    }
    template <class P = Performer>
    void SortVertical()
    {
        SortBy([](const GroupableObject& o, float& key) { return CurrentCoordinate<P>(o, 1, key); });
    }
    // Even positions, then odd positions (straight), or odd positions backwards (loop); groups of 3 or more.
    void OrderABStraight();
    void OrderABLoop();

private:
    using SortKey = std::function<bool(const GroupableObject&, float& key)>;
    void SortBy(const SortKey& key);
    template <class P>
    static bool CurrentCoordinate(const GroupableObject& object, int axis, float& key)
    {
        const P* performer = dynamic_cast<const P*>(&object);
        if (!performer)
            return false;
        key = Coordinate(performer->GetCurrentPosition(), axis);
        return true;
    }
    static float Coordinate(const VECTOR3& position, int axis) { return position[axis]; }
    static float Coordinate(const FieldPosition& position, int axis) { return position.GetPosition()[axis]; }

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    std::vector<PerformerGroupMember> m_members;
};

BOOST_CLASS_VERSION(PerformerGroup, 0)
BOOST_CLASS_TRACKING(PerformerGroup, boost::serialization::track_never)
