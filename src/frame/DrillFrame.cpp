#include "frame/DrillFrame.h"

#include "drillfile/DrillDocument.h"
#include "field/Gui.h"
#include "foundation/GlobalSettings.h"
#include "foundation/InstalledServices.h"
#include "foundation/ProgramServices.h"
#include "frame/InfoPanel.h"
#include "performerlist/PerformerListSingleton.h"
#include "views/DrillPanel.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"
#include "views/Selection.h"
#include "platform/Prompt.h"
#include "timeline/PanelTimeline.h"
#include "tools/ToolSingleton.h"
#include "views/Camera.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

DrillFrame* DrillFrame::s_instance = nullptr;

// What the model asks of the main window.
class DrillFrame::Services : public qvt::ProgramServices {
public:
    explicit Services(DrillFrame& frame) : m_frame(frame) {}
    void SetWindowTitle(const wxString& title) override { m_frame.SetTitle(title); }
    bool GetMainPanelDisplayMode(int& mode) const override
    {
        if (!m_frame.GetPanelMain())
            return false;
        mode = m_frame.GetPanelMain()->GetDisplayMode();
        return true;
    }
    bool GetCameraViewType(int& viewType) const override
    {
        if (!m_frame.GetPanelMain())
            return false;
        viewType = m_frame.GetPanelMain()->GetGLWindow()->GetCamera().GetViewType();
        return true;
    }
    // About the same length on screen at every zoom.
    double GetRotateArmLength() const override
    {
        if (!m_frame.GetPanelMain())
            return 0.75;
        const Camera& camera = m_frame.GetPanelMain()->GetGLWindow()->GetCamera();
        const int view = camera.GetViewType();
        return view == 702 || view == 703 ? 0.75 * (65.0 * camera.GetOrthoZoom()) : 0.75 * (0.1 * camera.GetZoom());
    }
    std::shared_ptr<Selection> CreateSelection(int selectionType) override { return Selection::Make(selectionType); }
    void RefreshDisplay() override { m_frame.RefreshDisplay(); }
    int GetToolMode() const override { return ToolSingleton::GetInstance()->GetToolMode(); }
    void SetToolMode(int mode) override { ToolSingleton::GetInstance()->SetToolMode(mode); }
    bool SetTool(int tool) override { return ToolSingleton::GetInstance()->SetTool(static_cast<ToolId>(tool)); }
    void ResetTool(ToolResetReason reason) override { ToolSingleton::GetInstance()->ResetTool(reason); }
    int GetCurrentToolId() const override { return ToolSingleton::GetInstance()->GetCurrentToolId(); }
    bool IsFunctionalityRestricted() const override
    {
        return ToolSingleton::GetInstance()->IsFunctionalityRestricted();
    }
    void UpdateToolDisplay() override { ToolSingleton::GetInstance()->UpdateToolDisplay(); }
    void SetViewMode(int mode, bool closeEditors) override { m_frame.SetViewMode(mode, closeEditors); }
    void SetInfoLabel(qvt::InfoLabel label, const wxString& text) override
    {
        if (m_frame.m_panes.information)
            m_frame.m_panes.information->SetInfoLabel(label, text);
    }
    // The drill page is the performer list's while it lives.
    void RelayoutDrillPage() override { PerformerListSingleton::GetInstance()->RelayoutDrillPage(); }
    void SetDrillPageSet(int set) override
    {
        if (DrillPanel* page = PerformerListSingleton::GetInstance()->GetDrillPanel())
            page->SetDrillSet(set);
    }
    void SetDrillPageRedrawFlag(bool redraw) override
    {
        if (redraw)
            PerformerListSingleton::GetInstance()->RefreshDrillPage();
    }
    wxWindow* GetTextBoxParent() const override { return PerformerListSingleton::GetInstance()->GetDrillPanel(); }
    void OnDrillLoaded() override { m_frame.prv_FollowLoadedDrill(); }
    bool IsSwitchingSegment() const override { return ToolSingleton::GetInstance()->IsSwitchingSegment(); }

private:
    DrillFrame& m_frame;
};

// Installed from the frame's first moment, so that what its construction reaches in the model already sees it.
std::unique_ptr<qvt::OwnedServices<qvt::ProgramServices>> DrillFrame::InstallServices()
{
    return std::make_unique<qvt::OwnedServices<qvt::ProgramServices>>(std::make_unique<Services>(*this));
}

