#pragma once
// What lies at a path that the user or a file names, asked before anything opens it. Only a regular file is
// opened: opening a pipe waits for a writer (for ever, when none comes), a device may never end, and a folder
// is no file at all. Every reader of a file from outside asks here first (links are followed): the opens the
// user starts with CheckFileToOpen, which also tells the user, the readers below them with IsRegularFile.

#include <wx/string.h>

#include <cstddef>
#include <string>

namespace qvt::platform {

enum class FileKind { Regular, Missing, Folder, Special };

FileKind GetFileKind(const wxString& path);
inline bool IsRegularFile(const wxString& path)
{
    return GetFileKind(path) == FileKind::Regular;
}

// A symbolic link itself lies at path (to anywhere, or dangling): nothing is to be written through it.
bool IsSymbolicLink(const wxString& path);

// Whether a missing file is refused here, or left to the reader, which reports it in its own words.
enum class MissingFile { Refuse, LeaveToReader };

// Why path cannot be opened, for the user: "The file", the path and "does not exist.", "is a folder, not a
// file." or "is no ordinary file (a pipe, a device or a socket) and cannot be opened.", on lines of their own.
// Empty for a regular file, and for a missing one left to the reader.
wxString DescribeFileToOpen(const wxString& path, MissingFile missing = MissingFile::Refuse);
// The closing line of that description alone ("does not exist.", ...); empty for a regular file.
wxString DescribeFileKind(FileKind kind);
// What lies at a path that is no regular file, as a sentence for the user ("It does not exist."); empty for a
// regular file.
wxString DescribeNoRegularFile(const wxString& path);

// True when DescribeFileToOpen has nothing to say. Otherwise logs the description at error level (`who`: the
// caller's qualified name), shows it in an error box titled "Quorvant Error" and answers false.
bool CheckFileToOpen(const wxString& path, const wxString& who, MissingFile missing = MissingFile::Refuse);

// The whole of a regular file, read through one descriptor: opened without waiting (a pipe put in the file's
// place after the check above cannot hold the open), refused unless it is a regular file of at most mostBytes.
// False with the reason, for the user, in `why` ("does not exist.", "is larger than ...", ...).
bool ReadRegularFile(const wxString& path, std::size_t mostBytes, std::string& bytes, wxString* why = nullptr);

}  // namespace qvt::platform
