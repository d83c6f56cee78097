// The main frame as the program's window: its docked panes, the tool switcher's host, and the start-up,
// autosave and close of a run.

#include "frame/DrillFrame.h"

#include "drillfile/DrillDocument.h"
#include "foundation/ProgramServices.h"
#include "foundation/ResourcePaths.h"
#include "field/BitmapSingleton.h"
#include "field/Gui.h"
#include "field/ToolContextSingleton.h"
#include "figures/DrumSetSingleton.h"
#include "figures/FlagSingleton.h"
#include "foundation/GlobalSettings.h"
#include "frame/FrameLifecycle.h"
#include "frame/CommandTable.h"
#include "frame/InfoPanel.h"
#include "frame/MainToolbar.h"
#include "frame/ToggleToolbar.h"
#include "frame/myAuiDockArt.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/FocusState.h"
#include "platform/FontHeight.h"
#include "platform/InstanceLock.h"
#include "platform/Prompt.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/DrillMediaCtrl.h"
#include "tools/ToolCatalog.h"
#include "tools/ToolSingleton.h"
#include "edits/History.h"
#include "views/Camera.h"
#include "views/DrillPanel.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/icon.h>
#include <wx/intl.h>
#include <wx/log.h>

bool DrillFrame::s_closeGuard = false;

namespace {

constexpr int kDisplayMode2D = 702;

}  // namespace

void DrillFrame::prv_BuildWindow()
{
    s_closeGuard = false;
    wxLogStatus("DrillFrame::DrillFrame");
    m_auiManager.SetManagedWindow(this);
    {
        wxLogNull quiet;  // a missing icon leaves the window without one
        wxIcon icon;
        if (icon.LoadFile(qvt::ResourcePaths::GetPath("bitmaps/icon1.ico"), wxBITMAP_TYPE_ICO))
            SetIcon(icon);
    }
    m_auiManager.SetArtProvider(new myAuiDockArt());
    SetFont(qvt::platform::WithPixelHeight(GetFont(), 10));
    ToolContextSingleton::GetInstance();
    CreateMenuBar();
    m_panes = qvt::frame::CreatePanes(this, m_auiManager, s_cascadeEnabled);
    m_mainToolbar = m_panes.toolbar;
    m_toggleToolbar = m_panes.toggleToolbar;
    CreateAcceleratorTable();
    // The tool switcher's link, for the 3D view and the drill page alike.
    m_panes.panelMain->SetLink(&ToolSingleton::Link());

    ToolSingleton* tools = ToolSingleton::GetInstance();
    tools->SetAuiManager(&m_auiManager);
    tools->SetFrame(this);
    tools->SetHost(this);
    tools->SetTool(TOOL_WELCOME);
    m_auiManager.Update();

    Bind(wxEVT_MENU, &DrillFrame::OnInit, this, kInitCommandId);
    Bind(wxEVT_TIMER, &DrillFrame::OnTimerAutoSave, this, kAutoSaveTimerId);
    Bind(wxEVT_CLOSE_WINDOW, &DrillFrame::OnClose, this);
    Bind(EVT_SET_TOOL, &DrillFrame::OnSetToolEvent, this);
    Bind(wxEVT_AUI_PANE_CLOSE, &DrillFrame::OnPaneClose, this);
    prv_BindCommands();
}

// ---- Panes and the tool switcher ---------------------------------------------------------------------------

void DrillFrame::TogglePanes(int group)
{
    qvt::frame::TogglePanes(m_auiManager, group, ToolSingleton::GetInstance()->IsCurrentTool(TOOL_WELCOME));
    m_auiManager.Update();
    ForceRelayout();
}

void DrillFrame::ForceRelayout()
{
    SetSize(GetSize());
}

void DrillFrame::HighlightTool(int toolId, bool highlight)
{
    const qvt::tools::ToolRow* row = qvt::tools::ToolCatalog::Find(static_cast<ToolId>(toolId));
    if (m_mainToolbar && row && row->toolbar != qvt::tools::ToolbarGroup::None)
        m_mainToolbar->HighlightTool(row->command, highlight);
}

void DrillFrame::SetSelectionModeToggle(int toolMode)
{
    if (m_toggleToolbar)
        m_toggleToolbar->SetSelectionModeToggle(toolMode);
}

void DrillFrame::UpdateToggleToolbar()
{
    if (m_toggleToolbar)
        m_toggleToolbar->UpdateToggles();
}

