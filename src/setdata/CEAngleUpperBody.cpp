#include "setdata/CEAngleUpperBody.h"

#include "setdata/CountEventArchive.h"

CEAngleUpperBody::CEAngleUpperBody(float angle, int facingType, float delay)
    : CountEvent(CE_TYPE_ANGLE_UPPER_BODY, delay, true), m_facingType(facingType), m_angle(angle)
{
}

CountEvent& CEAngleUpperBody::operator=(const CountEvent& rhs)
{
    const auto* other = dynamic_cast<const CEAngleUpperBody*>(&rhs);
    if (other == this)
        return *this;
    if (other) {
        m_facingType = other->m_facingType;
        m_angle = other->m_angle;
    }
    AssignBase(rhs);
    return *this;
}

CEAngleUpperBody& CEAngleUpperBody::operator=(const CEAngleUpperBody& rhs)
{
    operator=(static_cast<const CountEvent&>(rhs));
    return *this;
}

CountEvent::Ptr CEAngleUpperBody::Clone() const
{
    auto clone = std::make_unique<CEAngleUpperBody>();
    *clone = *this;
    return clone;
}

wxString CEAngleUpperBody::FacingTypeToText(int facingType)
{
    switch (facingType) {
    case FACING_NONE: return "none";
    case FACING_DOT: return "faceDot";
    case FACING_DOT_REVERSE: return "faceDotReverse";
    case FACING_SIDE1: return "side1";
    case FACING_SIDE2: return "side2";
    default: return wxString();
    }
}

bool CEAngleUpperBody::FacingTypeFromText(const wxString& text, int& facingType)
{
    for (int code : {FACING_NONE, FACING_DOT, FACING_DOT_REVERSE, FACING_SIDE1, FACING_SIDE2}) {
        if (text == FacingTypeToText(code)) {
            facingType = code;
            return true;
        }
    }
    return false;
}

void CEAngleUpperBody::EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const
{
    rapidjson::Value members(rapidjson::kObjectType);
    EmitBaseJson(members, allocator, false);
    members.AddMember("facingType", JsonString(FacingTypeToText(m_facingType), allocator), allocator);
    members.AddMember("angle", static_cast<double>(m_angle), allocator);
    AddOwnJson(object, members, allocator);
}

void CEAngleUpperBody::ImportJsonRapid(const rapidjson::Value& object)
{
    const rapidjson::Value* members = FindOwnJson(object);
    if (!members)
        return;
    wxString text;
    if (ReadJsonString(*members, "facingType", text))
        FacingTypeFromText(text, m_facingType);
    ReadJsonFloat(*members, "angle", m_angle);
    ImportBaseJson(*members);
}

template <class Archive>
void CEAngleUpperBody::serialize(Archive& ar, const unsigned int /*version*/)
{
    ar & m_facingType;
    ar & m_angle;
    ar & boost::serialization::base_object<CountEvent>(*this);
}

QVT_COUNT_EVENT_ARCHIVE(CEAngleUpperBody)
