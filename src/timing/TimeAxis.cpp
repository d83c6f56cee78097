/*
 * Turns the set list's counts and tempos, or the recorded set times, into pixels for drawing and
 * milliseconds for playback. CalculateSetAndCount rebuilds the flag, count and subset lists from
 * the current zoom and scroll offset, then places the playhead from them. The searches by x read
 * those lists, so a changed zoom, offset or set needs a rebuild before they agree with the strip.
 * Times take a separate path through GetTimeForSetAndCount, which works in milliseconds and never
 * converts a pixel back.
 */
#include "timing/TimeAxis.h"

#include "sets/DrillSet.h"
#include "sets/PerformerFocus.h"
#include "sets/Subset.h"
#include "timing/DrillMediaCtrl.h"

#include <wx/log.h>

#include <algorithm>

namespace {

// Pixel and unit arithmetic keeps the single- and double-precision steps of the drawing code, so that flags and
// ticks land on the same pixels as in files made by other builds.
constexpr double kUnitMs = 25.0;
// Half the 10 pixel width of the marker rectangle, so that SetPlayhead centres it on its count.
constexpr int kPlayheadHalfWidth = 5;

// Length of one count at a tempo, in ms; 1 ms at tempo 0.
float CountLengthMs(float tempo)
{
    // Tempo is in counts per minute: 120 gives 500 ms. The test for 0 prevents a division by zero.
    return tempo == 0.0f ? 1.0f : 60.0f / tempo * 1000.0f;
}

} // namespace

TimeAxis::TimeAxis()
{
    m_playheadRect = wxRect(m_scrollOffset + 15, 0, 10, 8);
}

TimeAxis::Host& TimeAxis::GetHost() const
{
    // The fallback has only the do-nothing defaults, so callers can use the result without a null
    // test. Its strip width is 0, which KeepPlayheadInView takes as nothing to scroll.
    static Host none;
    return m_host ? *m_host : none;
}

int TimeAxis::CountsOf(int set)
{
    // The range test comes before the set list is asked, so callers may pass a set number that has
    // run off either end.
    if (set < 1 || set > Sets().GetNumberOfSets())
        return 0;
    return std::max(Sets().GetCountsForSet(set), 0);
}

// ---- Axis arithmetic ------------------------------------------------------------------------------------------

int TimeAxis::TimeMsToPixel(int ms) const
{
    // At zoom 0.5 and offset 25, 1000 ms is 40 units, then 20 pixels, then x 45. The final cast
    // truncates toward zero.
    const float units = static_cast<float>(ms) / 25.0f;
    const float scaled = static_cast<float>(units * m_zoom);
    return static_cast<int>(scaled + static_cast<float>(m_scrollOffset));
}

int TimeAxis::TimeOfPosition(int x) const
{
    // Divides by the zoom untested, so callers must rule out zoom 0 first, as PixelToTimeMs does.
    return static_cast<int>(static_cast<double>(x - m_scrollOffset) / m_zoom * kUnitMs);
}

int TimeAxis::PixelToTimeMs(int x) const
{
    return m_zoom == 0.0 ? 0 : TimeOfPosition(x);
}

int TimeAxis::PixelsToMs(int pixels) const
{
    // Converts a distance, not a position, so the scroll offset stays out of it: 10 pixels at zoom
    // 0.5 are 500 ms.
    return m_zoom == 0.0 ? 0 : static_cast<int>(pixels / m_zoom * kUnitMs);
}

int TimeAxis::PixelToUnits(int x) const
{
    return m_zoom == 0.0 ? 0 : static_cast<int>((x - m_scrollOffset) / m_zoom);
}

// The difference is how far the first subset starts left of time zero, and the limit lets that
// start reach x 25. With offset 25 and a start at 10 the limit is 40, which moves the start by 15.
// The stored positions must belong to the current offset for this to hold.
int TimeAxis::GetMaxScrollOffset() const
{
    // Under music timing the music and the lead-in before set 1 may be scrolled into view.
    if (IsUsingMusicTimes() && !m_subsetPositions.empty() && m_subsetPositions[0] < m_scrollOffset)
        return m_scrollOffset - m_subsetPositions[0] + 25;
    return 25;
}

