#include "platform/RegularFile.h"

#include "platform/Prompt.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <sys/stat.h>

namespace qvt::platform {

FileKind GetFileKind(const wxString& path)
{
    struct stat status {};
    if (path.empty() || stat(path.fn_str(), &status) != 0)
        return FileKind::Missing;
    if (S_ISREG(status.st_mode))
        return FileKind::Regular;
    if (S_ISDIR(status.st_mode))
        return FileKind::Folder;
    return FileKind::Special;
}

wxString DescribeFileKind(FileKind kind)
{
    switch (kind) {
    case FileKind::Regular: break;
    case FileKind::Missing: return _("does not exist.");
    case FileKind::Folder: return _("is a folder, not a file.");
    case FileKind::Special: return _("is no ordinary file (a pipe, a device or a socket) and cannot be opened.");
    }
    return wxString();
}

wxString DescribeFileToOpen(const wxString& path, MissingFile missing)
{
    const FileKind kind = GetFileKind(path);
    if (kind == FileKind::Regular || (kind == FileKind::Missing && missing == MissingFile::LeaveToReader))
        return wxString();
    return _("The file") + "\n" + path + "\n" + DescribeFileKind(kind);
}

bool CheckFileToOpen(const wxString& path, const wxString& who, MissingFile missing)
{
    const wxString reason = DescribeFileToOpen(path, missing);
    if (reason.empty())
        return true;
    wxString line = reason;
    line.Replace("\n", " ");
    wxLogError("%s - %s", who, line);
    GetPrompt().MessageBox(reason, _("Quorvant Error"), wxOK | wxICON_ERROR | wxCENTRE);
    return false;
}

}  // namespace qvt::platform
