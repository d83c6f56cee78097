/*
 * Stores and restores the six canvas colours in two formats. JSON goes through one table that
 * pairs each key with its member, so writer and reader share the same keys. The archive has no
 * keys and relies on position and class version alone.
 */
#include "field/CanvasColourSet.h"

#include <boost/archive/archive_exception.hpp>
#include "foundation/BoostArchive.h"
#include <boost/archive/text_oarchive.hpp>

namespace {

// A pointer to member lets one table serve any colour set, const or not.
struct NamedColour {
    const char* key;
    VECTOR4 CanvasColourSet::*colour;
};

// The JSON order.
const NamedColour kColours[] = {
    {"canvasColor", &CanvasColourSet::canvasColor},   {"hashColor", &CanvasColourSet::hashColor},
    {"fieldNumbersColor", &CanvasColourSet::fieldNumbersColor}, {"majorColor", &CanvasColourSet::majorColor},
    {"minorColor", &CanvasColourSet::minorColor},     {"stepColor", &CanvasColourSet::stepColor},
};

} // namespace

void CanvasColourSet::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    value.SetObject();
    for (const NamedColour& entry : kColours) {
        rapidjson::Value colour;
        (this->*entry.colour).EmitJsonRapid(colour, allocator);
        // StringRef keeps the pointer without copying the key, which works because the keys are
        // string literals.
        value.AddMember(rapidjson::StringRef(entry.key), colour, allocator);
    }
}

// A value that is not an object changes nothing, and unknown keys are ignored.
void CanvasColourSet::ImportJsonRapid(const rapidjson::Value& value)
{
    if (!value.IsObject())
        return;
    for (const NamedColour& entry : kColours) {
        auto member = value.FindMember(entry.key);
        if (member != value.MemberEnd() && member->value.IsArray())
            (this->*entry.colour).ImportJsonRapid(member->value);
    }
}

// Class version 1: six VECTOR4 in the order canvas, major, hash, minor, step, then (from version 1) field
// numbers. A version 0 record keeps the current field-numbers colour.
template <class Archive>
void CanvasColourSet::save(Archive& ar, const unsigned int /*version*/) const
{
    // This order differs from the JSON table. Swapping two lines would still read old files, but
    // with the colours exchanged.
    ar & canvasColor;
    ar & majorColor;
    ar & hashColor;
    ar & minorColor;
    ar & stepColor;
    ar & fieldNumbersColor;
}

template <class Archive>
void CanvasColourSet::load(Archive& ar, const unsigned int version)
{
    ar & canvasColor;
    ar & majorColor;
    ar & hashColor;
    ar & minorColor;
    ar & stepColor;
    if (version >= 1)
        ar & fieldNumbersColor;
}

// The template bodies exist only in this source, so another archive type needs its own
// instantiation here.
template void CanvasColourSet::save(boost::archive::text_oarchive&, const unsigned int) const;
template void CanvasColourSet::load(qvt::TextIArchive&, const unsigned int);