void DrillFrame::QueueSetTool(int toolId)
{
    GetEventHandler()->QueueEvent(new wxCommandEvent(EVT_SET_TOOL, toolId));
}

void DrillFrame::OnSetToolEvent(wxCommandEvent& event)
{
    ToolSingleton::GetInstance()->SetTool(static_cast<ToolId>(event.GetId()));
}

void DrillFrame::OnPaneClose(wxAuiManagerEvent& event)
{
    // Closing the tool pane closes the tool; the pane stays for the next one.
    if (event.GetPane() && event.GetPane()->name == qvt::frame::kToolPane) {
        event.Veto();
        ToolSingleton::GetInstance()->PostSetTool(TOOL_DEFAULT);
    }
}

void DrillFrame::InitializeMainPanel()
{
    // The drill starts here; the main panel then makes its GL context and the first page layout.
    if (DrillSetListSingleton::GetInstance()->GetNumberOfSets() == 0)
        GetDocument().NewDrill();
    if (m_panes.panelMain)
        m_panes.panelMain->Initialize();
}

// ---- Start-up ----------------------------------------------------------------------------------------------

void DrillFrame::OnInit(wxCommandEvent&)
{
    wxLogStatus("DrillFrame::OnInit: start");
    GlobalSettings* settings = GlobalSettings::GetInstance();
    AdministrationSettings* admin = settings->GetAdministrationSettings();
    const bool another = !qvt::platform::IsPrimaryInstance();
    const bool clean = qvt::frame::CheckPreviousRun(*admin, another) == qvt::frame::PreviousRun::Clean;
    // The cleared flag reaches the disk at once: a crash of this run is then seen by the next.
    settings->Save();
    if (m_previousRunCheck)
        m_previousRunCheck(clean, another);
    if (m_startupRequests)
        m_startupRequests();

    prv_StartAutoSave();

    if (prv_OfferAutoSaveRecovery())
        wxLogStatus("DrillFrame::OnInit: recovered the autosaved drill");
    else if (!m_fileToOpen.empty())
        OpenFromCommandLine(m_fileToOpen);
    else if (!GetDocument().OpenLastDrill()) {
        wxLogStatus("DrillFrame::OnInit: starting with a new drill");
        // The wizard opens once the start-up is done, as the user's own Home would.
        if (m_wizardAtStartup)
            GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, qvt::commands::CMD_WIZARD));
    }

    ToolSingleton::GetInstance()->SetToolMode(TOOL_MODE_PERFORMER);
    SetSelectionModeToggle(TOOL_MODE_PERFORMER);
    if (m_toggleToolbar)
        m_toggleToolbar->SetSelectionTypeToggle(qvt::frame::CMD_SELECT_RECTANGLE);
    SetViewMode(kDisplayMode2D, true);
    // The first drill is framed in the view as the window is now (a window manager may have maximised it).
    prv_WaitForCameraToSettle();
    UpdateToggleToolbar();
    UpdateUndoRedoButtons();
    BuildRecentFilesMenu(m_recentFilesMenu);
    RefreshDisplay();
    Refresh(true);
    m_started = true;
}

void DrillFrame::StartAsRebuilt()
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    settings->GetAdministrationSettings()->SetCleanShutdown(false);
    settings->Save();
    prv_StartAutoSave();
    wxLogStatus("DrillFrame::StartAsRebuilt: autosave and crash detection go on");
    m_started = true;
}

void DrillFrame::prv_StartAutoSave()
{
    m_autoSavePath = qvt::frame::AutoSavePathForThisRun();
    m_autoSaveTimer = std::make_unique<wxTimer>(this, kAutoSaveTimerId);
    m_autoSaveTimer->Start(kAutoSavePeriodMs);
}

bool DrillFrame::prv_OfferAutoSaveRecovery()
{
    if (!wxFileExists(m_autoSavePath))
        return false;
    const int answer = qvt::platform::GetPrompt().MessageBox(
        qvt::frame::RecoveryQuestion(), wxGetTranslation("Quorvant Drill Designer"),
        wxYES_NO | wxICON_WARNING | wxCENTRE | wxSTAY_ON_TOP);
    if (answer != wxYES)
        return false;
    GetDocument().Load(m_autoSavePath, true);
    GetDocument().SetHasFile(false);
    GetDocument().SetTitle("Quorvant ~ " + wxGetTranslation("Recovered File"));
    wxLogStatus("DrillFrame::prv_OfferAutoSaveRecovery: opened the autosaved drill");
    return true;
}

