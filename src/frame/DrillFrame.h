#pragma once
// The main window. It shows the open drill, whose state and files belong to the drill document
// (drillfile/DrillDocument.h), and turns the file commands into dialogs and calls of the document. It installs
// the program's services (foundation/ProgramServices.h) while it lives, so that the model reaches the window
// only through them.

#include "drillfile/EnsembleFile.h"
#include "frame/FramePanes.h"
#include "tools/ToolHost.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <memory>

class DrillDocument;
class FrameCanvasLink;
class PanelMain;
class PanelTimeline;

class DrillFrame : public wxFrame, public ToolFrame {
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
    DrillDocument& GetDocument() const;

    void RefreshDisplay();
    // The main panel (null in the frame without panes).
    PanelMain* GetPanelMain() const { return m_panes.panelMain; }
    // Switches the main panel's view (700 drill page, 701 3D, 702 top view, ...).
    void SetViewMode(int mode);

    // ---- File commands ---------------------------------------------------------------------------------------
    // File > Save: the drill's own file, else Save As.
    void OnSave();
    // File > Save As: asks for a file name (the drill is no longer tied to a JSON drill file, whatever the
    // answer), then saves there.
    void OnSaveAs();
    // File > Import drlx / JSON.
    void OnImportDrlx();
    // File > Export drlx.
    void OnExportDrlx();
    // Yes/No/Cancel on unsaved changes; false when the caller must stop.
    bool AskToSaveChanges();
    // The ensemble commands: false when the file could not be written (reported); true when written or when
    // the user cancelled.
    bool SaveEnsemble();
    std::unique_ptr<qvt::drillfile::PerformerMetadataList> LoadEnsemble();

    // ---- The window (DrillFrameWindow.cpp) ---------------------------------------------------------------------
    wxAuiManager& GetAuiManager() { return m_auiManager; }
    // Flips the panes of a group (16 information and tool pane, 64 tool bars, 128 timeline, 240 all).
    void TogglePanes(int group) override;
    void HighlightTool(int toolId, bool highlight) override;
    void SetSelectionModeToggle(int toolMode) override;
    void UpdateToggleToolbar() override;
    void QueueSetTool(int toolId) override;
    wxWindow* GetToolParent() override { return this; }
    void ForceRelayout();
    // Whether the frame's own start-up has run.
    bool HasStarted() const { return m_started; }
    // One autosave tick, as the timer runs it.
    void AutoSaveTick();
    const wxString& GetAutoSavePath() const { return m_autoSavePath; }
    // The main panel starts the first drill.
    void InitializeMainPanel();
    void CloseWizard();
    bool prv_OfferAutoSaveRecovery();
    // Waits for the 3D camera to come to rest after a load; false without a 3D view.
    bool prv_WaitForCameraToSettle();

    // ---- Playback and the set navigation of the timeline (FramePlayback.cpp) ---------------------------------
    // The timeline pane; null in a frame without panes.
    PanelTimeline* GetTimelinePanel() const;
    // Play Range (the Play button, id 104): starts playback over the playback range, or stops it.
    void OnPlayRange();
    // Play All: the whole drill, over a temporary range that the stop drops again.
    void OnPlayAll();
    // Stop; an open recording of set times is applied afterwards.
    void OnStop();
    // Count 0 of the next or previous subset, of set 1 or of the last set.
    void OnNextSet();
    void OnPreviousSet();
    void OnGoToStart();
    void OnGoToEnd();

private:
    class Services;

    void BindPlaybackCommands();
    // Count 0 of the next (or previous) subset becomes current.
    void StepToSubset(bool next);

    void prv_BuildWindow();
    void OnInit(wxCommandEvent& event);
    void OnTimerAutoSave(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnSetToolEvent(wxCommandEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);
    void prv_DestroyWindowsAndSingletons();

    static DrillFrame* s_instance;
    static bool s_closeGuard;
    std::unique_ptr<Services> m_services;
    std::unique_ptr<FrameCanvasLink> m_canvasLink;
    wxAuiManager m_auiManager;
    qvt::frame::FramePaneWindows m_panes;
    wxString m_autoSavePath;
    std::unique_ptr<wxTimer> m_autoSaveTimer;
    wxWindow* m_wizard = nullptr;
    bool m_started = false;
};
