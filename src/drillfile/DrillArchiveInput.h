#pragma once
// Opens a JSON drill file in its archive form (".drlx") for reading: walks the zip once, front to back, to the
// first file entry named "manifest.json", reads and checks the manifest, then walks on to the entry the
// manifest names as its first production and leaves the zip stream positioned in it.
//
// Each failure is a std::runtime_error carrying the reader's text ("No manifest found in archive", ...). The
// production path named by the manifest must be an entry name inside the archive's own namespace (relative, no
// "." or ".." part); another is refused as "No valid production path found in manifest". Both entries are read
// through qvt::ZipEntryGuard: one that would unpack beyond its bounds is refused before it is inflated, and one
// that holds more than its headers declare ends the stream in an error, with the reason in GetRefusal.

#include <rapidjson/document.h>
#include <wx/string.h>

#include <memory>
#include <stdexcept>

class wxFileInputStream;
class wxInputStream;
class wxZipEntry;
class wxZipInputStream;

namespace qvt {
class ZipEntryGuard;
}

namespace qvt::drillfile {

// Thrown for a manifest whose format version is newer than the one this program writes.
struct NewerManifestVersion : std::runtime_error {
    NewerManifestVersion() : std::runtime_error("The manifest's format version is newer than this program's") {}
};

class DrillArchiveInput {
public:
    explicit DrillArchiveInput(const wxString& path);
    ~DrillArchiveInput();
    DrillArchiveInput(const DrillArchiveInput&) = delete;
    DrillArchiveInput& operator=(const DrillArchiveInput&) = delete;

    // The production entry, read from its start.
    wxInputStream& Stream();
    // Why the production entry's stream ended in an error that was no damage of its deflated data: it unpacked
    // beyond its bounds. Empty otherwise.
    wxString GetRefusal() const;
    const rapidjson::Document& Manifest() const { return m_manifest; }
    const wxString& ProductionPath() const { return m_productionPath; }

private:
    // The next file entry of the walk with that name; false when the archive has none left.
    bool WalkTo(const wxString& name);
    bool OpenCurrentEntry();

    std::unique_ptr<wxFileInputStream> m_file;
    std::unique_ptr<wxZipInputStream> m_zip;
    std::unique_ptr<wxZipEntry> m_entry;
    std::unique_ptr<ZipEntryGuard> m_guard;
    rapidjson::Document m_manifest;
    wxString m_productionPath;
};

}  // namespace qvt::drillfile
