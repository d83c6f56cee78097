#pragma once
// The angle of a performer's lower body from a count on.
//
// JSON (under "angleLowerBody"): "delay" (only when not 0), "angle".
// Archive (class version 0): angle (float), then the CountEvent base.

#include "setdata/CountEvent.h"

#include <boost/serialization/export.hpp>

class CEAngleLowerBody : public CountEvent {
public:
    explicit CEAngleLowerBody(float angle = 0.0f, float delay = 0.0f);

    CEAngleLowerBody(const CEAngleLowerBody& other) = default;

    using CountEvent::operator==;
    CountEvent& operator=(const CountEvent& rhs) override;
    CEAngleLowerBody& operator=(const CEAngleLowerBody& rhs);
    void ImportJsonRapid(const rapidjson::Value& object) override;
    void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const override;
    Ptr Clone() const override;
    wxString GetTypeName() const override { return "angleLowerBody"; }

    float GetAngle() const { return m_angle; }
    void SetAngle(float angle) { m_angle = angle; }

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    float m_angle;
};

BOOST_CLASS_VERSION(CEAngleLowerBody, 0)
BOOST_CLASS_EXPORT_KEY(CEAngleLowerBody)
