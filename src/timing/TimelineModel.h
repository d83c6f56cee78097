#pragma once
// The timeline panel's model, without its windows: the time axis and the playback and tool ranges, the answers
// the axis asks of its host, and the panel's reactions to playback starting and stopping.
//
// The timeline panel owns one and is its View; without a view (the tests, the benchmarks) it runs as plain
// logic. Install makes its axis the set list's timeline link; the performer list's playback driver is handed
// the model itself.

#include "timing/PlaybackRanges.h"
#include "timing/TimeAxis.h"

class TimelineModel : public TimeAxis::Host {
public:
    // What the model asks of the timeline panel and its strip. The defaults stand for no windows.
    class View {
    public:
        virtual ~View() = default;
        virtual int GetStripWidth() const { return 0; }
        virtual bool IsStripPanning() const { return false; }
        // Repaints the strip (and the panel) without erasing.
        virtual void RefreshStrip() {}
        // During playback only the band of the strip with the ranges and the playhead repaints.
        virtual void RefreshRangeBand() {}
        virtual void ShowTimelineLocked(bool /*locked*/) {}
        // The performance-event tallies must be gathered again / are dropped.
        virtual void MarkTalliesDirty() {}
        virtual void ClearTallies() {}
        // The Play toggle's look and the editing controls for playing (true) or stopped (false).
        virtual void ShowPlaying(bool /*playing*/) {}
    };

    TimelineModel();
    ~TimelineModel() override;
    TimelineModel(const TimelineModel&) = delete;
    TimelineModel& operator=(const TimelineModel&) = delete;

    // Not owned; null for no windows.
    void SetView(View* view) { m_view = view; }
    // Makes the axis the set list's timeline link; the destructor takes it out again when it still is.
    void Install();
    // The model installed last and still alive (the timeline panel's), through which the tools reach their
    // From/Until range; null while there is none.
    static TimelineModel* GetInstalled() { return s_installed; }

    TimeAxis& GetAxis() { return m_axis; }
    const TimeAxis& GetAxis() const { return m_axis; }
    PlaybackRanges& GetRanges() { return m_ranges; }
    const PlaybackRanges& GetRanges() const { return m_ranges; }

    // ---- Playback range ----------------------------------------------------------------------------------
    TimeRange GetPlaybackRange() const { return m_ranges.GetPlaybackRange(); }
    TimeRange& GetCurrentPlaybackRange() { return m_ranges.GetCurrentPlaybackRange(); }
    void PushPlaybackRange() { m_ranges.PushPlaybackRange(); }
    void PopPlaybackRange() { m_ranges.PopPlaybackRange(); }
    bool GetPlaybackRangeLock(int end) const { return m_ranges.GetPlaybackRangeLock(end); }
    void LockPlaybackRange(int end, bool locked) { m_ranges.LockPlaybackRange(end, locked); }
    // Both ends of the current range to the first count of their subsets, then the range follows the moment.
    void SnapPlaybackRangeToSubsets();
    // Play All's range: pushed, the whole drill, both ends locked (dropped again when playback stops).
    void PushWholeDrillRange() { m_ranges.PushWholeDrill(); }

    // ---- Tool range --------------------------------------------------------------------------------------
    TimeRange& GetToolRange() { return m_ranges.GetToolRange(); }
    // After a tool or a marker drag changed the tool range: snaps it when its flag asks, then the playback range
    // follows and the open tool's panel refreshes.
    void UpdateToolRange();

    // ---- Playback ----------------------------------------------------------------------------------------
    bool IsPlaying() const;
    // Playing: the Play toggle shows playing, the timeline locks, editing controls are disabled.
    void OnPlaybackStarted();
    // Stopped: the Play toggle shows stopped, a temporary range is dropped, editing controls enabled again.
    void OnPlaybackStopped();

    // ---- TimeAxis::Host ----------------------------------------------------------------------------------
    int GetStripWidth() const override;
    bool IsStripPanning() const override;
    void RefreshStrip() override;
    // While playing only the range band repaints; otherwise the tallies go stale, the range follows the current
    // subset and the strip repaints.
    void UpdatePlaybackRange() override;
    // The markers are placed from the count positions when they are drawn; nothing is stored.
    void PositionRangeMarkers() override {}
    void ResetRanges() override { m_ranges.Reset(); }
    void LockPlaybackRangeEndAt(int set) override { m_ranges.LockEndAt(set); }
    void ShowTimelineLocked(bool locked) override;
    void ClearTallies() override;

private:
    View& GetView() const;

    static TimelineModel* s_installed;

    View* m_view = nullptr;
    PlaybackRanges m_ranges;
    TimeAxis m_axis;
};
