/*
 * Edits the times at which sets start in the music, through recording, dragging flags, deleting,
 * moving to the start and removing the sync. The times live in the timeline's axis; this model
 * adds the band's zoom and offset, the selection, the grab state and its own undo history. Play
 * remembers the recorded times, OnIdle eases coming flags away from the playing position against
 * that memory, and Stop applies an open recording. GrabFlag must come before MoveFlag, which works
 * from the values stored at the press.
 */
#include "timeline/SyncMusicModel.h"

#include "edits/EditCommit.h"
#include "edits/TimelineEdits.h"
#include "timing/TimelineModel.h"

#include <wx/log.h>

#include <algorithm>
#include <memory>
#include <cmath>

namespace {

// A set time at most this far ahead of the playing position starts the easing.
constexpr int kCrunchZoneMs = 2000;
constexpr int kMinAheadMs = 200;
constexpr int kMinApartMs = 500;
// A new set time takes over an existing one that follows within less than this.
constexpr int kReplaceWithinMs = 1500;
constexpr int kMoveSlotMs = 3000;

} // namespace

// The timing is captured at construction, before Open can add a first set time.
SyncMusicModel::SyncMusicModel(TimelineModel& timeline)
    : m_timeline(timeline), m_timingBefore(MusicTiming::Capture(timeline.GetAxis()))
{
}

TimeAxis& SyncMusicModel::Axis()
{
    return m_timeline.GetAxis();
}

// ---- The band's axis ------------------------------------------------------------------------------------------

int SyncMusicModel::PixelToTimeMs(int x) const
{
    // Positions at or left of the offset count as time 0, so no negative time results; the zoom
    // test avoids a division by zero. With offset 10 and zoom 2, x = 110 gives 100 * 25 / 2 = 1250
    // ms.
    if (m_zoom == 0.0 || x <= m_offset)
        return 0;
    return static_cast<int>((x - m_offset) * 25.0 / m_zoom);
}

void SyncMusicModel::Zoom(int notches, bool ctrl, int x)
{
    // The unit under the mouse is read before the zoom changes, and the new offset puts it back
    // under x. One notch is 5 percent, or 10 with ctrl. The offset limit wins over this, so near
    // the start of the music the point can move.
    const int units = PixelToUnits(x);
    const float factor = 1.0f + static_cast<float>(notches) * 0.05f * (ctrl ? 2.0f : 1.0f);
    m_zoom = std::clamp(m_zoom * factor, 0.03, 10.0);
    m_offset = std::min(static_cast<int>(x - static_cast<int>(units * m_zoom)), kMaxOffset);
}

void SyncMusicModel::Pan(int dx)
{
    m_offset += dx;
    if (m_offset > kMaxOffset - 1)
        m_offset = kMaxOffset;
}

void SyncMusicModel::KeepInView(int playheadX, int width)
{
    if (width == 0)
        return;
    // Past 80 percent of the width the band scrolls so that the playhead sits at 80 percent: at
    // width 1000, a playhead at 900 lowers the offset by 100. A playhead off the left edge is
    // brought to 20 percent, as far as the offset limit allows.
    if (static_cast<double>(playheadX) / width > 0.8)
        m_offset -= playheadX - static_cast<int>(0.8 * width);
    else if (playheadX < 0)
        m_offset = std::min(m_offset + static_cast<int>(0.2 * width) - playheadX, kMaxOffset);
}

std::vector<int> SyncMusicModel::GetFlagPositions() const
{
    const TimeAxis& axis = m_timeline.GetAxis();
    std::vector<int> positions;
    // Until the axis uses music times the flags have no position of their own and all stand at the
    // offset.
    for (int time : axis.GetSetTimes())
        positions.push_back(axis.IsUsingMusicTimes() ? TimeToPixel(time) : m_offset);
    return positions;
}

// ---- Recording ------------------------------------------------------------------------------------------------

void SyncMusicModel::Open()
{
    // Existing set times are left untouched; only an empty list gets a first flag at 0.
    if (!Axis().GetSetTimes().empty())
        return;
    AddSetTime(0);
    m_offset = kMaxOffset;
    Axis().SetScrollOffset(kMaxOffset);
    Axis().SetUseMusicTempo(true);
    Axis().ApplySetTimes();
}

void SyncMusicModel::Play()
{
    Axis().SetRecording(true);
    // CrunchTime computes from this copy, so repeated easing does not build on times it has
    // already moved.
    m_remembered = Axis().GetSetTimes();
}

