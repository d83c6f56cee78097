#pragma once
// The manifest of a JSON drill file (".drlx") and the names of its entries.
//
// The ".drlx" is a zip archive with two entries in this order: "manifest.json" (indented, four spaces per level)
// and "productions/" + title + ".json" (the production document, compact). The manifest's members:
//   "formatVersion" 1, "generator" "Quorvant " + version, "created" local "%Y-%m-%dT%H:%M:%S",
//   "show" {"title", "performingGroup", "notes"},
//   "productions" [ {"title", "writer", "path", "schemaVersion" 4, "startingSet", "startingRehearsalMark"} ]
//   (one element for the current segment; empty without one).
//
// Entry names stay inside the archive's own namespace: relative, "/"-separated, no "." or ".." part.

#include "foundation/ZipPackage.h"

#include <rapidjson/document.h>
#include <wx/datetime.h>
#include <wx/string.h>

class ProductionInfo;

namespace qvt::drillfile {

constexpr int kManifestFormatVersion = 1;
constexpr int kProductionSchemaVersion = 4;
extern const char* const kManifestEntryName;  // "manifest.json"

// "productions/" + title + ".json"; a title that would lead the name out of the archive's namespace (an
// absolute name, a "." or ".." part, a backslash) has its separators and dots made harmless.
wxString ProductionEntryName(const wxString& title);
// Relative, "/"-separated, with no empty, "." or ".." part and no drive or backslash.
using qvt::IsSafeEntryName;

// The manifest of production, created at the given local time.
rapidjson::Value CreateManifest(const ProductionInfo& production, const wxDateTime& created,
                                rapidjson::Document::AllocatorType& allocator);
// The first production's "path" (UTF-8), empty when there is no usable one.
wxString ReadManifestProductionPath(const rapidjson::Value& manifest);

}  // namespace qvt::drillfile
