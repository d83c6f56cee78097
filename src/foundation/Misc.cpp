#include "foundation/Misc.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <optional>

namespace qvt::misc {

const wxString kAutoSaveFileName = "__autoSave.tmp";
const wxString kProductFolderName = "Quorvant";

namespace {

const wxString& Separator()
{
    static const wxString separator(wxFileName::GetPathSeparator());
    return separator;
}

// A folder's path in the form every caller gets: no trailing separator (the root stays "/").
wxString FolderPath(const wxString& dir)
{
    if (dir.empty())
        return dir;
    wxString path = wxFileName::DirName(dir).GetPath(wxPATH_GET_VOLUME);
    return path.empty() ? Separator() : path;
}

wxString WithSeparator(const wxString& folder, bool withSeparator)
{
    if (!withSeparator || folder.EndsWith(Separator()))
        return folder;
    return folder + Separator();
}

// The product folder once it has been found or created; fixed for the rest of the run.
std::optional<wxString>& ProductFolderCache()
{
    static std::optional<wxString> cache;
    return cache;
}

wxString LoginName()
{
    wxString login = wxGetUserId();
    if (login.empty())
        wxGetEnv("USER", &login);
    return login;
}

}  // namespace

namespace detail {

wxString DocumentsDirFrom(const wxString& reported)
{
    if (!reported.empty() && wxFileName::DirName(reported).IsAbsolute())
        return FolderPath(reported);

    // The desktop gave no usable folder: fall back to the login user's own "Documents".
    const wxString login = LoginName();
    wxString home = login.empty() ? wxString() : wxGetUserHome(login);
    if (home.empty() || !wxFileName::DirName(home).IsAbsolute())
        home = "/home/" + login;
    return FolderPath(home + Separator() + "Documents");
}

void ResetQvtDocumentsDirCache()
{
    ProductFolderCache().reset();
}

}  // namespace detail

wxString GetDocumentsDir(bool withSeparator)
{
    return WithSeparator(detail::DocumentsDirFrom(wxStandardPaths::Get().GetDocumentsDir()), withSeparator);
}

wxString GetQvtDocumentsDir(bool withSeparator)
{
    std::optional<wxString>& cache = ProductFolderCache();
    if (cache)
        return WithSeparator(*cache, withSeparator);

    wxFileName folder = wxFileName::DirName(GetDocumentsDir(true));
    folder.AppendDir(kProductFolderName);
    const wxString path = folder.GetPath(wxPATH_GET_VOLUME);

    bool ready = folder.DirExists();
    if (!ready) {
        wxLogNull quiet;  // the failure is reported below, in our own words
        ready = folder.Mkdir(0777, wxPATH_MKDIR_FULL);
    }
    if (ready) {
        cache = path;
        return WithSeparator(path, withSeparator);
    }

    wxLogWarning("qvt::misc::GetQvtDocumentsDir: Making directory %s failed.", folder.GetFullPath());
    return WithSeparator(FolderPath(wxStandardPaths::Get().GetDocumentsDir()), withSeparator);
}

wxString GetQvtDocumentsSubDir(const wxString& name, bool withSeparator)
{
    return WithSeparator(GetQvtDocumentsDir(true) + name, withSeparator);
}

wxString GetCanvasesDir(bool withSeparator) { return GetQvtDocumentsSubDir("Canvases", withSeparator); }
wxString GetDrillsDir(bool withSeparator) { return GetQvtDocumentsSubDir("Drills", withSeparator); }
wxString GetFlagsDir(bool withSeparator) { return GetQvtDocumentsSubDir("Flags", withSeparator); }
wxString GetFormsDir(bool withSeparator) { return GetQvtDocumentsSubDir("Forms", withSeparator); }
wxString GetDrumsDir(bool withSeparator) { return GetQvtDocumentsSubDir("Drums", withSeparator); }
wxString GetMusicDir(bool withSeparator) { return GetQvtDocumentsSubDir("Music", withSeparator); }
wxString GetPerformerMarkersDir(bool withSeparator)
{
    return GetQvtDocumentsSubDir("PerformerMarkers", withSeparator);
}
wxString GetPropsDir(bool withSeparator) { return GetQvtDocumentsSubDir("Props", withSeparator); }
wxString GetUniformsDir(bool withSeparator) { return GetQvtDocumentsSubDir("Uniforms", withSeparator); }

wxString GetAutoSavePath()
{
    return GetDrillsDir(true) + kAutoSaveFileName;
}

wxString GetUserDataDir(bool withSeparator)
{
    const wxString dir = wxStandardPaths::Get().GetUserDataDir();
    return withSeparator ? dir + Separator() : dir;
}

wxString RemoveParentDir(wxString path, const wxString& parentDir)
{
    wxFileName file(path);
    file.MakeAbsolute();
    wxFileName parent = wxFileName::DirName(parentDir);

    // Drive letters compare equal whatever their case (on systems that have them).
    if (parent.HasVolume())
        parent.SetVolume(parent.GetVolume().Upper());
    wxLogDebug("volume1=%s", parent.GetVolume());
    if (file.HasVolume())
        file.SetVolume(file.GetVolume().Upper());
    wxLogDebug("volume2=%s", file.GetVolume());

    const wxString full = file.GetFullPath();
    const wxString prefix = parent.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    wxLogDebug("qvt::misc::RemoveHomeDir: path=%s", full);
    wxLogDebug("qvt::misc::RemoveDocDir: docDir=%s", prefix);

    wxString rest;
    if (!full.StartsWith(prefix, &rest)) {
        wxLogStatus("Misc::RemoveHomeDir(%s) path is not under homeDir", full);
        return full;
    }
    wxLogDebug("qvt::misc::RemoveHomeDir: newPath=%s", rest);
    return rest;
}

wxString RemoveDocDir(const wxString& path)
{
    return RemoveParentDir(path, GetQvtDocumentsDir(true));
}

void FixPathSeparators(wxString& path)
{
    if (Separator() == "/")
        path.Replace("\\", "/");
    else
        path.Replace("/", "\\");
}

// ---- Angles ----

double DegToRad(double degrees)
{
    return degrees * 0.01745329251;
}

double RadToDeg(double radians)
{
    return radians * 57.2957795131;
}

void MaxMin(float a, float b, float& max, float& min)
{
    if (a > b) {
        max = a;
        min = b;
    } else {
        max = b;
        min = a;
    }
}

}  // namespace qvt::misc
