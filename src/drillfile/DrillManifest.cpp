/*
 * Builds the JSON manifest of a drill archive from a production, and reads back from such a
 * manifest the path of its first production. The path written there comes from the same function
 * that makes a title into an entry name, so an archive writer has to name the entry through it
 * too, with the same title, or the manifest points at nothing. All values are made with the
 * caller's allocator, which must outlive the manifest returned.
 */
#include "drillfile/DrillManifest.h"

#include "foundation/AppVersion.h"
#include "foundation/JsonStrings.h"
#include "setdata/ProductionInfo.h"

#include <wx/tokenzr.h>

namespace qvt::drillfile {

const char* const kManifestEntryName = "manifest.json";

namespace {

using qvt::json::ToJson;

}  // namespace

// A name that passes the check is kept as it is, slashes included. Otherwise separators become "_"
// and one leading dot is replaced: "../x" turns into ".._x" and then "_._x", giving
// "productions/_._x.json".
wxString ProductionEntryName(const wxString& title)
{
    const wxString name = "productions/" + title + ".json";
    if (IsSafeEntryName(name))
        return name;
    wxString safe = title;
    for (const char* bad : {"/", "\\", ":"})
        safe.Replace(bad, "_");
    if (safe.StartsWith("."))
        safe = "_" + safe.Mid(1);
    return "productions/" + safe + ".json";
}

rapidjson::Value CreateManifest(const ProductionInfo& production, const wxDateTime& created,
                                rapidjson::Document::AllocatorType& allocator)
{
    rapidjson::Value manifest(rapidjson::kObjectType);
    manifest.AddMember("formatVersion", kManifestFormatVersion, allocator);
    manifest.AddMember("generator", ToJson("Quorvant " + qvt::app::GetVersionString(), allocator), allocator);
    manifest.AddMember("created", ToJson(created.Format("%Y-%m-%d") + "T" + created.Format("%H:%M:%S"), allocator),
                       allocator);

    rapidjson::Value show(rapidjson::kObjectType);
    show.AddMember("title", ToJson(production.GetName(), allocator), allocator);
    show.AddMember("performingGroup", ToJson(production.GetEnsemble(), allocator), allocator);
    show.AddMember("notes", ToJson(production.GetNotes(), allocator), allocator);
    // AddMember moves the value in, so show is null from here on and must be filled before this
    // line.
    manifest.AddMember("show", show, allocator);

    rapidjson::Value productions(rapidjson::kArrayType);
    if (const ProductionSegment* segment = production.GetSegment(-1)) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("title", ToJson(segment->GetTitle(), allocator), allocator);
        entry.AddMember("writer", ToJson(segment->GetWriter(), allocator), allocator);
        entry.AddMember("path", ToJson(ProductionEntryName(segment->GetTitle()), allocator), allocator);
        entry.AddMember("schemaVersion", kProductionSchemaVersion, allocator);
        entry.AddMember("startingSet", segment->GetStartingSet(), allocator);
        // The letter needs a terminator to be read as a string; a letter of zero gives an empty
        // text.
        const char mark[2] = {segment->GetStartingRehearsalMarkLetter(), '\0'};
        entry.AddMember("startingRehearsalMark", ToJson(wxString::FromAscii(mark), allocator), allocator);
        productions.PushBack(entry, allocator);
    }
    manifest.AddMember("productions", productions, allocator);
    return manifest;
}

// Each level's type is tested before it is searched or indexed, because rapidjson asserts on a
// wrong type instead of reporting it. Bytes that are not valid UTF-8 also come back as an empty
// path.
wxString ReadManifestProductionPath(const rapidjson::Value& manifest)
{
    if (!manifest.IsObject())
        return wxString();
    const auto productions = manifest.FindMember("productions");
    if (productions == manifest.MemberEnd() || !productions->value.IsArray() || productions->value.Empty())
        return wxString();
    const rapidjson::Value& first = productions->value[0];
    if (!first.IsObject())
        return wxString();
    const auto path = first.FindMember("path");
    if (path == first.MemberEnd() || !path->value.IsString())
        return wxString();
    return wxString::FromUTF8(path->value.GetString(), path->value.GetStringLength());
}

}  // namespace qvt::drillfile
