// The archive drill file (".drl"), its production file (".Qvt"), and opening and saving them.

#include "frame/DrillFrame.h"

#include "app/AppVersion.h"
#include "field/Gui.h"
#include "foundation/AdministrationSettings.h"
#include "foundation/BoostArchive.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "foundation/wxStringBoostSerialization.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "platform/Prompt.h"
#include "foundation/FilePathGuard.h"
#include "sets/DrillSetListSingleton.h"
#include "timeline/TimeAxis.h"
#include "undo/UndoSingleton.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <fstream>
#include <sstream>

namespace {

// Stands in the archive where a canvas path would be. save puts the field itself right after this
// word, and load takes the word as the sign to read it from there, so a changed spelling would
// make load treat the word in existing files as a path.
const wxString kNoCanvasFile = "NONE";

wxString NewerVersionMessage()
{
    return _("The file you are trying to open is from a newer version of Quorvant.") + "\n" +
           _("To open this file you must update to a newer version.") + "\n" +
           _("Please visit the Quorvant web site to download the latest version.");
}

// Saves the settings at once, so the entry does not wait for some later save of them.
void RecordRecentFile(const wxString& path)
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    settings->GetAdministrationSettings()->SetLastOpenedDrill(path);
    settings->Save();
}

// Reads the head of an archive drill file as far as its production segment; the frame's class version
// governs the layout, so this stands in for the frame with the same version.
struct DrillFileHead {
    // Stays 0 for class versions below 5, which store no such number.
    int loadFileVersion = 0;
    bool newer = false;
    bool hasSegment = false;
    // Filled from the file only when hasSegment is true; otherwise it is an empty segment.
    ProductionSegment segment;

    // Has to read the same values in the same order as DrillFrame::load does at its start. A file
    // of class version 5 gives the file version, the drill version and the segment, versions 1 to
    // 4 give the last two, and version 0 gives the drill version alone. The performers, sets and
    // timeline behind them are left unread, which keeps this independent of the open drill.
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version)
    {
        if (version >= 5)
            ar & loadFileVersion;
        // Nothing behind the number is read from a newer file, because its layout is not known
        // here.
        if (loadFileVersion > qvt::app::GetDrillFileVersion()) {
            newer = true;
            return;
        }
        // Not used; it has to be read to reach the segment behind it.
        float drillVersion = 0.0f;
        ar & drillVersion;
        if (version >= 1) {
            ar & segment;
            hasSegment = true;
        }
    }
};

}  // namespace

// Boost refuses an object whose stored class version is above the one declared for its type.
// Sharing the frame's constant keeps the head accepting the same versions as the frame when that
// constant is raised.
BOOST_CLASS_VERSION(DrillFileHead, DrillFrame::kClassVersion)

// ---- The archive ------------------------------------------------------------------------------------------------

template <class Archive>
void DrillFrame::save(Archive& ar, const unsigned int /*version*/) const
{
    wxLogStatus("DrillFrame::save");
    int loadFileVersion = qvt::app::GetDrillFileVersion();
    // Comes first, so that a reader can give up on a newer file before it meets data it does not
    // know. The order of the writes from here on is the file format: load and DrillFileHead must
    // follow every change to it, and a new value needs a new class version.
    ar & loadFileVersion;

    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    Gui* gui = Gui::GetInstance();
    std::string fieldPath = qvt::ToArchiveString(gui->GetCanvasFilePath().empty() ? kNoCanvasFile
                                                                                  : gui->GetCanvasFilePath());
    // A production without a current segment writes an empty one, so the layout stays whole.
    ProductionSegment segment;
    if (const ProductionSegment* current = m_production.GetSegmentAt(m_production.GetCurrentIndex()))
        segment = *current;

    float drillVersion = list->GetVersion();
    ar & drillVersion;
    ar & segment;
    ar & *PerformerListSingleton::GetInstance();
    ar & fieldPath;
    // Only a field without a canvas file is stored whole. Otherwise the drill holds just the path,
    // and load fetches the field from that file.
    if (qvt::FromArchiveString(fieldPath) == kNoCanvasFile)
        ar & *gui;
    ar & *list;
    ar & *GetTimeAxis();
}

