#pragma once
// How the major grid lines of a custom canvas are numbered or lettered: one side per axis (index 0 the depth
// axis, index 1 the width axis). The grid iterator applies them.

#include <boost/serialization/access.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>

#include <string>

enum CanvasGridNumberingType { GRID_NUMBERING_LETTERS = 0, GRID_NUMBERING_NUMBERS = 1 };

class CanvasGridNumberingSide {
public:
    CanvasGridNumberingSide() = default;
    CanvasGridNumberingSide(int type, bool center, int startingValue, int increment, bool ascending)
        : type(type), center(center), startingValue(startingValue), increment(increment), ascending(ascending)
    {
    }

    int type = GRID_NUMBERING_NUMBERS;
    bool center = false;     // count outwards from the major line on the centre line
    int startingValue = 0;   // number of the line with index 0
    int increment = 1;       // added per line
    bool ascending = true;   // numbers grow away from index 0

    bool IsNumbers() const { return type != GRID_NUMBERING_LETTERS; }
    // "numbers" for a non-zero type, "letters" for 0.
    std::string GetTypeName() const;

    bool operator==(const CanvasGridNumberingSide& o) const
    {
        return type == o.type && center == o.center && startingValue == o.startingValue &&
               increment == o.increment && ascending == o.ascending;
    }
    bool operator!=(const CanvasGridNumberingSide& o) const { return !(*this == o); }

    // Adds the member "numbering" to parent: "type", "center" and, for numbers, "startingValue", "increment",
    // "ascending".
    void EmitJsonRapid(rapidjson::Value& parent, rapidjson::Document::AllocatorType& allocator) const;
    // Reads value's member "numbering" when that is an object, else value itself when it is an object (so both
    // the doubly nested form of drill files and a single level are read); otherwise nothing changes.
    void ImportJsonRapid(const rapidjson::Value& value);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);
};

class CanvasGridNumbering {
public:
    static constexpr int kDepth = 0;
    static constexpr int kWidth = 1;

    // Depth side: numbers from 0, not centred. Width side: letters, centred.
    CanvasGridNumbering();

    // The side of an axis: 0 depth, 1 width (any other index gives the width side).
    CanvasGridNumberingSide& GetSide(int axis) { return axis == kDepth ? m_sides[0] : m_sides[1]; }
    const CanvasGridNumberingSide& GetSide(int axis) const { return axis == kDepth ? m_sides[0] : m_sides[1]; }

    bool operator==(const CanvasGridNumbering& o) const
    {
        return m_sides[0] == o.m_sides[0] && m_sides[1] == o.m_sides[1];
    }
    bool operator!=(const CanvasGridNumbering& o) const { return !(*this == o); }

    // The depth side writes into depthObject, the width side into widthObject.
    void EmitJsonRapid(rapidjson::Value& depthObject, rapidjson::Value& widthObject,
                       rapidjson::Document::AllocatorType& allocator) const;
    void ImportJsonRapid(const rapidjson::Value& depthValue, const rapidjson::Value& widthValue);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    CanvasGridNumberingSide m_sides[2];
};

BOOST_CLASS_VERSION(CanvasGridNumberingSide, 0)
BOOST_CLASS_VERSION(CanvasGridNumbering, 0)
