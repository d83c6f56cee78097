#include "foundation/ArchiveFiles.h"

#include "foundation/ZipEntryGuard.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace qvt::misc {

namespace {

// The program's zip readers take an entry larger than ZipEntryGuard::kRatioFreeBytes only when it inflates to at
// most kMostRatio times its compressed size: a file that deflates further (a click track's silence, a picture of
// one colour) would make an archive that the program refuses to open again, so it is stored instead. The file is
// deflated aside only until its output shows the ratio is kept (with a margin of two for the zip's own framing),
// which ordinary files show within their first few percent. The file is read from its start again afterwards.
bool DeflatesBeyondReadersRatio(wxFFile& file)
{
    const wxFileOffset length = file.Length();
    if (length == wxInvalidOffset || static_cast<std::uint64_t>(length) <= ZipEntryGuard::kRatioFreeBytes)
        return false;
    const wxFileOffset enough =
        static_cast<wxFileOffset>(static_cast<std::uint64_t>(length) / ZipEntryGuard::kMostRatio * 2);
    wxCountingOutputStream counted;
    {
        // The level the zip stream deflates at, without a header of its own, as a zip entry holds it.
        wxZlibOutputStream deflated(counted, -1, wxZLIB_NO_HEADER);
        std::vector<char> buffer(1 << 16);
        size_t read = 0;
        while (counted.GetLength() < enough && (read = file.Read(buffer.data(), buffer.size())) > 0)
            deflated.Write(buffer.data(), read);
        deflated.Close();
    }
    file.Seek(0);
    return counted.GetLength() < enough;
}

}  // namespace

bool AddFileToArchive(wxZipOutputStream& zip, const wxString& source, const wxString& entryName,
                      WrittenNames& written)
{
    if (!written.insert(entryName).second)
        return false;
    // Read only: a picture on a read-only medium belongs in the export as much as any other.
    wxFFile file;
    {
        wxLogNull quiet;  // the result says it
        if (!file.Open(source, "rb"))
            return false;
    }
    // The toolkit's zip stream forgets a failure of the entry before once the next one begins, and then trips
    // over the half-closed entry: a stream that failed takes nothing more, and each entry is closed here, where
    // its failure still shows.
    auto entry = std::make_unique<wxZipEntry>(entryName, wxDateTime::Now(), wxInvalidOffset);
    if (DeflatesBeyondReadersRatio(file))
        entry->SetMethod(wxZIP_METHOD_STORE);
    if (!zip.IsOk() || !zip.PutNextEntry(entry.release()))
        return false;
    wxFFileInputStream in(file);
    zip.Write(in);
    const bool whole = zip.CloseEntry();
    return file.Close() && whole;
}

} // namespace qvt::misc