// The version is that of the file, and each step of it changed the layout: 1 brought the segment
// and the canvas path, 4 the field itself behind "NONE", and 5 the file version number. Below 2
// the old forms follow the set list, and below 3 the music values follow the timeline. A read that
// is skipped or added for the wrong version shifts everything after it.
template <class Archive>
void DrillFrame::load(Archive& ar, const unsigned int version)
{
    const wxString drillPath = qvt::FilePathGuard::CurrentReferenceFile();
    int loadFileVersion = 0;
    if (version >= 5)
        ar & loadFileVersion;
    // Kept outside the frame because this method cannot return it: Load compares the number again
    // once the read is over.
    qvt::app::SetLoadFileVersion(loadFileVersion);
    wxLogStatus("DrillFrame::load loadFileVersion: %i", loadFileVersion);
    // A plain return and not an exception, so LoadDrl still answers true for a newer file. Load
    // then shows the message about the newer version.
    if (loadFileVersion > qvt::app::GetDrillFileVersion())
        return;

    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    wxLogStatus("DrillFrame::load drillVersion");
    float drillVersion = 0.0f;
    ar & drillVersion;
    list->SetVersion(drillVersion);

    if (version >= 1) {
        wxLogStatus("DrillFrame::load productionSegment");
        ProductionSegment segment;
        ar & segment;
        // Must come before the segment is stored, since Load later takes the production path from
        // the stored segment and opens it.
        segment.RestrictPaths(drillPath);
        wxLogStatus("DrillFrame::load pS .Qvt path='%s'", segment.GetProductionPath());
        m_production.SetCurrentSegment(segment);
        wxLogStatus("DrillFrame::load current .Qvt path='%s'", GetCurrentSegment()->GetProductionPath());
    }

    wxLogStatus("DrillFrame::load PLS");
    PerformerListSingleton::GetInstance()->LoadFromArchive(ar);

    wxLogStatus("DrillFrame::load field");
    Gui* gui = Gui::GetInstance();
    if (version >= 1) {
        std::string fieldBytes;
        ar & fieldBytes;
        const wxString fieldPath = qvt::FromArchiveString(fieldBytes);
        wxLogStatus("DrillFrame::load fieldPath: %s", fieldPath);
        // Three cases: a path is passed through the guard and the canvas is loaded from there;
        // "NONE" from class version 4 on means that the field comes next in the archive; "NONE" in
        // versions 1 to 3 has nothing behind it, and reading a field there would use up the set
        // list's data.
        if (fieldPath != kNoCanvasFile) {
            const wxString canvas =
                qvt::FilePathGuard(drillPath).RestrictFile(fieldPath, "DrillFrame::load");
            gui->LoadField(canvas, this);
        } else if (version >= 4) {
            // The field needs the drill's path only while it is read, so the path is taken back on
            // both ways out, after the read and when it throws.
            gui->SetDocumentPath(drillPath);
            try {
                ar & *gui;
            } catch (...) {
                gui->SetDocumentPath(wxString());
                // Passed on so that LoadDrl reports the failure; swallowed here, the load would go
                // on from the middle of the field's data.
                throw;
            }
            gui->SetDocumentPath(wxString());
        }
    }

    TimeAxis* axis = GetTimeAxis();
    // The timeline and the set list are objects that outlive a drill, so both are emptied before
    // the new data is read into them.
    axis->Reset();
    list->ClearSetList();
    wxLogStatus("DrillFrame::load DLS");
    ar & *list;
    if (version < 2)
        list->LoadLegacyForms(ar);

    wxLogStatus("DrillFrame::load panelTimeline");
    ar & *axis;
    if (version < 3) {
        // The music part of the oldest files follows the timeline object: the loaded flag, the path when
        // loaded, an old value and the music start.
        bool loaded = false;
        ar & loaded;
        // The path is in the file only when the flag before it is true, so reading it without that
        // test would take the next number for text.
        std::string musicPath;
        if (loaded)
            ar & musicPath;
        // Read only to get to the start that follows it.
        int oldValue = 0;
        int start = 0;
        ar & oldValue;
        ar & start;
        // Waits until all the music values are read. The start is set after the file is loaded,
        // and also when there is no music.
        if (loaded)
            axis->LoadMusicFile(qvt::FromArchiveString(musicPath));
        axis->SetMusicStart(start);
    }

    PerformerListSingleton::PerformerVector& performers = PerformerListSingleton::GetPerformers();
    // The list may hold empty places, which are passed over. The pass stands at the end because
    // the performers come before the set list in the file, and both have to be in by now.
    for (size_t i = 0; i < performers.size(); ++i) {
        if (!performers[i])
            continue;
        // The cast is there for "%i", which takes an int, while the index is a size_t.
        wxLogStatus("Checking Orphaned Sets for performer: %i, %s", static_cast<int>(i),
                    performers[i]->GetDisplayName());
        performers[i]->DeleteOrphanedSetsAndSubsets();
    }
    list->AdjustDrillFormNamesFrom(1);
}

