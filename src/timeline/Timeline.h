#pragma once
// The timeline strip: the band under the timeline panel's buttons in which time runs from left to right. It
// draws the ruler, one flag per set and one marker per subset, the counts, the focus rows, the music bar, the
// playhead, the range markers and the performance events, and hands every mouse and key action to the panel's
// input model (TimelineInput), which changes the drill. The strip keeps only its images and its label popup.

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <memory>

class PanelTimeline;
class wxPopupWindow;
class wxStaticText;

class Timeline : public wxPanel {
public:
    static constexpr int kClosedHeight = 76;
    static constexpr int kOpenHeight = 220;

    explicit Timeline(PanelTimeline* parent);
    ~Timeline() override;

    // Draws the whole strip at its client size into any device context (the paint handler draws through an
    // off-screen bitmap; tests draw into a bitmap of their own).
    void Draw(wxDC& dc);
    // "Set: s, Count: c" above the playhead for half a second.
    void ShowSetCountLabel();
    bool IsLabelShown() const;
    void Zoom(float steps, int anchorX);
    void ZoomAtCentre(float steps) { Zoom(steps, GetClientSize().x / 2); }
    bool IsPanning() const { return m_panning; }

    // One set flag (subset 0) or subset marker with its label box at x; the sync dialog draws its flags greyed
    // (sets locked) or highlighted (selected).
    static void DrawFlag(wxDC& dc, int set, int subset, int x, bool greyed, bool highlighted);
    // The seconds ruler of an axis x = t / 25 x zoom + offset across a width, labelled every 5 s or more.
    static void DrawTimeRuler(wxDC& dc, int width, double zoom, int offset);
    // The strip's background at a size: the time row on top, then dark and light rows in turn, each row image
    // repeated across (every column of it is the row image's first column), with the grey lines between rows.
    static wxBitmap MakeBackground(const wxSize& size, const wxBitmap& timeRow, const wxBitmap& darkRow,
                                   const wxBitmap& lightRow);

private:
    // The background and the music bar are made at the first paint at each size, never at a size event alone (the
    // panes take several sizes before the first paint), the music bar only once a drill has music.
    void BuildMusicStrip(int width);
    void DrawFlags(wxDC& dc, int height);
    void DrawFocusRows(wxDC& dc, int set, int subset, int x0, int x1);
    void DrawRangeMarkers(wxDC& dc);
    void DrawCountTicks(wxDC& dc, int height);
    void DrawPlayhead(wxDC& dc);
    void DrawMusicBar(wxDC& dc);
    void DrawEvents(wxDC& dc);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnOtherDown(wxMouseEvent& event);
    void OnOtherUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnMenu(wxCommandEvent& event);
    void ReleaseCapture();

    PanelTimeline* m_panel;
    wxBitmap m_lightRow, m_darkRow, m_timeRow, m_musicFade;
    wxBitmap m_background;
    wxBitmap m_musicStrip;
    wxPopupWindow* m_labelPopup = nullptr;
    wxStaticText* m_labelText = nullptr;
    wxTimer m_labelTimer;
    bool m_panning = false;
};
