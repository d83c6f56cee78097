/*
 * Implements the count event that changes a performer's equipment: copying, JSON and the binary
 * archive. The event holds an equipment id, which JSON replaces by the texture name; the field
 * services translate between the two, so they must be available whenever JSON is written or an
 * equipment name is read.
 */
#include "setdata/CEEquipmentChange.h"

#include "foundation/FieldServices.h"
#include "setdata/CountEventArchive.h"

CEEquipmentChange::CEEquipmentChange(int equipmentId, float delay)
    : CountEvent(CE_TYPE_EQUIPMENT_CHANGE, delay, true), m_equipmentId(equipmentId)
{
}

// An event of another type passes on its base members alone, and the equipment id stays.
CountEvent& CEEquipmentChange::operator=(const CountEvent& rhs)
{
    if (const auto* other = dynamic_cast<const CEEquipmentChange*>(&rhs))
        return *this = *other;
    AssignBase(rhs);
    return *this;
}

// The state's copies of a moment come here without a type check.
CEEquipmentChange& CEEquipmentChange::operator=(const CEEquipmentChange& rhs)
{
    if (this != &rhs) {
        m_equipmentId = rhs.m_equipmentId;
        AssignBase(rhs);
    }
    return *this;
}

// Starts from a default-built event and assigns, so operator= has to cover each member.
CountEvent::Ptr CEEquipmentChange::Clone() const
{
    auto clone = std::make_unique<CEEquipmentChange>();
    *clone = *this;
    return clone;
}

int CEEquipmentChange::EquipmentTextureId(const wxString& name)
{
    return qvt::GetFieldServices().GetEquipmentTextureId(name);
}

wxString CEEquipmentChange::EquipmentTextureName(int id)
{
    return qvt::GetFieldServices().GetEquipmentTextureName(id);
}

void CEEquipmentChange::EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const
{
    rapidjson::Value members(rapidjson::kObjectType);
    EmitBaseJson(members, allocator, false);
    members.AddMember("equipment", JsonString(EquipmentTextureName(m_equipmentId), allocator), allocator);
    AddOwnJson(object, members, allocator);
}

void CEEquipmentChange::ImportJsonRapid(const rapidjson::Value& object)
{
    const rapidjson::Value* members = FindOwnJson(object);
    if (!members)
        return;
    // The id is looked up just when a name was read; otherwise the present id stays, and the base
    // members are imported either way.
    wxString name;
    if (ReadJsonString(*members, "equipment", name))
        m_equipmentId = EquipmentTextureId(name);
    ImportBaseJson(*members);
}

// Stores the id as a number, with no lookup by name as in JSON. Id first, then base: changing the
// order would misread existing archives.
template <class Archive>
void CEEquipmentChange::serialize(Archive& ar, const unsigned int /*version*/)
{
    ar & m_equipmentId;
    ar & boost::serialization::base_object<CountEvent>(*this);
}

QVT_COUNT_EVENT_ARCHIVE(CEEquipmentChange)
