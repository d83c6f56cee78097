/*
 * Ties each event kind's type code to its JSON name and its default object, and supplies the
 * base-class half of assignment, comparison, JSON and archive handling. Reading and writing JSON
 * find the name differently: FindOwnJson takes it from the table below by type code, while
 * AddOwnJson asks the kind's GetTypeName. The two spellings must agree, or an event that was
 * written is not found again. The JSON readers change a value only when they meet a usable one, so
 * what a file leaves out stays as the event had it before.
 */
#include "setdata/CountEvent.h"

#include "foundation/JsonStrings.h"
#include "setdata/CEAngleLowerBody.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CEAnimation.h"
#include "setdata/CEEquipmentChange.h"
#include "setdata/CEEquipmentTexture.h"
#include "setdata/CEInstrumentPose.h"
#include "setdata/CEMarchingTechnique.h"
#include "setdata/CEUniformChange.h"

#include "setdata/CountEventArchive.h"

#include <wx/debug.h>
#include <wx/log.h>

#include <algorithm>
#include <iterator>

namespace {

struct TypeEntry {
    int type;
    const char* name;
};

// The names are keys in stored JSON, so changing one leaves the events saved under the old name
// unread. A new kind needs a row here and a case in CreateDefaultEvent; with no row, FindOwnJson
// returns null for it.
const TypeEntry kTypes[] = {
    {CE_TYPE_ANGLE_UPPER_BODY, "angleUpperBody"},       {CE_TYPE_ANGLE_LOWER_BODY, "angleLowerBody"},
    {CE_TYPE_EQUIPMENT_CHANGE, "equipmentChange"},      {CE_TYPE_ANIMATION, "animationEvent"},
    {CE_TYPE_INSTRUMENT_POSE, "equipmentPose"},         {CE_TYPE_MARCHING_TECHNIQUE, "marchingTechnique"},
    {CE_TYPE_UNIFORM_CHANGE, "uniformChange"},          {CE_TYPE_EQUIPMENT_TEXTURE, "equipmentTexture"},
};

} // namespace

CountEvent::CountEvent(int type, float delay, bool propagate) : m_type(type), m_delay(delay), m_propagate(propagate)
{
}

bool CountEvent::AssignBase(const CountEvent& rhs)
{
    wxASSERT_MSG(m_type == rhs.m_type, "_type == rhs._type");
    // Tested again because execution can continue past the assertion; a mismatch must leave delay
    // and propagate untouched.
    if (m_type != rhs.m_type)
        return false;
    m_delay = rhs.m_delay;
    m_propagate = rhs.m_propagate;
    return true;
}

CountEvent& CountEvent::operator=(const CountEvent& rhs)
{
    if (this != &rhs)
        AssignBase(rhs);
    return *this;
}

bool CountEvent::operator==(const CountEvent& rhs) const
{
    // Delays are compared exactly, without a tolerance.
    return m_type == rhs.m_type && m_delay == rhs.m_delay && m_propagate == rhs.m_propagate;
}

void CountEvent::ImportJsonRapid(const rapidjson::Value& /*object*/) {}

void CountEvent::EmitJsonRapid(rapidjson::Value& /*object*/, rapidjson::Document::AllocatorType& /*allocator*/) const
{
}

int CountEvent::GetCountEventType(const wxString& typeName)
{
    for (const TypeEntry& entry : kTypes)
        if (typeName == entry.name)
            return entry.type;
    wxLogError("type Defaulted in GetCountEventType(wxString type=%s) ", typeName);
    return CE_TYPE_NONE;
}

wxString CountEvent::GetTypeNameOfType(int type)
{
    for (const TypeEntry& entry : kTypes)
        if (type == entry.type)
            return entry.name;
    return wxString();
}

// The switch stands apart from kTypes and must cover the same codes. 1703, for example, has
// neither a row nor a case, so it gives an empty name there and null here.
CountEvent::Ptr CountEvent::CreateDefaultEvent(int type)
{
    switch (type) {
    case CE_TYPE_ANGLE_UPPER_BODY: return std::make_unique<CEAngleUpperBody>();
    case CE_TYPE_ANGLE_LOWER_BODY: return std::make_unique<CEAngleLowerBody>();
    case CE_TYPE_EQUIPMENT_CHANGE: return std::make_unique<CEEquipmentChange>();
    case CE_TYPE_ANIMATION: return std::make_unique<CEAnimation>();
    case CE_TYPE_INSTRUMENT_POSE: return std::make_unique<CEInstrumentPose>();
    case CE_TYPE_MARCHING_TECHNIQUE: return std::make_unique<CEMarchingTechnique>();
    case CE_TYPE_UNIFORM_CHANGE: return std::make_unique<CEUniformChange>();
    case CE_TYPE_EQUIPMENT_TEXTURE: return std::make_unique<CEEquipmentTexture>();
    default: return nullptr;
    }
}

