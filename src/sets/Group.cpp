/*
 * Holds what both kinds of group share: the values, their copying, and their JSON form. Members
 * are reached through the virtual calls that each kind implements. The shouldPop flag decides
 * whether members are told the group's name, so the copying code switches it at set points.
 * Reading JSON takes two steps: ImportThisGroupRapid picks the kind and fills the values, while
 * ImportMembersRapid gives bare names that the caller must still turn into members.
 */
#include "sets/Group.h"

#include "foundation/BoostArchive.h"
#include "foundation/wxStringBoostSerialization.h"
#include "groups/ObjectGroup.h"
#include "groups/PerformerGroup.h"
#include "sets/GroupableObject.h"

#include <wx/log.h>

namespace qvt {

} // namespace qvt

namespace {

// The allocator overload copies the text into the document, so the value does not depend on the
// converted string, which is gone after this call.
rapidjson::Value JsonString(const std::string& narrow, rapidjson::Document::AllocatorType& allocator)
{
    rapidjson::Value value;
    value.SetString(qvt::NarrowToUtf8(narrow), allocator);
    return value;
}

const char* TypeWord(int type)
{
    switch (type) {
    case GROUP_TYPE_PERFORMER: return "performer";
    case GROUP_TYPE_FORM: return "form";
    default: return "object";
    }
}

} // namespace

Group::Group(int type, const std::string& name, bool /*fullDelete*/, bool /*shouldPop*/, bool /*transient*/)
    : m_type(type), m_name(name)
{
}

// The tracker base starts afresh instead of being copied, so the new group is not chained into the
// tracker list of an object that the other group follows.
Group::Group(const Group& other)
    : wxTrackerNode(),
      m_type(other.m_type),
      m_name(other.m_name),
      m_label(other.m_label),
      m_fullDelete(other.m_fullDelete),
      m_shouldPop(other.m_shouldPop),
      m_transient(other.m_transient),
      m_color(other.m_color)
{
}

Group::~Group() = default;

// Reached from a member's destructor, when weak references to that member have already expired.
// Passing true asks for entries that find no replacement to be dropped.
void Group::OnObjectDestroy()
{
    RelinkMembers(true);
}

Group& Group::CopyFrom(const Group& other)
{
    if (&other == this)
        return *this;
    // The old members leave while the old name and the old shouldPop setting are still in place;
    // the new values must not be assigned before this.
    RemoveAllMembers();
    // The members copied in are not told any name.
    m_shouldPop = false;
    for (int i = 0; i < other.GetNumberOfMembers(); ++i)
        AddMember(other.GetMemberAt(i));
    m_name = other.m_name;
    m_label = other.m_label;
    m_fullDelete = other.m_fullDelete;
    m_shouldPop = other.m_shouldPop;
    m_transient = other.m_transient;
    m_color = other.m_color;
    return *this;
}

// The flag is turned off twice: first so that CopyFrom clears the old members quietly, then again
// because CopyFrom ends by taking the other's setting. CopyFrom leaves the kind alone, so it is
// set here.
void Group::CopyAsideFrom(const Group& other)
{
    m_shouldPop = false;
    CopyFrom(other);
    m_shouldPop = false;
    m_type = other.m_type;
}

// Expects m_name to hold the new name already. The previous name is removed before the new one is
// added, so passing the same name for both still ends with an add.
void Group::TellMembersName(const std::string& previousName)
{
    if (!m_shouldPop)
        return;
    for (int i = 0; i < GetNumberOfMembers(); ++i) {
        if (std::shared_ptr<GroupableObject> member = GetMemberAt(i)) {
            if (!previousName.empty())
                member->RemoveGroupName(previousName);
            member->AddGroupName(m_name);
        }
    }
}

// The name is replaced without a call to TellMembersName, and the kind stays, as the old record
// has none.
void Group::LoadLegacyRecord(const GroupData& data)
{
    m_name = data.name;
    m_label = data.label;
    m_fullDelete = data.fullDelete;
    m_shouldPop = data.shouldPop;
    m_transient = data.transient;
    m_color = data.color;
}

