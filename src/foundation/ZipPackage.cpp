/*
 * Reads whole zip packages into memory and writes them from memory. A reader alternates Next and
 * Read until Next answers false, and only EndedWhole then tells a complete package from a broken
 * one; ReadAll runs that loop and hands out all the entries or none. A writer takes Add for each
 * entry and then Finish. On both sides the first failure sticks and makes the later steps fail
 * too.
 */
#include "foundation/ZipPackage.h"

#include "foundation/ZipEntryGuard.h"
#include "platform/RegularFile.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace qvt {

namespace {

wxString CutShortText()
{
    return _("The file is cut short or damaged: it does not end the way a whole package ends.");
}

}  // namespace

ZipPackageReader::ZipPackageReader(wxInputStream& in)
{
    wxLogNull quiet;  // the zip stream's own complaints; the refusal says what went wrong
    m_zip = std::make_unique<wxZipInputStream>(in);
    if (!m_zip->IsOk())
        Refuse(CutShortText());
}

// Defined here, where the zip stream and entry types are complete, as the unique_ptr members need
// to delete them; the header only declares them.
ZipPackageReader::~ZipPackageReader()
{
    m_entry.reset();
    m_zip.reset();
}

bool ZipPackageReader::Refuse(const wxString& why)
{
    if (m_refusal.empty())
        m_refusal = why;
    return false;
}

bool ZipPackageReader::Next(wxString& name)
{
    if (!m_refusal.empty() || m_ended)
        return false;
    wxLogNull quiet;
    for (;;) {
        // The caller owns the entry returned. Moving on also closes the previous entry, so an
        // entry may be skipped without calling Read.
        m_entry.reset(m_zip->GetNextEntry());
        if (!m_entry) {
            m_ended = true;
            // A whole archive ends at its central directory, which lists exactly the entries walked; a file cut
            // anywhere loses it (or the end of an entry) and the walk stops early or in an error.
            if (m_zip->GetLastError() != wxSTREAM_EOF || m_zip->GetTotalEntries() != m_walked)
                return Refuse(CutShortText());
            return false;
        }
        // Folders are counted before they are passed over, because the total compared at the end
        // includes them.
        ++m_walked;
        if (!m_entry->IsDir())
            break;
    }
    name = m_entry->GetName(wxPATH_UNIX);
    return true;
}

// Needs a preceding Next that gave a name. After a failure the bytes may hold part of the entry
// and must not be used.
bool ZipPackageReader::Read(std::string& bytes)
{
    bytes.clear();
    if (!m_entry || !m_refusal.empty())
        return false;
    wxLogNull quiet;
    const wxString name = m_entry->GetName(wxPATH_UNIX);
    const int method = m_entry->GetMethod();
    if (method != wxZIP_METHOD_STORE && method != wxZIP_METHOD_DEFLATE)
        return Refuse(wxString::Format(_("The part \"%s\" of this file is packed in a way Quorvant does not read."),
                                       name));
    // Judged before the entry is opened, so an oversized declaration costs no inflating.
    const wxString declared = ZipEntryGuard::CheckDeclaredSizes(*m_entry);
    if (!declared.empty())
        return Refuse(declared);
    if (!m_zip->OpenEntry(*m_entry) || !m_zip->IsOk())
        return Refuse(CutShortText());
    ZipEntryGuard guard(*m_zip, *m_entry);
    char buffer[16384];
    for (;;) {
        guard.Read(buffer, sizeof buffer);
        const size_t got = guard.LastRead();
        // The total runs over all the entries read from this package, so many entries that each
        // keep their own bound still cannot pass 256 MiB together. It is tested before the bytes
        // are appended.
        m_total += got;
        if (m_total > kMostPackageBytes)
            return Refuse(wxString::Format(_("This file unpacks to more than the %s that Quorvant reads from one "
                                             "package."),
                                           wxFileName::GetHumanReadableSize(wxULongLong(kMostPackageBytes))));
        bytes.append(buffer, got);
        // The last block can arrive together with the end-of-file state, so it is appended above
        // before the loop ends.
        if (got == 0 || guard.GetLastError() != wxSTREAM_NO_ERROR)
            break;
    }
    // Asked first, because a guard that cuts off also reports a read error, which the next check
    // would describe as damage.
    if (!guard.GetRefusal().empty())
        return Refuse(guard.GetRefusal());
    // The zip stream checks the entry's length and checksum when it reaches its end.
    if (guard.GetLastError() != wxSTREAM_EOF || m_zip->GetLastError() != wxSTREAM_EOF)
        return Refuse(wxString::Format(_("The part \"%s\" of this file is damaged."), name) + "\n" + CutShortText());
    return true;
}

