/*
 * Carries a pose code and the name of an equipment animation as a count event, with its copying,
 * comparison, JSON form and archive form. The JSON form turns the code into text through
 * kPoseTypes, with one fallback text for codes outside the table. The archive keeps the number
 * itself and is written and read by separate functions, because older class versions have other
 * members in other places.
 */
#include "setdata/CEInstrumentPose.h"

#include "foundation/JsonStrings.h"
#include "foundation/TextCodes.h"
#include "foundation/wxStringBoostSerialization.h"
#include "setdata/CountEventArchive.h"

#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>

CEInstrumentPose::CEInstrumentPose(int poseType, float delay, const wxString& animationName, bool propagate)
    : CountEvent(CE_TYPE_INSTRUMENT_POSE, delay, propagate), m_poseType(poseType), m_animationName(animationName)
{
}

CountEvent& CEInstrumentPose::operator=(const CountEvent& rhs)
{
    if (const auto* other = dynamic_cast<const CEInstrumentPose*>(&rhs))
        return *this = *other;
    // The pose and animation name stay as they were when the source is not a pose event.
    AssignBase(rhs);
    return *this;
}

// The state's copies of a moment come here without a type check.
CEInstrumentPose& CEInstrumentPose::operator=(const CEInstrumentPose& rhs)
{
    if (this != &rhs) {
        m_poseType = rhs.m_poseType;
        m_animationName = rhs.m_animationName;
        AssignBase(rhs);
    }
    return *this;
}

bool CEInstrumentPose::operator==(const CEInstrumentPose& rhs) const
{
    // The base comparison is named by its class; a plain == on the two objects would call this
    // method again.
    return m_poseType == rhs.m_poseType && m_animationName == rhs.m_animationName && CountEvent::operator==(rhs);
}

CountEvent::Ptr CEInstrumentPose::Clone() const
{
    auto clone = std::make_unique<CEInstrumentPose>();
    *clone = *this;
    return clone;
}

namespace {

// Any other pose is written, and any other text read, as "other3".
constexpr qvt::TextCode kPoseTypes[] = {{POSE_ATTENTION, "attention"}, {POSE_PLAYING, "playing"}, {POSE_POP, "pop"}};
constexpr std::string_view kOtherPose = "other3";

} // namespace

wxString CEInstrumentPose::PoseTypeToText(int poseType)
{
    // The fallback makes the JSON form lossy for unknown codes: 5 is written as "other3" and comes
    // back as 1713.
    return qvt::CodeText(kPoseTypes, poseType, kOtherPose);
}

int CEInstrumentPose::PoseTypeFromText(const wxString& text)
{
    return qvt::CodeOf(kPoseTypes, qvt::Utf8View(text.utf8_str()), POSE_OTHER3);
}

void CEInstrumentPose::EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const
{
    rapidjson::Value members(rapidjson::kObjectType);
    // The last argument is true here, unlike in the uniform, texture and technique events, whose
    // JSON has no "propagate".
    EmitBaseJson(members, allocator, true);
    members.AddMember("poseType", JsonString(PoseTypeToText(m_poseType), allocator), allocator);
    members.AddMember("animationName", JsonString(m_animationName.Get(), allocator), allocator);
    AddOwnJson(object, members, allocator);
}

void CEInstrumentPose::ImportJsonRapid(const rapidjson::Value& object)
{
    const rapidjson::Value* members = FindOwnJson(object);
    if (!members)
        return;
    // A pose object without a known pose text plays its named equipment animation.
    m_poseType = POSE_OTHER3;
    std::string_view text;
    // A missing text leaves the 1713 set above, not the pose the event had before; the animation
    // name, in contrast, keeps its old value when it is not read.
    if (qvt::json::ReadText(*members, "poseType", text))
        m_poseType = qvt::CodeOf(kPoseTypes, text, POSE_OTHER3);
    wxString name = m_animationName;
    if (ReadJsonString(*members, "animationName", name))
        m_animationName = name;
    ImportBaseJson(*members);
}

template <class Archive>
void CEInstrumentPose::save(Archive& ar, const unsigned int /*version*/) const
{
    // The order is that of version 2, and load must read the members in the same order.
    ar << m_poseType;
    const std::string name = qvt::ToArchiveString(m_animationName.Get());
    ar << name;
    ar << boost::serialization::base_object<CountEvent>(*this);
}

template <class Archive>
void CEInstrumentPose::load(Archive& ar, const unsigned int version)
{
    ar >> m_poseType;
    if (version == 0) {
        // The first form kept the delay here; a base of a later version brings its own.
        float delay = GetDelay();
        // The float has to be taken from the archive even where the base sets the delay again, or
        // the next read would start at the wrong place.
        ar >> delay;
        SetDelay(delay);
    }
    // Version 1 has neither the float nor the name: the pose code is followed directly by the
    // base, and m_animationName stays as it is.
    if (version >= 2) {
        std::string name;
        ar >> name;
        m_animationName = qvt::FromArchiveString(name);
    }
    ar >> boost::serialization::base_object<CountEvent>(*this);
}

template <class Archive>
void CEInstrumentPose::serialize(Archive& ar, const unsigned int version)
{
    // Calls save or load by the direction of the archive; load gets the version stored in the
    // file, not the current one.
    boost::serialization::split_member(ar, *this, version);
}

QVT_COUNT_EVENT_ARCHIVE(CEInstrumentPose)
