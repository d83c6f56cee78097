#pragma once
// The timeline's time model: a horizontal axis in units of 25 ms, scaled by a zoom and shifted by a scroll
// offset, on which every set has a flag, every count a tick and every subset a start. From the counts and tempos
// of the sets, or from set times recorded against the music, it computes those positions and the time in ms of
// any moment (set, count), and the moment at a time. Timeline time and music time share one scale and one zero.
//
// The timeline panel owns one and hands it to the set list as its timeline link; the panel's strip draws from its
// positions. What the axis needs of windows (the strip's width, repaints, the ranges, the production segment)
// it asks of its Host; without one it runs as plain logic, which is how the tests use it.
//
// Conventions: sets from 1, subsets and counts from 0. A set's flag marks its count 1; count 0 of a set is one
// count before its flag, the same moment as the last count of the set before (for set 1, a lead-in count). The
// count index of (set, count) is the counts of all earlier sets plus the count. The last set contributes no
// counts. Music timing is on when useMusicTempo is set and there is at least one set time.
//
// The code is spread over three files: TimeAxis.cpp (axis, positions, playhead, moments), TimeAxisSetTimes.cpp
// (recorded set times and the tempo derived from them) and TimeAxisFiles.cpp (the music members of both drill
// file forms and finding the music file).

#include "sets/DrillSetListSingleton.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace boost::archive {
class text_oarchive;
}

class TimeAxis : public DrillSetListSingleton::TimelineLink {
public:
    // What the axis asks of the timeline panel and its strip. The defaults stand for a timeline without windows.
    // (What it asks of the main frame goes through qvt::GetProgramServices, the production segment's music path
    // through the set list's segment link.)
    class Host {
    public:
        virtual ~Host() = default;
        // The strip's client width in pixels.
        virtual int GetStripWidth() const { return 0; }
        // The user is panning the strip (mouse captured with the right button down).
        virtual bool IsStripPanning() const { return false; }
        // Repaints the panel and its strip without erasing.
        virtual void RefreshStrip() {}
        // The playback range follows the current subset and its markers move (see the playback ranges).
        virtual void UpdatePlaybackRange() {}
        // Places the markers of the current playback range and of the tool range on the count positions.
        virtual void PositionRangeMarkers() {}
        // Puts both ranges back to set 1 count 0 (a new or loaded drill).
        virtual void ResetRanges() {}
        // After an archive drill load: the current playback range ends at (set, count 0, subset 0), end locked.
        virtual void LockPlaybackRangeEndAt(int /*set*/) {}
        // Shows the lock state on the Lock Timeline toggle.
        virtual void ShowTimelineLocked(bool /*locked*/) {}
        // The performance-event tallies are dropped (a new or loaded drill).
        virtual void ClearTallies() {}
    };

    TimeAxis();
    ~TimeAxis() override = default;
    TimeAxis(const TimeAxis&) = delete;
    TimeAxis& operator=(const TimeAxis&) = delete;

    // Not owned; null for no windows.
    void SetHost(Host* host) { m_host = host; }

    // ---- Axis arithmetic -------------------------------------------------------------------------------------
    int TimeMsToPixel(int ms) const;
    // The conversions back answer 0 at zoom 0.
    int PixelToTimeMs(int x) const;
    int PixelsToMs(int pixels) const;
    int PixelToUnits(int x) const;

    double GetZoom() const { return m_zoom; }
    void SetZoom(double zoom) { m_zoom = zoom; }
    int GetScrollOffset() const { return m_scrollOffset; }
    void SetScrollOffset(int offset) { m_scrollOffset = offset; }
    int GetMaxScrollOffset() const;
    // Scrolls so that a position in units sits under a pixel (zooming about the mouse).
    void AnchorUnitsAtPixel(int units, int pixel);
    // False when x lies left of -30 or right of the strip.
    bool IsXVisible(int x) const;

