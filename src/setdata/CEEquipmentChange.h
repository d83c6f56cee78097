#pragma once
// The equipment a performer carries from a count on, as the id of an equipment texture of the field state
// (0: none).
//
// JSON (under "equipmentChange"): "delay" (only when not 0), "equipment" (the texture's name, "None" when
//   there is none); reading turns the name back into its id (0 when there is none).
// Archive (class version 0): equipment id (int), then the CountEvent base.

#include "setdata/CountEvent.h"

#include <boost/serialization/export.hpp>

// The field state's table of equipment textures. The field state installs itself when it is created; until then
// (and in tests without one) every name has id 0 and every id the name "None".
class EquipmentTextureLookup {
public:
    virtual ~EquipmentTextureLookup() = default;
    // The id of the texture with that name, 0 when there is none.
    virtual int GetEquipmentTextureId(const wxString& name) const = 0;
    // The name of the texture with that id, "None" when there is none.
    virtual wxString GetEquipmentTextureName(int id) const = 0;
};

class CEEquipmentChange : public CountEvent {
public:
    explicit CEEquipmentChange(int equipmentId = 0, float delay = 0.0f);

    CEEquipmentChange(const CEEquipmentChange& other) = default;

    using CountEvent::operator==;
    CountEvent& operator=(const CountEvent& rhs) override;
    CEEquipmentChange& operator=(const CEEquipmentChange& rhs);
    void ImportJsonRapid(const rapidjson::Value& object) override;
    void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const override;
    CountEvent* Clone() const override;
    wxString GetTypeName() const override { return "equipmentChange"; }

    int GetEquipmentId() const { return m_equipmentId; }
    void SetEquipmentId(int equipmentId) { m_equipmentId = equipmentId; }

    // The table the JSON form goes through; not owned, null to remove it.
    static void SetEquipmentTextureLookup(const EquipmentTextureLookup* lookup);
    static const EquipmentTextureLookup* GetEquipmentTextureLookup();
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
