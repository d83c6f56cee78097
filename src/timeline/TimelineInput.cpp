/*
 * Turns mouse presses, moves, releases and zoom steps on the timeline into changes of the
 * playhead, set flags, subset markers, ranges and events. LeftDown chooses by height and by what
 * lies under the mouse and keeps a drag's kind in m_dragMode; Motion acts on that mode, and LeftUp
 * finishes and clears it. A flag drag also depends on values kept from the grab, such as
 * m_pressPoint, m_grabOffset and m_draggedFlagTime. MoveSetFlag sends it one of five ways, by
 * music times, snapping and which flag it is. Left-button drags are not acted on during playback.
 */
#include "timeline/TimelineInput.h"

#include "edits/EditCommit.h"
#include "edits/TimelineEdits.h"
#include "foundation/ProgramServices.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "timeline/TimelineEvents.h"
#include "timing/TimelineModel.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <memory>
#include <cmath>

namespace {

constexpr int kSetPropertiesTool = 804;
// Least time in milliseconds between neighbouring flags when music times are moved.
// MoveFlagByTempo keeps the same 500 as a literal, so the two have to change together.
constexpr int kMinFlagGapMs = 500;

} // namespace

wxRect TimelineInput::GetFlagLabelRect(bool setFlag, int x, int top)
{
    return wxRect(x, top + (setFlag ? 14 : 16), 24, 11);
}

TimelineInput::TimelineInput(TimelineModel& timeline, TimelineEvents& events) : m_timeline(timeline), m_events(events)
{
}

TimelineInput::Window& TimelineInput::GetWindow() const
{
    // Without an attached window the calls go to a shared default object, so callers need no null
    // test.
    static Window none;
    return m_window ? *m_window : none;
}

bool TimelineInput::IsPlaying() const
{
    return m_timeline.IsPlaying();
}

void TimelineInput::MovePlayheadTo(int x)
{
    int set = 1;
    int subset = 0;
    int count = 0;
    m_timeline.GetAxis().FindClosestCountPos(x, set, subset, count);
    Sets().SetCurrentSetSubsetAndCount(set, subset, count);
    GetWindow().ShowSetCountLabel();
}

// ---- Presses --------------------------------------------------------------------------------------------------

void TimelineInput::LeftDown(const wxPoint& point, bool ctrl)
{
    if (IsPlaying())
        return;
    wxLogStatus("Timeline::LeftMouseDown SetFocus()");
    m_pressPoint = point;
    m_mousePoint = point;
    if (point.y < kTopBandBottom) {
        PressTopBand(point);
    } else if (point.y < kEventRowsTop) {
        PressFocusRow(point);
        return;
    } else {
        m_events.Press(point, ctrl);
        if (m_events.IsDragging())
            m_dragMode = kEvents;
    }
    qvt::GetProgramServices().RefreshDisplay();
}

void TimelineInput::PressTopBand(const wxPoint& point)
{
    // An unlocked timeline lets the flags and subset markers be grabbed, a locked one the range
    // markers; a miss in either case moves the playhead.
    const bool grabbed =
        m_timeline.GetAxis().IsTimelineUnlocked() ? GrabFlagOrMarker(point) : GrabRangeMarker(point);
    if (grabbed)
        return;
    m_dragMode = kPlayhead;
    MovePlayheadTo(point.x);
}

// The outputs are overwritten during the search, so use them only when the result is true. The
// first flag in index order wins where labels overlap.
bool TimelineInput::FindFlagAt(const wxPoint& point, int& set, int& subset, wxRect& box) const
{
    const TimeAxis& axis = m_timeline.GetAxis();
    const int subsets = Sets().GetTotalSubsets();
    for (int k = 0; k < subsets; ++k) {
        if (!Sets().GetSetAndSubsetFromIndex(k, set, subset))
            continue;
        box = GetFlagLabelRect(subset == 0, axis.GetFlagPosition(set, subset, k));
        if (box.Contains(point))
            return true;
    }
    return false;
}

