#pragma once
// The main window. It shows the open drill, whose state and files belong to the drill document
// (drillfile/DrillDocument.h), and turns the file commands into dialogs and calls of the document. It installs
// the program's services (foundation/ProgramServices.h) while it lives, so that the model reaches the window
// only through them.

#include "performers/PerformerMetadataList.h"
#include "frame/FramePanes.h"
#include "tools/ToolHost.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <functional>
#include <memory>

class DrillDocument;
class PanelMain;
class PanelTimeline;
class InfoPanel;
class MainToolbar;
class ToggleToolbar;
class wxMenu;
class wxUpdateUIEvent;

namespace qvt {
class ProgramServices;
template <class Services>
class OwnedServices;
}  // namespace qvt

class DrillFrame : public wxFrame, public ToolFrame, public ToolHost {
public:
    static constexpr int kInitCommandId = 337;
    static constexpr int kAutoSaveTimerId = 16019;
    static constexpr int kAutoSavePeriodMs = 60000;

    // A frame for the drill alone, without panes: built hidden. Only one lives at a time.
    explicit DrillFrame(wxWindow* parent = nullptr);
    // The program's main window with its docked panes and the tool switcher's panes (DrillFrameWindow.cpp).
    DrillFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
               long style);
    ~DrillFrame() override;

    // The frame that lives, or null.
    static DrillFrame* GetInstance() { return s_instance; }

    // ---- The host of the tools and the command handlers ----------------------------------------------------------
    DrillDocument& GetDocument() const override;
    ToolSingleton& GetSwitcher() override;
    wxWindow* GetDialogParent() override { return this; }
    void RefreshDisplay() override;
    void RepaintNow() override { Update(); }
    // The main panel (null in the frame without panes).
    PanelMain* GetPanelMain() const override { return m_panes.panelMain; }
    DrillPanel* GetDrillPage() const override;
    // The timeline pane; null in a frame without panes.
    PanelTimeline* GetTimelinePanel() const override;
    void ShowStatus(const wxString& text) override;

    // ---- File commands ---------------------------------------------------------------------------------------
    // File > Save: the drill's own file, else Save As. True when the drill is saved afterwards.
    bool OnSave();
    // File > Save As: asks for a file name (the drill is no longer tied to a JSON drill file, whatever the
    // answer), then saves there.
    void OnSaveAs();
    // File > Import drlx / JSON.
    void OnImportDrlx();
    // File > Export drlx.
    void OnExportDrlx();
    // Yes/No/Cancel on unsaved changes; false when the caller must stop (also when Yes led to no saved file).
    bool AskToSaveChanges() override;
    bool OpenFromDialog() override { return OpenCommand(); }
    // Save As, answering whether the drill is now saved in a file of its own.
    bool SaveDrillAs() override;
    // File > New, Open and the recent entries, each after the unsaved-changes question.
    void NewDrillCommand();
    // True when a file was chosen and opened (a production file alone is refused).
    bool OpenCommand();
    // The recent entry of that index (0 the newest); a file that is gone is reported and leaves the list.
    void OpenRecent(int index);
    // Opens a drill named on the command line (at start-up, after the recovery offer).
    void OpenFromCommandLine(const wxString& path);
    // The drill the start-up opens in place of the last one (the command line's).
    void SetFileToOpen(const wxString& path) { m_fileToOpen = path; }
    void ClearRecentProductions();
    // Fills the "Recently Loaded" submenu from the recent-file list: one item per file (disabled when the file
    // is gone), or one disabled "(no recent files yet)".
    void BuildRecentFilesMenu(wxMenu* menu);
    wxMenu* GetRecentFilesMenu() const { return m_recentFilesMenu; }
    // File > Load Music.
    void LoadMusic();
    // The ensemble commands: false when the file could not be written (reported); true when written or when
    // the user cancelled.
    bool SaveEnsemble();
    std::unique_ptr<PerformerMetadataList> LoadEnsemble();

    // ---- The window (DrillFrameWindow.cpp) ---------------------------------------------------------------------
    wxAuiManager& GetAuiManager() { return m_auiManager; }
    // The selection type (rectangle, lasso, proximity) chosen, shown on the toggle tool bar.
    void ChooseSelectionType(int type);
    // Flips the display switch of the command and shows it on the toggle tool bar.
    void ToggleDisplay(int id);
    // Flips the panes of a group (16 information and tool pane, 64 tool bars, 128 timeline, 240 all).
    void TogglePanes(int group) override;
    void HighlightTool(int toolId, bool highlight) override;
    void SetSelectionModeToggle(int toolMode) override;
    void UpdateToggleToolbar() override;
    void QueueSetTool(int toolId) override;
    wxWindow* GetToolParent() override { return this; }
    void ForceRelayout();
    // Switches the view (700 print layout, 701 3D, 702 top view, 703 and 704 the editors' views), closing an
    // open editor first when asked; nothing changes when the editor will not close.
    void SetViewMode(int mode, bool closeEditors) override;
    void UpdateUndoRedoButtons() override;
    MainToolbar* GetMainToolbar() const { return m_mainToolbar; }
    InfoPanel* GetInfoPanel() const { return m_panes.information; }
    ToggleToolbar* GetToggleToolbar() const { return m_toggleToolbar; }
    // Whether the cascade tool's menu item and button exist (the application's ENABLE_CASCADE_TOOL setting, read
    // when a frame is built).
    static void SetCascadeToolEnabled(bool enabled) { s_cascadeEnabled = enabled; }
    static bool IsCascadeToolEnabled() { return s_cascadeEnabled; }
    // What the start-up asks of the web service, without waiting for it (the application sets it).
    void SetStartupRequests(std::function<void()> requests) { m_startupRequests = std::move(requests); }
    // What the start-up does about the previous run once it knows how that run ended (the application sets it:
    // the question whether to send that run's log, and the upload).
    void SetPreviousRunCheck(std::function<void(bool previousRunClean, bool anotherInstance)> check)
    {
        m_previousRunCheck = std::move(check);
    }
    // Whether the frame's own start-up has run.
    bool HasStarted() const { return m_started; }
    // A frame built in place of another (a change of language) runs none of the first frame's start-up, but the
    // run's autosave and its crash detection go on: the closed frame had marked the run as ended cleanly.
    void StartAsRebuilt();
    // One autosave tick, as the timer runs it.
    void AutoSaveTick();
    const wxString& GetAutoSavePath() const { return m_autoSavePath; }
    // The main panel starts the first drill.
    void InitializeMainPanel();
    // Whether the start-up opens the new-drill wizard when it neither recovers nor opens a drill (the
    // application's choice; a frame made apart from it never opens one).
    void SetWizardAtStartup(bool open) { m_wizardAtStartup = open; }
    // Cancels a wizard that is open; true while one is there that its run has not given up yet.
    bool CloseWizard();
    bool prv_OfferAutoSaveRecovery();
    // Brings the views up to the window's present size and frames the field in them (after a load, a new drill);
    // false without a 3D view.
    bool prv_WaitForCameraToSettle();