    // ---- Positions -------------------------------------------------------------------------------------------
    // Recomputes the flag, subset and count positions (under music timing also extending the set times to one
    // per set), the playhead, the subsets' label spans and the range markers.
    void CalculateSetAndCount() override;
    const std::vector<int>& GetSetFlagPositions() const { return m_setFlagPositions; }
    const std::vector<int>& GetSubsetPositions() const { return m_subsetPositions; }
    const std::vector<int>& GetCountPositions() const { return m_countPositions; }
    // Where the flag of (set, subset) is drawn; subsetIndex counts over all sets. A locked timeline shows a
    // set's flag at its count 0, an unlocked one (flags can be dragged) at its count 1.
    int GetFlagPosition(int set, int subset, int subsetIndex) const;
    // The nearest count to x: its x, and its set, subset and count within the subset.
    int FindClosestCountPos(int x, int& set, int& subset, int& countInSubset) const;
    // The nearest count index to x; half way goes to the later count.
    int FindClosestCountIndex(int x) const;
    // Hands each subset but the last its span on the strip for its focus labels.
    void MoveSectionHighlighters();

    // ---- Moments and times -----------------------------------------------------------------------------------
    long GetTimeForSetAndCount(int set, int count) const override;
    // The latest moment of the drill whose time is at or before ms (set 1 count 0 for earlier times). The
    // moments are counts 0 .. counts - 1 of every set but the last, and count 0 of the last set.
    void GetSetAndCountAtTime(int ms, int& set, int& count) const;

    // ---- Playhead --------------------------------------------------------------------------------------------
    void SetPlayhead(int set, int count) override;
    int GetPlayheadTime() const { return static_cast<int>(m_playheadTime); }
    wxTimeSpan GetPlayheadTimeSpan() const override;
    const wxRect& GetPlayheadRect() const { return m_playheadRect; }
    // Scrolls so the playhead marker is in view: past 80% of the strip back to 80%, left of it to 20%.
    void KeepPlayheadInView() override;

    // ---- States ----------------------------------------------------------------------------------------------
    bool IsUsingMusicTimes() const override { return m_useMusicTempo && !m_setTimes.empty(); }
    bool IsRecording() const { return m_recording; }
    void SetRecording(bool recording) { m_recording = recording; }
    bool GetUseMusicTempo() const { return m_useMusicTempo; }
    void SetUseMusicTempo(bool use) { m_useMusicTempo = use; }
    bool IsTimelineUnlocked() const { return m_timelineUnlocked; }
    // Stores the lock, shows it, and recomputes the positions and the playback range.
    void SetTimelineLocked(bool locked);
    bool IsSnapToCount() const { return m_snapToCount; }
    void SetSnapToCount(bool snap) { m_snapToCount = snap; }
    // 0 primary, 1 secondary.
    bool IsFocusShown(int which) const override { return which == 0 ? m_showPrimaryFocus : m_showSecondaryFocus; }
    void SetFocusShown(int which, bool shown) { (which == 0 ? m_showPrimaryFocus : m_showSecondaryFocus) = shown; }
    bool IsMetronomeOn() const { return m_metronomeOn; }
    void SetMetronomeOn(bool on) { m_metronomeOn = on; }
    bool IsLoopPlayback() const { return m_loopPlayback; }
    void SetLoopPlayback(bool loop) { m_loopPlayback = loop; }
    int64_t GetMusicStart() const { return m_musicStart; }
    void SetMusicStart(int64_t ms) { m_musicStart = ms; }
    int GetLeadInCountMs() const { return m_leadInCountMs; }
    void SetLeadInCountMs(int ms) { m_leadInCountMs = ms; }

    // The empty-drill state: reset zoom and offset, flags, ranges, music timing off, music unloaded, all lists
    // empty.
    void Reset();
    // Passes the set list's refresh on to the host's playback range.
    void UpdatePlaybackRange() override;

