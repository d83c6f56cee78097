#pragma once
// Where a path read from a file may lead. Drills, productions and props name other files (drill files, music,
// face images); such a name may only reach the product's content folders (the product folder under the user's
// documents and everything below it) or the folder of the file being read and below. A name that escapes them
// (an absolute path elsewhere, "..", a link out, a drive letter of another system) is refused with a warning in
// the log; only its bare file name is kept, so the readers' usual search by name in the content folders still
// finds a file that was moved there.

#include <wx/string.h>

#include <functional>

namespace qvt {

class FilePathGuard {
public:
    // referenceFile: the file being read; empty when only the content folders are allowed.
    explicit FilePathGuard(const wxString& referenceFile);

    // The path as an absolute, normalised file name: separators made native, a relative path taken from the
    // reference file's folder (from the product folder when there is no reference file). Empty when the path
    // names another system's drive or share.
    wxString Resolve(const wxString& path) const;
    // Whether the resolved path lies in the product folder or in the reference file's folder.
    bool IsAllowed(const wxString& path) const;

    // Asked about the resolved path of a name that would be refused; true lets it through. A reader vouches for
    // a file that names the file being read in return (a drill and its show file saved into different folders
    // name each other; a drill from elsewhere cannot make one of the user's show files name it).
    using Vouch = std::function<bool(const wxString& resolved)>;

    // A file name read from a file: the resolved path when allowed (or vouched for); otherwise the bare file
    // name, logged with `who` (the reader's qualified name). An empty path and "NONE" come back unchanged.
    wxString RestrictFile(const wxString& path, const wxString& who, const Vouch& vouch = Vouch()) const;
    // A file read from a file, looked for beside that file first: a file of the same name in the reference
    // file's folder (a drill moved together with its canvas or music keeps finding them), else RestrictFile.
    wxString PreferBeside(const wxString& path, const wxString& who, const Vouch& vouch = Vouch()) const;
    // A folder read from a file: the resolved folder when allowed (or vouched for); otherwise the reference
    // file's folder (the product folder without a reference file), logged. Empty comes back unchanged.
    wxString RestrictFolder(const wxString& folder, const wxString& who, const Vouch& vouch = Vouch()) const;
    // A name that must be a bare file name: anything before its last separator is dropped (logged).
    static wxString RestrictBareName(const wxString& name, const wxString& who);

    // The file that the readers on this thread are reading, for readers that take no reference file of their own
    // (the archive forms of props). Empty outside a Scope.
    static wxString CurrentReferenceFile();
    class Scope {
    public:
        explicit Scope(const wxString& referenceFile);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        wxString m_previous;
    };

private:
    bool IsAllowedOrVouched(const wxString& path, const Vouch& vouch) const;

    wxString m_referenceFolder;  // empty without a reference file
};

}  // namespace qvt