bool TimelineInput::GrabFlagOrMarker(const wxPoint& point)
{
    TimeAxis& axis = m_timeline.GetAxis();
    int set = 0;
    int subset = 0;
    wxRect box;
    if (!FindFlagAt(point, set, subset, box))
        return false;
    // Keeps the flag from jumping to the mouse: a label at 100 pressed at 107 gives 7, and with
    // the mouse at 150 the flag goes to 143.
    m_grabOffset = point.x - box.x;
    if (subset == 0) {
        // Each move measures from where the flag stood: the first from the flag itself, not the press.
        m_pressPoint.x = box.x;
        m_grabScrollOffset = axis.GetScrollOffset();
        const std::vector<int>& times = axis.GetSetTimes();
        if (axis.IsUsingMusicTimes() && static_cast<size_t>(set) <= times.size())
            m_draggedFlagTime = times[static_cast<size_t>(set - 1)];
        m_dragMode = kSetFlag;
        m_grabbedFlagSet = set;
        // The undo step is pushed at the grab, while the flag still stands at its old place, and
        // the moves that follow push none here.
        qvt::edits::EditCommit commit(wxGetTranslation("Move Set Flag").ToStdString());
        qvt::edits::StageSetFlagMove(commit, m_timeline, set - 1);
        commit.Push();
    } else {
        m_dragMode = kSubsetMarker;
        // MoveSubsetMarker takes the dragged subset from the current position, so it is made
        // current here.
        Sets().SetCurrentSetSubsetAndCount(set, subset, 0);
        const int start = Sets().GetCountInSet(set, subset, 0);
        qvt::edits::EditCommit commit(wxGetTranslation("Move Subset").ToStdString());
        qvt::edits::StageSubsetMove(commit, set, subset, start);
        commit.Push();
    }
    return true;
}

bool TimelineInput::GrabRangeMarker(const wxPoint& point)
{
    const std::vector<int>& positions = m_timeline.GetAxis().GetCountPositions();
    PlaybackRanges& ranges = m_timeline.GetRanges();
    bool grabbed = false;
    for (TimeRange::End end : {TimeRange::kStart, TimeRange::kEnd}) {
        if (ranges.GetPlaybackMarker(end, positions).Contains(point)) {
            // MoveRangeEnd moves whichever end is active, so the choice has to be made at the
            // press.
            ranges.GetCurrentPlaybackRange().SetActiveEnd(end);
            m_dragMode = end == TimeRange::kStart ? kPlaybackStart : kPlaybackEnd;
            ranges.LockPlaybackRange(end, true);
            grabbed = true;
            break;
        }
    }
    TimeRange& tool = ranges.GetToolRange();
    if (!tool.IsStartLocked() && ranges.GetToolMarker(TimeRange::kStart, positions).Contains(point)) {
        tool.SetActiveEnd(TimeRange::kStart);
        m_dragMode = kToolStart;
        grabbed = true;
    } else if (!tool.IsEndLocked() && ranges.GetToolMarker(TimeRange::kEnd, positions).Contains(point)) {
        tool.SetActiveEnd(TimeRange::kEnd);
        m_dragMode = kToolEnd;
        grabbed = true;
    }
    return grabbed;
}

void TimelineInput::PressFocusRow(const wxPoint& point)
{
    const TimeAxis& axis = m_timeline.GetAxis();
    const std::vector<int>& positions = axis.GetSubsetPositions();
    int set = 1;
    int subset = 0;
    // set and subset step along with k, so they name the subset that begins at positions[k]. With
    // positions 0, 80, 200 a press at 100 is found at k = 1, after one GetNextSubset.
    for (size_t k = 0; k + 1 < positions.size(); ++k) {
        if (axis.IsXVisible(positions[k]) && positions[k] < point.x && point.x < positions[k + 1]) {
            GetWindow().RequestFocusPopup(point.y < kSecondFocusRowTop ? kPrimaryFocusId : kSecondaryFocusId, set,
                                          subset, point);
            return;
        }
        Sets().GetNextSubset(set, subset, set, subset);
    }
}

