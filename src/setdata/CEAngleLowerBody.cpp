/*
 * Implements the count event that carries a lower-body angle: copying, JSON and the binary
 * archive. Each path handles the angle here and leaves the shared members to the CountEvent base.
 * A new member has to be added to each of these paths.
 */
#include "setdata/CEAngleLowerBody.h"

#include "setdata/CountEventArchive.h"

CEAngleLowerBody::CEAngleLowerBody(float angle, float delay)
    : CountEvent(CE_TYPE_ANGLE_LOWER_BODY, delay, true), m_angle(angle)
{
}

// An event of another type gives just its base members, and the angle stays. For the same type the
// static type of *other picks the overload below, so this does not call itself.
CountEvent& CEAngleLowerBody::operator=(const CountEvent& rhs)
{
    if (const auto* other = dynamic_cast<const CEAngleLowerBody*>(&rhs))
        return *this = *other;
    AssignBase(rhs);
    return *this;
}

// The state's copies of a moment come here without a type check.
CEAngleLowerBody& CEAngleLowerBody::operator=(const CEAngleLowerBody& rhs)
{
    if (this != &rhs) {
        m_angle = rhs.m_angle;
        AssignBase(rhs);
    }
    return *this;
}

CountEvent::Ptr CEAngleLowerBody::Clone() const
{
    auto clone = std::make_unique<CEAngleLowerBody>();
    *clone = *this;
    return clone;
}

void CEAngleLowerBody::EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const
{
    rapidjson::Value members(rapidjson::kObjectType);
    EmitBaseJson(members, allocator, false);
    members.AddMember("angle", static_cast<double>(m_angle), allocator);
    AddOwnJson(object, members, allocator);
}

// Without this event's own object in the JSON, angle and base members stay as they are.
void CEAngleLowerBody::ImportJsonRapid(const rapidjson::Value& object)
{
    const rapidjson::Value* members = FindOwnJson(object);
    if (!members)
        return;
    ReadJsonFloat(*members, "angle", m_angle);
    ImportBaseJson(*members);
}

// The same code saves and loads, so the order of these lines is the file format.
template <class Archive>
void CEAngleLowerBody::serialize(Archive& ar, const unsigned int /*version*/)
{
    ar & m_angle;
    ar & boost::serialization::base_object<CountEvent>(*this);
}

QVT_COUNT_EVENT_ARCHIVE(CEAngleLowerBody)