void TimeAxis::AnchorUnitsAtPixel(int units, int pixel)
{
    // Read before the offset changes, because the limit compares the old offset with positions
    // calculated at it. The position lists are not rebuilt here. For 400 units under pixel 150 at
    // zoom 0.5, the new offset is 150 - 200 = -50.
    const int maximum = GetMaxScrollOffset();
    m_scrollOffset = static_cast<int>(static_cast<float>(pixel) - static_cast<float>(static_cast<int>(units * m_zoom)));
    if (m_scrollOffset > maximum)
        m_scrollOffset = maximum;
}

bool TimeAxis::IsXVisible(int x) const
{
    return x >= -30 && x <= GetHost().GetStripWidth();
}

// ---- Positions ------------------------------------------------------------------------------------------------

void TimeAxis::CalculateSetAndCount()
{
    DrillSetListSingleton& sets = Sets();
    const int numberOfSets = sets.GetNumberOfSets();
    int currentSubset = 0;
    const int currentSet = sets.GetCurrentSet(&currentSubset);
    const int currentCount = sets.GetCurrentCount();
    m_setFlagPositions.clear();
    m_subsetPositions.clear();
    m_countPositions.clear();
    if (numberOfSets < 1)
        return;

    const bool music = IsUsingMusicTimes();
    int leadIn = music ? static_cast<int>(m_leadInCountMs * m_zoom / kUnitMs) : 0;

    // Flags. Under music timing a set without a recorded time gets one extrapolated from the set before it at
    // that set's tempo, and the time is kept, so that there is one time per set.
    int previousFlag = 0;
    int previousCounts = 0;
    float previousUnits = 0.0f;  // one count of the previous set in 25 ms units
    float previousCountMs = 0.0f;
    for (int k = 1; k <= numberOfSets; ++k) {
        int x;
        if (music) {
            // Music timing implies at least one time, so this cannot happen for set 1, and the
            // values of the previous set are filled in by now. After a time of 4000 ms, 8 counts
            // at tempo 120 give 8000 ms.
            if (static_cast<size_t>(k - 1) >= m_setTimes.size()) {
                // Extrapolated in ms rather than from the truncated pixel, so that the stored time does not
                // depend on the zoom and scroll offset of the moment.
                m_setTimes.push_back(HeldSetTime(
                    m_setTimes.back() + static_cast<int64_t>(static_cast<float>(previousCounts) * previousCountMs)));
            }
            x = static_cast<int>(m_setTimes[k - 1] * m_zoom / kUnitMs + m_scrollOffset);
        } else if (k == 1) {
            x = m_scrollOffset;
        } else {
            // Builds on the flag before it: 8 counts at tempo 120 are 160 units, or 80 pixels at
            // zoom 0.5, so a flag at 25 is followed by one at 105.
            x = static_cast<int>(previousFlag +
                                 static_cast<float>(static_cast<float>(previousCounts) * previousUnits) * m_zoom);
        }
        m_setFlagPositions.push_back(x);
        previousFlag = x;
        previousCountMs = CountLengthMs(static_cast<float>(sets.GetTempo(k)));
        previousUnits = previousCountMs / 25.0f;
        previousCounts = CountsOf(k);
    }

    // The last set contributes no counts, so a lone set has no interval to divide and gets one
    // position in each list.
    if (numberOfSets == 1) {
        m_subsetPositions.push_back(m_setFlagPositions[0]);
        m_countPositions.push_back(m_setFlagPositions[0]);
    } else {
        // Without a usable lead-in length, one count of set 1 is taken instead: flags at 25 and
        // 105 with 8 counts give 10 pixels.
        if (leadIn == 0) {
            const int firstCounts = CountsOf(1);
            leadIn = firstCounts
                         ? static_cast<int>(static_cast<float>(m_setFlagPositions[1] - m_setFlagPositions[0]) /
                                            static_cast<float>(firstCounts))
                         : 0;
        }
        // Entry 0 is the lead-in count, which puts count 1 of set 1 at index 1 and makes the list
        // match the count index.
        m_countPositions.push_back(m_setFlagPositions[0] - leadIn);

        for (int j = 1; j < numberOfSets; ++j) {
            const int counts = CountsOf(j);
            // The entry just before this set's own counts is its count 0, shared with the last
            // count of the set before, hence the before - 1 below.
            const int before = static_cast<int>(m_countPositions.size());
            const int flag = m_setFlagPositions[j - 1];
            const float per = counts ? static_cast<float>(m_setFlagPositions[j] - flag) / static_cast<float>(counts)
                                     : 0.0f;
            for (int k = 0; k < counts; ++k)
                m_countPositions.push_back(static_cast<int>(static_cast<float>(flag) + per * static_cast<float>(k)));

            // Subset m of the set starts at the count within the set where the counts of subsets 0..m-1 end.
            DrillSet* drillSet = sets.GetDrillSetAt(j);
            // For set 1 with flags at 25 and 105 and two subsets of 4 counts, the count list is
            // 15, 25, 35, 45, 55 and so on. The subsets take indexes 0 and 4, so they start at 15
            // and 55.
            int countsBefore = 0;
            for (int m = 0; m < drillSet->GetNumberOfSubsets(); ++m) {
                if (m > 0)
                    countsBefore += drillSet->GetCountsForSubset(m - 1);
                const int index = before - 1 + countsBefore;
                if (index < 0 || index >= static_cast<int>(m_countPositions.size())) {
                    wxLogError(m == 0 ? "PanelTimeline::CalculateSetAndCount: 1: countLoc < 0"
                                      : "PanelTimeline::CalculateSetAndCount: 2: countLoc < 0");
                    continue;
                }
                m_subsetPositions.push_back(m_countPositions[index]);
            }
        }
        // The last set gets a single start, at its count 0, which is the final entry of the count
        // list.
        m_subsetPositions.push_back(static_cast<int>(static_cast<float>(m_countPositions.back())));
    }
    // Brings the list to one entry per subset, padding with 0 or trimming, since it is indexed by
    // subset number over all sets.
    m_subsetPositions.resize(static_cast<size_t>(std::max(sets.GetTotalSubsets(), 0)), 0);

    // These three steps come last because they depend on the finished position lists.
    SetPlayhead(currentSet, currentCount);
    MoveSectionHighlighters();
    GetHost().PositionRangeMarkers();
}