DrillFrame::DrillFrame(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, "Quorvant", wxDefaultPosition, wxSize(980, 750)),
      m_services(InstallServices())
{
    s_instance = this;
    SetTitle(GetDocument().GetTitle());
    CreateMenuBar();
    CreateAcceleratorTable();
    prv_BindCommands();
}

DrillFrame::DrillFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, "frame"), m_services(InstallServices())
{
    s_instance = this;
    prv_BuildWindow();
}

DrillFrame::~DrillFrame()
{
    // The tool switcher docks the open tool's panel, a child of this frame, through this frame's docking
    // manager: it closes the tool while both still live, and goes with the frame.
    if (ToolSingleton::HasInstance() && ToolSingleton::GetInstance()->GetFrame() == this)
        ToolSingleton::DestroyInstance();
    else if (ToolSingleton::HasInstance() && ToolSingleton::GetInstance()->GetHost() == this)
        ToolSingleton::GetInstance()->SetHost(nullptr);
    if (m_auiManager.GetManagedWindow())
        m_auiManager.UnInit();
    m_services.reset();
    if (s_instance == this)
        s_instance = nullptr;
}

// The window steps of a drill load: the camera back to its first view, the bars showing the modes the load
// chose, the recent list, the tool's panel, and the views.
void DrillFrame::prv_FollowLoadedDrill()
{
    if (!prv_WaitForCameraToSettle()) {
        if (auto* camera = dynamic_cast<Camera*>(Gui::GetInstance()->GetCamera()))
            camera->ResetView();
    }
    SetSelectionModeToggle(ToolSingleton::GetInstance()->GetToolMode());
    // The selection went with the drill that was open.
    PerformerListSingleton::GetInstance()->ShowSelectedCount();
    UpdateToggleToolbar();
    UpdateUndoRedoButtons();
    BuildRecentFilesMenu(m_recentFilesMenu);
    ToolSingleton::GetInstance()->UpdateToolDisplay();
    RefreshDisplay();
}

DrillDocument& DrillFrame::GetDocument() const
{
    return *DrillDocument::GetInstance();
}

ToolSingleton& DrillFrame::GetSwitcher()
{
    return *ToolSingleton::GetInstance();
}

PanelTimeline* DrillFrame::GetTimelinePanel() const
{
    return dynamic_cast<PanelTimeline*>(m_panes.timeline);
}

DrillPanel* DrillFrame::GetDrillPage() const
{
    return m_panes.panelMain ? m_panes.panelMain->GetDrillPanel() : nullptr;
}

void DrillFrame::ShowStatus(const wxString& text)
{
    // The frame has no status bar of its own: the line goes to the log, as the toolkit's status lines do.
    if (GetStatusBar())
        SetStatusText(text);
    else
        wxLogStatus(this, "%s", text);
}

void DrillFrame::RefreshDisplay()
{
    if (!IsShown())
        return;
    if (m_panes.panelMain) {
        m_panes.panelMain->UpdateViews();
        return;
    }
    Refresh(false);
    Update();
}

// ---- File commands ------------------------------------------------------------------------------------------------

bool DrillFrame::OnSave()
{
    if (GetDocument().HasOwnFile())
        GetDocument().SaveToOwnFile();
    else
        OnSaveAs();
    return !GetDocument().HasUnsavedChanges();
}

void DrillFrame::OnSaveAs()
{
    DrillDocument& document = GetDocument();
    const wxString chosen = qvt::platform::GetPrompt().SaveFile(_("Save Drill As"), document.GetDefaultSaveDirectory(),
                                                                wxString(),
                                                                _("Drill Files (*.drl)|*.drl|Drill Archives (*.drlx)|*.drlx|"
                                                                  "All Files (*.*)|*.*"));
    RefreshDisplay();
    if (chosen.empty())
        return;
    const wxString typedName = wxFileName(chosen).GetFullName();
    // A name typed with ".drlx" asks for the archive form, which then is the drill's own file; any other name
    // gets ".drl" unless it ends so.
    const bool archive = wxFileName(chosen).GetExt().Lower() == "drlx";
    const wxString withExtension = archive ? chosen : DrillDocument::EnsureExtension(chosen, "drl");
    if (!document.ConfirmOverwrite(withExtension)) {
        wxLogStatus("DrillFrame::OnSaveAs - User cancelled save to avoid overwriting existing file");
        return;
    }
    wxFileName target(withExtension);
    target.MakeAbsolute();
    // Once the drill is in the new file, that file is its own (a JSON drill it came from is forgotten); a cancel
    // above, or a write that fails, leaves it the file it had.
    bool saved = false;
    if (archive) {
        saved = document.SaveJsonDrill(target.GetFullPath()) == DrillDocument::SaveResult::Saved;
    } else {
        saved = document.Save(target.GetFullPath());
        if (saved)
            document.SetCurrentDrillPath(wxString());
    }
    if (saved)
        document.SetTitle("Quorvant ~ " + typedName);
}

