/*
 * Implements the count event that starts a named animation with a fade-in time: copying,
 * comparison, JSON and the binary archive. The name is held as interned text, so reading goes
 * through a plain wxString that is then assigned to the member.
 */
#include "setdata/CEAnimation.h"

#include "foundation/wxStringBoostSerialization.h"
#include "setdata/CountEventArchive.h"

CEAnimation::CEAnimation(float delay, const wxString& animationName, float fadeInTime, bool propagate)
    : CountEvent(CE_TYPE_ANIMATION, delay, propagate), m_animationName(animationName), m_fadeInTime(fadeInTime)
{
}

CountEvent& CEAnimation::operator=(const CountEvent& rhs)
{
    if (const auto* other = dynamic_cast<const CEAnimation*>(&rhs))
        return *this = *other;
    AssignBase(rhs);
    return *this;
}

// The state's copies of a moment come here without a type check.
CEAnimation& CEAnimation::operator=(const CEAnimation& rhs)
{
    if (this != &rhs) {
        m_animationName = rhs.m_animationName;
        m_fadeInTime = rhs.m_fadeInTime;
        AssignBase(rhs);
    }
    return *this;
}

// The fade-in times are compared exactly, without a tolerance, so the smallest difference makes
// two events unequal.
bool CEAnimation::operator==(const CEAnimation& rhs) const
{
    return m_animationName == rhs.m_animationName && m_fadeInTime == rhs.m_fadeInTime &&
           CountEvent::operator==(rhs);
}

CountEvent::Ptr CEAnimation::Clone() const
{
    auto clone = std::make_unique<CEAnimation>();
    *clone = *this;
    return clone;
}

void CEAnimation::EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const
{
    rapidjson::Value members(rapidjson::kObjectType);
    // True adds "propagate" to the JSON, since the constructor lets the caller choose it for this
    // event.
    EmitBaseJson(members, allocator, true);
    members.AddMember("animationName", JsonString(m_animationName.Get(), allocator), allocator);
    members.AddMember("fadeInTime", static_cast<double>(m_fadeInTime), allocator);
    AddOwnJson(object, members, allocator);
}

void CEAnimation::ImportJsonRapid(const rapidjson::Value& object)
{
    const rapidjson::Value* members = FindOwnJson(object);
    if (!members)
        return;
    // The reader needs a wxString to write to; the member is replaced just when the read succeeds.
    wxString name = m_animationName;
    if (ReadJsonString(*members, "animationName", name))
        m_animationName = name;
    ReadJsonFloat(*members, "fadeInTime", m_fadeInTime);
    ImportBaseJson(*members);
}

template <class Archive>
void CEAnimation::serialize(Archive& ar, const unsigned int version)
{
    // The name goes through the archive as the text object it has always been.
    wxString name = m_animationName;
    // When saving, this writes the copy and the assignment below puts the same text back; when
    // loading, that assignment brings the text read into the member.
    ar & name;
    m_animationName = name;
    // Archives of version 0 hold no fade-in time, so reading the float there would take bytes of
    // the base members. The event keeps the value it had, 0.5 if default-built.
    if (version >= 1)
        ar & m_fadeInTime;
    ar & boost::serialization::base_object<CountEvent>(*this);
}

QVT_COUNT_EVENT_ARCHIVE(CEAnimation)