int TimeAxis::GetFlagPosition(int set, int subset, int subsetIndex) const
{
    // Only the main flag of a set has a separate unlocked position; other subsets fall through to
    // their start. With a flag at 25 and counts 10 pixels apart, set 1 is shown at 25 unlocked and
    // at 15 locked.
    if (m_timelineUnlocked && subset == 0 && set >= 1 && static_cast<size_t>(set - 1) < m_setFlagPositions.size())
        return m_setFlagPositions[set - 1];
    if (subsetIndex >= 0 && static_cast<size_t>(subsetIndex) < m_subsetPositions.size())
        return m_subsetPositions[subsetIndex];
    return 0;
}

int TimeAxis::FindClosestCountPos(int x, int& set, int& subset, int& countInSubset) const
{
    // On this path the three output arguments keep whatever the caller put in them.
    if (m_countPositions.empty() || m_subsetPositions.empty()) {
        wxLogError("PanelTimeline::FindClosestCountPos countPositions or subsetPositions are empty");
        return 0;
    }
    DrillSetListSingleton& sets = Sets();
    set = 1;
    subset = 0;
    countInSubset = 0;
    if (x <= m_subsetPositions[0])
        return m_countPositions[0];

    const int numberOfSets = sets.GetNumberOfSets();
    const int totalSubsets = sets.GetTotalSubsets();
    // Runs on through the count list without restarting at a subset, in step with s, ss and j,
    // which name the same count.
    size_t index = 0;
    int s = 1;
    int ss = 0;
    for (int i = 0; i < totalSubsets; ++i) {
        const int counts = s == numberOfSets ? 0 : sets.GetCountsForSubset(s, ss);
        for (int j = 0; j < counts && index + 1 < m_countPositions.size(); ++j) {
            // Between counts at 25 and 35 the border is 30: x 29 gives the earlier count, x 30 the
            // later one.
            const int half = (m_countPositions[index + 1] - m_countPositions[index]) / 2;
            if (x < m_countPositions[index] + half) {
                set = s;
                subset = ss;
                countInSubset = j;
                return m_countPositions[index];
            }
            ++index;
        }
        sets.GetNextSubset(s, ss, s, ss);
    }
    set = numberOfSets;
    subset = 0;
    countInSubset = 0;
    return m_subsetPositions.back();
}

int TimeAxis::FindClosestCountIndex(int x) const
{
    // The answer 0 also stands for empty lists, so it does not prove that a count position exists.
    if (m_countPositions.empty() || m_subsetPositions.empty() || x < m_subsetPositions[0])
        return 0;
    for (size_t i = 0; i + 1 < m_countPositions.size(); ++i)
        if (x < m_countPositions[i] + (m_countPositions[i + 1] - m_countPositions[i]) / 2)
            return static_cast<int>(i);
    return static_cast<int>(m_countPositions.size()) - 1;
}

