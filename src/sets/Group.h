#pragma once
// A named, ordered set of groupable objects with a label, a colour and three flags.
//
// Group fixes the interface and the shared data; its two kinds hold the members: ObjectGroup (shared
// ownership of any groupable object) and PerformerGroup (performers held weakly together with their names,
// re-linked by name when a performer goes). An object and each group that holds it are linked both ways: the
// group has the member entry, the object has the group in its set (GroupableObject), and a dying object tells
// its groups, which then drop or re-link the entry.
//
// Archive record (class version 0, never tracked): name, label (strings), fullDelete, shouldPop, transient
// (bools), color (VECTOR4). GroupData is the record of old files, read only, with the same six values.
//
// JSON object: "id", "label", "quorvant" {"fullDelete", "shouldPop"}, "transient", "color", "type", "members".

#include "foundation/wxStringBoostSerialization.h"
#include "foundation/Vector.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/assume_abstract.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/tracker.h>

#include <memory>
#include <string>
#include <vector>

class GroupableObject;
class Performer;

// The kind codes of a group.
enum GroupType { GROUP_TYPE_OBJECT = 0, GROUP_TYPE_PERFORMER = 1, GROUP_TYPE_FORM = 2 };

// The group record of old archives.
struct GroupData {
    std::string name;
    std::string label;
    bool fullDelete = false;
    bool shouldPop = true;
    bool transient = false;
    VECTOR4 color{0.0f, 0.0f, 1.0f, 1.0f};

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar & name;
        ar & label;
        ar & fullDelete;
        ar & shouldPop;
        ar & transient;
        ar & color;
    }
};

class Group : public wxTrackerNode {
public:
    // Every new group starts with an empty label, fullDelete false, shouldPop true, transient false and opaque
    // blue; the flags a caller passes do not change that (owners set flags after construction).
    Group(int type, const std::string& name, bool fullDelete = false, bool shouldPop = true,
          bool transient = false);
    // Copies kind, name, label, flags and colour, never the members.
    Group(const Group& other);
    Group& operator=(const Group&) = delete;
    ~Group() override;

    // A member object is being destroyed.
    void OnObjectDestroy() override;

    virtual std::shared_ptr<GroupableObject> GetMemberAt(int loc) const = 0;
    virtual void RemoveAllMembers() = 0;
    virtual bool IsEmpty() const = 0;
    virtual std::shared_ptr<GroupableObject> GetLastMember() const = 0;
    virtual std::shared_ptr<GroupableObject> GetMemberByName(const std::string& name) const = 0;
    // The member at a position, for GetPerformerAt; the object kind logs and throws for a bad position.
    virtual std::shared_ptr<GroupableObject> GetPerformerObjectAt(int loc) const = 0;
    virtual std::shared_ptr<GroupableObject> GetLastPerformerObject() const = 0;
    virtual bool HasMember(const std::string& name) const = 0;
    virtual bool AddMembersOf(const Group& other) = 0;
    virtual bool AddMember(const std::shared_ptr<GroupableObject>& object) = 0;
    virtual bool RemoveMemberAt(int loc) = 0;
    virtual bool RemoveMember(const std::string& name) = 0;
    virtual void Reverse() = 0;
    // Cyclic shift that makes the member at loc the first; a negative loc counts from the end.
    virtual void Rotate(int loc) = 0;
    virtual int GetNumberOfMembers() const = 0;
    virtual void RelinkMembers(bool dropMissing) = 0;
    virtual Group& CopyFrom(const Group& other);
    // A copy kept aside (the history's): the values and members of the other, and it tells the members nothing,
    // neither now nor when it is cleared or goes. Its own setting therefore reads off. It takes the other's kind
    // as well, whichever class holds it, so that the group is put back as the kind it was (Groups::PutBack).
    void CopyAsideFrom(const Group& other);
    // Where the group tells its members its name: each member lists the group's name, and no longer the previous
    // name given (none when empty).
    void TellMembersName(const std::string& previousName = std::string());
    // Removes the entry and its membership link, without telling the member to forget the group's name.
    virtual void EraseMemberAt(int loc) = 0;

    // The member as a performer; empty when there is none there or it is not a performer. Instantiated where
    // Performer is known.
    template <class P = Performer>
    std::shared_ptr<P> GetPerformerAt(int loc) const
    {
        return std::dynamic_pointer_cast<P>(GetPerformerObjectAt(loc));
    }
    template <class P = Performer>
    std::shared_ptr<P> GetLastPerformer() const
    {
        return std::dynamic_pointer_cast<P>(GetLastPerformerObject());
    }

    int GetType() const { return m_type; }
    std::string GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    std::string GetLabel() const { return m_label; }
    void SetLabel(const std::string& label) { m_label = label; }
    bool GetFullDelete() const { return m_fullDelete; }
    void SetFullDelete(bool value) { m_fullDelete = value; }
    bool GetShouldPop() const { return m_shouldPop; }
    void SetShouldPop(bool value) { m_shouldPop = value; }
    bool GetTransient() const { return m_transient; }
    void SetTransient(bool value) { m_transient = value; }
    VECTOR4 GetColor() const { return m_color; }
    void SetColor(const VECTOR4& color) { m_color = color; }

    // Copies the six values of an old record; the members stay.
    void LoadLegacyRecord(const GroupData& data);

    void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const;
    // Reads the group's own values (not its kind and not its members).
    void ImportJsonRapid(const rapidjson::Value& object);
    // The string elements of a JSON array, in order; anything else gives an empty list.
    static std::vector<std::string> ImportMembersRapid(const rapidjson::Value& value);
    // A new group of the kind named by "type" ("object" or "performer"), owned by the caller; null otherwise.
    static std::unique_ptr<Group> ImportThisGroupRapid(const rapidjson::Value& object);
    // A new empty group of the kind given: an object group for the object kind, else a performer group (the
    // group lists hold no form groups).
    static std::unique_ptr<Group> MakeOfType(int type, const std::string& name);

protected:
    int m_type;
    std::string m_name;
    std::string m_label;
    bool m_fullDelete = false;
    bool m_shouldPop = true;
    bool m_transient = false;
    VECTOR4 m_color{0.0f, 0.0f, 1.0f, 1.0f};

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar & m_name;
        ar & m_label;
        ar & m_fullDelete;
        ar & m_shouldPop;
        ar & m_transient;
        ar & m_color;
    }
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(Group)
BOOST_CLASS_VERSION(Group, 0)
BOOST_CLASS_TRACKING(Group, boost::serialization::track_never)
BOOST_CLASS_VERSION(GroupData, 0)
BOOST_CLASS_TRACKING(GroupData, boost::serialization::track_never)
