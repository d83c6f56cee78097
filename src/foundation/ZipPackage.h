#pragma once
// The small zip packages the program writes and reads whole (drum sets, flags, a drum's own archive inside a drum
// set): read entry by entry into memory through the same bounds as every zip the program reads (ZipEntryGuard),
// and written into memory, to be put in place by one atomic save.
//
// A package is taken only when it is whole: every entry it lists is read to its end with its checksum right, and
// the archive ends where a zip ends. A package cut short anywhere, an entry that unpacks beyond its bounds or its
// declared size, a method the reader does not know or a package larger than kMostPackageBytes in all is refused,
// with the reason in words for the user. Entries are never written to disk, so their names go nowhere; readers
// pick the entries they know by exact name and skip the rest (folders included).

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class wxInputStream;
class wxZipEntry;
class wxZipInputStream;

namespace qvt {

class ZipEntryGuard;

struct ZipPackageEntry {
    wxString name;      // as stored, with '/' separators
    std::string bytes;  // the entry unpacked
};

class ZipPackageReader {
public:
    // What all the entries of one package may unpack to together.
    static constexpr std::uint64_t kMostPackageBytes = std::uint64_t(256) << 20;

    // Reads the stream (not owned), which must stay alive as long as the reader.
    explicit ZipPackageReader(wxInputStream& in);
    ~ZipPackageReader();
    ZipPackageReader(const ZipPackageReader&) = delete;
    ZipPackageReader& operator=(const ZipPackageReader&) = delete;

    // Moves to the next file entry (folders are passed over) and gives its name. False at the archive's end, or
    // when the package is damaged (GetRefusal says why).
    bool Next(wxString& name);
    // Reads the current entry whole; false (with the reason in GetRefusal) when it is damaged or too large.
    bool Read(std::string& bytes);
    // Why the package was refused; empty while it reads well.
    const wxString& GetRefusal() const { return m_refusal; }
    // After Next answered false: whether the package ended whole (no refusal, the archive's end reached).
    bool EndedWhole() const { return m_ended && m_refusal.empty(); }

    // Every file entry of the package, in stored order; false with the reason when it is not whole.
    static bool ReadAll(wxInputStream& in, std::vector<ZipPackageEntry>& entries, wxString& refusal);
    static bool ReadAll(const std::string& bytes, std::vector<ZipPackageEntry>& entries, wxString& refusal);

private:
    bool Refuse(const wxString& why);

    std::unique_ptr<wxZipInputStream> m_zip;
    std::unique_ptr<wxZipEntry> m_entry;
    std::uint64_t m_total = 0;
    int m_walked = 0;
    bool m_ended = false;
    wxString m_refusal;
};

// An entry name that stays inside the folder it is unpacked into, or the archive's own namespace: relative,
// "/"-separated, with no empty, "." or ".." part, no drive, backslash or NUL.
bool IsSafeEntryName(const wxString& name);

// Reads the whole file at path as a package: false when it does not open (opened false) or is not whole.
bool ReadZipPackageFile(const wxString& path, std::vector<ZipPackageEntry>& entries, wxString& refusal,
                        bool* opened = nullptr);

// A package written into memory: entries deflated at the default level, stamped with the time of writing.
class ZipPackageWriter {
public:
    ZipPackageWriter();
    ~ZipPackageWriter();
    ZipPackageWriter(const ZipPackageWriter&) = delete;
    ZipPackageWriter& operator=(const ZipPackageWriter&) = delete;

    bool Add(const wxString& name, const std::string& bytes);
    // Closes the archive; its bytes, or false when any step failed.
    bool Finish(std::string& bytes);

private:
    struct Streams;
    std::unique_ptr<Streams> m_streams;
    bool m_ok = true;
};

}  // namespace qvt
