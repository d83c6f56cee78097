#pragma once
// What an entry of a zip file that the program reads may inflate to. Every reader of a zip checks each entry it
// opens here before it inflates a byte, and then reads the entry through a ZipEntryGuard, so that an entry
// whose headers understate what it holds is cut off where they said it ends:
// - no entry inflates beyond kMostEntryBytes;
// - an entry larger than kRatioFreeBytes inflates to at most kMostRatio times its compressed size (a drill's
//   JSON deflates to about a tenth of its size; a zip bomb to a thousandth);
// - an entry inflates to no more than its headers declare.
// A refusal names the entry and the sizes, in words for the user.

#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>

class wxZipEntry;

namespace qvt {

class ZipEntryGuard : public wxFilterInputStream {
public:
    static constexpr std::uint64_t kMostEntryBytes = std::uint64_t(1) << 30;
    static constexpr std::uint64_t kRatioFreeBytes = std::uint64_t(1) << 20;
    static constexpr std::uint64_t kMostRatio = 100;

    // Why the entry's declared sizes are refused; empty when they are within the bounds. An entry whose size
    // is not known yet is checked while it is read.
    static wxString CheckDeclaredSizes(const wxZipEntry& entry);
    // The same for sizes read from the zip's directory (foundation/ZipDirectory.h), so that a reader can refuse
    // the whole zip before it unpacks any entry of it.
    static wxString CheckDeclaredSizes(const wxString& name, std::uint64_t size, std::uint64_t compressed);

    // Reads the open entry of zip (not owned), which CheckDeclaredSizes accepted.
    ZipEntryGuard(wxInputStream& zip, const wxZipEntry& entry);

    // Why the read was cut off; empty while the entry stays within its bounds.
    const wxString& GetRefusal() const { return m_refusal; }

    wxFileOffset GetLength() const override { return m_parent_i_stream->GetLength(); }

protected:
    size_t OnSysRead(void* buffer, size_t size) override;

private:
    wxString m_name;
    std::uint64_t m_limit;
    std::uint64_t m_read = 0;
    wxString m_refusal;
};

}  // namespace qvt