void TimeAxis::MoveSectionHighlighters()
{
    DrillSetListSingleton& sets = Sets();
    const int totalSubsets = sets.GetTotalSubsets();
    // The loop below indexes up to the last subset, so the list must be at least that long.
    if (static_cast<int>(m_subsetPositions.size()) < totalSubsets) {
        wxLogError("PanelTimeline::MoveSectionHighlighters subsetPositions are not the same size as total subsets.");
        m_subsetPositions.resize(static_cast<size_t>(totalSubsets), 0);
    }
    for (int i = 0; i + 1 < totalSubsets; ++i) {
        int set = 0;
        int subset = 0;
        if (!sets.GetSetAndSubsetFromIndex(i, set, subset))
            continue;
        if (Subset* owner = sets.GetSubset(set, subset))
            owner->GetPerformerFocus().SetLabelExtent(m_subsetPositions[i], m_subsetPositions[i + 1]);
    }
}

// ---- Moments and times ----------------------------------------------------------------------------------------

long TimeAxis::GetTimeForSetAndCount(int set, int count) const
{
    // Counts are spread evenly between recorded times. With times 0 and 4000 and 8 counts in set
    // 1, count 5 is at 4000 * 4 / 8 = 2000 ms.
    if (IsUsingMusicTimes()) {
        const int size = static_cast<int>(m_setTimes.size());
        // Sets outside the recorded times take the first or last one. Music timing guarantees a
        // size of at least 1, which the clamp needs.
        auto timeOf = [&](int s) { return m_setTimes[static_cast<size_t>(std::clamp(s, 1, size) - 1)]; };
        if (count == 1)
            return timeOf(set);
        // The lead-in lies one count of set 1 before its flag: times 0 and 4000 with 8 counts give
        // -500 ms. With a single time or no counts it falls on the flag itself.
        if (set <= 1 && count == 0) {
            const int interval = size >= 2 ? m_setTimes[1] - m_setTimes[0] : 0;
            const int firstCounts = CountsOf(1);
            const int countMs = firstCounts ? static_cast<int>(static_cast<double>(interval) / firstCounts) : 0;
            return m_setTimes[0] - countMs;
        }
        // Count 0 is rewritten as the last count of the set before, so both names of that moment
        // give one time: set 2 count 0 becomes set 1 count 8, 3500 ms.
        if (count == 0) {
            set -= 1;
            count = CountsOf(set);
        }
        const int counts = CountsOf(set);
        // The last set with a time has no following time to count against: its counts rest on its flag.
        if (counts == 0 || set >= size)
            return timeOf(set);
        const float interval = static_cast<float>(m_setTimes[set] - m_setTimes[set - 1]);
        return m_setTimes[set - 1] + static_cast<int>(interval * static_cast<float>(count - 1) / counts);
    }

    if (m_zoom == 0.0 || m_countPositions.empty())
        return 0;
    // The count positions are whole pixels, for drawing: a time read back from them moved with the zoom and the
    // scroll (the count before set 1 at tempo 160, 375 ms, read -350 ms at the first zoom, and playback's counts
    // ran 350 and 400 ms by turns). The time of a count is worked out from the counts and tempos instead.
    const int index = set >= Sets().GetNumberOfSets() ? -1 : count + (set <= 1 ? 0 : Sets().GetCountsBeforeSet(set));
    // The index -1 chosen for the last set selects the final count, so the time there does not
    // depend on count.
    return static_cast<long>(CountIndexMs(index));
}

// Walks the sets, taking off their counts and adding up their lengths. With 8 counts at tempo 120,
// then 4 at tempo 60 and a last set, index 10 leaves 2 in set 2, whose flag is at 4000 ms, so the
// answer is 5000 ms.
double TimeAxis::CountIndexMs(int index) const
{
    DrillSetListSingleton& sets = Sets();
    const int numberOfSets = sets.GetNumberOfSets();
    if (numberOfSets <= 1)
        return 0.0;
    const auto countMs = [&sets](int set) {
        return static_cast<double>(CountLengthMs(static_cast<float>(sets.GetTempo(set))));
    };
    if (index == 0)
        return -countMs(1);
    const int last = sets.GetCountsBeforeSet(numberOfSets);
    if (index < 0 || index > last)
        index = last;
    double flag = 0.0;
    for (int set = 1; set < numberOfSets; ++set) {
        const int counts = CountsOf(set);
        // The comparison includes equality because a set's last count belongs to its own tempo. In
        // the example above index 8 is 3500 ms; handing it to set 2 as count 0 would give 3000 ms.
        if (index <= counts)
            return flag + (index - 1) * countMs(set);
        index -= counts;
        flag += counts * countMs(set);
    }
    return flag;
}