// The bodies of both templates are in this file, so other files can link only to the
// instantiations made here. A further archive class would need its own pair of lines.
template void DrillFrame::save(boost::archive::text_oarchive&, const unsigned int) const;
template void DrillFrame::load(boost::archive::text_iarchive&, const unsigned int);

void DrillFrame::WriteArchive(std::ostream& out) const
{
    qvt::TextOArchive ar(out);
    // Written as one object, so Boost puts the frame's class version ahead of its data; load
    // receives that number as its version.
    ar << *this;
}

void DrillFrame::ReadArchive(std::istream& in)
{
    qvt::TextIArchive ar(in);
    // Exceptions from damaged or foreign data pass through to the caller; LoadDrl turns them into
    // messages.
    ar >> *this;
}

// ---- Opening ----------------------------------------------------------------------------------------------------

void DrillFrame::OpenFile(const wxString& path)
{
    // Compared in lower case, so "Half.DRLX" is opened like "Half.drlx". An extension not named
    // here, or none at all, is tried as an archive drill, and LoadDrl reports it if it is not one.
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == "drlx" || extension == "zip")
        LoadDrlxRapid(path);
    else if (extension == "quorvant")
        wxLogWarning("DrillFrame::OpenFile - show archives are opened by the show import: '%s'", path);
    else
        Load(path, false);
}

