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
    if (!zip.PutNextEntry(entryName, wxDateTime::Now(), wxInvalidOffset))
        return false;
    wxFFileInputStream in(file);
    zip.Write(in);
    return file.Close();
}

} // namespace qvt::misc
