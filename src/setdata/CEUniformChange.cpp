/*
 * Carries a uniform's name as a count event, with its copying, comparison, JSON form and archive
 * form. The name is kept as interned text and passes through a wxString for JSON and through a
 * std::string for archives. Saving and loading are separate functions, since the conversion to and
 * from the archive string differs by direction.
 */
#include "setdata/CEUniformChange.h"

#include "foundation/wxStringBoostSerialization.h"
#include "setdata/CountEventArchive.h"

#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>

CEUniformChange::CEUniformChange(const wxString& uniform, float delay)
    : CountEvent(CE_TYPE_UNIFORM_CHANGE, delay, true), m_uniform(uniform)
{
}

CountEvent& CEUniformChange::operator=(const CountEvent& rhs)
{
    if (const auto* other = dynamic_cast<const CEUniformChange*>(&rhs))
        return *this = *other;
    // An event of another class has no uniform to give, so the present one stays.
    AssignBase(rhs);
    return *this;
}

// The state's copies of a moment come here without a type check.
CEUniformChange& CEUniformChange::operator=(const CEUniformChange& rhs)
{
    if (this != &rhs) {
        m_uniform = rhs.m_uniform;
        AssignBase(rhs);
    }
    return *this;
}

bool CEUniformChange::operator==(const CEUniformChange& rhs) const
{
    // Two events with the same uniform still differ when their base members do.
    return m_uniform == rhs.m_uniform && CountEvent::operator==(rhs);
}

CountEvent::Ptr CEUniformChange::Clone() const
{
    auto clone = std::make_unique<CEUniformChange>();
    *clone = *this;
    return clone;
}

void CEUniformChange::EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const
{
    rapidjson::Value members(rapidjson::kObjectType);
    EmitBaseJson(members, allocator, false);
    members.AddMember("uniform", JsonString(m_uniform.Get(), allocator), allocator);
    AddOwnJson(object, members, allocator);
}

void CEUniformChange::ImportJsonRapid(const rapidjson::Value& object)
{
    const rapidjson::Value* members = FindOwnJson(object);
    if (!members)
        return;
    // Starts from the present name, and m_uniform is written only after a successful read, so JSON
    // without a uniform keeps it.
    wxString uniform = m_uniform;
    if (ReadJsonString(*members, "uniform", uniform))
        m_uniform = uniform;
    ImportBaseJson(*members);
}

template <class Archive>
void CEUniformChange::save(Archive& ar, const unsigned int /*version*/) const
{
    // This is a plain string, not the text object CEEquipmentTexture writes, so the two archive
    // forms cannot be exchanged.
    const std::string uniform = qvt::ToArchiveString(m_uniform.Get());
    ar << uniform;
    ar << boost::serialization::base_object<CountEvent>(*this);
}

template <class Archive>
void CEUniformChange::load(Archive& ar, const unsigned int /*version*/)
{
    std::string uniform;
    // The name must be read before the base, as save writes it.
    ar >> uniform;
    m_uniform = qvt::FromArchiveString(uniform);
    ar >> boost::serialization::base_object<CountEvent>(*this);
}

template <class Archive>
void CEUniformChange::serialize(Archive& ar, const unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

QVT_COUNT_EVENT_ARCHIVE(CEUniformChange)
