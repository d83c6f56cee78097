#include "performers/PerformerMetadata.h"

#include "foundation/wxStringBoostSerialization.h"

#include <wx/log.h>

namespace {

// The member's text, or nothing when it is missing or no string.
bool ReadMetadataText(const rapidjson::Value& object, const char* key, bool narrowFallback, wxString& text)
{
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString())
        return false;
    const std::string bytes(member->value.GetString(), member->value.GetStringLength());
    text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty() && !bytes.empty() && narrowFallback)
        text = qvt::FromArchiveString(bytes);
    return true;
}

}  // namespace

PerformerMetadata::PerformerMetadata(const rapidjson::Value& performer)
{
    ParseRapid(performer);
}

void PerformerMetadata::ParseRapid(const rapidjson::Value& performer)
{
    // Only an object has members to look among: asked of a number or an array, the reader asserts.
    if (!performer.IsObject())
        return;
    ReadMetadataText(performer, "type", false, type);
    ReadMetadataText(performer, "id", false, id);
    ReadMetadataText(performer, "name", false, name);
    ReadMetadataText(performer, "tag", false, tag);
    ReadMetadataText(performer, "instrument", false, instrument);
    ReadMetadataText(performer, "chair", true, chair);
    ReadMetadataText(performer, "marker", false, marker);
}

void PerformerMetadata::Log() const
{
    wxLogDebug("type: %s\nid: %s\nname: %s\ntag: %s\ninstrument: %s\nchair: %s\nmarker: %s\n", type, id, name, tag,
               instrument, chair, marker);
}
