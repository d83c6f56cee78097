#pragma once
// What a mouse does on the timeline strip, without the window: the strip forwards its presses, moves, releases,
// double clicks and wheel turns here with the point and the modifier keys, and paints what the model then holds.
//
// A left press in the top band (y below 36) grabs a set flag or a subset marker (timeline unlocked), a playback
// or tool range marker (timeline locked), or else moves the playhead to the nearest count; in the focus rows
// (36..71) it asks for the focus popup of the subset under it; in the event rows (72 and below) it picks,
// band-selects or drags performance events. The right button pans; the wheel zooms about the mouse. The undo
// action of a flag or marker drag is recorded at the press, holding the state before the drag.

#include <wx/gdicmn.h>

class TimelineEvents;
class TimelineModel;

class TimelineInput {
public:
    enum DragMode {
        kNone = 0,
        kPlayhead = 1200,
        kSetFlag = 1203,
        kSubsetMarker = 1204,
        kEvents = 1207,
        kPlaybackStart = 1215,
        kPlaybackEnd = 1216,
        kToolStart = 1217,
        kToolEnd = 1218,
    };
    static constexpr int kTopBandBottom = 36;
    static constexpr int kSecondFocusRowTop = 54;
    static constexpr int kEventRowsTop = 72;
    static constexpr int kPrimaryFocusId = 1208;
    static constexpr int kSecondaryFocusId = 1209;
    static constexpr double kMinZoom = 0.03;
    static constexpr double kMaxZoom = 10.0;

    // What the input asks of the strip's window. The defaults stand for no window.
    class Window {
    public:
        virtual ~Window() = default;
        // The "Set: s, Count: c" label over the playhead.
        virtual void ShowSetCountLabel() {}
        // A click in a focus row between two subset markers: the popup for that subset's focus (id 1208 primary,
        // 1209 secondary).
        virtual void RequestFocusPopup(int /*id*/, int /*set*/, int /*subset*/, const wxPoint& /*point*/) {}
        // The main panel's visible view updates at once.
        virtual void UpdateViews() {}
        // The "Adjust all Following Sets" toggle.
        virtual bool IsAdjustFollowing() const { return true; }
    };

    // The label box of a flag at x: 24 x 11, y 14..24 for a set flag, 16..26 for a subset marker.
    static wxRect GetFlagLabelRect(bool setFlag, int x, int top = 0);

    TimelineInput(TimelineModel& timeline, TimelineEvents& events);
    void SetWindow(Window* window) { m_window = window; }

    void LeftDown(const wxPoint& point, bool ctrl);
    void Motion(const wxPoint& point, bool leftDown, bool rightDown);
    void LeftUp();
    void LeftDoubleClick(const wxPoint& point);
    // The start of a pan (right press) or a middle press.
    void OtherDown(const wxPoint& point) { m_pressPoint = point; }
    // Scales the zoom by 1 + steps x 0.05 (the step doubled with ctrl) about the anchor x, within 0.03..10.
    void Zoom(float steps, int anchorX, bool ctrl);

    int GetDragMode() const { return m_dragMode; }
    const wxPoint& GetPressPoint() const { return m_pressPoint; }
    const wxPoint& GetMousePoint() const { return m_mousePoint; }
    int GetGrabbedFlagSet() const { return m_grabbedFlagSet; }

private:
    Window& GetWindow() const;
    bool IsPlaying() const;
    // The nearest count to x becomes the current moment.
    void MovePlayheadTo(int x);
    void PressTopBand(const wxPoint& point);
    // The first flag or subset marker (walked in drill order) whose label box holds the point.
    bool FindFlagAt(const wxPoint& point, int& set, int& subset, wxRect& box) const;
    bool GrabFlagOrMarker(const wxPoint& point);
    bool GrabRangeMarker(const wxPoint& point);
    void PressFocusRow(const wxPoint& point);
    void MoveRangeEnd(int x, bool toolRange);
    void MoveSubsetMarker(int x);
    void MoveSetFlag(const wxPoint& point);
    void MoveFirstFlag(int s, int e, bool adjust);
    void MoveFlagSnapped(int k, int s, bool adjust);
    void MoveFlagToTime(int k, int s, bool adjust);
    void MoveFlagByTempo(int k, int s, int e, bool adjust);
    void MoveFlagByCounts(int k, int s);

    TimelineModel& m_timeline;
    TimelineEvents& m_events;
    Window* m_window = nullptr;
    int m_dragMode = kNone;
    wxPoint m_pressPoint;
    wxPoint m_mousePoint;
    int m_grabOffset = 0;
    int m_grabScrollOffset = 0;
    int m_draggedFlagTime = 0;
    int m_grabbedFlagSet = 1;
};
