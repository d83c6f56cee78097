/*
 * Classifies what lies at a path, words the reason when it is no regular file, and reads a whole
 * file within a size bound. GetFileKind feeds the functions that describe a path, and
 * CheckFileToOpen logs and shows their text. ReadRegularFile does not rely on such an earlier
 * answer: it opens first and then examines the descriptor, so the file it judges is the file it
 * reads.
 */
#include "platform/RegularFile.h"

#include "platform/Prompt.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qvt::platform {

bool IsSymbolicLink(const wxString& path)
{
    struct stat status {};
    // Unlike stat, lstat does not follow the link; a path that cannot be examined counts as no
    // link.
    return lstat(path.fn_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

FileKind GetFileKind(const wxString& path)
{
    struct stat status {};
    // Any failure of stat counts as missing, including a dangling link or a folder on the way that
    // may not be searched.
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

wxString DescribeNoRegularFile(const wxString& path)
{
    const FileKind kind = GetFileKind(path);
    return kind == FileKind::Regular ? wxString() : _("It") + " " + DescribeFileKind(kind);
}

wxString DescribeFileToOpen(const wxString& path, MissingFile missing)
{
    const FileKind kind = GetFileKind(path);
    if (kind == FileKind::Regular || (kind == FileKind::Missing && missing == MissingFile::LeaveToReader))
        return wxString();
    return _("The file") + "\n" + path + "\n" + DescribeFileKind(kind);
}

bool ReadRegularFile(const wxString& path, std::size_t mostBytes, std::string& bytes, wxString* why)
{
    bytes.clear();
    auto refuse = [why](const wxString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (path.empty())
        return refuse(DescribeFileKind(FileKind::Missing));
    // O_NONBLOCK keeps the open from waiting for a pipe's writer, and O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    const int fd = open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return refuse(errno == ENOENT ? DescribeFileKind(FileKind::Missing) : wxString(_("cannot be read.")));
    // Closes the descriptor on each return below, refusals included.
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat status {};
    if (fstat(fd, &status) != 0)
        return refuse(_("cannot be read."));
    if (S_ISDIR(status.st_mode))
        return refuse(DescribeFileKind(FileKind::Folder));
    if (!S_ISREG(status.st_mode))
        return refuse(DescribeFileKind(FileKind::Special));
    // The file may still grow while it is read: never more than the bound is taken.
    const wxString tooLarge = wxString::Format(_("is larger than %llu bytes, more than such a file ever holds."),
                                               static_cast<unsigned long long>(mostBytes));
    if (static_cast<unsigned long long>(status.st_size) > mostBytes)
        return refuse(tooLarge);
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char block[65536];
    for (;;) {
        const ssize_t n = read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return refuse(_("cannot be read."));
        if (n == 0)
            return true;
        // The bytes held never exceed the bound, so the subtraction cannot wrap: with a bound of
        // 100 and 90 held, a block of 11 is refused and one of 10 taken.
        if (static_cast<std::size_t>(n) > mostBytes - bytes.size()) {
            bytes.clear();
            return refuse(tooLarge);
        }
        bytes.append(block, static_cast<std::size_t>(n));
    }
}

bool CheckFileToOpen(const wxString& path, const wxString& who, MissingFile missing)
{
    const wxString reason = DescribeFileToOpen(path, missing);
    if (reason.empty())
        return true;
    wxString line = reason;
    // The box keeps the line breaks; the log entry becomes one line.
    line.Replace("\n", " ");
    wxLogError("%s - %s", who, line);
    GetPrompt().MessageBox(reason, _("Quorvant Error"), wxOK | wxICON_ERROR | wxCENTRE);
    return false;
}

}  // namespace qvt::platform
