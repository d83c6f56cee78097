#pragma once
// One performer's data for one subset of a set: the form that holds it, its groups and where its label sits.
//
// Archive form (class version 0): id (int), formName (narrow text), groups (list of narrow text), labelDirection
//   (VECTOR2), labelLength (float).
// JSON form (members added to the first move of the subset): "formName", "groups", "labelDirection" [x, y],
//   "labelLength" (the stored length divided by 10).

#include "foundation/Vector.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

class PerformerSubsetData {
public:
    PerformerSubsetData() = default;
    PerformerSubsetData(const PerformerSubsetData& other);
    PerformerSubsetData& operator=(const PerformerSubsetData& other);
    PerformerSubsetData(PerformerSubsetData&&) noexcept = default;
    PerformerSubsetData& operator=(PerformerSubsetData&&) noexcept = default;
    ~PerformerSubsetData();

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    void AddToId(int delta) { id += delta; }

    const std::string& GetFormName() const;
    void SetFormName(const std::string& name);

    const std::vector<std::string>& GetGroups() const;
    std::vector<std::string>& GetGroups();

    VECTOR2 GetLabelDirection() const { return labelDirection; }
    float GetLabelLength() const { return labelLength; }
    VECTOR2 GetLabelOffset() const { return labelDirection * labelLength; }
    void SetLabelDirection(const VECTOR2& direction) { labelDirection = direction; }
    void SetLabelLength(float length) { labelLength = length; }
    void SetLabel(const VECTOR2& direction, float length)
    {
        labelDirection = direction;
        labelLength = length;
    }

    void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const;
    void ImportJsonRapid(const rapidjson::Value& object);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    // The form and the groups. A drill has a record for every performer in every subset and most hold neither,
    // so they are kept apart, made when first given.
    struct Membership {
        std::string formName;
        std::vector<std::string> groups;
    };
    Membership& prv_Membership();

    int id = 0;
    VECTOR2 labelDirection;
    float labelLength = 0.0f;
    std::unique_ptr<Membership> m_membership;
};

BOOST_CLASS_VERSION(PerformerSubsetData, 0)
BOOST_CLASS_TRACKING(PerformerSubsetData, boost::serialization::track_never)
