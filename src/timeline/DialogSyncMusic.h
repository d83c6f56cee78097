#pragma once
// "Record Set Locations": the modal dialog in which the designer ties the drill to its music. While the music
// plays, Space records the moment at which the next set begins; the flags just ahead of the playhead ease later
// until recorded. Flags can be dragged (Align Following moves the later ones along, Lock Sets freezes them),
// deleted, moved to the start of the music, or thrown away (De-sync), with an undo history of its own. The
// logic is SyncMusicModel's; the dialog paints its band (the bottom 72 pixels) and forwards input and the music
// position.

#include "timeline/SyncMusicModel.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dialog.h>

class PanelTimeline;
class mySkinCheckBox;
class wxStaticText;
class wxWindow;

class DialogSyncMusic : public wxDialog {
public:
    static constexpr int kBandHeight = 72;
    static inline const wxColour kPanelColour{35, 39, 46};
    static inline const wxColour kTextColour{232, 235, 240};
    enum Id { kMove = 1, kDeSync = 2, kUndo = 3, kRedo = 4, kDeleteFlag = 5, kPlay = 104, kStop = 106 };

    DialogSyncMusic(PanelTimeline* timeline, wxWindowID id, const wxString& title,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(1200, 250),
                    long style = wxDEFAULT_DIALOG_STYLE, const wxString& name = "dialogBox");
    ~DialogSyncMusic() override;

    virtual bool CanRedo() { return m_model.GetHistory().CanRedo(); }
    virtual bool CanUndo() { return m_model.GetHistory().CanUndo(); }

    SyncMusicModel& GetModel() { return m_model; }
    // Centred over the program's window and wholly inside the screen area that shows it.
    void PlaceOnScreen();
    // Paints the dialog's client area into any device context.
    void Draw(wxDC& dc);
    void UpdateButtons();
    // The Stop logic: the music stops where it stands, an open recording is applied.
    void StopMusic();
    // Space while recording: the music position becomes the next set time.
    void RecordSetTime();

private:
    void CreateControls();
    int BandTop() const { return GetClientSize().y - kBandHeight; }
    void DrawBand(wxDC& dc, int width);
    void RefreshBand();

    void OnPaint(wxPaintEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnClose(wxCloseEvent& event);

    PanelTimeline* m_timeline;
    SyncMusicModel m_model;
    wxBitmap m_timeRow, m_darkRow, m_lightRow, m_musicFade;
    wxWindow* m_undoButton = nullptr;
    wxWindow* m_redoButton = nullptr;
    wxWindow* m_deSyncButton = nullptr;
    wxWindow* m_deleteFlagButton = nullptr;
    mySkinCheckBox* m_lockSets = nullptr;
    mySkinCheckBox* m_alignFollowing = nullptr;
    wxPoint m_lastMouse;
    bool m_draggingFlag = false;
    bool m_draggingPlayhead = false;
};