// Clears the open drill before it reads the new one, so a read that fails cannot bring the old
// drill back; the question about unsaved changes has to be settled before the call. The quiet flag
// only reaches LoadProductionInfo, where it leaves out the search by the user for a missing show
// file. Errors in reading the drill itself are shown either way.
void DrillFrame::Load(const wxString& path, bool quiet)
{
    wxLogStatus("DrillFrame::Load");
    wxBusyCursor busy;
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    list->SetProgramLink(this);

    // OnSave writes to this path whenever it is set, so one left from the previous drill would
    // send the new drill into that drill's file.
    m_currentDrillPath.clear();
    const wxFileName file(path);
    const wxString folder = file.GetPath(wxPATH_GET_VOLUME);
    const wxString fullName = file.GetFullName();

    m_production.Clear();
    list->SetCurrentSetAndCount(1, 0);
    UndoSingleton::GetInstance()->ClearAll();
    PerformerListSingleton::GetInstance()->ClearSelection();
    Gui::GetInstance()->Reset();
    // Has to be set before LoadDrl, which fills the timeline and, for the oldest files, loads the
    // music too.
    GetTimeAxis()->SetDrillFolder(folder);

    wxLogStatus("Load file Name: %s", path);
    // The user has already seen the message from LoadDrl, so this adds only a log line.
    if (!LoadDrl(path)) {
        wxLogError("DrillFrame::Load .drl didn't load properly");
        return;
    }
    // Catches the newer file that load left early without an error. Without this test the steps
    // below would go on with a drill that was never read.
    if (qvt::app::GetLoadFileVersion() > qvt::app::GetDrillFileVersion()) {
        ShowErrorMessage(NewerVersionMessage());
        return;
    }

    wxLogStatus("DrillFrame::load productionInfo");
    if (const ProductionSegment* read = GetCurrentSegment()) {
        // A copy, because LoadProductionInfo may fill m_production anew from the show file. The
        // drill's own segment is then put back as the current one, so what the drill file says
        // about itself wins over the show file.
        const ProductionSegment segment = *read;
        LoadProductionInfo(segment.GetProductionPath(), folder, quiet);
        m_production.SetCurrentSegment(segment);
    } else {
        // The oldest drills carry no segment: the drill gets one of its own, titled after the file.
        ProductionSegment segment;
        segment.SetTitle(file.GetName());
        m_production.SetCurrentSegment(segment);
    }
    ProductionSegment* segment = GetCurrentSegment();
    // Taken from where the file was found, not from what was stored in it. A drill that was moved
    // or renamed outside the program is thus saved by OnSave where it lies now.
    segment->SetDirectory(folder);
    segment->SetFilename(fullName);
    segment->SetStartingSet(list->GetFirstSetNumber());

    SetTitle("Quorvant ~ " + fullName);
    // Set only at the end of a load that went through; together with the segment it lets OnSave
    // write without asking for a name.
    m_hasFile = true;

    Gui::GetInstance()->CreateGrid();
    Gui::GetInstance()->CreateField();
    // Repeated because the set list has been replaced since the first call.
    list->SetCurrentSetAndCount(1, 0);
    TimeAxis* axis = GetTimeAxis();
    axis->CalculateSetAndCount();
    axis->KeepPlayheadInView();
    wxLogStatus("DrillFrame::Load loading completed successfully");
}

bool DrillFrame::LoadDrl(const wxString& path)
{
    try {
        // No test whether the file opened: the archive reads its header from the stream as soon as
        // it is made and throws when it cannot, which ends in the first handler below.
        std::ifstream in(std::string(path.fn_str()), std::ios::binary);
        // load has only the stream, so it asks for this path through CurrentReferenceFile. The
        // scope covers just the read and also ends when the read throws.
        qvt::FilePathGuard::Scope scope(path);
        ReadArchive(in);
    } catch (const boost::archive::archive_exception& e) {
        wxLogError("DrillFrame::LoadDrl EXCEPTION CAUGHT WHILE LOADING, errorcode=%li, errorDesc=%s",
                   static_cast<long>(e.code), e.what());
        ShowErrorMessage(_("An Error occurred while trying to load this file") + "\n" + _("Error code ") +
                         wxString::Format("%li", static_cast<long>(e.code)) + ": " + wxString(e.what()));
        return false;
    } catch (...) {
        const wxString message = _("An unknown Error occurred while trying to load this file") + "\n";
        wxLogError("%s", message);
        ShowErrorMessage(message);
        return false;
    }
    RecordRecentFile(path);
    return true;
}

bool DrillFrame::prv_OpenLastDrill()
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    if (!settings->GetOpenLastDrill())
        return false;
    const wxString path = settings->GetAdministrationSettings()->GetLatestExistingRecentFile();
    // No drill to open is not an error; false lets the caller go on with something else.
    if (path.empty() || !wxFileExists(path))
        return false;
    OpenFile(path);
    // Says that there was a file to open, not that it loaded: OpenFile returns nothing and the
    // load reports its own failures.
    return true;
}

// ---- Saving -----------------------------------------------------------------------------------------------------

