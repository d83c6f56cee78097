#pragma once
// The build tree's screenshots folder, where the tests keep what a user would see for a look by eye. The folder is
// made on first use, so a test run alone in a fresh build tree keeps its picture too.

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/string.h>

namespace qvt::test {

// The screenshots folder, made when missing.
inline wxString ScreenshotFolder()
{
    const wxString folder = wxString(QUORVANT_TEST_BINARY_DIR) + "/screenshots";
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return folder;
}

// A screenshot's path in the screenshots folder, no earlier file of that name left there.
inline wxString ScreenshotPath(const wxString& name)
{
    const wxString path = ScreenshotFolder() + "/" + name;
    wxRemoveFile(path);
    return path;
}

// Saves the picture as a PNG under that name in the screenshots folder.
inline void KeepScreenshot(const wxImage& picture, const wxString& name)
{
    picture.SaveFile(ScreenshotFolder() + "/" + name, wxBITMAP_TYPE_PNG);
}

}  // namespace qvt::test
