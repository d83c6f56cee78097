#pragma once
// The performance events on the timeline without the window: the tallies of the counts that have events, their
// rectangles in the eight event rows, the selection (click, Ctrl-click, band), dragging the selection by whole
// counts and deleting it, each of the last two one undo step.
//
// Tallies are gathered over the selected performers, else over all. After a change of the current moment they are
// gathered again lazily, one set per idle tick while the event rows are open; a band selection or an event drag
// holds pointers to rectangles and so suspends the gathering until it ends.

#include "timeline/PerformanceEventTally.h"

#include <wx/colour.h>

#include <memory>
#include <vector>

class TimelineModel;
class UAMultipleUndos;

class TimelineEvents {
public:
    // The event rows, top to bottom: type name, type code and the rectangle's y.
    struct Row {
        const char* name;
        int code;
        int y;
    };
    static const std::vector<Row>& Rows();
    static constexpr int kRectHeight = 10;
    static constexpr int kFirstRowY = 72;

    explicit TimelineEvents(TimelineModel& timeline);
    ~TimelineEvents();
    TimelineEvents(const TimelineEvents&) = delete;
    TimelineEvents& operator=(const TimelineEvents&) = delete;

    // ---- Gathering ---------------------------------------------------------------------------------------
    void GatherTalliesForSet(int set, bool replace);
    // A full rebuild when the tallies are dirty; the number of sets gathered (0 when they were not dirty).
    int RebuildTalliesIfDirty();
    void MarkDirty() { m_dirty = true; }
    bool IsDirty() const { return m_dirty; }
    // One idle tick: gathers the next set when the rows are open and the tallies are dirty; true when the strip
    // should repaint.
    bool OnIdle(bool rowsOpen);
    void DeleteAllTallies();
    void DeleteTalliesOfSet(int set);
    void ClearEventSelection();
    void DeleteDraggedEvents() { m_dragged.clear(); }

    // ---- Placing and drawing -----------------------------------------------------------------------------
    // Places every tally's rectangles under its count (creating the missing ones).
    void CalculatePerformanceEventPositions();
    // The fill of a rectangle that f of the n selected performers share: orange-red when all, shades of red by
    // share, white without a selection (or when more share it than are selected, as after a stale gathering).
    static wxColour FillFor(int shared, int selected);

    // ---- Picking and selecting ---------------------------------------------------------------------------
    PerformanceEventRect* FindEventRectAt(const wxPoint& point) const;
    // A left press in the event rows: a band starts on empty space; a rectangle is toggled (Ctrl) or becomes the
    // selection and the selection's drag starts.
    void Press(const wxPoint& point, bool ctrl);
    bool IsBandSelecting() const { return m_bandSelecting; }
    const wxRect& GetBandRect() const { return m_bandRect; }
    // The band from the press to the mouse catches the unselected rectangles whose top-left corner it holds.
    void MoveBand(const wxPoint& press, const wxPoint& mouse);
    // The caught rectangles join the selection.
    void EndBand();
    void ClearBandSelection();

    // ---- Dragging ----------------------------------------------------------------------------------------
    bool IsDragging() const { return !m_dragged.empty() || m_dragging; }
    void BeginEventDrag(int x);
    void MoveDraggedEvents(int x);
    // Moves the dragged events of every performer by the whole counts dragged, as one undo step. An event whose
    // new place already holds an event of its type that is not itself moving stays where it was.
    void ApplyEventDrag();

    // Deletes the selected events from their performers as one undo step (pushed even when it holds nothing).
    void DeleteSelectedEvents();

    // ---- State -------------------------------------------------------------------------------------------
    const std::vector<std::unique_ptr<PerformanceEventTally>>& GetTallies() const { return m_tallies; }
    const std::vector<PerformanceEventRect*>& GetSelectedEvents() const { return m_selected; }
    const std::vector<PerformanceEventRect*>& GetBandSelection() const { return m_band; }
    const std::vector<std::unique_ptr<PerformanceEventRect>>& GetDraggedEvents() const { return m_dragged; }

private:
    const std::vector<int>& CountPositions() const;
    void RegatherSets(const std::vector<int>& sets);

    TimelineModel& m_timeline;
    std::vector<std::unique_ptr<PerformanceEventTally>> m_tallies;
    std::vector<PerformanceEventRect*> m_selected;
    std::vector<PerformanceEventRect*> m_band;
    std::vector<std::unique_ptr<PerformanceEventRect>> m_dragged;
    wxRect m_bandRect;
    bool m_bandSelecting = false;
    bool m_dragging = false;
    bool m_dirty = false;
    int m_grabCountIndex = 0;
    int m_nextSet = 1;
};
