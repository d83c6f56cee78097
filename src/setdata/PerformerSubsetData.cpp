/*
 * Keeps one performer's form name, groups and label position for a subset, and moves them to and
 * from archives and JSON. The form name and groups sit in a heap record that starts as null: const
 * readers answer with shared empty values while it is null, and writers make it through
 * prv_Membership. Both loading paths avoid making that record for empty data.
 */
#include "setdata/PerformerSubsetData.h"

#include "foundation/BoostArchive.h"
#include "foundation/PointerListArchive.h"
#include "foundation/wxStringBoostSerialization.h"

#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

namespace {

constexpr std::size_t kMostGroups = 65535;

// Narrow texts hold the files' code page; JSON holds UTF-8.
rapidjson::Value JsonText(const std::string& narrow, rapidjson::Document::AllocatorType& allocator)
{
    return rapidjson::Value(qvt::NarrowToUtf8(narrow), allocator);
}

std::string NarrowText(const rapidjson::Value& value)
{
    return qvt::Utf8ToNarrow(std::string(value.GetString(), value.GetStringLength()));
}

// rapidjson keeps 3 as an integer and 3.0 as a double, so both kinds are tested. Anything else,
// such as text or an integer too large for int, gives 0.
float JsonNumber(const rapidjson::Value& value)
{
    if (value.IsDouble())
        return static_cast<float>(value.GetDouble());
    if (value.IsInt())
        return static_cast<float>(value.GetInt());
    return 0.0f;
}

} // namespace

PerformerSubsetData::PerformerSubsetData(const PerformerSubsetData& other)
    : id(other.id), labelDirection(other.labelDirection), labelLength(other.labelLength),
      m_membership(other.m_membership ? std::make_unique<Membership>(*other.m_membership) : nullptr)
{
}

// The temporary makes the inner assignment pick the move operator; without that operator this
// would call itself without end. The deep copy is finished before anything here changes.
PerformerSubsetData& PerformerSubsetData::operator=(const PerformerSubsetData& other)
{
    if (this != &other)
        *this = PerformerSubsetData(other);
    return *this;
}

PerformerSubsetData::~PerformerSubsetData() = default;

PerformerSubsetData::Membership& PerformerSubsetData::prv_Membership()
{
    if (!m_membership)
        m_membership = std::make_unique<Membership>();
    return *m_membership;
}

const std::string& PerformerSubsetData::GetFormName() const
{
    static const std::string none;
    return m_membership ? m_membership->formName : none;
}

void PerformerSubsetData::SetFormName(const std::string& name)
{
    // An empty name needs no new record, but it must still overwrite the name in an existing one.
    if (name.empty() && !m_membership)
        return;
    prv_Membership().formName = name;
}

const std::vector<std::string>& PerformerSubsetData::GetGroups() const
{
    static const std::vector<std::string> none;
    return m_membership ? m_membership->groups : none;
}

// Makes the record even when the caller only reads, so code that only looks should go through a
// const reference.
std::vector<std::string>& PerformerSubsetData::GetGroups()
{
    return prv_Membership().groups;
}

template <class Archive>
void PerformerSubsetData::serialize(Archive& ar, const unsigned int /*version*/)
{
    ar & id;
    if constexpr (Archive::is_loading::value) {
        std::string formName;
        ar & formName;
        SetFormName(formName);
        std::vector<std::string> groups;
        qvt::LoadBoundedList(ar, groups, kMostGroups);
        // An existing record takes even an empty list, so loading over a used object leaves no old
        // groups behind.
        if (!groups.empty() || m_membership)
            prv_Membership().groups = std::move(groups);
    } else {
        // Through the const reference GetGroups picks the overload that makes no record, so saving
        // does not change the object.
        const PerformerSubsetData& self = *this;
        const std::string& formName = self.GetFormName();
        ar & formName;
        const std::vector<std::string>& groups = self.GetGroups();
        ar & groups;
    }
    ar & labelDirection;
    ar & labelLength;
}

void PerformerSubsetData::EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    object.AddMember("formName", JsonText(GetFormName(), allocator), allocator);
    rapidjson::Value groupArray(rapidjson::kArrayType);
    for (const std::string& group : GetGroups())
        groupArray.PushBack(JsonText(group, allocator), allocator);
    object.AddMember("groups", groupArray, allocator);
    rapidjson::Value direction;
    labelDirection.EmitJsonRapid(direction, allocator);
    object.AddMember("labelDirection", direction, allocator);
    // A stored length of 25 is written as 2.5, and import multiplies by 10 to get 25 back.
    object.AddMember("labelLength", static_cast<double>(labelLength / 10.0f), allocator);
}

// A member that is absent or of the wrong type leaves its field as it was; elements of "groups"
// that are not text are skipped.
void PerformerSubsetData::ImportJsonRapid(const rapidjson::Value& object)
{
    if (!object.IsObject())
        return;
    auto member = object.FindMember("formName");
    if (member != object.MemberEnd() && member->value.IsString())
        SetFormName(NarrowText(member->value));

    member = object.FindMember("groups");
    if (member != object.MemberEnd() && member->value.IsArray()) {
        std::vector<std::string> groups;
        for (const rapidjson::Value& element : member->value.GetArray())
            if (element.IsString())
                groups.push_back(NarrowText(element));
        if (!groups.empty() || m_membership)
            prv_Membership().groups = std::move(groups);
    }

    member = object.FindMember("labelDirection");
    if (member != object.MemberEnd() && member->value.IsArray()) {
        const rapidjson::Value& direction = member->value;
        // A short array resets the direction to (0, 0) instead of keeping the old one; entries
        // past the second are ignored.
        if (direction.Size() >= 2)
            labelDirection.Set(JsonNumber(direction[0]), JsonNumber(direction[1]));
        else
            labelDirection.Set(0.0f, 0.0f);
    }

    member = object.FindMember("labelLength");
    if (member != object.MemberEnd() && member->value.IsNumber())
        labelLength = JsonNumber(member->value) * 10.0f;
}

template void PerformerSubsetData::serialize(boost::archive::text_oarchive&, const unsigned int);
template void PerformerSubsetData::serialize(qvt::TextIArchive&, const unsigned int);
