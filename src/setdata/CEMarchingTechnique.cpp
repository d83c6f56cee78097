#include "setdata/CEMarchingTechnique.h"

#include "setdata/CountEventArchive.h"

CEMarchingTechnique::CEMarchingTechnique(int style)
    : CountEvent(CE_TYPE_MARCHING_TECHNIQUE, 0.0f, true), m_style(style)
{
}

CountEvent& CEMarchingTechnique::operator=(const CountEvent& rhs)
{
    const auto* other = dynamic_cast<const CEMarchingTechnique*>(&rhs);
    if (other == this)
        return *this;
    if (other)
        m_style = other->m_style;
    AssignBase(rhs);
    return *this;
}

CEMarchingTechnique& CEMarchingTechnique::operator=(const CEMarchingTechnique& rhs)
{
    operator=(static_cast<const CountEvent&>(rhs));
    return *this;
}

CountEvent::Ptr CEMarchingTechnique::Clone() const
{
    auto clone = std::make_unique<CEMarchingTechnique>();
    *clone = *this;
    return clone;
}

wxString CEMarchingTechnique::StyleToText(int style)
{
    switch (style) {
    case MARCH_STRAIGHT_LEG: return "straightLeg";
    case MARCH_CRAB: return "crab";
    case MARCH_BICYCLE: return "bicycle";
    default: return wxString();
    }
}

bool CEMarchingTechnique::StyleFromText(const wxString& text, int& style)
{
    if (text == "straightLeg" || text == "sraightLeg")
        style = MARCH_STRAIGHT_LEG;
    else if (text == "crab")
        style = MARCH_CRAB;
    else if (text == "bicycle")
        style = MARCH_BICYCLE;
    else
        return false;
    return true;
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
    wxString text;
    if (ReadJsonString(*members, "style", text))
        StyleFromText(text, m_style);
    ImportBaseJson(*members);
}

template <class Archive>
void CEMarchingTechnique::serialize(Archive& ar, const unsigned int /*version*/)
{
    ar & m_style;
    ar & boost::serialization::base_object<CountEvent>(*this);
}

QVT_COUNT_EVENT_ARCHIVE(CEMarchingTechnique)
