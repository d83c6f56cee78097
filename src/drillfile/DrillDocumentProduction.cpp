// Production files (".Qvt"): finding and reading the one a drill names, writing it, asking for one, reading
// only the segment of an archive drill, and the file-name helper the savers share.

#include "drillfile/DrillDocument.h"

#include "foundation/AppVersion.h"
#include "foundation/BoostArchive.h"
#include "foundation/FilePathGuard.h"
#include "foundation/Misc.h"
#include "platform/FileRefusals.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"

#include <boost/archive/archive_exception.hpp>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <fstream>

namespace {

// Reads the head of an archive drill file as far as its production segment; the document's class version
// governs the layout, so this stands in for the document with the same version.
struct DrillFileHead {
    int loadFileVersion = 0;
    bool newer = false;
    bool hasSegment = false;
    ProductionSegment segment;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int version)
    {
        if (version >= 5)
            ar & loadFileVersion;
        if (loadFileVersion > qvt::app::GetDrillFileVersion()) {
            newer = true;
            return;
        }
        float drillVersion = 0.0f;
        ar & drillVersion;
        if (version >= 1) {
            ar & segment;
            hasSegment = true;
        }
    }
};

// A production file that is not where the drill says: the same name beside the drill (a drill moved together
// with its production file), else in the Drills folder when the user agrees; empty otherwise.
wxString FindMovedProductionFile(const wxString& name, wxString drillFolder)
{
    if (name.empty())
        return wxString();
    qvt::misc::FixPathSeparators(drillFolder);
    const wxFileName beside(drillFolder, name);
    if (!drillFolder.empty() && beside.FileExists())
        return beside.GetFullPath();
    const wxFileName inDrills(qvt::misc::GetDrillsDir(false), name);
    if (!inDrills.FileExists())
        return wxString();
    const wxString found = inDrills.GetFullPath();
    const wxString message = _("Quorvant has found a .Qvt production file ") +
                             _("that was not in the location specified:") + "\n\n" + found + "\n\n" +
                             _("Would you like to load this show file?");
    if (qvt::platform::GetPrompt().MessageBox(message, "Quorvant",
                                              wxYES_NO | wxICON_QUESTION | wxCENTRE | wxSTAY_ON_TOP) == wxNO) {
        wxLogStatus("DrillFrame::LoadProductionInfo user did not load the .Qvt file.");
        return wxString();
    }
    return found;
}

// The file to read for a production path that names no file: found elsewhere, or located by the user; empty
// when there is none (quiet gives up without asking the user to locate it).
wxString LocateProductionFile(const wxFileName& file, const wxString& path, const wxString& drillFolder, bool quiet)
{
    wxLogError("DrillFrame::LoadProductionInfo file '%s' doesn't exist; Looking in other directories.",
               file.GetFullPath());
    wxString found = FindMovedProductionFile(file.GetFullName(), drillFolder);
    if (found.empty()) {
        wxLogError("DrillFrame::LoadProductionInfo file could not be found, even in expanded directory search");
        if (quiet)
            return wxString();
        found = path;
        if (!qvt::misc::FindMissingFile(found)) {
            wxLogError("DrillFrame::LoadProductionInfo user did not locate another .Qvt file.");
            return wxString();
        }
    }
    wxLogStatus("DrillFrame::LoadProductionInfo user loaded the .Qvt file that was found.");
    return found;
}

}  // namespace

BOOST_CLASS_VERSION(DrillFileHead, DrillDocument::kClassVersion)

namespace {

// Reads the head of the archive drill at path; throws as the archive library does.
void ReadDrillFileHead(const wxString& path, DrillFileHead& head)
{
    std::ifstream in(std::string(path.fn_str()), std::ios::binary);
    qvt::TextIArchive ar(in);
    ar >> head;
}

}  // namespace

