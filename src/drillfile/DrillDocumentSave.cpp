// Saving archive drills with their production file, and File > Save's choice of the file to write.

#include "drillfile/DrillDocument.h"

#include "foundation/AtomicSave.h"
#include "foundation/Misc.h"
#include "platform/Prompt.h"
#include "undo/UndoSingleton.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <sstream>

// Writes an archive drill with its production file and decides which file and format File > Save
// uses. SaveToOwnFile hands a drill with m_currentDrillPath to SaveJsonDrill and passes the
// segment's file path to Save otherwise. Save puts the new date and file name into m_production
// first, then writes the production file, then the drill through SaveDrl. The drill decides the
// result: if it fails, the old values return, while a failed production file is only reported.
bool DrillDocument::Save(const wxString& path)
{
    wxLogStatus("DrillFrame::Save");
    wxBusyCursor busy;
    wxString fixed = path;
    qvt::misc::FixPathSeparators(fixed);
    const wxDateTime previousSaveDate = m_production.GetSaveDate();
    m_production.SetSaveDate(Now());

    // "show" becomes "show.drl" and "show.DRL" stays, since case is ignored, but "show.drlx"
    // becomes "show.drlx.drl".
    wxFileName drill(EnsureExtension(fixed, "drl"));
    drill.MakeAbsolute();
    const wxString drillPath = drill.GetFullPath();

    if (!GetCurrentSegment()) {
        ProductionSegment segment;
        segment.SetTitle(drill.GetName());
        m_production.SetCurrentSegment(segment);
    }
    // The old directory and file name are copied out before being overwritten, because the failure
    // branch needs them.
    ProductionSegment* segment = GetCurrentSegment();
    const wxString previousDirectory = segment->GetDirectory();
    const wxString previousFilename = segment->GetFilename();
    segment->SetDirectory(drill.GetPath(wxPATH_GET_VOLUME));
    segment->SetFilename(drill.GetFullName());

    const wxString productionPath = m_production.GetProductionPath();
    bool productionRewritten = false;
    bool productionWritten = true;
    // Cancelling the file dialog counts as success, so no show file error follows.
    // productionRewritten stays false on this branch, which keeps the rollback from writing a
    // production file.
    if (productionPath.empty() || !wxFileExists(productionPath))
        productionWritten = AskForProductionFile();
    else
        productionWritten = productionRewritten = SaveProductionInfo(productionPath);

    if (!SaveDrl(drillPath)) {
        // The drill keeps the file it had and the time it was last saved, and so does the production file
        // rewritten for this save.
        m_production.SetSaveDate(previousSaveDate);
        segment = GetCurrentSegment();
        segment->SetDirectory(previousDirectory);
        segment->SetFilename(previousFilename);
        // This must follow the resets above: SaveProductionInfo writes m_production as it stands,
        // so the file gets the old date and names back.
        if (productionRewritten)
            SaveProductionInfo(productionPath);
        qvt::platform::GetPrompt().MessageBox(
            _("The drill could not be saved to") + "\n" + drillPath + "\n" + _("The file on disk is unchanged."),
            _("Save Error"), wxOK | wxICON_ERROR);
        return false;
    }
    RecordRecentFile(drillPath);
    m_hasFile = true;
    UndoSingleton::GetInstance()->SetSaved(true);
    RefreshDisplay();
    // The drill is saved; the show file that names it is not, and the user would not know it without being told.
    if (!productionWritten)
        qvt::platform::GetPrompt().MessageBox(_("The show file could not be saved to") + "\n" +
                                                  m_production.GetProductionPath() + "\n" +
                                                  _("The file on disk is unchanged."),
                                              _("Save Error"), wxOK | wxICON_ERROR);
    return true;
}

bool DrillDocument::SaveDrl(const wxString& path)
{
    wxLogStatus("DrillFrame::SaveDrl(%s)", path);
    // The whole archive is built in memory first, so a failure while serializing never touches the
    // file on disk.
    std::ostringstream text;
    try {
        WriteArchive(text);
    } catch (const std::exception& e) {
        wxLogError("DrillFrame::SaveDrl caught exception! %s", e.what());
        return false;
    }
    // A stream can fail without throwing, which the catch above would miss.
    if (!text) {
        wxLogError("DrillFrame::SaveDrl caught exception! %s", "the archive could not be written");
        return false;
    }
    wxString error;
    if (!qvt::SaveBytesAtomically(path, text.str(), &error)) {
        wxLogError("DrillFrame::SaveDrl caught exception! cannot write '%s' (%s); the file on disk is unchanged",
                   path, error);
        return false;
    }
    return true;
}

bool DrillDocument::HasOwnFile() const
{
    return !m_currentDrillPath.empty() || (m_hasFile && GetCurrentSegment());
}

wxString DrillDocument::GetOwnFilePath() const
{
    // Same precedence as in SaveToOwnFile: the JSON path wins over the segment's path. Empty means
    // the drill has no file yet.
    if (!m_currentDrillPath.empty())
        return m_currentDrillPath;
    const ProductionSegment* segment = GetCurrentSegment();
    return m_hasFile && segment ? segment->GetFilePath() : wxString();
}

DrillDocument::SaveResult DrillDocument::SaveToOwnFile()
{
    if (!m_currentDrillPath.empty())
        return SaveJsonDrill(m_currentDrillPath);
    if (!HasOwnFile())
        return SaveResult::Failed;
    // The segment cannot be null here: with m_currentDrillPath empty, HasOwnFile is true only if
    // there is one.
    return Save(GetCurrentSegment()->GetFilePath()) ? SaveResult::Saved : SaveResult::Failed;
}

DrillDocument::SaveResult DrillDocument::SaveJsonDrill(wxString path)
{
    const SaveResult result = SaveDrlxRapid(path);
    // With any other result the drill keeps its former path and stays marked as it was.
    if (result == SaveResult::Saved) {
        m_currentDrillPath = path;
        m_production.SetSaveDate(Now());
        RecordRecentFile(path);
        UndoSingleton::GetInstance()->SetSaved(true);
        RefreshDisplay();
    }
    return result;
}

bool DrillDocument::ConfirmOverwrite(const wxString& fileName) const
{
    // Only Yes replaces the file: closing the question (Cancel) keeps it as No does.
    return !wxFileName::FileExists(fileName) ||
           qvt::platform::AskToReplaceFile(fileName, _("Quorvant: File Already Exists"), wxYES_DEFAULT);
}