const rapidjson::Value* CountEvent::FindOwnJson(const rapidjson::Value& object) const
{
    if (!object.IsObject())
        return nullptr;
    // Every event of every performer in every set is read here: the name comes from the table as it stands,
    // not through a toolkit string.
    const auto entry = std::find_if(std::begin(kTypes), std::end(kTypes),
                                    [this](const TypeEntry& type) { return type.type == m_type; });
    if (entry == std::end(kTypes))
        return nullptr;
    // StringRef only points at the table's text, which lives as long as the program, so the lookup
    // copies nothing. The result points into the caller's JSON and is valid only while that stays
    // unchanged.
    const auto it = object.FindMember(rapidjson::StringRef(entry->name));
    if (it == object.MemberEnd() || !it->value.IsObject())
        return nullptr;
    return &it->value;
}

void CountEvent::AddOwnJson(rapidjson::Value& object, rapidjson::Value& members,
                            rapidjson::Document::AllocatorType& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    // AddMember moves the value, so the caller's members is null afterwards. It does not look for
    // an existing key either: a second event of the same kind would add a duplicate, and
    // FindMember returns the first.
    object.AddMember(JsonString(GetTypeName(), allocator), members, allocator);
}

void CountEvent::EmitBaseJson(rapidjson::Value& members, rapidjson::Document::AllocatorType& allocator,
                              bool withPropagate) const
{
    if (withPropagate)
        members.AddMember("propagate", m_propagate, allocator);
    // A reader keeps its own delay when the member is absent, so an omitted 0 comes back as 0 only
    // in an event whose delay was already 0.
    if (m_delay != 0.0f)
        members.AddMember("delay", static_cast<double>(m_delay), allocator);
}

// The members value must be a JSON object, as FindOwnJson guarantees for what it returns.
void CountEvent::ImportBaseJson(const rapidjson::Value& members)
{
    const auto propagate = members.FindMember("propagate");
    if (propagate != members.MemberEnd() && propagate->value.IsBool())
        m_propagate = propagate->value.GetBool();
    ReadJsonFloat(members, "delay", m_delay);
}

bool CountEvent::ReadJsonFloat(const rapidjson::Value& members, const char* key, float& out)
{
    const auto it = members.FindMember(key);
    if (it == members.MemberEnd())
        return false;
    // A number written without a fraction is not a double to RapidJSON: 2 takes the integer branch
    // and becomes 2.0f. An integer outside the int range, such as 3000000000, matches neither
    // branch and leaves out unchanged.
    if (it->value.IsDouble())
        out = static_cast<float>(it->value.GetDouble());
    else if (it->value.IsInt())
        out = static_cast<float>(it->value.GetInt());
    else
        return false;
    return true;
}

bool CountEvent::ReadJsonString(const rapidjson::Value& members, const char* key, wxString& out)
{
    return qvt::json::ReadString(members, key, out);
}

rapidjson::Value CountEvent::JsonString(const wxString& text, rapidjson::Document::AllocatorType& allocator)
{
    return qvt::json::ToJson(text, allocator);
}

template <class Archive>
void CountEvent::serialize(Archive& ar, const unsigned int version)
{
    // The type belongs to the kind; a stored code that disagrees (a damaged file) is not taken over.
    int type = m_type;
    // Saving writes the local copy; loading overwrites it, so m_type itself is never at risk. The
    // value must be read even when it is not used, since the delay follows it in the archive.
    ar & type;
    if (type != m_type)
        wxLogWarning("CountEvent::serialize: stored type %d does not match the event's type %d", type, m_type);
    if (version >= 1)
        ar & m_delay;
    if (version >= 2)
        ar & m_propagate;
}

// The template's body is visible only in this source file, so each archive type used with it needs
// an instantiation here, or linking fails.
template void CountEvent::serialize(boost::archive::text_oarchive&, const unsigned int);
template void CountEvent::serialize(qvt::TextIArchive&, const unsigned int);
