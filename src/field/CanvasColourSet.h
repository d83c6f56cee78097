#pragma once
// The six colours with which a field canvas is drawn. The field state holds three sets: the paper canvas, the
// grass (field) canvas and the printed page.

#include "foundation/Vector.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>

class CanvasColourSet {
public:
    CanvasColourSet() = default;  // all six (0, 0, 0, 0)

    VECTOR4 canvasColor;
    VECTOR4 hashColor;
    VECTOR4 fieldNumbersColor;
    VECTOR4 majorColor;
    VECTOR4 minorColor;
    VECTOR4 stepColor;

    bool operator==(const CanvasColourSet& o) const
    {
        return canvasColor == o.canvasColor && hashColor == o.hashColor &&
               fieldNumbersColor == o.fieldNumbersColor && majorColor == o.majorColor &&
               minorColor == o.minorColor && stepColor == o.stepColor;
    }
    bool operator!=(const CanvasColourSet& o) const { return !(*this == o); }

    // Fills value as an object: "canvasColor", "hashColor", "fieldNumbersColor", "majorColor", "minorColor",
    // "stepColor", each [r, g, b, a].
    void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const;
    // Each key that is present and an array; a missing or mistyped key keeps the current colour.
    void ImportJsonRapid(const rapidjson::Value& value);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(CanvasColourSet, 1)
