#pragma once
// The one way every file of the program is written.
//
// The new content goes to a temporary file beside the target, created exclusively and readable by the owner
// only while it is written. Once every byte is written it is flushed and synced to the disk, given the target's
// mode (0644 less the umask for a new file), and renamed over the target, which POSIX does atomically; the
// folder is then synced too. A save interrupted at any instant (a crash, a kill, a power cut) leaves either the
// old file or the new one, whole; never none, never a mix. The target itself is never removed first.
//
// Temporaries are named "." + target name + ".qvtsave-" + process id + "-" + random letters. One left behind by
// a process that died is removed by the next save of the same target. A target that is a symbolic link is
// written through: the file it points to is replaced, the link stays.
//
// Failures (no room on the disk, no permission, a writer that throws or answers false) are reported through the
// answer and an error text, never by ending the program; the target is then untouched and the temporary gone.

#include <wx/stream.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace qvt {

// Writes the whole content to out; answers false (or throws) when it cannot.
using FileContentWriter = std::function<bool(std::ostream& out)>;
using FileStreamWriter = std::function<bool(wxOutputStream& out)>;

// Each answers whether the target now holds the new content; error (when given) receives why not.
bool SaveBytesAtomically(const wxString& path, const std::string& bytes, wxString* error = nullptr);
bool SaveFileAtomically(const wxString& path, const FileContentWriter& writer, wxString* error = nullptr);
bool SaveStreamAtomically(const wxString& path, const FileStreamWriter& writer, wxString* error = nullptr);
// As above, for a file that must stay private: a target that does not exist yet is created with newFileMode
// (less the umask) in place of 0644.
bool SaveStreamAtomically(const wxString& path, const FileStreamWriter& writer, wxString* error, int newFileMode);

// The temporaries of target's saves that no living process is writing (what a killed save left behind).
std::vector<wxString> FindStraySaveFiles(const wxString& path);

namespace detail {
class TempSaveFile;
}

// The same save for a writer that hands over its content piece by piece over many calls (a PDF page by page):
// Open makes the temporary beside the target, Write adds to it, Commit syncs it and puts it in place. Dropped
// without a Commit (or after a failure), the temporary is removed and the target is untouched.
class AtomicSaveFile {
public:
    explicit AtomicSaveFile(const wxString& path);
    ~AtomicSaveFile();
    AtomicSaveFile(const AtomicSaveFile&) = delete;
    AtomicSaveFile& operator=(const AtomicSaveFile&) = delete;

    bool Open();
    bool Write(const void* data, size_t size);
    bool Commit();
    // Why the last step failed.
    wxString GetError() const;

private:
    wxString m_path;
    std::unique_ptr<detail::TempSaveFile> m_file;
};

}  // namespace qvt
