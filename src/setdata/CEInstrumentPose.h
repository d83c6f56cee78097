#pragma once
// How a performer holds the instrument from a count on: at attention, playing, pop, or a named equipment
// animation (1713).
//
// JSON (under "equipmentPose"): "propagate", "delay" (only when not 0), "poseType" (text of the code),
//   "animationName".
// Archive (class version 2): poseType (int); at version 0 only a float that is the delay; from version 2 the
//   animation name as a plain narrow string (no text-object header); then the CountEvent base.

#include "foundation/InternedText.h"
#include "setdata/CountEvent.h"

#include <boost/serialization/export.hpp>

// Pose types of CEInstrumentPose.
enum InstrumentPoseType : int {
    POSE_ATTENTION = 1710,
    POSE_PLAYING = 1711,
    POSE_POP = 1712,
    POSE_OTHER3 = 1713,
};

class CEInstrumentPose : public CountEvent {
public:
    explicit CEInstrumentPose(int poseType = POSE_ATTENTION, float delay = 0.0f,
                              const wxString& animationName = wxString(), bool propagate = true);

    CEInstrumentPose(const CEInstrumentPose& other) = default;

    using CountEvent::operator==;
    using CountEvent::operator!=;
    CountEvent& operator=(const CountEvent& rhs) override;
    CEInstrumentPose& operator=(const CEInstrumentPose& rhs);
    // Pose type, animation name and the base members.
    bool operator==(const CEInstrumentPose& rhs) const;
    bool operator!=(const CEInstrumentPose& rhs) const { return !(*this == rhs); }
    void ImportJsonRapid(const rapidjson::Value& object) override;
    void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const override;
    Ptr Clone() const override;
    wxString GetTypeName() const override { return "equipmentPose"; }

    int GetPoseType() const { return m_poseType; }
    void SetPoseType(int poseType) { m_poseType = poseType; }
    const wxString& GetAnimationName() const { return m_animationName.Get(); }
    void SetAnimationName(const wxString& name) { m_animationName = name; }

    // "attention", "playing", "pop"; "other3" for any other code.
    static wxString PoseTypeToText(int poseType);
    // "attention", "playing", "pop"; any other text is 1713.
    static int PoseTypeFromText(const wxString& text);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    int m_poseType;
    qvt::InternedText m_animationName;
};

BOOST_CLASS_VERSION(CEInstrumentPose, 2)
BOOST_CLASS_EXPORT_KEY(CEInstrumentPose)
