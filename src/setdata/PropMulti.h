#pragma once
// A prop of several parts, each a Prop placed (its position) and turned (its angle) relative to the carrier.
//
// JSON: "props" holds one prop object per part, in order.
// Archive (class version 0): the parts (a list of PropBase pointers), then the PropBase part. Files that state
//   versions up to 4 for the same layout are read too.

#include "setdata/PropBase.h"

#include <memory>
#include <vector>

class Prop;

class PropMulti : public PropBase {
public:
    PropMulti() = default;
    // A copy of every part.
    PropMulti(const PropMulti& other);
    PropMulti& operator=(const PropMulti& other);
    ~PropMulti() override;

    // Appends the value's prop objects (the "props" array itself) as new parts; other elements are skipped.
    void LoadJsonRapid(const rapidjson::Value& value) override;
    void Draw2D(wxDC& dc, bool plain, bool selected, float baseAngle, const wxPoint& canvasOffset) const override;
    void Draw(int pass, bool highlighted, const VECTOR3& highlightColour, float lineWidth) override;
    void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const override;
    int GetKind() const override { return kMulti; }
    // The highest part under the point; 0 without parts.
    float GetStandHeightAt(const VECTOR2& point, const VECTOR2& origin, float baseAngle) const override;
    bool IsMulti() const override { return true; }
    // The first part's flag; false without parts.
    bool IsStandable() const override;
    // Sets the flag on every part.
    void SetStandable(bool standable) override;
    std::unique_ptr<PropBase> Clone() const override { return std::make_unique<PropMulti>(*this); }

    // Places and turns the part, then takes it as the last part.
    void AddPart(std::unique_ptr<Prop> prop, float angle, const VECTOR3& position);
    // Deletes the part when the index is in the list.
    void RemovePart(int index);
    // The part, or null outside the list.
    PropBase* GetProp(int index) const;
    int GetNumberOfParts() const { return static_cast<int>(m_parts.size()); }
    // Replaces the parts by copies of the other's.
    void CopyParts(const PropMulti& other);
    void DeleteAllParts();

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    std::vector<std::unique_ptr<PropBase>> m_parts;
};

BOOST_CLASS_VERSION(PropMulti, 0)
BOOST_CLASS_TRACKING(PropMulti, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(PropMulti)
