/*
 * Converts the numbering settings of the two grid axes to and from JSON and Boost text archives.
 * CanvasGridNumbering adds only the defaults and the order: it hands each call on to its two
 * sides, depth first. JSON carries the number fields for a numbered side alone, whereas an archive
 * holds the same five fields for either kind.
 */
#include "field/CanvasGridNumbering.h"

#include <boost/archive/archive_exception.hpp>
#include "foundation/BoostArchive.h"
#include <boost/archive/text_oarchive.hpp>

std::string CanvasGridNumberingSide::GetTypeName() const
{
    return IsNumbers() ? "numbers" : "letters";
}

void CanvasGridNumberingSide::EmitJsonRapid(rapidjson::Value& parent,
                                            rapidjson::Document::AllocatorType& allocator) const
{
    // Anything but an object, such as the null of a fresh Value, is replaced by an empty object,
    // since AddMember needs one.
    if (!parent.IsObject())
        parent.SetObject();
    rapidjson::Value object(rapidjson::kObjectType);
    // The text is copied with the allocator because the string GetTypeName returns is gone after
    // this statement; the literal keys are only referenced.
    object.AddMember("type", rapidjson::Value(GetTypeName().c_str(), allocator), allocator);
    object.AddMember("center", center, allocator);
    if (IsNumbers()) {
        object.AddMember("startingValue", startingValue, allocator);
        object.AddMember("increment", increment, allocator);
        object.AddMember("ascending", ascending, allocator);
    }
    // AddMember does not look for an existing key, so emitting twice into one parent gives two
    // "numbering" members.
    parent.AddMember("numbering", object, allocator);
}

void CanvasGridNumberingSide::ImportJsonRapid(const rapidjson::Value& value)
{
    const rapidjson::Value* source = nullptr;
    if (value.IsObject()) {
        auto nested = value.FindMember("numbering");
        source = (nested != value.MemberEnd() && nested->value.IsObject()) ? &nested->value : &value;
    }
    if (!source)
        return;

    // Null for a missing key, so the reads below treat it like a value of the wrong type: both
    // take the default.
    auto member = [source](const char* key) -> const rapidjson::Value* {
        auto it = source->FindMember(key);
        return it == source->MemberEnd() ? nullptr : &it->value;
    };

    const rapidjson::Value* typeValue = member("type");
    const std::string typeText = (typeValue && typeValue->IsString()) ? typeValue->GetString() : "numbers";
    type = typeText == "letters" ? GRID_NUMBERING_LETTERS : GRID_NUMBERING_NUMBERS;

    const rapidjson::Value* centerValue = member("center");
    center = centerValue && centerValue->IsBool() ? centerValue->GetBool() : false;

    // A lettered side keeps the number fields it had. For a numbered side a missing start becomes
    // 1, not the 0 of a new object: {"increment": 5} gives start 1, step 5, ascending.
    if (IsNumbers()) {
        const rapidjson::Value* start = member("startingValue");
        startingValue = start && start->IsInt() ? start->GetInt() : 1;
        const rapidjson::Value* step = member("increment");
        increment = step && step->IsInt() ? step->GetInt() : 1;
        const rapidjson::Value* up = member("ascending");
        ascending = up && up->IsBool() ? up->GetBool() : true;
    }
}

// Class version 0: type (as an integer), center, startingValue, increment, ascending.
template <class Archive>
void CanvasGridNumberingSide::serialize(Archive& ar, const unsigned int /*version*/)
{
    // The archive stores no field names, so this order is the format: reading must follow the
    // order of writing.
    ar & type;
    ar & center;
    ar & startingValue;
    ar & increment;
    ar & ascending;
}

CanvasGridNumbering::CanvasGridNumbering()
    : m_sides{CanvasGridNumberingSide(GRID_NUMBERING_NUMBERS, false, 0, 1, true),
              CanvasGridNumberingSide(GRID_NUMBERING_LETTERS, true, 0, 1, true)}
{
}

void CanvasGridNumbering::EmitJsonRapid(rapidjson::Value& depthObject, rapidjson::Value& widthObject,
                                        rapidjson::Document::AllocatorType& allocator) const
{
    m_sides[0].EmitJsonRapid(depthObject, allocator);
    m_sides[1].EmitJsonRapid(widthObject, allocator);
}

void CanvasGridNumbering::ImportJsonRapid(const rapidjson::Value& depthValue, const rapidjson::Value& widthValue)
{
    m_sides[0].ImportJsonRapid(depthValue);
    m_sides[1].ImportJsonRapid(widthValue);
}

// Class version 0: the depth side, then the width side.
template <class Archive>
void CanvasGridNumbering::serialize(Archive& ar, const unsigned int /*version*/)
{
    ar & m_sides[0];
    ar & m_sides[1];
}

// The template bodies are visible only in this source file, so each archive type used elsewhere
// has to be instantiated here to link.
template void CanvasGridNumberingSide::serialize(boost::archive::text_oarchive&, const unsigned int);
template void CanvasGridNumberingSide::serialize(qvt::TextIArchive&, const unsigned int);
template void CanvasGridNumbering::serialize(boost::archive::text_oarchive&, const unsigned int);
template void CanvasGridNumbering::serialize(qvt::TextIArchive&, const unsigned int);