// Stops at the first moment later than ms, so it relies on times that do not decrease along the
// drill. With 8 counts at tempo 120, 700 ms gives set 1 count 2, since count 3 is at 1000 ms.
void TimeAxis::GetSetAndCountAtTime(int ms, int& set, int& count) const
{
    set = 1;
    count = 0;
    const int numberOfSets = Sets().GetNumberOfSets();
    for (int s = 1; s <= numberOfSets; ++s) {
        // A set without counts gets -1 and adds no moments. The final count of a set is left to
        // the next set, where it is count 0.
        const int last = s == numberOfSets ? 0 : CountsOf(s) - 1;
        for (int c = 0; c <= last; ++c) {
            if (GetTimeForSetAndCount(s, c) > ms)
                return;
            set = s;
            count = c;
        }
    }
}

// ---- Playhead -------------------------------------------------------------------------------------------------

void TimeAxis::SetPlayhead(int set, int count)
{
    const int index = (set <= 1 ? 0 : Sets().GetCountsBeforeSet(set)) + count;
    int x = 25;
    // An index outside the list puts the marker on the final count; with no positions at all it
    // stays at 25.
    if (!m_countPositions.empty())
        x = index >= 0 && static_cast<size_t>(index) < m_countPositions.size() ? m_countPositions[index]
                                                                               : m_countPositions.back();
    m_playheadRect = wxRect(x - kPlayheadHalfWidth, 25, 10, 8);
    // Taken from the set and count and not from the marker's x, so pixel rounding does not reach
    // the playhead time.
    m_playheadTime = GetTimeForSetAndCount(set, count);
    GetHost().UpdatePlaybackRange();
}

wxTimeSpan TimeAxis::GetPlayheadTimeSpan() const
{
    return wxTimeSpan::Milliseconds(m_playheadTime);
}

void TimeAxis::KeepPlayheadInView()
{
    Host& host = GetHost();
    if (host.IsStripPanning())
        return;
    const int width = host.GetStripWidth();
    // Guards the division below.
    if (width == 0)
        return;
    const float ratio = static_cast<float>(m_playheadRect.x) / static_cast<float>(width);
    // On a strip 1000 wide, a marker at 900 lowers the offset by 100 and lands at 800; one at -50
    // raises it by 250 and lands at 200. Between the two bounds nothing scrolls.
    if (ratio > 0.8f)
        m_scrollOffset -= m_playheadRect.x - static_cast<int>(0.8 * width);
    else if (ratio < 0.0f)
        m_scrollOffset += static_cast<int>(0.2 * width) - m_playheadRect.x;
    else
        return;
    // Needed because the offset is part of every stored position; it also places the marker again,
    // from the set list's current set and count.
    CalculateSetAndCount();
    host.RefreshStrip();
}

// ---- States ---------------------------------------------------------------------------------------------------

void TimeAxis::SetTimelineLocked(bool locked)
{
    m_timelineUnlocked = !locked;
    GetHost().ShowTimelineLocked(locked);
    CalculateSetAndCount();
    // CalculateSetAndCount returns early when there are no sets, so this call is what reaches the
    // host in that case.
    UpdatePlaybackRange();
}

void TimeAxis::UpdatePlaybackRange()
{
    GetHost().UpdatePlaybackRange();
}

// The host, the drill folder and the exported music path are not touched and carry over to the
// next drill.
void TimeAxis::Reset()
{
    m_zoom = 0.5;
    m_scrollOffset = 25;
    m_musicStart = 0;
    m_playheadTime = 0;
    m_leadInCountMs = 0;
    m_playheadRect = wxRect(m_scrollOffset + 15, 0, 10, 8);
    m_useMusicTempo = false;
    m_recording = false;
    m_snapToCount = false;
    m_timelineUnlocked = false;
    m_metronomeOn = false;
    m_loopPlayback = false;
    m_showPrimaryFocus = true;
    m_showSecondaryFocus = true;
    GetHost().ResetRanges();
    ClearMusic();
    GetHost().ClearTallies();
    m_setFlagPositions.clear();
    m_subsetPositions.clear();
    m_countPositions.clear();
    // Cleared separately, because ClearMusic keeps the set times.
    m_setTimes.clear();
}
