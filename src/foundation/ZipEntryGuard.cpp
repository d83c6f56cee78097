#include "foundation/ZipEntryGuard.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/zipstrm.h>

#include <algorithm>

namespace qvt {

namespace {

wxString Size(std::uint64_t bytes)
{
    if (bytes < 1024)
        return wxString::Format(_("%llu bytes"), static_cast<unsigned long long>(bytes));
    return wxFileName::GetHumanReadableSize(wxULongLong(bytes), "0", 1, wxSIZE_CONV_TRADITIONAL);
}

std::uint64_t Known(wxFileOffset size)
{
    return static_cast<std::uint64_t>(size);
}

bool IsKnown(wxFileOffset size)
{
    return size != wxInvalidOffset && size >= 0;
}

wxString DamagedOrForeign()
{
    return _("The file is damaged or was not written by Quorvant.");
}

}  // namespace

wxString ZipEntryGuard::CheckDeclaredSizes(const wxZipEntry& entry)
{
    const wxFileOffset size = entry.GetSize();
    const wxFileOffset compressed = entry.GetCompressedSize();
    const wxString name = entry.GetName(wxPATH_UNIX);
    if (IsKnown(size) && Known(size) > kMostEntryBytes)
        return wxString::Format(_("The part \"%s\" of this file would unpack to %s, more than the %s that Quorvant "
                                  "reads from one part."),
                                name, Size(Known(size)), Size(kMostEntryBytes)) +
               "\n" + DamagedOrForeign();
    if (IsKnown(size) && IsKnown(compressed) && Known(size) > kRatioFreeBytes &&
        Known(size) / kMostRatio > Known(compressed))
        return wxString::Format(_("The part \"%s\" of this file would unpack from %s to %s, far more than a drill "
                                  "grows when it is unpacked."),
                                name, Size(Known(compressed)), Size(Known(size))) +
               "\n" + DamagedOrForeign();
    return wxString();
}

ZipEntryGuard::ZipEntryGuard(wxInputStream& zip, const wxZipEntry& entry)
    : wxFilterInputStream(zip), m_name(entry.GetName(wxPATH_UNIX)), m_limit(kMostEntryBytes)
{
    const wxFileOffset size = entry.GetSize();
    const wxFileOffset compressed = entry.GetCompressedSize();
    if (IsKnown(size))
        m_limit = std::min(m_limit, Known(size));
    else if (IsKnown(compressed))
        m_limit = std::min(m_limit, std::max(kRatioFreeBytes, Known(compressed) * kMostRatio));
}

size_t ZipEntryGuard::OnSysRead(void* buffer, size_t size)
{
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
    if (m_read > m_limit) {
        m_refusal = wxString::Format(_("The part \"%s\" of this file unpacks to more than the %s it may hold."),
                                     m_name, Size(m_limit)) +
                    "\n" + DamagedOrForeign();
        m_lasterror = wxSTREAM_READ_ERROR;
        return read - static_cast<size_t>(m_read - m_limit);
    }
    m_lasterror = m_parent_i_stream->GetLastError();
    return read;
}

}  // namespace qvt
