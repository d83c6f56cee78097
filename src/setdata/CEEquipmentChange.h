#pragma once
// The equipment a performer carries from a count on, as the id of an equipment texture of the field state
// (0: none).
//
// JSON (under "equipmentChange"): "delay" (only when not 0), "equipment" (the texture's name, "None" when
//   there is none); reading turns the name back into its id (0 when there is none).
// Archive (class version 0): equipment id (int), then the CountEvent base.

#include "setdata/CountEvent.h"

#include <boost/serialization/export.hpp>

class CEEquipmentChange : public CountEvent {
public:
    explicit CEEquipmentChange(int equipmentId = 0, float delay = 0.0f);

    CEEquipmentChange(const CEEquipmentChange& other) = default;

    using CountEvent::operator==;
    CountEvent& operator=(const CountEvent& rhs) override;
    CEEquipmentChange& operator=(const CEEquipmentChange& rhs);
    void ImportJsonRapid(const rapidjson::Value& object) override;
    void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const override;
    Ptr Clone() const override;
    wxString GetTypeName() const override { return "equipmentChange"; }

    int GetEquipmentId() const { return m_equipmentId; }
    void SetEquipmentId(int equipmentId) { m_equipmentId = equipmentId; }

    // The field state's table of equipment textures (qvt::GetFieldServices), which the JSON form goes through.
    static int EquipmentTextureId(const wxString& name);
    static wxString EquipmentTextureName(int id);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    int m_equipmentId;
};

BOOST_CLASS_VERSION(CEEquipmentChange, 0)
BOOST_CLASS_EXPORT_KEY(CEEquipmentChange)