private:
    class Services;
    std::unique_ptr<qvt::OwnedServices<qvt::ProgramServices>> InstallServices();

    void prv_BuildWindow();
    // ---- Menus, keys and routing (DrillFrameMenus.cpp) ----
    void CreateMenuBar();
    void CreateAcceleratorTable();
    // Binds every command of the command table to OnCommand and OnUpdateCommand, which hand it to the handler
    // that its folder registered (tools/CommandRegistry.h).
    void prv_BindCommands();
    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnCharHook(wxKeyEvent& event);
    bool prv_IsFieldViewFocused() const;
    void prv_FollowLoadedDrill();
    void OnInit(wxCommandEvent& event);
    void OnTimerAutoSave(wxTimerEvent& event);
    void prv_StartAutoSave();
    void OnClose(wxCloseEvent& event);
    void OnSetToolEvent(wxCommandEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);
    void prv_DestroyWindowsAndSingletons();

    static DrillFrame* s_instance;
    static bool s_closeGuard;
    std::unique_ptr<qvt::OwnedServices<qvt::ProgramServices>> m_services;
    wxAuiManager m_auiManager;
    qvt::frame::FramePaneWindows m_panes;
    wxString m_autoSavePath;
    std::unique_ptr<wxTimer> m_autoSaveTimer;
    bool m_wizardAtStartup = false;
    wxMenu* m_recentFilesMenu = nullptr;
    wxString m_fileToOpen;
    MainToolbar* m_mainToolbar = nullptr;
    ToggleToolbar* m_toggleToolbar = nullptr;
    static bool s_cascadeEnabled;
    bool m_started = false;
    std::function<void()> m_startupRequests;
    std::function<void(bool, bool)> m_previousRunCheck;
};