bool DrillFrame::Save(const wxString& path)
{
    wxLogStatus("DrillFrame::Save");
    wxBusyCursor busy;
    wxString fixed = path;
    qvt::misc::FixPathSeparators(fixed);
    // Set before the show file is written below, so that the file carries the new date.
    m_production.SetSaveDate(wxDateTime::Now());

    wxFileName drill(prv_EnsureExtension(fixed, "drl"));
    drill.MakeAbsolute();
    const wxString drillPath = drill.GetFullPath();

    // A drill that was never in a file may have no segment, and the lines below write through the
    // pointer.
    if (!GetCurrentSegment()) {
        ProductionSegment segment;
        segment.SetTitle(drill.GetName());
        m_production.SetCurrentSegment(segment);
    }
    ProductionSegment* segment = GetCurrentSegment();
    // The segment is part of the archive, so the new place has to be in it before SaveDrl runs.
    segment->SetDirectory(drill.GetPath(wxPATH_GET_VOLUME));
    segment->SetFilename(drill.GetFullName());

    // The show file comes before the drill. When the production has none, or it is gone from the
    // disk, the user is asked for a name; cancelling that question does not stop the drill from
    // being saved.
    const wxString productionPath = m_production.GetProductionPath();
    if (productionPath.empty() || !wxFileExists(productionPath))
        prv_AskForProductionFile();
    else
        SaveProductionInfo(productionPath);

    // On failure the method leaves before the recent list and the undo state are touched, so the
    // drill still counts as unsaved.
    if (!SaveDrl(drillPath)) {
        qvt::platform::GetPrompt().MessageBox(
            _("The drill could not be saved to") + "\n" + drillPath + "\n" + _("The file on disk is unchanged."),
            _("Save Error"), wxOK | wxICON_ERROR);
        return false;
    }
    RecordRecentFile(drillPath);
    m_hasFile = true;
    UndoSingleton::GetInstance()->SetSaved(true);
    RefreshDisplay();
    return true;
}

bool DrillFrame::SaveDrl(const wxString& path)
{
    wxLogStatus("DrillFrame::SaveDrl(%s)", path);
    // The whole archive is built in memory first. If an object throws halfway through, the disk
    // has not been touched yet.
    std::ostringstream text;
    try {
        WriteArchive(text);
    } catch (const std::exception& e) {
        wxLogError("DrillFrame::SaveDrl caught exception! %s", e.what());
        return false;
    }
    if (!text) {
        wxLogError("DrillFrame::SaveDrl caught exception! %s", "the archive could not be written");
        return false;
    }
    // The old file is replaced only once the whole new one is on disk.
    const std::string bytes = text.str();
    bool written = false;
    {
        // The braces end this object's life before the log call below, which it would otherwise
        // silence too.
        wxLogNull quiet;  // reported below, once
        wxTempFile out;
        // wxTempFile writes to a temporary file and puts it in place of the old one only in
        // Commit. If Open or Write fails, Commit is not reached, and the temporary file is dropped
        // when the object goes.
        written = out.Open(path) && out.Write(bytes.data(), bytes.size()) && out.Commit();
    }
    if (!written) {
        wxLogError("DrillFrame::SaveDrl caught exception! cannot write '%s'; the file on disk is unchanged", path);
        return false;
    }
    return true;
}

// Answers true without a question when there is no file of that name.
bool DrillFrame::prv_ConfirmOverwrite(const wxString& fileName)
{
    const wxFileName file(fileName);
    if (!file.FileExists())
        return true;
    const wxString message = _("A file named \"") + file.GetFullName() + _("\" already exists.\n\n") +
                             _("Do you want to overwrite the existing file?");
    const int answer = qvt::platform::GetPrompt().MessageBox(message, _("Quorvant: File Already Exists"),
                                                             wxYES_NO | wxYES_DEFAULT | wxICON_WARNING);
    return answer != wxNO;
}

void DrillFrame::OnSaveAs()
{
    m_currentDrillPath.clear();
    const wxString chosen = qvt::platform::GetPrompt().SaveFile(
        _("Save Drill As"), GetDefaultSaveDirectory(), wxString(), _("Drill Files (*.drl)|*.drl|All Files (*.*)|*.*"));
    RefreshDisplay();
    if (chosen.empty())
        return;
    const wxString typedName = wxFileName(chosen).GetFullName();
    // The extension is added before the overwrite question, so the question is about the file that
    // will be written: for "Half" it looks for "Half.drl", a name the file dialog was never given.
    const wxString withExtension = prv_EnsureExtension(chosen, "drl");
    if (!prv_ConfirmOverwrite(withExtension)) {
        wxLogStatus("DrillFrame::OnSaveAs - User cancelled save to avoid overwriting existing file");
        return;
    }
    SetTitle("Quorvant ~ " + typedName);
    Save(wxFileName(withExtension).GetFullPath());
}

