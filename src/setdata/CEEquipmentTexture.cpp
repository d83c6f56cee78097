/*
 * Carries a texture name and an equipment kind as a count event and moves them between objects,
 * JSON and archives. Assignment from a general event passes one of the same class on to the typed
 * overload. In JSON the kind travels as text through kEqTypes, while the archive holds the bare
 * number. Name and kind are read from JSON separately, so the one that is not read keeps its
 * value.
 */
#include "setdata/CEEquipmentTexture.h"

#include "foundation/JsonStrings.h"
#include "foundation/TextCodes.h"
#include "foundation/wxStringBoostSerialization.h"
#include "setdata/CountEventArchive.h"

CEEquipmentTexture::CEEquipmentTexture(const wxString& name, int eqType, float delay)
    : CountEvent(CE_TYPE_EQUIPMENT_TEXTURE, delay, true), m_name(name), m_eqType(eqType)
{
}

CountEvent& CEEquipmentTexture::operator=(const CountEvent& rhs)
{
    if (const auto* other = dynamic_cast<const CEEquipmentTexture*>(&rhs))
        return *this = *other;
    // Another kind of event gives only what AssignBase takes; name and kind stay.
    AssignBase(rhs);
    return *this;
}

// The state's copies of a moment come here without a type check.
CEEquipmentTexture& CEEquipmentTexture::operator=(const CEEquipmentTexture& rhs)
{
    if (this != &rhs) {
        m_name = rhs.m_name;
        m_eqType = rhs.m_eqType;
        AssignBase(rhs);
    }
    return *this;
}

CountEvent::Ptr CEEquipmentTexture::Clone() const
{
    // The clone is filled by operator=, so a new member must be copied there too or clones lose
    // it.
    auto clone = std::make_unique<CEEquipmentTexture>();
    *clone = *this;
    return clone;
}

namespace {

// Any text but a known one reads as a flag.
constexpr qvt::TextCode kEqTypes[] = {{EQ_TYPE_FLAG, "flag"}, {EQ_TYPE_DRUMSET, "drumset"}};

} // namespace

wxString CEEquipmentTexture::EqTypeToText(int eqType)
{
    return qvt::CodeText(kEqTypes, eqType);
}

int CEEquipmentTexture::EqTypeFromText(const wxString& text)
{
    return qvt::CodeOf(kEqTypes, qvt::Utf8View(text.utf8_str()), EQ_TYPE_FLAG);
}

void CEEquipmentTexture::EmitJsonRapid(rapidjson::Value& object,
                                       rapidjson::Document::AllocatorType& allocator) const
{
    rapidjson::Value members(rapidjson::kObjectType);
    EmitBaseJson(members, allocator, false);
    members.AddMember("eqType", JsonString(EqTypeToText(m_eqType), allocator), allocator);
    members.AddMember("name", JsonString(m_name.Get(), allocator), allocator);
    AddOwnJson(object, members, allocator);
}

void CEEquipmentTexture::ImportJsonRapid(const rapidjson::Value& object)
{
    const rapidjson::Value* members = FindOwnJson(object);
    if (!members)
        return;
    std::string_view text;
    if (qvt::json::ReadText(*members, "eqType", text))
        m_eqType = qvt::CodeOf(kEqTypes, text, EQ_TYPE_FLAG);
    wxString name = m_name;
    if (ReadJsonString(*members, "name", name))
        m_name = name;
    ImportBaseJson(*members);
}

template <class Archive>
void CEEquipmentTexture::serialize(Archive& ar, const unsigned int /*version*/)
{
    // The name goes through the archive as the text object it has always been.
    wxString name = m_name;
    // Runs for both directions: saving leaves the local as it was, loading replaces it, so it is
    // put back into m_name afterwards.
    ar & name;
    m_name = name;
    ar & m_eqType;
    ar & boost::serialization::base_object<CountEvent>(*this);
}

QVT_COUNT_EVENT_ARCHIVE(CEEquipmentTexture)