bool DrillFrame::prv_WaitForCameraToSettle()
{
    if (!m_panes.panelMain)
        return false;
    // The panes take the sizes the window has now (a window manager may have resized the frame since the view
    // last heard of it); the camera then frames the field in the view as it is.
    Layout();
    m_panes.panelMain->Layout();
    GL_Window* canvas = m_panes.panelMain->GetGLWindow();
    canvas->SendSizeEvent();
    canvas->GetCamera().ResetView();
    return true;
}

// ---- Autosave ----------------------------------------------------------------------------------------------

void DrillFrame::OnTimerAutoSave(wxTimerEvent&)
{
    AutoSaveTick();
}

void DrillFrame::AutoSaveTick()
{
    qvt::frame::AutoSaveState state;
    state.playing = PerformerListSingleton::GetInstance()->IsPlaying();
    state.saved = qvt::edits::History::OfDrill().IsSaved();
    state.frameActive = qvt::platform::IsActiveWindow(this);
    qvt::frame::AutoSaveTick(state, [this] { return GetDocument().SaveDrl(m_autoSavePath); });
}

// ---- Close -------------------------------------------------------------------------------------------------

bool DrillFrame::CloseWizard()
{
    // The wizard is its own command's: it is cancelled here, and the command deletes it once its run has
    // returned. Until then its run is on the stack: the caller waits for it.
    auto* wizard = dynamic_cast<wxDialog*>(wxWindow::FindWindowByName(qvt::commands::kWizardWindowName, this));
    if (wizard && !wizard->IsBeingDeleted() && !wxTheApp->IsScheduledForDestruction(wizard)) {
        wxLogDebug("Closing the wizard externally.");
        if (wizard->IsModal())
            wizard->EndModal(wxID_CANCEL);
        return true;
    }
    wxLogDebug("Wizard is not open or already destroyed.");
    return false;
}

void DrillFrame::OnClose(wxCloseEvent& event)
{
    if (s_closeGuard)
        return;
    if (CloseWizard() && event.CanVeto()) {
        // The frame closes once the wizard's run has returned: its dialog is still on the stack.
        event.Veto();
        CallAfter([this] { Close(false); });
        return;
    }
    ToolSingleton* tools = ToolSingleton::GetInstance();
    tools->SetToolMode(TOOL_MODE_PERFORMER);
    tools->SetDisplayMode(kDisplayMode2D);
    if (!tools->SetTool(TOOL_DEFAULT) && event.CanVeto()) {
        event.Veto();
        return;
    }
    if (!AskToSaveChanges() && event.CanVeto()) {
        event.Veto();
        return;
    }
    if (PerformerGroup* selection = PerformerListSingleton::GetInstance()->GetSelection(true))
        selection->RemoveAllMembers();
    DrillSetListSingleton::GetInstance()->DeselectAllForms("");
    qvt::edits::History::OfDrill().MarkSaved();
    if (m_autoSaveTimer)
        m_autoSaveTimer->Stop();
    if (wxFileExists(m_autoSavePath))
        wxRemoveFile(m_autoSavePath);
    m_auiManager.UnInit();
    prv_DestroyWindowsAndSingletons();

    GlobalSettings* settings = GlobalSettings::GetInstance();
    settings->GetAdministrationSettings()->SetCleanShutdown(true);
    settings->Save();
    GlobalSettings::DestroyInstance();
    wxLogStatus("Shutdown completed successfully");
    event.Skip();
    s_closeGuard = true;
}

void DrillFrame::prv_DestroyWindowsAndSingletons()
{
    // The windows go first: their destructors may still reach the singletons they show.
    ToolSingleton::DestroyInstance();
    DestroyChildren();
    DrillDocument::DestroyInstance();
    DrillMediaCtrl::DestroyInstance();
    qvt::edits::History::ForgetDrill();
    PerformerListSingleton::GetInstance()->Clear();
    DrillSetListSingleton::GetInstance()->Shutdown();
    FlagSingleton::DestroyInstance();
    DrumSetSingleton::DestroyInstance();
    Gui::DestroyInstance();
    PerformerListSingleton::DestroyInstance();
    ToolContextSingleton::DestroyInstance();
    BitmapSingleton::DestroyInstance();
}
