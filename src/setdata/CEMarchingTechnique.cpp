/*
 * Carries a marching style code as a count event, with its copying, JSON form and archive form.
 * JSON holds the style as text looked up in kStyles, while the archive holds the number. Reading
 * JSON changes the style only when the text is in the table.
 */
#include "setdata/CEMarchingTechnique.h"

#include "foundation/JsonStrings.h"
#include "foundation/TextCodes.h"
#include "setdata/CountEventArchive.h"

// The delay starts at 0 and is no parameter here, unlike in the other events.
CEMarchingTechnique::CEMarchingTechnique(int style)
    : CountEvent(CE_TYPE_MARCHING_TECHNIQUE, 0.0f, true), m_style(style)
{
}

CountEvent& CEMarchingTechnique::operator=(const CountEvent& rhs)
{
    if (const auto* other = dynamic_cast<const CEMarchingTechnique*>(&rhs))
        return *this = *other;
    AssignBase(rhs);
    return *this;
}

// The state's copies of a moment come here without a type check.
CEMarchingTechnique& CEMarchingTechnique::operator=(const CEMarchingTechnique& rhs)
{
    if (this != &rhs) {
        m_style = rhs.m_style;
        AssignBase(rhs);
    }
    return *this;
}

CountEvent::Ptr CEMarchingTechnique::Clone() const
{
    // Starts as a straight leg event; the assignment then brings the style and the base members.
    auto clone = std::make_unique<CEMarchingTechnique>();
    *clone = *this;
    return clone;
}

namespace {

// Older files spell the straight leg "sraightLeg"; it is read, never written.
constexpr qvt::TextCode kStyles[] = {
    {MARCH_STRAIGHT_LEG, "straightLeg"},
    {MARCH_CRAB, "crab"},
    {MARCH_BICYCLE, "bicycle"},
    {MARCH_STRAIGHT_LEG, "sraightLeg"},
};

} // namespace

wxString CEMarchingTechnique::StyleToText(int style)
{
    // Code 1720 has two rows in the table and gives "straightLeg", the first of them.
    return qvt::CodeText(kStyles, style);
}

bool CEMarchingTechnique::StyleFromText(const wxString& text, int& style)
{
    return qvt::FindCode(kStyles, qvt::Utf8View(text.utf8_str()), style);
}

void CEMarchingTechnique::EmitJsonRapid(rapidjson::Value& object,
                                        rapidjson::Document::AllocatorType& allocator) const
{
    rapidjson::Value members(rapidjson::kObjectType);
    EmitBaseJson(members, allocator, false);
    members.AddMember("style", JsonString(StyleToText(m_style), allocator), allocator);
    AddOwnJson(object, members, allocator);
}

void CEMarchingTechnique::ImportJsonRapid(const rapidjson::Value& object)
{
    const rapidjson::Value* members = FindOwnJson(object);
    if (!members)
        return;
    std::string_view text;
    // The result of FindCode is not needed: an unknown text leaves m_style as it was, so a default
    // event stays at straight leg. The pose event instead falls back to a fixed code.
    if (qvt::json::ReadText(*members, "style", text))
        qvt::FindCode(kStyles, text, m_style);
    ImportBaseJson(*members);
}

template <class Archive>
void CEMarchingTechnique::serialize(Archive& ar, const unsigned int /*version*/)
{
    ar & m_style;
    // The base follows the style in both directions; swapping the two would make existing archives
    // unreadable.
    ar & boost::serialization::base_object<CountEvent>(*this);
}

QVT_COUNT_EVENT_ARCHIVE(CEMarchingTechnique)
