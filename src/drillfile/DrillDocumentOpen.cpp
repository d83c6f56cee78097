// Opening drills: by extension, the archive drill with its production file, and the last drill at start-up.

#include "drillfile/DrillDocument.h"

#include "field/Gui.h"
#include "foundation/AdministrationSettings.h"
#include "foundation/AppVersion.h"
#include "foundation/BoostArchive.h"
#include "foundation/FilePathGuard.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ProgramServices.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/RegularFile.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/TimeAxis.h"
#include "undo/UndoSingleton.h"

#include <boost/archive/archive_exception.hpp>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <fstream>
#include <vector>

namespace {

constexpr int kPerformerMode = 1101;
constexpr int kTopView = 702;

}  // namespace

wxString DrillDocument::UnreadableDrillReason(const wxString& path)
{
    const wxString why = qvt::platform::DescribeNoRegularFile(path);
    return why.empty() ? _("The file is damaged or was not written by Quorvant.") : why;
}

void DrillDocument::OpenFile(const wxString& path)
{
    // A folder, a pipe or a device is refused before anything is reset, so the open drill stays. A missing file
    // goes on to the reader, which reports it as a file it cannot read.
    if (!qvt::platform::CheckFileToOpen(path, "DrillFrame::OpenFile", qvt::platform::MissingFile::LeaveToReader))
        return;
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == "drlx" || extension == "zip")
        LoadDrlxRapid(path);
    else if (extension == "quorvant")
        ImportProduction(path, true);
    else
        Load(path, false);
}

void DrillDocument::Load(const wxString& path, bool quiet)
{
    wxLogStatus("DrillFrame::Load");
    wxBusyCursor busy;
    m_currentDrillPath.clear();
    const wxFileName file(path);
    const wxString folder = file.GetPath(wxPATH_GET_VOLUME);

    qvt::ProgramServices& program = qvt::GetProgramServices();
    program.SetToolMode(kPerformerMode);
    program.SetViewMode(kTopView, true);
    // The show manager switching to another drill of the production keeps the production and its tool.
    const bool keepProduction = program.IsSwitchingSegment();
    program.ResetTool(keepProduction ? ToolResetReason::SegmentSwitched : ToolResetReason::DrillReplaced);
    if (!keepProduction)
        m_production.Clear();
    PrepareArchiveLoad(folder);

    wxLogStatus("Load file Name: %s", path);
    if (!LoadDrl(path)) {
        wxLogError("DrillFrame::Load .drl didn't load properly");
        return;
    }
    if (qvt::app::GetLoadFileVersion() > qvt::app::GetDrillFileVersion()) {
        ShowErrorMessage(qvt::NewerVersionMessage());
        return;
    }
    TakeProductionOf(file, keepProduction, quiet);
    SetTitle("Quorvant ~ " + file.GetFullName());
    m_hasFile = true;

    Gui::GetInstance()->CreateGrid();
    Gui::GetInstance()->CreateField();
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(1, 0);
    TimeAxis* axis = GetTimeAxis();
    axis->CalculateSetAndCount();
    axis->KeepPlayheadInView();
    program.OnDrillLoaded();
    wxLogStatus("DrillFrame::Load loading completed successfully");
}

void DrillDocument::PrepareArchiveLoad(const wxString& folder)
{
    DrillSetListSingleton::GetInstance()->SetSegmentLink(this);
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(1, 0);
    UndoSingleton::GetInstance()->ClearAll();
    PerformerListSingleton::GetInstance()->ClearSelection();
    Gui::GetInstance()->Reset();
    GetTimeAxis()->SetDrillFolder(folder);
}

// The production file named by the drill's segment becomes the production, with the drill's segment current
// in it and describing this file.
void DrillDocument::TakeProductionOf(const wxFileName& file, bool keepProduction, bool quiet)
{
    wxLogStatus("DrillFrame::load productionInfo");
    const wxString folder = file.GetPath(wxPATH_GET_VOLUME);
    if (const ProductionSegment* read = GetCurrentSegment()) {
        const ProductionSegment segment = *read;
        if (!keepProduction)
            LoadProductionInfo(segment.GetProductionPath(), folder, quiet);
        m_production.SetCurrentSegment(segment);
    } else {
        // The oldest drills carry no segment: the drill gets one of its own, titled after the file.
        ProductionSegment segment;
        segment.SetTitle(file.GetName());
        m_production.SetCurrentSegment(segment);
    }
    ProductionSegment* segment = GetCurrentSegment();
    segment->SetDirectory(folder);
    segment->SetFilename(file.GetFullName());
    segment->SetStartingSet(DrillSetListSingleton::GetInstance()->GetFirstSetNumber());
}

bool DrillDocument::LoadDrl(const wxString& path)
{
    // Opening a pipe would wait for a writer for good.
    const wxString refusal = qvt::platform::DescribeFileToOpen(path, qvt::platform::MissingFile::LeaveToReader);
    if (!refusal.empty()) {
        wxLogError("DrillFrame::LoadDrl - '%s' is no regular file", path);
        ShowErrorMessage(refusal);
        return false;
    }
    try {
        // A drill of a large band runs to tens of megabytes: read in large blocks rather than the stream's 8 KB.
        std::vector<char> block(std::size_t(1) << 18);
        std::ifstream in;
        in.rdbuf()->pubsetbuf(block.data(), static_cast<std::streamsize>(block.size()));
        in.open(std::string(path.fn_str()), std::ios::binary);
        qvt::FilePathGuard::Scope scope(path);
        ReadArchive(in);
    } catch (const boost::archive::archive_exception& e) {
        wxLogError("DrillFrame::LoadDrl EXCEPTION CAUGHT WHILE LOADING, errorcode=%li, errorDesc=%s",
                   static_cast<long>(e.code), e.what());
        // A record of a class newer than this program's is what a newer drill-file version says at the top.
        if (qvt::IsNewerVersionError(e)) {
            ShowErrorMessage(qvt::NewerVersionMessage());
            return false;
        }
        ShowErrorMessage(FileFailureMessage(_("An Error occurred while trying to load this file"), path,
                                            _("Error code ") + wxString::Format("%li", static_cast<long>(e.code)) +
                                                ": " + wxString(e.what()) + "\n" + UnreadableDrillReason(path)));
        return false;
    } catch (const std::exception& e) {
        wxLogError("DrillFrame::LoadDrl '%s' cannot be read: %s", path, e.what());
        ShowErrorMessage(FileFailureMessage(_("An Error occurred while trying to load this file"), path,
                                            wxString(e.what()) + "\n" + UnreadableDrillReason(path)));
        return false;
    } catch (...) {
        const wxString message = FileFailureMessage(_("An unknown Error occurred while trying to load this file"),
                                                    path, wxString());
        wxLogError("%s", message);
        ShowErrorMessage(message);
        return false;
    }
    RecordRecentFile(path);
    return true;
}

bool DrillDocument::OpenLastDrill()
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    if (!settings->GetOpenLastDrill())
        return false;
    const wxString path = settings->GetAdministrationSettings()->GetLatestExistingRecentFile();
    if (path.empty() || !wxFileExists(path))
        return false;
    OpenFile(path);
    return true;
}