void TimelineInput::LeftDoubleClick(const wxPoint& point)
{
    if (IsPlaying())
        return;
    m_pressPoint = point;
    if (point.y >= kTopBandBottom)
        return;
    const std::vector<int>& positions = m_timeline.GetAxis().GetCountPositions();
    PlaybackRanges& ranges = m_timeline.GetRanges();
    for (TimeRange::End end : {TimeRange::kStart, TimeRange::kEnd}) {
        if (ranges.GetPlaybackMarker(end, positions).Contains(point)) {
            ranges.GetCurrentPlaybackRange().SetActiveEnd(end);
            m_dragMode = end == TimeRange::kStart ? kPlaybackStart : kPlaybackEnd;
            ranges.LockPlaybackRange(end, !ranges.GetPlaybackRangeLock(end));
            return;
        }
    }
    int flagSet = 0;
    int flagSubset = 0;
    wxRect box;
    if (FindFlagAt(point, flagSet, flagSubset, box)) {
        Sets().SetCurrentSetSubsetAndCount(flagSet, flagSubset, 0);
        qvt::GetProgramServices().SetTool(kSetPropertiesTool);
        qvt::GetProgramServices().RefreshDisplay();
        return;
    }
    m_dragMode = kPlayhead;
    MovePlayheadTo(point.x);
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    TimeRange& range = ranges.GetCurrentPlaybackRange();
    // The range starts at the clicked subset. If that lies behind the old end, the end goes to the
    // start of the next set: sets 2 to 4 with a double click in set 6 become 6 to 7, before
    // snapping.
    range.SetStart(SetSubsetCount(set, 0, subset));
    if (range.GetStart() > range.GetEnd())
        range.SetEnd(SetSubsetCount(set + 1, 0, 0));
    m_timeline.SnapPlaybackRangeToSubsets();
}

// ---- Moves ----------------------------------------------------------------------------------------------------

void TimelineInput::Motion(const wxPoint& point, bool leftDown, bool rightDown)
{
    m_mousePoint = point;
    TimeAxis& axis = m_timeline.GetAxis();
    if (rightDown) {
        // Scrolling comes before the playing test, so it works during playback too. m_pressPoint
        // is renewed each time, so dx is the step since the last move.
        const int dx = point.x - m_pressPoint.x;
        axis.SetScrollOffset(std::min(axis.GetScrollOffset() + dx, axis.GetMaxScrollOffset()));
        m_pressPoint = point;
        axis.CalculateSetAndCount();
        return;
    }
    if (!leftDown || IsPlaying())
        return;
    if (m_events.IsBandSelecting()) {
        m_events.MoveBand(m_pressPoint, point);
        qvt::GetProgramServices().RefreshDisplay();
        return;
    }
    switch (m_dragMode) {
    case kPlayhead:
        m_pressPoint = point;
        MovePlayheadTo(point.x);
        GetWindow().UpdateViews();
        break;
    case kSetFlag:
        MoveSetFlag(point);
        break;
    case kSubsetMarker:
        MoveSubsetMarker(point.x);
        break;
    case kEvents:
        m_pressPoint = point;
        m_events.MoveDraggedEvents(point.x);
        break;
    case kPlaybackStart:
    case kPlaybackEnd:
        MoveRangeEnd(point.x, false);
        break;
    case kToolStart:
    case kToolEnd:
        MoveRangeEnd(point.x, true);
        break;
    default:
        break;
    }
}

void TimelineInput::LeftUp()
{
    if (IsPlaying())
        return;
    switch (m_dragMode) {
    case kPlaybackStart:
    case kPlaybackEnd:
        m_timeline.SnapPlaybackRangeToSubsets();
        break;
    case kToolStart:
    case kToolEnd:
        m_timeline.UpdateToolRange();
        break;
    case kEvents:
        m_events.ApplyEventDrag();
        break;
    case kSetFlag:
    case kSubsetMarker:
        m_timeline.GetAxis().CalculateSetAndCount();
        break;
    default:
        break;
    }
    m_dragMode = kNone;
    if (m_events.IsBandSelecting())
        m_events.EndBand();
}

