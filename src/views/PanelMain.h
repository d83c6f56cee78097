#pragma once
// The central window of the main frame: the 3D canvas and the drill page side by side in one row, exactly one of
// them shown. It keeps the display mode, switches views, and owns the one routine through which the program brings
// the visible view up to date (UpdateViews), which during playback also steps the playback clock.
//
// Display modes as the panel handles them: 99 render (nothing moves), 700 the drill page, 701 perspective, 702 top
// view, 703 the canvas editor's top view (the camera shows 702), 704 the model editors' view (recorded as 701;
// only the camera knows 704).

#include "views/ToolLink.h"

#include <wx/panel.h>

#include <cstdint>

class DrillPanel;
class GL_Window;
class wxBoxSizer;

class PanelMain : public wxPanel {
public:
    static constexpr int kRender = 99;
    static constexpr int kDrillPage = 700;
    static constexpr int kPerspective = 701;
    static constexpr int kTopView = 702;
    static constexpr int kCanvasEditor = 703;
    static constexpr int kModelView = 704;
    static constexpr int kWindowId = 208;

    explicit PanelMain(wxWindow* parent);
    ~PanelMain() override;

    // Once, after the frame is shown: the GL context and state, the field's GL resources, the first set and
    // the first page layout.
    void Initialize();
    // The user's switch of views: shows the right window, records the mode, lays out and redraws.
    void SetViewMode(int mode);
    // Records the mode without moving windows (printing switches to 700 and back this way).
    void SetDisplayMode(int mode);
    int GetDisplayMode() const { return m_displayMode; }
    // Steps playback and redraws the visible view; the 3D canvas before this returns. This is the one place that
    // ticks playback: the 3D view's idle handler calls it at every idle moment while the drill plays.
    void UpdateViews();
    void Zoom(float step);
    void ResetCanvasHover();

    DrillPanel* GetDrillPanel() const { return m_drillPanel; }
    GL_Window* GetGLWindow() const { return m_canvas; }

    // The frame's link to the open tool, for both views; not owned (null: the defaults).
    void SetLink(qvt::views::ToolLink* link);
    // The reading of the last playback tick (ms): the music position while the music plays, else the system time;
    // in the render mode a counter that advances one frame of 33 ms per tick.
    std::int64_t GetPlaybackClock() const { return m_playbackClock; }

private:
    void prv_RebuildField();
    void prv_StepPlayback();

    int m_displayMode = kTopView;
    DrillPanel* m_drillPanel = nullptr;
    GL_Window* m_canvas = nullptr;
    std::int64_t m_playbackClock = 0;
    wxBoxSizer* m_sizer = nullptr;
    qvt::views::ToolLink* m_link = nullptr;
};