// AddMember does not look for existing keys, so an object passed in should not already hold these.
void Group::EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    object.AddMember("id", JsonString(m_name, allocator), allocator);
    object.AddMember("label", JsonString(m_label, allocator), allocator);
    rapidjson::Value own(rapidjson::kObjectType);
    own.AddMember("fullDelete", m_fullDelete, allocator);
    own.AddMember("shouldPop", m_shouldPop, allocator);
    object.AddMember("quorvant", own, allocator);
    object.AddMember("transient", m_transient, allocator);
    rapidjson::Value color;
    m_color.EmitJsonRapid(color, allocator);
    object.AddMember("color", color, allocator);
    // StringRef stores only the pointer, which is fine here because TypeWord returns string
    // literals.
    object.AddMember("type", rapidjson::StringRef(TypeWord(m_type)), allocator);
    rapidjson::Value members(rapidjson::kArrayType);
    for (int i = 0; i < GetNumberOfMembers(); ++i) {
        // A performer that is gone leaves no name behind.
        if (std::shared_ptr<GroupableObject> member = GetMemberAt(i))
            members.PushBack(JsonString(member->GetName(), allocator), allocator);
    }
    object.AddMember("members", members, allocator);
}

// A key that is absent or of the wrong JSON type leaves the current value as it is, so a partial
// object changes only what it names.
void Group::ImportJsonRapid(const rapidjson::Value& object)
{
    if (!object.IsObject())
        return;
    auto it = object.FindMember("id");
    if (it != object.MemberEnd() && it->value.IsString())
        m_name = qvt::Utf8ToNarrow(std::string(it->value.GetString(), it->value.GetStringLength()));
    it = object.FindMember("label");
    if (it != object.MemberEnd() && it->value.IsString())
        m_label = qvt::Utf8ToNarrow(std::string(it->value.GetString(), it->value.GetStringLength()));
    it = object.FindMember("quorvant");
    if (it != object.MemberEnd() && it->value.IsObject()) {
        const rapidjson::Value& own = it->value;
        auto flag = own.FindMember("fullDelete");
        if (flag != own.MemberEnd() && flag->value.IsBool())
            m_fullDelete = flag->value.GetBool();
        flag = own.FindMember("shouldPop");
        if (flag != own.MemberEnd() && flag->value.IsBool())
            m_shouldPop = flag->value.GetBool();
    }
    it = object.FindMember("transient");
    if (it != object.MemberEnd() && it->value.IsBool())
        m_transient = it->value.GetBool();
    it = object.FindMember("color");
    if (it != object.MemberEnd() && it->value.IsArray())
        m_color.ImportJsonRapid(it->value);
}

std::vector<std::string> Group::ImportMembersRapid(const rapidjson::Value& value)
{
    std::vector<std::string> names;
    if (!value.IsArray())
        return names;
    for (const rapidjson::Value& element : value.GetArray())
        if (element.IsString())
            names.push_back(qvt::Utf8ToNarrow(std::string(element.GetString(), element.GetStringLength())));
    return names;
}

// The group returned has its values but no members. EmitJsonRapid can write the word "form", yet
// that word gives null here, so such a group does not survive a round trip.
std::unique_ptr<Group> Group::ImportThisGroupRapid(const rapidjson::Value& object)
{
    wxLogStatus("Group::ImportThisGroupRapid");
    std::string type;
    std::string id;
    if (object.IsObject()) {
        auto it = object.FindMember("type");
        if (it != object.MemberEnd() && it->value.IsString())
            type.assign(it->value.GetString(), it->value.GetStringLength());
        it = object.FindMember("id");
        if (it != object.MemberEnd() && it->value.IsString())
            id = qvt::Utf8ToNarrow(std::string(it->value.GetString(), it->value.GetStringLength()));
    }
    std::unique_ptr<Group> group;
    if (type == "performer") {
        group = MakeOfType(GROUP_TYPE_PERFORMER, id);
    } else if (type == "object") {
        group = MakeOfType(GROUP_TYPE_OBJECT, id);
    } else if (type == "form") {
        wxLogWarning("Group::ImportThisGroupRapid: Form groups not supported in subsets");
        return nullptr;
    } else {
        wxLogWarning("Group::ImportThisGroupRapid: Unknown group type '%s'", wxString::FromUTF8(type));
        return nullptr;
    }
    group->ImportJsonRapid(object);
    return group;
}

std::unique_ptr<Group> Group::MakeOfType(int type, const std::string& name)
{
    if (type == GROUP_TYPE_OBJECT)
        return std::make_unique<ObjectGroup>(name);
    return std::make_unique<PerformerGroup>(name);
}