void SyncMusicModel::AddSetTime(int t)
{
    const std::vector<int> before = Axis().GetSetTimes();
    std::vector<int> after = before;
    // Finds the first set time later than t by less than 1500 ms and replaces it. For t = 10000 a
    // flag at 11200 becomes 10000, while one at 11500 stays and 10000 is inserted. Replacing keeps
    // the list sorted because the earlier entries are not later than t.
    auto ahead = std::find_if(after.begin(), after.end(), [t](int time) {
        return time - t > 0 && time - t < kReplaceWithinMs;
    });
    if (ahead != after.end()) {
        *ahead = t;
    } else {
        after.push_back(t);
        std::sort(after.begin(), after.end());
    }
    Axis().SetSetTimes(after);
    m_remembered = after;
    qvt::edits::EditCommit commit("Add Set Time", m_history.GetStack());
    qvt::edits::StageSetTimesChange(commit, m_timeline, before, after);
    commit.Push();
    if (after.size() == 1) {
        m_offset = kMaxOffset;
        Axis().SetScrollOffset(kMaxOffset);
        Axis().SetUseMusicTempo(true);
    }
    Axis().CalculateSetAndCount();
}

void SyncMusicModel::Stop()
{
    if (Axis().IsRecording())
        Axis().ApplySetTimes();
    Axis().CalculateSetAndCount();
}

bool SyncMusicModel::CrunchTime(int now)
{
    std::vector<int> times = Axis().GetSetTimes();
    const std::vector<int>& remembered = m_remembered;
    if (m_lockSets || times.empty() || remembered.empty())
        return false;
    size_t k = 0;
    // Looks for the first flag after now and at most 2000 ms ahead; without one nothing moves.
    while (k < times.size() && !(times[k] - now > 0 && times[k] - now <= kCrunchZoneMs))
        ++k;
    if (k >= times.size() || k >= remembered.size())
        return false;

    bool changed = false;
    bool first = true;
    const size_t end = std::min(times.size(), remembered.size());
    for (size_t j = k; j < end; ++j) {
        if (times[j] < now)
            continue;
        // The deeper the remembered time lies in the zone, the larger the delay. With now = 10000
        // and a remembered time of 11000, c is 1000 and the target is 11000 + 19 = 11019.
        const int d = remembered[j] - now;
        int target = times[j];
        if (d <= kCrunchZoneMs && d > -1000) {
            const double c = kCrunchZoneMs - d;
            target = static_cast<int>(remembered[j] + std::pow(c / 6000.0, 2.0) * c * 0.7);
            wxLogStatus("playbackTimeInZone: %ld, originalSetTime: %ld, rawSetTime: %ld", static_cast<long>(c),
                        static_cast<long>(remembered[j]), static_cast<long>(target));
        }
        // Whatever the curve gives, the flag stays 200 ms ahead of now. The flags after the first
        // also keep 500 ms from the one before: if that moved to 12000, a flag at 12300 goes to
        // 12500.
        int value = std::max(target, now + kMinAheadMs);
        if (!first)
            value = std::max(value, times[j - 1] + kMinApartMs);
        first = false;
        if (value != times[j]) {
            times[j] = value;
            changed = true;
        }
    }
    if (changed)
        Axis().SetSetTimes(times);
    return changed;
}

void SyncMusicModel::OnIdle(bool musicPlaying, int now)
{
    if (!musicPlaying) {
        EndCrunchRun();
        return;
    }
    // Easing can move times on many idle calls, but only the first move of a run pushes an undo
    // step, with the remembered times as its basis.
    if (CrunchTime(now) && !m_crunchRun) {
        m_crunchRun = true;
        qvt::edits::EditCommit commit("Ease Set Times", m_history.GetStack());
        qvt::edits::StageSetTimesEasing(commit, m_timeline, m_remembered);
        commit.Push();
    }
    Axis().CalculateSetAndCount();
}

// ---- Flags ----------------------------------------------------------------------------------------------------

void SyncMusicModel::GrabFlag(int index, int pressX, int labelX, bool ctrl)
{
    const std::vector<int>& times = Axis().GetSetTimes();
    if (index < 0 || static_cast<size_t>(index) >= times.size())
        return;
    // MoveFlag shifts the offset while the first flag is dragged, so the offset at the press is
    // kept for converting mouse positions.
    m_offsetAtGrab = m_offset;
    m_grabDistance = pressX - labelX;
    m_lastMouseX = pressX;
    m_grabbedFlagTime = times[static_cast<size_t>(index)];
    // Stored 1-based, as the axis setters expect, while the selection holds 0-based indexes.
    m_grabbedFlag = index + 1;
    // Ctrl toggles this flag within the selection. A plain press selects it alone, or clears the
    // selection when it was the only one selected.
    if (ctrl) {
        if (!m_selected.erase(index))
            m_selected.insert(index);
    } else if (m_selected.size() == 1 && m_selected.count(index)) {
        m_selected.clear();
    } else {
        m_selected = {index};
    }
    // The step is pushed at the press, before any move, so a whole drag is one step.
    qvt::edits::EditCommit commit("Move Set Time", m_history.GetStack());
    qvt::edits::StageSetFlagMove(commit, m_timeline, index);
    commit.Push();
}