void DrillFrame::OnSave()
{
    // A set path means that the drill belongs to a JSON drill file and goes back there in that
    // form. If that write fails, the drill stays marked as changed, and the method does not turn
    // to the archive form instead.
    if (!m_currentDrillPath.empty()) {
        if (SaveDrlxRapid(m_currentDrillPath) == SaveResult::Saved) {
            m_production.SetSaveDate(wxDateTime::Now());
            RecordRecentFile(m_currentDrillPath);
            UndoSingleton::GetInstance()->SetSaved(true);
            RefreshDisplay();
        }
        return;
    }
    const ProductionSegment* segment = GetCurrentSegment();
    // Load and Save both keep the segment's directory and file name at the drill's real place, so
    // its path can be used directly.
    if (m_hasFile && segment)
        Save(segment->GetFilePath());
    else
        OnSaveAs();
}

// ---- Production files -------------------------------------------------------------------------------------------

void DrillFrame::LoadProductionInfo(wxString path, wxString drillFolder, bool quiet)
{
    // A path stored relative to the documents folder, such as "Drills/Show.Qvt". Nothing is put
    // between the two parts, so the folder has to end with a separator.
    if (path.StartsWith("Drills"))
        path = qvt::misc::GetQvtDocumentsDir(true) + path;
    wxLogStatus("DrillFrame::LoadProductionInfo(%s)", path);
    qvt::misc::FixPathSeparators(path);
    wxLogStatus("DrillFrame::LoadProductionInfo(%s) path Separator fixed.", path);

    // Environment variables are not expanded: the path comes from a file.
    wxFileName file(path);
    file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG |
                   wxPATH_NORM_SHORTCUT);
    // Neither an empty path nor a directory names a show file. The substitute lets the steps below
    // treat it like any other missing file.
    if (path.empty() || wxDirExists(path)) {
        wxLogError("DrillFrame::LoadProductionInfo(path=%s) path is not a valid show file", path);
        path = qvt::misc::kMissingShowFile;
        file = wxFileName(path);
    }

    if (!file.FileExists()) {
        wxLogError("DrillFrame::LoadProductionInfo file '%s' doesn't exist; Looking in other directories.",
                   file.GetFullPath());
        wxString found;
        // Only the name counts in the search: "old/place/Show.Qvt" is looked for as "Show.Qvt" in
        // the program's drill folder and then in the drill's own, and the first hit ends the
        // search.
        const wxString name = file.GetFullName();
        if (!name.empty()) {
            qvt::misc::FixPathSeparators(drillFolder);
            for (const wxString& folder : {qvt::misc::GetDrillsDir(false), drillFolder}) {
                if (folder.empty())
                    continue;
                const wxFileName candidate(folder, name);
                if (candidate.FileExists()) {
                    found = candidate.GetFullPath();
                    break;
                }
            }
        }
        if (!found.empty()) {
            const wxString message = _("Quorvant has found a .Qvt production file ") +
                                     _("that was not in the location specified:") + "\n\n" + found + "\n\n" +
                                     _("Would you like to load this show file?");
            if (qvt::platform::GetPrompt().MessageBox(message, "Quorvant",
                                                      wxYES_NO | wxICON_QUESTION | wxCENTRE | wxSTAY_ON_TOP) ==
                wxNO) {
                wxLogStatus("DrillFrame::LoadProductionInfo user did not load the .Qvt file.");
                // Emptied so that a refusal goes the same way as a search without a hit.
                found.clear();
            }
        }
        if (found.empty()) {
            wxLogError("DrillFrame::LoadProductionInfo file could not be found, even in expanded directory search");
            // The production then stays as Load cleared it, and Load goes on with the segment from
            // the drill file.
            if (quiet)
                return;
            // Goes into the call as the path that was missing and comes back, when the answer is
            // true, as the file to read.
            found = path;
            if (!qvt::misc::FindMissingFile(found)) {
                wxLogError("DrillFrame::LoadProductionInfo user did not locate another .Qvt file.");
                return;
            }
        }
        wxLogStatus("DrillFrame::LoadProductionInfo user loaded the .Qvt file that was found.");
        file = wxFileName(found);
    }

    const wxString readPath = file.GetFullPath();
    // Only a file that could be read becomes the production's path, because Save later writes to
    // that path without asking.
    if (m_production.ReadFile(readPath))
        m_production.SetProductionPath(readPath);
    else
        wxLogError("DrillFrame::LoadProduction caught exception! %s", "the production file cannot be read");
}

