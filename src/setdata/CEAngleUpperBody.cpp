/*
 * Implements the count event for an upper body's facing type and angle: copying, JSON and the
 * binary archive. JSON carries the facing type as text through one table, while the archive stores
 * the number itself. Both the texts and the enum's values are therefore part of saved data.
 */
#include "setdata/CEAngleUpperBody.h"

#include "foundation/JsonStrings.h"
#include "foundation/TextCodes.h"
#include "setdata/CountEventArchive.h"

CEAngleUpperBody::CEAngleUpperBody(float angle, int facingType, float delay)
    : CountEvent(CE_TYPE_ANGLE_UPPER_BODY, delay, true), m_facingType(facingType), m_angle(angle)
{
}

// An event of another type changes the base members alone; facing type and angle stay.
CountEvent& CEAngleUpperBody::operator=(const CountEvent& rhs)
{
    if (const auto* other = dynamic_cast<const CEAngleUpperBody*>(&rhs))
        return *this = *other;
    AssignBase(rhs);
    return *this;
}

// The state's copies of a moment come here without a type check.
CEAngleUpperBody& CEAngleUpperBody::operator=(const CEAngleUpperBody& rhs)
{
    if (this != &rhs) {
        m_facingType = rhs.m_facingType;
        m_angle = rhs.m_angle;
        AssignBase(rhs);
    }
    return *this;
}

// Copies through operator=, so a member missing there would be missing from clones too.
CountEvent::Ptr CEAngleUpperBody::Clone() const
{
    auto clone = std::make_unique<CEAngleUpperBody>();
    *clone = *this;
    return clone;
}

namespace {

// Read in both directions: 1703 is written as "faceDot", and "faceDot" is read back as 1703.
// Renaming a text makes JSON saved with the old one unreadable for that member.
constexpr qvt::TextCode kFacingTypes[] = {
    {FACING_NONE, "none"},   {FACING_DOT, "faceDot"},   {FACING_DOT_REVERSE, "faceDotReverse"},
    {FACING_SIDE1, "side1"}, {FACING_SIDE2, "side2"},
};

} // namespace

wxString CEAngleUpperBody::FacingTypeToText(int facingType)
{
    return qvt::CodeText(kFacingTypes, facingType);
}

bool CEAngleUpperBody::FacingTypeFromText(const wxString& text, int& facingType)
{
    // The temporary UTF-8 buffer lives until the end of this full expression, so the view stays
    // valid during the search.
    return qvt::FindCode(kFacingTypes, qvt::Utf8View(text.utf8_str()), facingType);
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
    std::string_view text;
    // A missing or unknown text leaves the facing type as it was: "side2" sets 21, "Side2" changes
    // nothing.
    if (qvt::json::ReadText(*members, "facingType", text))
        qvt::FindCode(kFacingTypes, text, m_facingType);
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
