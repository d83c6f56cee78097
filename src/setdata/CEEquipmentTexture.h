#pragma once
// The texture of a performer's equipment from a count on: the name of a flag or of a drum set.
//
// JSON (under "equipmentTexture"): "delay" (only when not 0), "eqType" (text of the code), "name".
// Archive (class version 0): name (as a text object), eqType (int), then the CountEvent base.

#include "foundation/InternedText.h"
#include "setdata/CountEvent.h"

#include <boost/serialization/export.hpp>

// Equipment kinds of CEEquipmentTexture.
enum EquipmentTextureKind : int {
    EQ_TYPE_FLAG = 0,
    EQ_TYPE_DRUMSET = 1,
};

class CEEquipmentTexture : public CountEvent {
public:
    explicit CEEquipmentTexture(const wxString& name = wxString(), int eqType = EQ_TYPE_FLAG, float delay = 0.0f);

    CEEquipmentTexture(const CEEquipmentTexture& other) = default;

    using CountEvent::operator==;
    CountEvent& operator=(const CountEvent& rhs) override;
    CEEquipmentTexture& operator=(const CEEquipmentTexture& rhs);
    void ImportJsonRapid(const rapidjson::Value& object) override;
    void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const override;
    Ptr Clone() const override;
    wxString GetTypeName() const override { return "equipmentTexture"; }

    const wxString& GetName() const { return m_name.Get(); }
    void SetName(const wxString& name) { m_name = name; }
    int GetEqType() const { return m_eqType; }
    void SetEqType(int eqType) { m_eqType = eqType; }

    // "flag", "drumset"; empty for any other code.
    static wxString EqTypeToText(int eqType);
    // "drumset" is 1, any other text 0.
    static int EqTypeFromText(const wxString& text);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    qvt::InternedText m_name;
    int m_eqType;
};

BOOST_CLASS_VERSION(CEEquipmentTexture, 0)
BOOST_CLASS_EXPORT_KEY(CEEquipmentTexture)
