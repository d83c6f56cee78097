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

bool DrillDocument::Save(const wxString& path)
{
    wxLogStatus("DrillFrame::Save");
    wxBusyCursor busy;
    wxString fixed = path;
    qvt::misc::FixPathSeparators(fixed);
    m_production.SetSaveDate(Now());

    wxFileName drill(EnsureExtension(fixed, "drl"));
    drill.MakeAbsolute();
    const wxString drillPath = drill.GetFullPath();

    if (!GetCurrentSegment()) {
        ProductionSegment segment;
        segment.SetTitle(drill.GetName());
        m_production.SetCurrentSegment(segment);
    }
    ProductionSegment* segment = GetCurrentSegment();
    segment->SetDirectory(drill.GetPath(wxPATH_GET_VOLUME));
    segment->SetFilename(drill.GetFullName());

    const wxString productionPath = m_production.GetProductionPath();
    if (productionPath.empty() || !wxFileExists(productionPath))
        AskForProductionFile();
    else
        SaveProductionInfo(productionPath);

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

bool DrillDocument::SaveDrl(const wxString& path)
{
    wxLogStatus("DrillFrame::SaveDrl(%s)", path);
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
    if (!m_currentDrillPath.empty())
        return m_currentDrillPath;
    const ProductionSegment* segment = GetCurrentSegment();
    return m_hasFile && segment ? segment->GetFilePath() : wxString();
}

DrillDocument::SaveResult DrillDocument::SaveToOwnFile()
{
    if (!m_currentDrillPath.empty()) {
        const SaveResult result = SaveDrlxRapid(m_currentDrillPath);
        if (result == SaveResult::Saved) {
            m_production.SetSaveDate(Now());
            RecordRecentFile(m_currentDrillPath);
            UndoSingleton::GetInstance()->SetSaved(true);
            RefreshDisplay();
        }
        return result;
    }
    if (!HasOwnFile())
        return SaveResult::Failed;
    return Save(GetCurrentSegment()->GetFilePath()) ? SaveResult::Saved : SaveResult::Failed;
}

bool DrillDocument::ConfirmOverwrite(const wxString& fileName) const
{
    // Only Yes replaces the file: closing the question (Cancel) keeps it as No does.
    return !wxFileName::FileExists(fileName) ||
           qvt::platform::AskToReplaceFile(fileName, _("Quorvant: File Already Exists"), wxYES_DEFAULT);
}
