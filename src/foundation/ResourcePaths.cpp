/*
 * Finds the resource folder on the first request and keeps it, so later calls skip the search
 * until Reset empties the cache. A folder from the environment is taken without looking for
 * bitmaps in it; otherwise the candidates derived from the executable's path are tried in order.
 */
#include "foundation/ResourcePaths.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <optional>

#ifndef QUORVANT_INSTALL_DATADIR
#define QUORVANT_INSTALL_DATADIR "/usr/local/share/quorvant"
#endif

namespace qvt {

namespace {

std::optional<wxString>& Cache()
{
    static std::optional<wxString> cache;
    return cache;
}

wxString Normalised(const wxString& folder)
{
    // DirName reads the whole text as a folder, so the last part is not split off as a file name.
    wxFileName name = wxFileName::DirName(folder);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return name.GetPath(wxPATH_GET_VOLUME);
}

wxString Locate()
{
    wxString fromEnvironment;
    // A variable set to an empty text counts as unset.
    if (wxGetEnv(ResourcePaths::kEnvironmentVariable, &fromEnvironment) && !fromEnvironment.empty())
        return Normalised(fromEnvironment);

    const wxString program = wxStandardPaths::Get().GetExecutablePath();
    const std::vector<wxString> candidates = ResourcePaths::GetInstalledCandidates(program);
    const wxString found = ResourcePaths::FindFirstWithBitmaps(candidates);
    if (!found.empty())
        return found;
    wxLogWarning("ResourcePaths::GetDir - no folder with the program's bitmaps was found; using '%s'",
                 candidates.front());
    // The candidate list always has four entries, so front() is valid here.
    return candidates.front();
}

} // namespace

wxString ResourcePaths::GetDir(bool withSeparator)
{
    if (!Cache())
        Cache() = Locate();
    return withSeparator ? *Cache() + wxFileName::GetPathSeparator() : *Cache();
}

wxString ResourcePaths::GetPath(const wxString& relative)
{
    wxString path = relative;
    path.Replace("/", wxString(wxFileName::GetPathSeparator()));
    return GetDir(true) + path;
}

void ResourcePaths::Reset()
{
    Cache().reset();
}

std::vector<wxString> ResourcePaths::GetInstalledCandidates(const wxString& executablePath)
{
    const wxString programDir = Normalised(wxFileName(executablePath).GetPath());
    // Normalising resolves the dots: a program in /opt/q/bin gives /opt/q, and the next candidate
    // is /opt/q/share/quorvant.
    const wxString parentDir = Normalised(programDir + "/..");
    return {programDir, parentDir, Normalised(parentDir + "/share/quorvant"), Normalised(QUORVANT_INSTALL_DATADIR)};
}

wxString ResourcePaths::FindFirstWithBitmaps(const std::vector<wxString>& candidates)
{
    for (const wxString& folder : candidates)
        if (wxFileName::DirExists(folder + wxFileName::GetPathSeparator() + "bitmaps"))
            return folder;
    return wxString();
}

} // namespace qvt