bool ZipPackageReader::ReadAll(wxInputStream& in, std::vector<ZipPackageEntry>& entries, wxString& refusal)
{
    entries.clear();
    ZipPackageReader reader(in);
    wxString name;
    while (reader.Next(name)) {
        ZipPackageEntry entry;
        entry.name = name;
        if (!reader.Read(entry.bytes))
            break;
        entries.push_back(std::move(entry));
    }
    refusal = reader.GetRefusal();
    // A failed Read leaves the loop before the archive's end is reached, so this catches it as
    // well as a walk that ended in a refusal.
    if (!reader.EndedWhole()) {
        entries.clear();
        return false;
    }
    return true;
}

bool ZipPackageReader::ReadAll(const std::string& bytes, std::vector<ZipPackageEntry>& entries, wxString& refusal)
{
    // The stream reads from the string's own memory without copying it, so the string must stay
    // unchanged until ReadAll returns.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return ReadAll(in, entries, refusal);
}

bool IsSafeEntryName(const wxString& name)
{
    if (name.empty() || name.StartsWith("/") || name.Contains("\\") || name.Contains(":") ||
        name.find(wxUniChar(0)) != wxString::npos)
        return false;
    // Empty parts are returned too, even a trailing one, so "a//b" and "a/" are refused while
    // "a/b" passes. A folder's name with its closing slash therefore does not qualify.
    wxStringTokenizer parts(name, "/", wxTOKEN_RET_EMPTY_ALL);
    while (parts.HasMoreTokens()) {
        const wxString part = parts.GetNextToken();
        if (part.empty() || part == "." || part == "..")
            return false;
    }
    return true;
}

bool ReadZipPackageFile(const wxString& path, std::vector<ZipPackageEntry>& entries, wxString& refusal, bool* opened)
{
    entries.clear();
    wxLogNull quiet;
    // Only a regular file: a pipe or a device named like a package would hold the read for good.
    const bool regular = platform::IsRegularFile(path);
    // The constructor opens its path at once, so the path of anything but a regular file must not
    // reach it.
    wxFileInputStream file(regular ? path : wxString());
    // Lets the caller tell a file that could not be opened from one that opened but is no whole
    // package, as both answer false.
    if (opened)
        *opened = regular && file.IsOk();
    if (!regular || !file.IsOk()) {
        refusal = wxString::Format(_("The file \"%s\" cannot be opened."), path);
        return false;
    }
    return ZipPackageReader::ReadAll(file, entries, refusal);
}

// The order matters: zip writes into memory, so memory must be built before it and destroyed after
// it.
struct ZipPackageWriter::Streams {
    wxMemoryOutputStream memory;
    wxZipOutputStream zip{memory};
};

ZipPackageWriter::ZipPackageWriter() : m_streams(std::make_unique<Streams>()) {}

ZipPackageWriter::~ZipPackageWriter() = default;

bool ZipPackageWriter::Add(const wxString& name, const std::string& bytes)
{
    if (!m_ok)
        return false;
    // Each step runs only if the one before it succeeded. One failure clears m_ok for good, so
    // Finish cannot hand out a package that lacks an entry.
    m_ok = m_streams->zip.PutNextEntry(name, wxDateTime::Now()) &&
           m_streams->zip.Write(bytes.data(), bytes.size()).IsOk() && m_streams->zip.CloseEntry();
    return m_ok;
}

bool ZipPackageWriter::Finish(std::string& bytes)
{
    bytes.clear();
    // Close writes the central directory, so the memory holds a complete archive only after it. It
    // runs first, even when an earlier Add failed.
    if (!m_streams->zip.Close() || !m_ok)
        return false;
    const size_t size = static_cast<size_t>(m_streams->memory.GetSize());
    bytes.resize(size);
    if (size > 0)
        m_streams->memory.CopyTo(&bytes[0], size);
    return true;
}

}  // namespace qvt