void TimelineInput::MoveRangeEnd(int x, bool toolRange)
{
    int set = 1;
    int subset = 0;
    int count = 0;
    m_timeline.GetAxis().FindClosestCountPos(x, set, subset, count);
    TimeRange& range = toolRange ? m_timeline.GetToolRange() : m_timeline.GetCurrentPlaybackRange();
    range.SetActivePosition(set, Sets().GetCountInSet(set, subset, count), subset);
}

void TimelineInput::MoveSubsetMarker(int x)
{
    DrillSetListSingleton& sets = Sets();
    int set = 1;
    int subset = 0;
    int countInSubset = 0;
    TimeAxis& axis = m_timeline.GetAxis();
    axis.FindClosestCountPos(x - m_grabOffset, set, subset, countInSubset);
    int count = sets.GetCountInSet(set, subset, countInSubset);
    int currentSubset = 0;
    const int currentSet = sets.GetCurrentSet(&currentSubset);
    const int current = sets.GetCurrentCount();
    if (set == currentSet && count == current)
        return;
    const int subsets = sets.GetDrillSetAt(currentSet)->GetNumberOfSubsets();
    // The start keeps at least one count's distance from both neighbours. With the previous subset
    // at 0 and the next at 16, the limits give 1 to 15, and a drag into another set stops at the
    // nearer limit. For the last subset the set's count total is the upper bound.
    const int low = currentSubset > 0 ? sets.GetCountInSet(currentSet, currentSubset - 1, 0) : 0;
    const int high = currentSubset == subsets - 1 ? sets.GetCountsForSet(currentSet)
                                                  : sets.GetCountInSet(currentSet, currentSubset + 1, 0);
    if (set < currentSet || (set == currentSet && count <= low))
        count = low + 1;
    else if (set > currentSet || count >= high)
        count = high - 1;
    // Pushed against a limit, further moves give the same count; this avoids an edit that changes
    // nothing.
    if (count == current)
        return;
    qvt::edits::MoveSubsetStart(currentSet, currentSubset, count);
    axis.CalculateSetAndCount();
}

// ---- Set flags ------------------------------------------------------------------------------------------------

void TimelineInput::MoveSetFlag(const wxPoint& point)
{
    const int k = m_grabbedFlagSet;
    // s is the flag's new left edge and e its step since the last move, for m_pressPoint now holds
    // the flag and not the mouse. With a flag at 100 grabbed 7 pixels in, mouse 117 gives s = 110,
    // e = 10; mouse 120 then gives 113 and 3.
    const int s = point.x - m_grabOffset;
    const int e = s - m_pressPoint.x;
    m_pressPoint = wxPoint(s, point.y);
    const bool adjust = GetWindow().IsAdjustFollowing();
    const TimeAxis& axis = m_timeline.GetAxis();
    const bool music = axis.IsUsingMusicTimes();
    if (k == 1) {
        // No set lies before the first flag to take up the move with its counts or tempo, so it
        // needs music times.
        if (!music)
            wxLogStatus("Timeline::prv_MoveSetFlag attempting to move first set flag when no music is loaded");
        else if (!axis.IsSnapToCount())
            MoveFirstFlag(s, e, adjust);
    } else if (music && axis.IsSnapToCount()) {
        if (adjust)
            MoveFlagSnapped(k, s, adjust);
    } else if (music) {
        MoveFlagToTime(k, s, adjust);
    } else if (axis.IsSnapToCount()) {
        MoveFlagByCounts(k, s);
    } else {
        MoveFlagByTempo(k, s, e, adjust);
    }
}

void TimelineInput::MoveFirstFlag(int s, int e, bool adjust)
{
    TimeAxis& axis = m_timeline.GetAxis();
    const int scrollOffset = axis.GetScrollOffset();
    // Converted under the scroll offset of the grab, because each move of this flag changes the
    // live offset by -e; under that one, the same pixel would give a different time after a move.
    axis.SetScrollOffset(m_grabScrollOffset);
    int t = axis.PixelToTimeMs(s);
    axis.SetScrollOffset(scrollOffset - e);
    const std::vector<int>& times = axis.GetSetTimes();
    // A lone flag has no next, and t + 501 puts the cap at t + 1, which limits nothing. With the
    // next flag at 4000 the cap is 3500.
    const int next = times.size() == 1 ? t + 501 : times[1];
    if (!adjust)
        t = std::min(t, next - kMinFlagGapMs);
    axis.SetSetTime(1, t);
    axis.ShiftSetTimes(1, m_draggedFlagTime - t, adjust);
    axis.CalculateTempoForSet(1);
    if (!adjust)
        axis.CalculateTempoForSet(2);
    m_draggedFlagTime = t;
}