bool DrillFrame::SaveProductionInfo(const wxString& path)
{
    wxLogStatus("DrillFrame::SaveProductionInfo");
    wxFileName file(prv_EnsureExtension(path, "Qvt"));
    file.MakeAbsolute();
    // Stays set even when the write fails. As long as no file exists there, the next Save asks for
    // a name again.
    m_production.SetProductionPath(file.GetFullPath());
    if (!m_production.WriteFile(file.GetFullPath())) {
        wxLogError("DrillFrame::SaveProductionInfo caught exception! %s", "the production file cannot be written");
        return false;
    }
    return true;
}

void DrillFrame::prv_AskForProductionFile()
{
    qvt::platform::GetPrompt().MessageBox(_("Please also choose a filename for the Show file") + "\n" +
                                              _("(It keeps multiple productions organized)"),
                                          _("Save the Show file"), wxOK);
    const wxString chosen = qvt::platform::GetPrompt().SaveFile(
        _("Save Production As"), GetDefaultSaveDirectory(), wxString(),
        _("Quorvant Production (*.Qvt)|*.Qvt|All Files (*.*)|*.*"));
    RefreshDisplay();
    // A cancelled dialog leaves the production without a file, so the next Save asks again.
    if (!chosen.empty())
        SaveProductionInfo(chosen);
}

// Reads only the segment of a drill file and leaves the open drill alone. True means that the head
// could be read: a file of class version 0 also gives true, but has no segment, and the caller's
// stays as it was. A newer or unreadable file gives false, with the caller's segment unchanged and
// no message box.
bool DrillFrame::LoadProduction(const wxString& path, ProductionSegment& segment)
{
    try {
        std::ifstream in(std::string(path.fn_str()), std::ios::binary);
        qvt::TextIArchive ar(in);
        DrillFileHead head;
        ar >> head;
        if (head.newer)
            return false;
        if (head.hasSegment) {
            // The path is handed over directly, since no FilePathGuard::Scope is set up for this
            // read. It comes before the copy, so the caller never gets the paths as the file had
            // them.
            head.segment.RestrictPaths(path);
            segment = head.segment;
        }
        return true;
    } catch (const boost::archive::archive_exception& e) {
        wxLogError("DrillFrame::LoadProduction EXCEPTION CAUGHT WHILE LOADING, errorcode=%li, errorDesc=%s",
                   static_cast<long>(e.code), e.what());
    } catch (...) {
        wxLogError("DrillFrame::LoadProduction An unknown Error occurred while trying to load this file");
    }
    return false;
}

// Adds the extension and never replaces one: with "drl", "Half" becomes "Half.drl" and "Half.old"
// becomes "Half.old.drl", while "Half.DRL" stays as typed because case is ignored. The extension
// may be given with or without its dot.
wxString DrillFrame::prv_EnsureExtension(const wxString& fileName, wxString extension)
{
    const wxFileName file(fileName);
    const wxString fullName = file.GetFullName();
    if (!extension.StartsWith("."))
        extension = "." + extension;
    if (fullName.Lower().EndsWith(extension.Lower()))
        return fileName;
    const wxString newFullName = fullName + extension;
    const wxString folder = file.GetPath(wxPATH_GET_VOLUME);
    // Without this case a bare "Half" would get a separator in front and point to the root folder.
    if (folder.empty())
        return newFullName;
    return folder + wxFileName::GetPathSeparator() + newFullName;
}
