/*
 * Opens an archive in one forward pass and leaves a guarded stream at the start of its production
 * entry. The constructor does the work: WalkTo finds the manifest, OpenCurrentEntry puts a guard
 * over it, and the JSON is parsed and checked; the same two steps then run for the entry the
 * manifest names. The pass does not go back, so the production has to come after the manifest in
 * the archive.
 */
#include "drillfile/DrillArchiveInput.h"

#include "drillfile/DrillManifest.h"
#include "drillfile/JsonStreams.h"
#include "foundation/ZipEntryGuard.h"

#include <rapidjson/reader.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <stdexcept>

namespace qvt::drillfile {

DrillArchiveInput::DrillArchiveInput(const wxString& path) : m_manifest(nullptr, 1024)
{
    wxLogNull quiet;  // the zip stream's own complaints about a file that is no zip archive
    m_file = std::make_unique<wxFileInputStream>(path);
    if (!m_file->IsOk())
        throw std::runtime_error("Failed to open archive");
    m_zip = std::make_unique<wxZipInputStream>(*m_file);

    if (!WalkTo(kManifestEntryName))
        throw std::runtime_error("No manifest found in archive");
    if (!OpenCurrentEntry())
        throw std::runtime_error("Cannot read manifest.json from archive");
    {
        // The scope ends the JSON stream while the guard it reads through still exists.
        WxJsonReadStream stream(*m_guard);
        // The iterative parser keeps its nesting on the heap, so a deeply nested manifest does not
        // use up the call stack.
        m_manifest.ParseStream<rapidjson::kParseIterativeFlag>(stream);
    }
    // Looked at before the parse error, because a stream cut off by the guard usually fails to
    // parse too, and the refusal is the real reason.
    if (!m_guard->GetRefusal().empty())
        throw std::runtime_error(m_guard->GetRefusal().utf8_string());
    if (m_manifest.HasParseError())
        throw std::runtime_error("Failed to parse manifest");

    const auto format = m_manifest.IsObject() ? m_manifest.FindMember("formatVersion") : m_manifest.MemberEnd();
    // A higher version gets its own exception type, so a caller can tell it from a damaged
    // manifest. A lower one, or a value that is no integer, falls through to the general error
    // below.
    if (format != m_manifest.MemberEnd() && format->value.IsInt() && format->value.GetInt() > kManifestFormatVersion)
        throw NewerManifestVersion();
    if (!m_manifest.IsObject() || format == m_manifest.MemberEnd() || !format->value.IsInt() ||
        format->value.GetInt() != kManifestFormatVersion)
        throw std::runtime_error("Unsupported manifest format version");

    m_productionPath = ReadManifestProductionPath(m_manifest);
    if (m_productionPath.empty() || !IsSafeEntryName(m_productionPath))
        throw std::runtime_error("No valid production path found in manifest");

    if (!WalkTo(m_productionPath))
        throw std::runtime_error(
            wxString::Format("Production file '%s' not found in archive", m_productionPath).utf8_string());
    if (!OpenCurrentEntry())
        throw std::runtime_error("Cannot read production file from archive");
}

DrillArchiveInput::~DrillArchiveInput()
{
    // Each stream reads through the next: the guard goes first, the file last.
    m_guard.reset();
    m_zip.reset();
    m_file.reset();
}

wxInputStream& DrillArchiveInput::Stream()
{
    // The constructor throws unless a guard was made, so a finished object has one to return.
    return *m_guard;
}

wxString DrillArchiveInput::GetRefusal() const
{
    return m_guard ? m_guard->GetRefusal() : wxString();
}

bool DrillArchiveInput::OpenCurrentEntry()
{
    // The zip stream reads stored and deflated data only; it finds that out at the first read, while it still
    // claims it can read, so the method is looked at here.
    const int method = m_entry->GetMethod();
    if (method != wxZIP_METHOD_STORE && method != wxZIP_METHOD_DEFLATE)
        return false;
    // A size refusal is thrown with its own reason, while the false returns let the constructor
    // choose the text.
    const wxString refusal = ZipEntryGuard::CheckDeclaredSizes(*m_entry);
    if (!refusal.empty())
        throw std::runtime_error(refusal.utf8_string());
    // The old guard reads through the zip stream, so it is dropped before that stream moves to
    // another entry.
    m_guard.reset();
    if (!m_zip->OpenEntry(*m_entry) || !m_zip->CanRead() || !m_zip->IsOk())
        return false;
    m_guard = std::make_unique<ZipEntryGuard>(*m_zip, *m_entry);
    return true;
}

bool DrillArchiveInput::WalkTo(const wxString& name)
{
    for (;;) {
        // The caller owns the returned entry. Null stands for the end of the archive and for a
        // read error alike.
        m_entry.reset(m_zip->GetNextEntry());
        if (!m_entry)
            return false;
        if (!m_entry->IsDir() && m_entry->GetName(wxPATH_UNIX) == name)
            return true;
    }
}

}  // namespace qvt::drillfile
