#pragma once
// The central directory of a zip that the program unpacks onto the disk, read from the zip's own bytes before any
// entry is inflated. The toolkit's reader keeps too little of it for that: it decodes every name through one code
// page whatever the entry's flag says and rewrites the file type of an entry made on Unix, so that a symbolic link
// reads as a plain file. Here each entry keeps what the zip says of it, and the whole directory is refused when
// it is not whole or is larger than the caller allows (too many entries, or entries that would unpack to too
// much), before anything is unpacked.
//
// Layout read: the end record (signature 50 4B 05 06, within the last 22 + 65535 bytes: entries, directory size
// and offset, one disk only), then each directory header (50 4B 01 02, 46 bytes, name, extra field, comment) from
// the offset, exactly filling the directory's size. Zips that need the 64-bit records (more than 65534 entries, or
// 4 GB) are beyond every bound the program sets and are refused as such.
//
// Names: UTF-8 when the entry's language flag (bit 11) is set, otherwise Windows-1252 (what Windows' own zip
// tools write); a name that does not decode is refused.

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

class wxInputStream;

namespace qvt {

struct ZipDirectoryEntry {
    std::string rawName;            // as stored
    wxString name;                  // decoded, with the stored separators
    std::uint16_t flags = 0;        // the general purpose flags
    std::uint16_t method = 0;       // 0 stored, 8 deflated
    int madeBy = 0;                 // the system of the writer: 3 for Unix
    std::uint32_t externalAttributes = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t localHeaderOffset = 0;

    bool IsDirectory() const;
    bool IsEncrypted() const { return (flags & 0x0001) != 0; }
    // What the Unix writer recorded: a symbolic link, or a pipe, a device or a socket (never a plain file).
    bool IsLink() const;
    bool IsSpecialFile() const;
};

class ZipDirectory {
public:
    // Reads the directory of the seekable stream; false with the reason in GetRefusal when it is not whole, holds
    // more than mostEntries entries, or its files declare more than mostBytes in all.
    bool Read(wxInputStream& in, std::size_t mostEntries, std::uint64_t mostBytes);

    const std::vector<ZipDirectoryEntry>& GetEntries() const { return m_entries; }
    // What the files declare to unpack to, together.
    std::uint64_t GetDeclaredBytes() const { return m_declaredBytes; }
    const wxString& GetRefusal() const { return m_refusal; }

private:
    bool Refuse(const wxString& why);
    bool ReadEntry(wxInputStream& in, std::uint64_t end);

    std::vector<ZipDirectoryEntry> m_entries;
    std::uint64_t m_declaredBytes = 0;
    wxString m_refusal;
};

}  // namespace qvt
