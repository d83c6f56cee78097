#pragma once
// An animation a performer's figure plays from a count on, faded in over a time.
//
// JSON (under "animationEvent"): "propagate", "delay" (only when not 0), "animationName", "fadeInTime".
// Archive (class version 1): animationName (as a text object), fadeInTime (float, from version 1), then the
//   CountEvent base.

#include "foundation/InternedText.h"
#include "setdata/CountEvent.h"

#include <boost/serialization/export.hpp>

class CEAnimation : public CountEvent {
public:
    explicit CEAnimation(float delay = 0.0f, const wxString& animationName = wxString(), float fadeInTime = 0.5f,
                         bool propagate = true);

    CEAnimation(const CEAnimation& other) = default;

    using CountEvent::operator==;
    using CountEvent::operator!=;
    CountEvent& operator=(const CountEvent& rhs) override;
    CEAnimation& operator=(const CEAnimation& rhs);
    // Animation name, fade-in time and the base members.
    bool operator==(const CEAnimation& rhs) const;
    bool operator!=(const CEAnimation& rhs) const { return !(*this == rhs); }
    void ImportJsonRapid(const rapidjson::Value& object) override;
    void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const override;
    Ptr Clone() const override;
    wxString GetTypeName() const override { return "animationEvent"; }

    const wxString& GetAnimationName() const { return m_animationName.Get(); }
    void SetAnimationName(const wxString& name) { m_animationName = name; }
    float GetFadeInTime() const { return m_fadeInTime; }
    void SetFadeInTime(float seconds) { m_fadeInTime = seconds; }

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    qvt::InternedText m_animationName;
    float m_fadeInTime;
};

BOOST_CLASS_VERSION(CEAnimation, 1)
BOOST_CLASS_EXPORT_KEY(CEAnimation)
