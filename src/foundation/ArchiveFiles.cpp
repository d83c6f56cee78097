#include "foundation/ArchiveFiles.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace qvt::misc {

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
    if (!zip.IsOk() || !zip.PutNextEntry(entryName, wxDateTime::Now(), wxInvalidOffset))
        return false;
    wxFFileInputStream in(file);
    zip.Write(in);
    const bool whole = zip.CloseEntry();
    return file.Close() && whole;
}

} // namespace qvt::misc