void SyncMusicModel::MoveFlag(int mouseX)
{
    TimeAxis& axis = Axis();
    const std::vector<int> times = axis.GetSetTimes();
    const int a = m_grabbedFlag;
    if (a < 1 || static_cast<size_t>(a) > times.size())
        return;
    const int x = mouseX - m_grabDistance;
    const int dx = x - m_lastMouseX;
    m_lastMouseX = x;
    const bool hasNext = static_cast<size_t>(a) < times.size();
    float e;
    // Dragging the first flag also scrolls the band the opposite way. The time is converted with
    // the offset from the press, since the current one changes with each move and would distort
    // the result.
    if (a == 1) {
        const int offset = m_offset;
        m_offset = m_offsetAtGrab;
        e = static_cast<float>(PixelToTimeMs(x));
        m_offset = offset - dx;
        axis.SetScrollOffset(axis.GetScrollOffset() - dx);
        // With no next flag the limit is e + 501; less 500 that is e + 1, so the minimum leaves e
        // as it is.
        const float g = hasNext ? static_cast<float>(times[1]) : e + 501.0f;
        e = std::min(e, g - kMinApartMs);
    } else {
        e = static_cast<float>(PixelToTimeMs(x));
        const float f = static_cast<float>(times[static_cast<size_t>(a - 2)]);
        const float g = hasNext ? static_cast<float>(times[static_cast<size_t>(a)]) : e + 501.0f;
        // When the following flags move along, the next one is no barrier.
        if (!m_alignFollowing)
            e = std::min(e, g - kMinApartMs);
        // Applied last, so the distance to the previous flag wins in a tight gap: between 4000 and
        // 4800 the result is 4500, not 4300.
        e = std::max(e, f + kMinApartMs);
    }
    const int time = static_cast<int>(e);
    axis.SetSetTime(a, time);
    // The difference is old minus new: a move from 5000 to 5400 passes -400.
    axis.ShiftSetTimes(a, m_grabbedFlagTime - time, m_alignFollowing);
    const int first = a == 1 ? 1 : a - 1;
    axis.CalculateTempoForSet(first);
    // Following flags that move along keep their distances, so only one tempo is recalculated;
    // otherwise the next set's tempo changes as well.
    if (!m_alignFollowing)
        axis.CalculateTempoForSet(first + 1);
    m_grabbedFlagTime = time;
}

void SyncMusicModel::DeleteSelectedFlags()
{
    const std::vector<int> before = Axis().GetSetTimes();
    // Deleting every flag is refused here; removing them all is what DeSync does.
    if (m_selected.empty() || m_selected.size() >= before.size())
        return;
    EndCrunchRun();
    std::vector<int> after;
    for (size_t i = 0; i < before.size(); ++i)
        if (!m_selected.count(static_cast<int>(i)))
            after.push_back(before[i]);
    if (after.empty())
        return;
    Axis().SetSetTimes(after);
    Axis().ApplySetTimes();
    Axis().CalculateSetAndCount();
    m_timeline.UpdatePlaybackRange();
    qvt::edits::EditCommit commit("Delete Set Times", m_history.GetStack());
    qvt::edits::StageSetTimesRemoval(commit, m_timeline, before, after);
    commit.Push();
    m_selected.clear();
}

void SyncMusicModel::MoveToMusicStart()
{
    EndCrunchRun();
    const MusicTiming before = MusicTiming::Capture(Axis());
    std::vector<int> times = Axis().GetSetTimes();
    if (times.empty()) {
        times.push_back(0);
    } else {
        times[0] = 0;
        // Each early flag gets a slot 3000 ms after the last, up to the first flag beyond its
        // slot. Times 500, 2000, 5000, 12000 become 0, 3000, 6000, 12000, so the order holds.
        int slot = kMoveSlotMs;
        for (size_t i = 1; i < times.size() && times[i] <= slot; ++i, slot += kMoveSlotMs)
            times[i] = slot;
    }
    Axis().SetSetTimes(times);
    Axis().CalculateSetAndCount();
    // The tempos follow the moved times, as they follow a dragged flag; the move is one step of the dialog.
    Axis().RecalculateAllTempos();
    const MusicTiming after = MusicTiming::Capture(Axis());
    // A move that changed nothing adds no undo step.
    if (after == before)
        return;
    qvt::edits::EditCommit commit("Move to Music Start", m_history.GetStack());
    qvt::edits::StageMusicTiming(commit, m_timeline, before, after);
    commit.Push();
}

void SyncMusicModel::DeSync()
{
    EndCrunchRun();
    qvt::edits::EditCommit commit("De-Sync Music", m_history.GetStack());
    // Staged while the set times are still on the axis, before the lines below clear them; the
    // step is pushed once the axis is in its new state.
    qvt::edits::StageMusicDeSync(commit, m_timeline);
    Axis().ApplySetTimes();
    Axis().SetSetTimes({});
    Axis().SetUseMusicTempo(false);
    Axis().CalculateSetAndCount();
    m_timeline.UpdatePlaybackRange();
    commit.Push();
}

// ---- Undo -----------------------------------------------------------------------------------------------------

void SyncMusicModel::Undo()
{
    // An easing run is closed before the history moves, so easing after the undo is not counted as
    // part of the old run.
    EndCrunchRun();
    m_history.Undo();
}

void SyncMusicModel::Redo()
{
    EndCrunchRun();
    m_history.Redo();
}
