/*
 * Bounds what one zip entry may inflate to, in two stages. CheckDeclaredSizes judges the declared
 * sizes before anything is inflated; the guard then sits between the reader and the zip stream and
 * counts the bytes that really come out against a limit fixed in its constructor. The check must
 * come first, because the constructor does not test the ratio when the size is declared.
 */
#include "foundation/ZipEntryGuard.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/zipstrm.h>

#include <algorithm>

namespace qvt {

namespace {

wxString EntrySizeText(std::uint64_t bytes)
{
    if (bytes < 1024)
        return wxString::Format(_("%llu bytes"), static_cast<unsigned long long>(bytes));
    return wxFileName::GetHumanReadableSize(wxULongLong(bytes), "0", 1, wxSIZE_CONV_TRADITIONAL);
}

std::uint64_t EntryBytes(wxFileOffset size)
{
    return static_cast<std::uint64_t>(size);
}

bool IsKnownSize(wxFileOffset size)
{
    return size != wxInvalidOffset && size >= 0;
}

wxString DamagedZipLine()
{
    return _("The file is damaged or was not written by Quorvant.");
}

}  // namespace

wxString ZipEntryGuard::CheckDeclaredSizes(const wxZipEntry& entry)
{
    const wxFileOffset size = entry.GetSize();
    const wxFileOffset compressed = entry.GetCompressedSize();
    // With no declared size there is nothing to judge yet; the constructor then derives the limit
    // from the compressed size.
    if (!IsKnownSize(size))
        return wxString();
    // An unknown compressed size leaves the ratio to be checked while the entry is read.
    return CheckDeclaredSizes(entry.GetName(wxPATH_UNIX), EntryBytes(size),
                              IsKnownSize(compressed) ? EntryBytes(compressed) : EntryBytes(size));
}

wxString ZipEntryGuard::CheckDeclaredSizes(const wxString& name, std::uint64_t size, std::uint64_t compressed)
{
    if (size > kMostEntryBytes)
        return wxString::Format(_("The part \"%s\" of this file would unpack to %s, more than the %s that Quorvant "
                                  "reads from one part."),
                                name, EntrySizeText(size), EntrySizeText(kMostEntryBytes)) +
               "\n" + DamagedZipLine();
    // Dividing the size avoids the overflow that multiplying the compressed size could bring. For
    // 2 MiB, 2097152 / 100 is 20971, so 20971 compressed bytes pass and 20970 are refused.
    if (size > kRatioFreeBytes && size / kMostRatio > compressed)
        return wxString::Format(_("The part \"%s\" of this file would unpack from %s to %s, far more than a drill "
                                  "grows when it is unpacked."),
                                name, EntrySizeText(compressed), EntrySizeText(size)) +
               "\n" + DamagedZipLine();
    return wxString();
}

ZipEntryGuard::ZipEntryGuard(wxInputStream& zip, const wxZipEntry& entry)
    : wxFilterInputStream(zip), m_name(entry.GetName(wxPATH_UNIX)), m_limit(kMostEntryBytes)
{
    const wxFileOffset size = entry.GetSize();
    const wxFileOffset compressed = entry.GetCompressedSize();
    // A declared size is the limit itself. Otherwise the ratio sets it, with 1 MiB as the floor:
    // 1000 compressed bytes still allow 1 MiB, 50000 allow 5000000. With neither size known,
    // kMostEntryBytes stays.
    if (IsKnownSize(size))
        m_limit = std::min(m_limit, EntryBytes(size));
    else if (IsKnownSize(compressed))
        m_limit = std::min(m_limit, std::max(kRatioFreeBytes, EntryBytes(compressed) * kMostRatio));
}

size_t ZipEntryGuard::OnSysRead(void* buffer, size_t size)
{
    // A refusal is final: later reads give nothing, which also keeps m_read from exceeding m_limit
    // in the subtraction below.
    if (!m_refusal.empty()) {
        m_lasterror = wxSTREAM_READ_ERROR;
        return 0;
    }
    // At most one byte beyond the limit is asked for: enough to tell an entry that ends there from one that
    // goes on.
    const std::uint64_t room = m_limit - m_read + 1;
    m_parent_i_stream->Read(buffer, static_cast<size_t>(std::min<std::uint64_t>(size, room)));
    const size_t read = m_parent_i_stream->LastRead();
    m_read += read;
    // The surplus byte is counted but not handed on. With a limit of 100 and 100 bytes already
    // read, one more arrives, m_read becomes 101 and the caller gets 1 - 1 = 0 bytes.
    if (m_read > m_limit) {
        m_refusal = wxString::Format(_("The part \"%s\" of this file unpacks to more than the %s it may hold."),
                                     m_name, EntrySizeText(m_limit)) +
                    "\n" + DamagedZipLine();
        m_lasterror = wxSTREAM_READ_ERROR;
        return read - static_cast<size_t>(m_read - m_limit);
    }
    // The zip stream's state is passed on, so the reader sees the entry's end or a read error as
    // the guard's own.
    m_lasterror = m_parent_i_stream->GetLastError();
    return read;
}

}  // namespace qvt