bool DrillFrame::SaveDrillAs()
{
    OnSaveAs();
    return GetDocument().HasOwnFile() && !GetDocument().HasUnsavedChanges();
}

void DrillFrame::OnImportDrlx()
{
    if (!AskToSaveChanges())
        return;
    GlobalSettings* settings = GlobalSettings::GetInstance();
    const wxString path = qvt::platform::GetPrompt().OpenFile(
        _("Load drlx / JSON file"), settings->GetLastDirectory(), wxString(),
        _("Drill Files (*.drlx)|*.drlx|Drill Files (*.json)|*.json|All Files (*.*)|*.*"));
    RefreshDisplay();
    if (path.empty())
        return;
    settings->SetLastDirectory(path);
    GetDocument().LoadDrlxRapid(path);
}

void DrillFrame::OnExportDrlx()
{
    DrillDocument& document = GetDocument();
    GlobalSettings* settings = GlobalSettings::GetInstance();
    wxString path = qvt::platform::GetPrompt().SaveFile(_("Save drlx As"), settings->GetLastDirectory(),
                                                        document.GetProduction().GetName(),
                                                        _("Drill Files (*.drlx)|*.drlx|All Files (*.*)|*.*"));
    RefreshDisplay();
    if (path.empty())
        return;
    settings->SetLastDirectory(path);
    path = DrillDocument::EnsureExtension(path, "drlx");
    if (!document.ConfirmOverwrite(path)) {
        wxLogStatus("DrillFrame::OnExportDrlx - User cancelled save to avoid overwriting existing file");
        return;
    }
    if (document.SaveDrlxRapid(wxFileName(path).GetFullPath()) != DrillDocument::SaveResult::Saved)
        return;
    // Exported, the JSON drill the drill came from is no longer its own file; a failed export leaves it so.
    document.SetCurrentDrillPath(wxString());
    qvt::platform::GetPrompt().MessageBox(_("drlx file exported successfully!"), _("Export Complete"),
                                          wxOK | wxICON_INFORMATION);
}

bool DrillFrame::AskToSaveChanges()
{
    if (!GetDocument().HasUnsavedChanges())
        return true;
    const wxString message = _("Warning: Some changes have not been saved,") + "\n" +
                             _("would you like to save them now?") + "\n" + _("Any unsaved changes may be lost.");
    const int answer =
        qvt::platform::GetPrompt().MessageBox(message, _("Save?"), wxYES_NO | wxCANCEL | wxICON_WARNING);
    if (answer == wxCANCEL)
        return false;
    // Yes goes on only when the drill is saved now: a cancelled Save As or a failed save keeps it open.
    if (answer == wxYES)
        return OnSave();
    return true;
}

bool DrillFrame::SaveEnsemble()
{
    wxLogStatus("DrillFrame::SaveEnsemble");
    wxBusyCursor busy;
    GlobalSettings* settings = GlobalSettings::GetInstance();
    const wxString path = qvt::platform::GetPrompt().SaveFile(_("Save Ensemble As"), settings->GetLastDirectory(),
                                                              wxString(),
                                                              _("Drill Files (*.json)|*.json|All Files (*.*)|*.*"));
    RefreshDisplay();
    if (path.empty())
        return true;
    settings->SetLastDirectory(path);
    return GetDocument().SaveEnsemble(path);
}

std::unique_ptr<PerformerMetadataList> DrillFrame::LoadEnsemble()
{
    std::unique_ptr<PerformerMetadataList> ensemble = GetDocument().AskForEnsemble();
    RefreshDisplay();
    return ensemble;
}
