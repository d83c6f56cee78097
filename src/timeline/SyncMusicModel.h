#pragma once
// The music sync dialog without its window: recording set times against the playing music, easing the flags
// that lie just ahead of the playhead, dragging, deleting and moving flags, de-syncing, and the dialog's own
// undo history. It works directly on the timeline's set times, so the timeline follows every change.
//
// The dialog's band has an axis of its own in music time: x = t x zoom / 25 + offset, the offset being the x of
// the music's beginning (never above 25). Music positions are passed in by the dialog (the music control's Tell),
// so the model runs without music in the tests.

#include "edits/History.h"
#include "timing/MusicTiming.h"

#include <set>
#include <vector>

class TimeAxis;
class TimelineModel;

class SyncMusicModel {
public:
    static constexpr int kMaxOffset = 25;

    explicit SyncMusicModel(TimelineModel& timeline);

    // ---- The band's axis ---------------------------------------------------------------------------------
    double GetZoom() const { return m_zoom; }
    int GetOffset() const { return m_offset; }
    int TimeToPixel(double ms) const { return static_cast<int>(ms * m_zoom / 25.0 + m_offset); }
    // 0 at zoom 0 and for x at or left of the music's beginning.
    int PixelToTimeMs(int x) const;
    int PixelToUnits(int x) const { return m_zoom == 0.0 ? 0 : static_cast<int>((x - m_offset) / m_zoom); }
    // Scales by 1 + notches x 0.05 (twice the step with ctrl) about x, within 0.03..10.
    void Zoom(int notches, bool ctrl, int x);
    // A right drag by dx pixels.
    void Pan(int dx);
    // Keeps a playhead at x within 20%..80% of a band width w.
    void KeepInView(int playheadX, int width);
    // The x of every flag: by its time under music timing, else all at the offset.
    std::vector<int> GetFlagPositions() const;

    // ---- Recording ---------------------------------------------------------------------------------------
    // The dialog opens: a drill without set times gets the time 0 (undoable), music timing on.
    void Open();
    // Play pressed: recording on; the set times as placed now are remembered for the easing.
    void Play();
    // Space at music position t: replaces the first time less than 1500 ms ahead of t, else inserts t in order.
    // The first time of a drill switches music timing on and scrolls the band and the strip to the start.
    void AddSetTime(int t);
    // Stop: an open recording is applied (music timing, tempos).
    void Stop();
    // Eases the upcoming flags at music position now; true when a time changed.
    bool CrunchTime(int now);
    // One idle tick: while playing, CrunchTime and, at its first change of a run, one UACrunchTime.
    void OnIdle(bool musicPlaying, int now);
    void EndCrunchRun() { m_crunchRun = false; }
    const std::vector<int>& GetRememberedSetTimes() const { return m_remembered; }

    // ---- Flags -------------------------------------------------------------------------------------------
    // A press at x on flag index i (from 0): grabbed, selected as the click says, UAMoveSetFlag recorded.
    void GrabFlag(int index, int pressX, int labelX, bool ctrl);
    // A drag step of the grabbed flag to mouse x.
    void MoveFlag(int mouseX);
    int GetGrabbedFlag() const { return m_grabbedFlag; }
    const std::set<int>& GetSelectedFlags() const { return m_selected; }
    void ClearSelection() { m_selected.clear(); }
    // Deletes the selected set times (not all of them); one UARemoveSetTime.
    void DeleteSelectedFlags();
    // The first time to 0, the following ones to 3000, 6000, ... until one lies later than its slot; the tempos
    // derived again. One UAMusicTiming when anything changed.
    void MoveToMusicStart();
    // Throws the synchronisation away: UADeSyncMusic, the recording applied, set times emptied, music timing off.
    void DeSync();

    bool IsLockSets() const { return m_lockSets; }
    void SetLockSets(bool lock) { m_lockSets = lock; }
    bool IsAlignFollowing() const { return m_alignFollowing; }
    void SetAlignFollowing(bool align) { m_alignFollowing = align; }

    // ---- Undo --------------------------------------------------------------------------------------------
    qvt::edits::History& GetHistory() { return m_history; }
    void Undo();
    void Redo();
    // The timing as it was when the model was made, for the one step the dialog leaves on the drill's stack.
    const MusicTiming& GetTimingBefore() const { return m_timingBefore; }

private:
    TimeAxis& Axis();

    TimelineModel& m_timeline;
    qvt::edits::History m_history;
    MusicTiming m_timingBefore;
    double m_zoom = 0.5;
    int m_offset = kMaxOffset;
    int m_offsetAtGrab = kMaxOffset;
    int m_grabDistance = 0;
    int m_lastMouseX = 0;
    int m_grabbedFlag = 0;
    int m_grabbedFlagTime = 0;
    bool m_lockSets = false;
    bool m_alignFollowing = false;
    bool m_crunchRun = false;
    std::vector<int> m_remembered;
    std::set<int> m_selected;
};
