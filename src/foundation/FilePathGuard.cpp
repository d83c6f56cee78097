/*
 * Decides whether a path found inside a file may be followed, and what to use in its place when it
 * may not. Resolve first makes the path absolute and follows its links, and IsAllowed compares
 * that result with the product folder and with the folder fixed by the constructor. RestrictFile
 * and RestrictFolder turn the verdict into a path the caller can use and log a refusal.
 * Separately, a per-thread variable holds the name of the file being read, which Scope sets and
 * puts back.
 */
#include "foundation/FilePathGuard.h"

#include "foundation/Misc.h"

#include <boost/filesystem.hpp>
#include <wx/filename.h>
#include <wx/log.h>

namespace qvt {

namespace {

namespace fs = boost::filesystem;

// One value per thread, so files read at the same time on different threads do not see each
// other's name.
thread_local wxString t_referenceFile;

fs::path ToFsPath(const wxString& text)
{
    return fs::path(std::string(text.fn_str()));
}

wxString FromFsPath(const fs::path& path)
{
    return wxString(path.string().c_str(), *wxConvFileName);
}

// The path with every link and "." or ".." resolved as far as it exists, and the rest normalised by its text.
fs::path Canonical(const fs::path& path)
{
    boost::system::error_code error;
    fs::path result = fs::weakly_canonical(path, error);
    if (error)
        result = path;
    return result.lexically_normal();
}

// Whether path is root or lies below it, compared component by component.
bool IsInside(const fs::path& path, const fs::path& root)
{
    // Whole components are compared, so the root /docs/show holds /docs/show/a.drl but not
    // /docs/shows/a.drl, which a plain prefix test would let in. Both paths must be canonical
    // already, since ".." gets no special treatment here.
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty() || *r == ".")  // a trailing separator of the root
            continue;
        if (p == path.end() || *p != *r)
            return false;
    }
    return true;
}

// "C:\...", "C:/...", "C:name" or a share "\\server\...": a place on another system.
bool NamesForeignPlace(const wxString& path)
{
    if (path.length() >= 2 && wxIsalpha(path[0]) && path[1] == ':')
        return true;
    return path.StartsWith("\\\\") || path.StartsWith("//");
}

wxString ProductFolder()
{
    return misc::GetQvtDocumentsDir(false);
}

}  // namespace

FilePathGuard::FilePathGuard(const wxString& referenceFile)
{
    if (!referenceFile.empty()) {
        wxString file = referenceFile;
        misc::FixPathSeparators(file);
        wxFileName name(file);
        // Fixed to an absolute path now, so a later change of the working directory does not move
        // the folder.
        name.MakeAbsolute();
        m_referenceFolder = name.GetPath();
    }
}

wxString FilePathGuard::Resolve(const wxString& path) const
{
    if (path.empty() || NamesForeignPlace(path))
        return wxString();
    wxString native = path;
    misc::FixPathSeparators(native);
    fs::path resolved = ToFsPath(native);
    // With the reference folder /shows/may, "../a.mp3" becomes /shows/may/../a.mp3 here and
    // /shows/a.mp3 once canonical, so it is judged by where it leads.
    if (resolved.is_relative())
        resolved = ToFsPath(m_referenceFolder.empty() ? ProductFolder() : m_referenceFolder) / resolved;
    return FromFsPath(Canonical(resolved));
}

bool FilePathGuard::IsAllowed(const wxString& path) const
{
    const wxString resolved = Resolve(path);
    if (resolved.empty())
        return false;
    const fs::path candidate = ToFsPath(resolved);
    // The roots are made canonical like the candidate; otherwise a link in the root's own path
    // would make its files look foreign.
    if (IsInside(candidate, Canonical(ToFsPath(ProductFolder()))))
        return true;
    return !m_referenceFolder.empty() && IsInside(candidate, Canonical(ToFsPath(m_referenceFolder)));
}

bool FilePathGuard::IsAllowedOrVouched(const wxString& path, const Vouch& vouch) const
{
    if (IsAllowed(path))
        return true;
    // An empty Vouch must not be called, so without one the path stays empty and the test below
    // stops early. A drive or share resolves to nothing and so cannot be vouched for.
    const wxString resolved = vouch ? Resolve(path) : wxString();
    return !resolved.empty() && vouch(resolved);
}

wxString FilePathGuard::RestrictFile(const wxString& path, const wxString& who, const Vouch& vouch) const
{
    if (path.empty() || path == "NONE")
        return path;
    if (IsAllowedOrVouched(path, vouch))
        return Resolve(path);
    wxString native = path;
    misc::FixPathSeparators(native);
    const wxString bare = wxFileName(native).GetFullName();
    wxLogWarning("%s - refused the path '%s': it leads outside the content folders and the folder of the file "
                 "being read; only the file name '%s' is kept",
                 who, path, bare);
    return bare;
}

wxString FilePathGuard::PreferBeside(const wxString& path, const wxString& who, const Vouch& vouch) const
{
    if (path.empty() || path == "NONE" || m_referenceFolder.empty())
        return RestrictFile(path, who, vouch);
    wxString native = path;
    misc::FixPathSeparators(native);
    const wxString name = wxFileName(native).GetFullName();
    const wxString beside = Resolve(name);
    // A path ending in a separator has no file name, and "." or ".." would name a folder, so these
    // go on to RestrictFile.
    if (!name.empty() && name != "." && name != ".." && !beside.empty() && wxFileName::FileExists(beside))
        return beside;
    return RestrictFile(path, who, vouch);
}

wxString FilePathGuard::RestrictFolder(const wxString& folder, const wxString& who, const Vouch& vouch) const
{
    if (folder.empty())
        return folder;
    if (IsAllowedOrVouched(folder, vouch))
        return Resolve(folder);
    const wxString replacement = m_referenceFolder.empty() ? ProductFolder() : m_referenceFolder;
    wxLogWarning("%s - refused the folder '%s': it lies outside the content folders and the folder of the file "
                 "being read; '%s' is used instead",
                 who, folder, replacement);
    return replacement;
}

wxString FilePathGuard::RestrictBareName(const wxString& name, const wxString& who)
{
    wxString native = name;
    misc::FixPathSeparators(native);
    const int separator = native.Find(wxFileName::GetPathSeparator(), true);
    if (separator == wxNOT_FOUND && native != "." && native != "..")
        return name;
    // "music/a.mp3" gives "a.mp3", while "music/" and a lone ".." give an empty name.
    const wxString bare = separator == wxNOT_FOUND ? wxString() : native.Mid(separator + 1);
    wxLogWarning("%s - refused the file name '%s': it names folders; '%s' is used instead", who, name, bare);
    return bare == "." || bare == ".." ? wxString() : bare;
}

wxString FilePathGuard::CurrentReferenceFile()
{
    return t_referenceFile;
}

// The old name is saved before it is replaced, so scopes can nest if they end in reverse order on
// the thread that opened them.
FilePathGuard::Scope::Scope(const wxString& referenceFile) : m_previous(t_referenceFile)
{
    t_referenceFile = referenceFile;
}

FilePathGuard::Scope::~Scope()
{
    t_referenceFile = m_previous;
}

}  // namespace qvt
