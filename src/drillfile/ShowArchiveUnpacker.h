#pragma once
// Unpacking a show archive (".Quorvant", drillfile/ShowArchive.h) into the product's documents folder: each
// file entry is written to the same relative path below that folder, asking (OverwriteQuestion) before a file
// that exists is replaced, and each uniform package (".uniform", exactly so) is unpacked in its turn into the
// uniform folders instead of being written.
//
// What the archive may do is bounded before anything is written. The whole directory is read first
// (foundation/ZipDirectory.h): an archive with more than kMostEntries parts, whose files declare more than
// kMostBytes in all or one of them more than one part may unpack to (foundation/ZipEntryGuard.h), or one entry
// of which would leave the folder (a "..", an absolute name, a drive or share of another system), is a symbolic
// link or another special file, is encrypted or packed in a way the program does not read, is refused as a whole
// with the reason, and nothing is written. Stored permissions are ignored: files
// are made as every file the program saves, folders as the user's own. Each entry is read through its bounds
// (foundation/ZipEntryGuard.h) into a file saved atomically beside its target, so an entry cut short or damaged
// leaves no partial file; it stops the unpacking, and what was written before it stays. Directory entries (other
// zip tools write them) only make folders below the documents folder; missing folders on the way to a file are
// made there too. A uniform package is bounded the same way within the same budget, and its files may only land
// below "Uniforms"; a refused package writes nothing and the unpacking goes on.

#include "platform/DialogOverwrite.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class wxInputStream;

namespace qvt {
struct ZipDirectoryEntry;
}

namespace qvt::drillfile {

class ShowArchiveUnpacker {
public:
    static constexpr std::size_t kMostEntries = 10000;
    static constexpr std::uint64_t kMostBytes = std::uint64_t(2) << 30;

    enum class Result { Unpacked, NotOpened, Refused, EntryUnreadable };

    // Unpacks below documentsFolder, asking question before an existing file is replaced.
    ShowArchiveUnpacker(const wxString& documentsFolder, OverwriteQuestion& question);

    Result Unpack(const wxString& archivePath);

    // Why the archive, an entry or a uniform package was refused or could not be read, in words for the user;
    // empty when all went well.
    const wxString& GetRefusal() const { return m_refusal; }
    // The first drill written (an entry whose extension is exactly "drl"); empty when none was.
    const wxString& GetDrill() const { return m_drill; }
    // Every file written, in archive order.
    const std::vector<wxString>& GetWritten() const { return m_written; }

    // The path below the documents folder that an entry unpacks to, with native separators ("." and empty parts
    // dropped); empty, with the reason in why, for an entry that may not be unpacked.
    static wxString TargetOf(const ZipDirectoryEntry& entry, wxString& why);

private:
    Result UnpackStream(wxInputStream& in, const wxString& archiveName, const wxString& within);
    bool MakeFolders(const wxString& relativeFolder);
    // Writes the open entry to its target, when the user lets it replace a file there; false only when the entry
    // could not be read.
    bool WriteEntry(wxInputStream& entry, const wxString& relative);
    bool UnpackPackage(wxInputStream& entry, const wxString& relative);
    void Note(const wxString& why);

    wxString m_folder;
    OverwriteQuestion& m_question;
    std::size_t m_entriesLeft = kMostEntries;
    std::uint64_t m_bytesLeft = kMostBytes;
    int m_depth = 0;
    wxString m_refusal;
    wxString m_drill;
    std::vector<wxString> m_written;
};

}  // namespace qvt::drillfile
