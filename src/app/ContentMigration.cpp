/*
 * Copies stock content into the user's folders without replacing what is there. CopyContentFolders
 * decides which folders to fill and creates them, CopyMissingFiles lists the files of one source
 * folder, and CopyOneFile places each at the same relative path. No state records what was copied:
 * what exists on disk decides each time.
 */
#include "app/ContentMigration.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace qvt::app {

namespace {

wxString FolderWithSeparator(const wxString& root, const wxString& name)
{
    wxFileName folder = wxFileName::DirName(root);
    folder.AppendDir(name);
    return folder.GetPathWithSep(wxPATH_NATIVE);
}

bool PathTaken(const wxString& path)
{
    // Without NO_FOLLOW a dangling link would look like a free path, and the copy could write
    // through it.
    return wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
}

// target must end with a separator because the relative path is appended as plain text:
// "/b/Flags/" and "x/y.png" give "/b/Flags/x/y.png".
void CopyOneFile(const wxString& sourceFile, const wxString& source, const wxString& target)
{
    wxFileName relative(sourceFile);
    relative.MakeRelativeTo(source);
    wxFileName targetFile(target + relative.GetFullPath());
    {
        wxLogNull quiet;  // an existing or unmakeable folder shows itself when the copy fails
        targetFile.Mkdir(0777, wxPATH_MKDIR_FULL);
    }
    if (PathTaken(targetFile.GetFullPath()))
        return;
    wxCopyFile(sourceFile, targetFile.GetFullPath(), false);
}

}  // namespace

const wxArrayString& ContentFolderNames()
{
    static const wxArrayString names = [] {
        wxArrayString list;
        for (const char* name : {"Canvases", "Drills", "Drums", "Flags", "Forms", "Music", "Props", "Uniforms"})
            list.Add(name);
        return list;
    }();
    return names;
}

bool IsToppedUpEveryStart(const wxString& name)
{
    return name == "Uniforms" || name == "Flags" || name == "Drums";
}

void CopyMissingFiles(const wxString& source, const wxString& target)
{
    if (!wxDirExists(source)) {
        wxLogDebug("Quorvant::MoveContentDirectories: Old directory doesn't exist! %s", source);
        return;
    }
    wxFileName root = wxFileName::DirName(source);
    // Both the root and the files are made absolute, so that MakeRelativeTo compares like with
    // like.
    root.MakeAbsolute();
    const wxString sourceRoot = root.GetPathWithSep();
    wxArrayString files;
    // Only files are listed, at any depth and hidden ones too, so an empty source folder is not
    // recreated.
    wxDir::GetAllFiles(sourceRoot, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString& file : files) {
        wxFileName absolute(file);
        absolute.MakeAbsolute();
        CopyOneFile(absolute.GetFullPath(), sourceRoot, target);
    }
}

void CopyContentFolders(const wxArrayString& sourceRoots, const wxString& targetRoot)
{
    for (const wxString& name : ContentFolderNames()) {
        const wxString target = FolderWithSeparator(targetRoot, name);
        wxLogDebug("Quorvant::MoveContentDirectories: checking dir=%s", target);
        if (wxDirExists(target)) {
            wxLogDebug("Quorvant::MoveContentDirectories: Directory already exists.");
            // For the other folders mere existence is enough to skip them, even when empty.
            if (!IsToppedUpEveryStart(name))
                continue;
        } else {
            wxLogDebug("Quorvant::MoveContentDirectories: Making the directory...");
            if (!wxFileName::Mkdir(target, 0777, wxPATH_MKDIR_FULL)) {
                wxLogError("Quorvant::MoveContentDirectories: Directory could not be created!");
                continue;
            }
        }
        // Earlier roots win: a file they supplied makes its path taken for later ones.
        for (const wxString& root : sourceRoots)
            CopyMissingFiles(FolderWithSeparator(root, name), target);
    }
    const wxString markers = FolderWithSeparator(targetRoot, "PerformerMarkers");
    if (!wxDirExists(markers))
        wxFileName::Mkdir(markers, 0777, wxPATH_MKDIR_FULL);
}

}  // namespace qvt::app