bool DrillDocument::LoadProductionInfo(wxString path, wxString drillFolder, bool quiet)
{
    if (path.StartsWith("Drills"))
        path = qvt::misc::GetQvtDocumentsDir(true) + path;
    wxLogStatus("DrillFrame::LoadProductionInfo(%s)", path);
    qvt::misc::FixPathSeparators(path);
    wxLogStatus("DrillFrame::LoadProductionInfo(%s) path Separator fixed.", path);

    // Environment variables are not expanded: the path comes from a file.
    wxFileName file(path);
    file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG |
                   wxPATH_NORM_SHORTCUT);
    if (path.empty() || wxDirExists(path)) {
        wxLogError("DrillFrame::LoadProductionInfo(path=%s) path is not a valid show file", path);
        path = qvt::misc::kMissingShowFile;
        file = wxFileName(path);
    }
    if (!file.FileExists()) {
        const wxString found = LocateProductionFile(file, path, drillFolder, quiet);
        if (found.empty())
            return false;
        file = wxFileName(found);
    }

    const wxString readPath = file.GetFullPath();
    wxString why;
    if (m_production.ReadFile(readPath, &why,
                              [&readPath](const wxString& drill) { return NamesInReturn(drill, readPath); })) {
        m_production.SetProductionPath(readPath);
        return true;
    }
    wxLogError("DrillFrame::LoadProduction caught exception! %s", "the production file cannot be read");
    // The drill opens without it; the user learns why the next save asks for a production file.
    qvt::platform::TellRefusedFile(readPath, why);
    return false;
}

bool DrillDocument::SaveProductionInfo(const wxString& path)
{
    wxLogStatus("DrillFrame::SaveProductionInfo");
    wxFileName file(EnsureExtension(path, "Qvt"));
    file.MakeAbsolute();
    m_production.SetProductionPath(file.GetFullPath());
    if (!m_production.WriteFile(file.GetFullPath())) {
        wxLogError("DrillFrame::SaveProductionInfo caught exception! %s", "the production file cannot be written");
        return false;
    }
    return true;
}

bool DrillDocument::AskForProductionFile()
{
    qvt::platform::GetPrompt().MessageBox(_("Please also choose a filename for the Show file") + "\n" +
                                              _("(It keeps multiple productions organized)"),
                                          _("Save the Show file"), wxOK);
    const wxString chosen = qvt::platform::GetPrompt().SaveFile(
        _("Save Production As"), GetDefaultSaveDirectory(), wxString(),
        _("Quorvant Production (*.Qvt)|*.Qvt|All Files (*.*)|*.*"));
    RefreshDisplay();
    return chosen.empty() || SaveProductionInfo(chosen);
}

bool DrillDocument::LoadProduction(const wxString& path, ProductionSegment& segment, bool* newer) const
{
    if (newer)
        *newer = false;
    try {
        DrillFileHead head;
        ReadDrillFileHead(path, head);
        if (head.newer) {
            if (newer)
                *newer = true;
            return false;
        }
        if (head.hasSegment) {
            head.segment.RestrictPaths(path, [&path](const wxString& file) { return NamesInReturn(file, path); });
            segment = head.segment;
        }
        return true;
    } catch (const boost::archive::archive_exception& e) {
        wxLogError("DrillFrame::LoadProduction EXCEPTION CAUGHT WHILE LOADING, errorcode=%li, errorDesc=%s",
                   static_cast<long>(e.code), e.what());
        if (newer)
            *newer = qvt::IsNewerVersionError(e);
    } catch (...) {
        wxLogError("DrillFrame::LoadProduction An unknown Error occurred while trying to load this file");
    }
    return false;
}

bool DrillDocument::NamesInReturn(const wxString& file, const wxString& named)
{
    if (!qvt::platform::IsRegularFile(file))
        return false;
    const wxString extension = wxFileName(file).GetExt().Lower();
    if (extension == "qvt")
        return ProductionInfo::ListsDrillFile(file, named);
    if (extension != "drl")
        return false;
    DrillFileHead head;
    try {
        ReadDrillFileHead(file, head);
    } catch (const std::exception&) {
        return false;
    }
    return head.hasSegment &&
           qvt::misc::IsSameFile(qvt::FilePathGuard(file).Resolve(head.segment.GetProductionPath()), named);
}

wxString DrillDocument::EnsureExtension(const wxString& fileName, wxString extension)
{
    const wxFileName file(fileName);
    const wxString fullName = file.GetFullName();
    if (!extension.StartsWith("."))
        extension = "." + extension;
    if (fullName.Lower().EndsWith(extension.Lower()))
        return fileName;
    const wxString newFullName = fullName + extension;
    const wxString folder = file.GetPath(wxPATH_GET_VOLUME);
    if (folder.empty())
        return newFullName;
    return folder + wxFileName::GetPathSeparator() + newFullName;
}