    // ---- Recorded set times (TimeAxisSetTimes.cpp) -----------------------------------------------------------
    // A set time lies within a day either side of the music's start: a time from a file or an edit beyond it is
    // held at the limit, so that the intervals between times and the flags' pixels stay within an int.
    static constexpr int kLongestSetTimeMs = 24 * 60 * 60 * 1000;
    static int HeldSetTime(int64_t ms);
    const std::vector<int>& GetSetTimes() const { return m_setTimes; }
    void SetSetTimes(const std::vector<int>& times);
    // Inserts t after set (in front of all for set 0 or less), at least 100 ms after the time before it.
    // Music timing only; otherwise logged and nothing changes.
    void InsertSetTime(int set, int ms);
    // InsertSetTime(set, time of (set, count)) under music timing; otherwise nothing.
    void InsertSetTimeAtCount(int set, int count) override;
    // Replaces set's time, or appends it when set is one past the end; false otherwise.
    bool SetSetTime(int set, long ms) override;
    // Erases set's time when there is one, then recomputes every tempo.
    void DeleteSetTime(int set) override;
    // A time in front of set 1's, one interval earlier ([] gives [0], [t] gives [-3000, t]).
    void PrependSetTime();
    // With apply set, subtracts delta from every time from index first on; then recomputes and repaints.
    void ShiftSetTimes(int first, int delta, bool apply);
    // Ends a recording: music timing on when there are times (lead-in = one count of set 1, music start 0,
    // every tempo derived), off when there are none.
    void ApplySetTimes();
    // Music timing off and the music unloaded; the set times stay.
    void ClearMusic();
    // Derives set's tempo from its interval (the last set takes the interval before it) and stores it in the set
    // list, which keeps it within 40..300.
    void CalculateTempoForSet(int set) override;
    // Under music timing, CalculateTempoForSet for every set that has a flag.
    void RecalculateAllTempos() override;

    // ---- Music data in drill files (TimeAxisFiles.cpp) -------------------------------------------------------
    // The drill's folder, used to find a music file named in the drill beside it; empty when unknown.
    void SetDrillFolder(const wxString& folder) { m_drillFolder = folder; }
    // While not empty, the archive form names this file as the loaded music in place of the music control's: a show
    // export names the copy its archive carries.
    void SetExportedMusicPath(const wxString& path) { m_exportedMusicPath = path; }
    // Adds "music" to parent (made an object first when it is not one).
    void EmitMusicJsonRapid(rapidjson::Value& parent, rapidjson::Document::AllocatorType& allocator) const;
    // Reads "music" when parent has it as an object; missing or mistyped members keep their values.
    void ImportMusicJsonRapid(const rapidjson::Value& parent);
    // Finds and loads a music file named by a drill; warns the user when it is found but cannot be loaded.
    // The path as named is used only when it lies beside the drill or in the Music content folder; anything
    // else is refused (logged) and the file is looked for by name in those folders, then the user is asked.
    void LoadMusicFile(const wxString& path);

private:
    Host& GetHost() const;
    // Counts of a set as the set list reports them, 0 for a set that does not exist.
    static int CountsOf(int set);
    // The time of an x on the axis (no zoom test).
    int TimeOfPosition(int x) const;
    // Without recorded set times: the time of the count at that index of the axis (0 the count before set 1's
    // flag, then the counts of every set but the last), from the counts and tempos alone; an index outside them is
    // the last count.
    double CountIndexMs(int index) const;

    void SaveMusicToArchive(boost::archive::text_oarchive& ar) const;
    void LoadMusicFromArchive(qvt::TextIArchive& ar, unsigned int version);

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    Host* m_host = nullptr;
    wxString m_drillFolder;
    wxString m_exportedMusicPath;

    double m_zoom = 0.5;
    int m_scrollOffset = 25;
    wxRect m_playheadRect;
    int64_t m_playheadTime = 0;
    int64_t m_musicStart = 0;

    bool m_useMusicTempo = false;
    bool m_recording = false;
    bool m_snapToCount = false;
    bool m_timelineUnlocked = false;
    bool m_showPrimaryFocus = true;
    bool m_showSecondaryFocus = true;
    bool m_metronomeOn = false;
    bool m_loopPlayback = false;
    int m_leadInCountMs = 0;

    std::vector<int> m_setFlagPositions;
    std::vector<int> m_subsetPositions;
    std::vector<int> m_countPositions;
    std::vector<int> m_setTimes;
};

// The archive drill file writes the timeline panel's axis as its last member, after the set list.
// Archive form (class version 2, never tracked): useMusicTempo (bool), setTimes (vector of int), whether music
// was loaded (bool), [the music path, a plain archived byte string in Windows-1252, when it was], musicStart
// (int ms). Version 1 holds an old list of int before setTimes and an old int before musicStart, both read and
// dropped; version 0 holds only useMusicTempo, the old list and setTimes.
BOOST_CLASS_VERSION(TimeAxis, 2)
BOOST_CLASS_TRACKING(TimeAxis, boost::serialization::track_never)