void TimelineInput::MoveFlagSnapped(int k, int s, bool adjust)
{
    TimeAxis& axis = m_timeline.GetAxis();
    const std::vector<int> times = axis.GetSetTimes();
    if (static_cast<size_t>(k) > times.size())
        return;
    const int counts = Sets().GetCountsForSet(k - 1);
    // q is the milliseconds per count of the set before the flag, held fixed while its count
    // changes. Flags at 4000 and 12000 with 16 counts give q = 500; a drag to 14300 wants 20.6, so
    // n = 20 and the flag lands at 14000. k has to be at least 2, which MoveSetFlag sees to.
    const float q = counts ? static_cast<float>(times[k - 1] - times[k - 2]) / static_cast<float>(counts) : 0.0f;
    const float f = static_cast<float>(axis.PixelToTimeMs(s));
    // At most the counts a set holds, or a far drag would give the set more counts than its file keeps.
    const float wanted = q != 0.0f ? (f - static_cast<float>(times[k - 2])) / q : 1.0f;
    const int n = static_cast<int>(std::clamp(wanted, 1.0f, static_cast<float>(DrillSet::kMostCounts)));
    if (n == counts)
        return;
    const int t = static_cast<int>(static_cast<float>(n) * q + static_cast<float>(times[k - 2]));
    axis.SetSetTime(k, t);
    axis.ShiftSetTimes(k, m_draggedFlagTime - t, adjust);
    Sets().SetCountsForSet(k - 1, n);
    axis.CalculateTempoForSet(k - 1);
    m_draggedFlagTime = t;
}

void TimelineInput::MoveFlagToTime(int k, int s, bool adjust)
{
    TimeAxis& axis = m_timeline.GetAxis();
    const std::vector<int>& times = axis.GetSetTimes();
    if (static_cast<size_t>(k) > times.size())
        return;
    int t = axis.PixelToTimeMs(s);
    const int previous = times[k - 2];
    const int next = times.size() == static_cast<size_t>(k) ? t + 501 : times[k];
    if (!adjust)
        t = std::min(t, next - kMinFlagGapMs);
    // Applied last, so the gap to the previous flag wins if both cannot be kept. With neighbours
    // at 4000 and 12000 and the followers fixed, 4100 becomes 4500 and 11800 becomes 11500.
    t = std::max(t, previous + kMinFlagGapMs);
    axis.SetSetTime(k, t);
    axis.ShiftSetTimes(k, m_draggedFlagTime - t, adjust);
    axis.CalculateTempoForSet(k - 1);
    // When the followers stay, the set after the flag changes length too, so its tempo is worked
    // out as well.
    if (!adjust)
        axis.CalculateTempoForSet(k);
    m_draggedFlagTime = t;
}

