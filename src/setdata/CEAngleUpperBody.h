#pragma once
// The facing of a performer's upper body from a count on: a facing type (towards the dot, away from it, to a
// side, or none) and an angle.
//
// JSON (under "angleUpperBody"): "delay" (only when not 0), "facingType" (text of the code), "angle".
// Archive (class version 0): facingType (int), angle (float), then the CountEvent base.

#include "setdata/CountEvent.h"

#include <boost/serialization/export.hpp>

// Facing types of CEAngleUpperBody.
enum FacingType : int {
    FACING_NONE = 0,
    FACING_SIDE1 = 20,
    FACING_SIDE2 = 21,
    FACING_DOT = 1703,
    FACING_DOT_REVERSE = 1704,
};

class CEAngleUpperBody : public CountEvent {
public:
    explicit CEAngleUpperBody(float angle = 0.0f, int facingType = FACING_NONE, float delay = 0.0f);

    CEAngleUpperBody(const CEAngleUpperBody& other) = default;

    using CountEvent::operator==;
    CountEvent& operator=(const CountEvent& rhs) override;
    CEAngleUpperBody& operator=(const CEAngleUpperBody& rhs);
    void ImportJsonRapid(const rapidjson::Value& object) override;
    void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const override;
    Ptr Clone() const override;
    wxString GetTypeName() const override { return "angleUpperBody"; }

    float GetAngle() const { return m_angle; }
    void SetAngle(float angle) { m_angle = angle; }
    int GetFacingType() const { return m_facingType; }
    void SetFacingType(int facingType) { m_facingType = facingType; }

    // "none", "faceDot", "faceDotReverse", "side1", "side2"; empty for any other code.
    static wxString FacingTypeToText(int facingType);
    // False (and the code untouched) for a text outside that list; texts compare case-sensitively.
    static bool FacingTypeFromText(const wxString& text, int& facingType);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    int m_facingType;
    float m_angle;
};

BOOST_CLASS_VERSION(CEAngleUpperBody, 0)
BOOST_CLASS_EXPORT_KEY(CEAngleUpperBody)
