#pragma once
// The timeline pane docked along the bottom of the main frame: on its left a column of controls (the playback
// row, three rows of event tools and the labels of the eight event rows), on its right the strip (Timeline).
// It owns the timeline's windowless model (axis, ranges), the performance events and the strip's input model,
// hands the axis to the set list and the model to the performer list, and shows what they ask of a window.

#include "timeline/TimelineEvents.h"
#include "timeline/TimelineInput.h"
#include "timing/TimelineModel.h"
#include "tools/ToolPanel.h"
#include "timing/MusicTiming.h"

#include <wx/bmpbuttn.h>

#include <array>

class Timeline;
class myStaticText;
class myToggleButton;
class myToggleButton2State;
namespace qvt::platform {
class SkinSlider;
}

class PanelTimeline : public ToolPanel, public TimelineModel::View, public TimelineInput::Window {
public:
    // Control ids shared with the main frame's commands.
    enum Id {
        kNextSet = 100,
        kPreviousSet = 101,
        kFirstSet = 102,
        kLastSet = 103,
        kPlay = 104,
        kAddSet = 300,
        kDeleteSet = 301,
        kInsertSubset = 304,
        kEventEditor = 1201,
        kSnapToCount = 1205,
        kPrimaryFocus = 1210,
        kSecondaryFocus = 1211,
        kMetronome = 1212,
        kPrependSet = 1214,
        kTortoise = 1219,
        kHare = 1220,
        kLoop = 1221,
        kAdjustFollowing = 1222,
        kLockTimeline = 1223,
    };

    explicit PanelTimeline(wxWindow* parent);
    ~PanelTimeline() override;

    TimelineModel& GetModel() { return m_model; }
    TimeAxis& GetAxis() { return m_model.GetAxis(); }
    TimelineEvents& GetEvents() { return m_events; }
    TimelineInput& GetInput() { return m_input; }
    Timeline* GetStrip() const { return m_strip; }

    // Speeds shown on the two toggles: 0 tortoise, 1 hare, other neither.
    void SetSpeedToggles(int mode);
    void SetLoopPlayback(bool loop);
    void EnableControls(bool enable);
    bool IsEventEditorOpen() const;
    void SetEventEditorOpen(bool open);
    // The Sync Music command: the sync dialog over the loaded music (nothing without music), then one undo step.
    void OnRecordSetLocations();
    // The names a focus row offers: "None", the instrument groups, the performer list's groups but "COPY".
    static wxArrayString GetFocusChoices();
    // After the dialog: one step on the drill's undo stack when the timing changed.
    void RecordSyncUndo(const MusicTiming& before);
    bool IsPlayShowingStopped() const;

    // ---- TimelineModel::View -----------------------------------------------------------------------------
    int GetStripWidth() const override;
    bool IsStripPanning() const override;
    void RefreshStrip() override;
    void RefreshRangeBand() override;
    void ShowTimelineLocked(bool locked) override;
    void MarkTalliesDirty() override { m_events.MarkDirty(); }
    void ClearTallies() override { m_events.DeleteAllTallies(); }
    void ShowPlaying(bool playing) override;

    // ---- TimelineInput::Window ---------------------------------------------------------------------------
    void ShowSetCountLabel() override;
    void RequestFocusPopup(int id, int set, int subset, const wxPoint& point) override;
    void UpdateViews() override;
    bool IsAdjustFollowing() const override;

    void OnPaint(wxPaintEvent& event) override;

private:
    void CreateControls();
    wxSizer* CreatePlaybackButtons();
    wxSizer* CreateEventTools();
    myToggleButton* CreateEventToggle(wxWindow* parent, int id, const wxString& tooltip, const wxString& base);
    wxBitmapButton* CreateButton(int id, const wxString& tooltip, const wxString& base, const char* hover);

    void OnIdle(wxIdleEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnExpandEventEditor(wxCommandEvent& event);
    void OnToggle(wxCommandEvent& event);
    void OnVolumeSlider(wxCommandEvent& event);
    void ReleaseToggleFocus(wxCommandEvent& event);

    TimelineModel m_model;
    TimelineEvents m_events{m_model};
    TimelineInput m_input{m_model, m_events};
    Timeline* m_strip = nullptr;
    wxBitmapButton* m_firstSetButton = nullptr;
    wxBitmapButton* m_lastSetButton = nullptr;
    wxBitmapButton* m_nextSetButton = nullptr;
    wxBitmapButton* m_previousSetButton = nullptr;
    myToggleButton2State* m_eventEditorToggle = nullptr;
    myToggleButton2State* m_playButton = nullptr;
    myToggleButton* m_tortoiseToggle = nullptr;
    myToggleButton* m_hareToggle = nullptr;
    myToggleButton* m_adjustFollowingToggle = nullptr;
    myToggleButton* m_loopToggle = nullptr;
    myToggleButton* m_snapToCountToggle = nullptr;
    myToggleButton* m_lockTimelineToggle = nullptr;
    myToggleButton* m_metronomeToggle = nullptr;
    myToggleButton* m_primaryFocusToggle = nullptr;
    myToggleButton* m_secondaryFocusToggle = nullptr;
    wxBitmapButton* m_addSetButton = nullptr;
    wxBitmapButton* m_insertSubsetButton = nullptr;
    wxBitmapButton* m_prependSetButton = nullptr;
    wxBitmapButton* m_deleteSetButton = nullptr;
    qvt::platform::SkinSlider* m_volumeSlider = nullptr;
    std::array<myStaticText*, 8> m_eventRowLabels{};
};
