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

#include <string>
#include <vector>

class PerformerSubsetData {
public:
    PerformerSubsetData() = default;

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    void AddToId(int delta) { id += delta; }

    const std::string& GetFormName() const { return formName; }
    void SetFormName(const std::string& name) { formName = name; }

    const std::vector<std::string>& GetGroups() const { return groups; }
    std::vector<std::string>& GetGroups() { return groups; }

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

    int id = 0;
    std::string formName;
    std::vector<std::string> groups;
    VECTOR2 labelDirection;
    float labelLength = 0.0f;
};

BOOST_CLASS_VERSION(PerformerSubsetData, 0)
BOOST_CLASS_TRACKING(PerformerSubsetData, boost::serialization::track_never)