void TimelineInput::MoveFlagByCounts(int k, int s)
{
    DrillSetListSingleton& sets = Sets();
    const TimeAxis& axis = m_timeline.GetAxis();
    const std::vector<int>& flags = axis.GetSetFlagPositions();
    const std::vector<int>& counts = axis.GetCountPositions();
    if (k == sets.GetNumberOfSets() && !flags.empty() && s > flags.back() && counts.size() >= 2) {
        // Past the last flag, the added counts are estimated from the width of the last one: with
        // counts ending at 290 and 300, s = 335 gives (335 - 310) / 10 = 2 more.
        const int w = counts.back() - counts[counts.size() - 2];
        const int n = w != 0 ? (s - (counts.back() + w)) / w : 0;
        const int current = sets.GetCountsForSet(k - 1);
        if (n >= 1 && current < DrillSet::kMostCounts)
            sets.SetCountsForSet(k - 1, current + std::min(n, DrillSet::kMostCounts - current));
        return;
    }
    int set = 1;
    int subset = 0;
    int c = 0;
    axis.FindClosestCountPos(s, set, subset, c);
    // Counts within the set, so that a drop into a later subset counts the subsets before it.
    c = sets.GetCountInSet(set, subset, c);
    // Count 0 of a set is taken as the last count of the set before: with 16 counts in set 2, a
    // drop on set 3 count 0 becomes set 2 with c = 15.
    if (c == 0) {
        sets.GetPreviousSubset(set, subset, set, subset);
        c = sets.GetCountsForSet(set) - 1;
    } else {
        c -= 1;
    }
    if ((k != set && k != set + 1) || c < 1)
        return;
    // For flag 3 and 16 counts in set 2: count 5 of set 3 gives c = 4 and a total of 20, while
    // count 9 of an undivided set 2 gives 8. A drop before the last subset of set 2 leaves it one
    // count.
    int total;
    if (k == set)
        total = std::min(sets.GetCountsForSet(k - 1) + c, DrillSet::kMostCounts);
    else
        total = subset != sets.GetDrillSetAt(set)->GetNumberOfSubsets() - 1 ? 1 : c;
    sets.SetCountsForSet(k - 1, total);
}

void TimelineInput::MoveFlagByTempo(int k, int s, int e, bool adjust)
{
    DrillSetListSingleton& sets = Sets();
    const TimeAxis& axis = m_timeline.GetAxis();
    const std::vector<int> flags = axis.GetSetFlagPositions();
    if (k < 2 || static_cast<size_t>(k) > flags.size())
        return;
    const int b = flags[k - 2];
    const bool hasNext = k < sets.GetNumberOfSets() && static_cast<size_t>(k) < flags.size();
    // The flag stays strictly between its neighbours; a move beyond them is ignored, not clamped.
    if (s <= b || (hasNext && s >= flags[k]))
        return;
    const double zoom = axis.GetZoom();
    // A pixel is 25 ms at zoom 1: 320 pixels are 8000 ms, and 16 counts in that time make a tempo
    // of 120. The floor of 500 ms also covers a zoom of 0.
    const float ms = std::max(zoom != 0.0 ? static_cast<float>(std::abs(b - s) / zoom * 25.0) : 0.0f, 500.0f);
    const int n = sets.GetCountsForSet(k - 1);
    const float tempo = n != 0 && ms != 0.0f ? 60000.0f * static_cast<float>(n) / ms : 1.0f;
    if (!adjust && hasNext) {
        // The next flag stands still, so the set after this flag is shortened by e and sped up to
        // match: 200 pixels shortened by 40 give 200 / 160 = 1.25 times the tempo.
        const int d = flags[k] - flags[k - 1];
        const double ratio = d != e ? static_cast<double>(d) / (d - e) : 0.0;
        sets.SetTempo(sets.GetTempo(k) * ratio, k);
    }
    sets.SetTempo(tempo, k - 1);
}

// ---- Zoom -----------------------------------------------------------------------------------------------------

void TimelineInput::Zoom(float steps, int anchorX, bool ctrl)
{
    TimeAxis& axis = m_timeline.GetAxis();
    const float factor = 1.0f + steps * 0.05f * (ctrl ? 2.0f : 1.0f);
    // The units under the mouse and the scroll test are read before SetZoom, as both belong to the
    // old scale; AnchorUnitsAtPixel then puts the same units back under the mouse.
    const int units = axis.PixelToUnits(anchorX);
    const int maximum = axis.GetMaxScrollOffset();
    const bool belowMaximum = axis.GetScrollOffset() < maximum;
    axis.SetZoom(std::clamp(axis.GetZoom() * factor, kMinZoom, kMaxZoom));
    if (belowMaximum) {
        axis.AnchorUnitsAtPixel(units, anchorX);
    } else if (axis.IsUsingMusicTimes()) {
        // A view at the maximum stays there on music times. The positions are worked out first so
        // that the maximum read next belongs to the new zoom.
        axis.CalculateSetAndCount();
        axis.SetScrollOffset(axis.GetMaxScrollOffset());
    }
    axis.CalculateSetAndCount();
}
