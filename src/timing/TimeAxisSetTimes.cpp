// Recorded set times: one time in ms per set (the time of its flag, count 1), recorded against the music. While
// music timing is on the flags follow the times and every set's tempo is derived from its interval, so that the
// set's counts fill the time between its flag and the next.

#include "timing/TimeAxis.h"

#include "timing/DrillMediaCtrl.h"

#include <wx/log.h>

#include <algorithm>
#include <cstddef>

int TimeAxis::HeldSetTime(int64_t ms)
{
    return static_cast<int>(std::clamp<int64_t>(ms, -kLongestSetTimeMs, kLongestSetTimeMs));
}

void TimeAxis::SetSetTimes(const std::vector<int>& times)
{
    m_setTimes.clear();
    for (int time : times)
        m_setTimes.push_back(HeldSetTime(time));
}

void TimeAxis::InsertSetTime(int set, int ms)
{
    ms = HeldSetTime(ms);
    if (!IsUsingMusicTimes()) {
        wxLogError("PanelTimeline::InsertSetTime Not using music tempo.");
        return;
    }
    if (set <= 0) {
        m_setTimes.insert(m_setTimes.begin(), ms);
        return;
    }
    const size_t index = static_cast<size_t>(set);
    const int previous = index - 1 >= m_setTimes.size() ? m_setTimes.back() : m_setTimes[index - 1];
    if (ms <= previous)
        ms = HeldSetTime(int64_t{previous} + 100);  // a new time lies at least 100 ms after the one before it
    if (index >= m_setTimes.size())
        m_setTimes.push_back(ms);
    else
        m_setTimes.insert(m_setTimes.begin() + static_cast<std::ptrdiff_t>(index), ms);
}

void TimeAxis::InsertSetTimeAtCount(int set, int count)
{
    if (IsUsingMusicTimes())
        InsertSetTime(set, static_cast<int>(GetTimeForSetAndCount(set, count)));
}

bool TimeAxis::SetSetTime(int set, long ms)
{
    const size_t size = m_setTimes.size();
    if (set >= 1 && static_cast<size_t>(set) <= size) {
        m_setTimes[static_cast<size_t>(set) - 1] = HeldSetTime(ms);
        return true;
    }
    if (set >= 1 && static_cast<size_t>(set) == size + 1) {
        m_setTimes.push_back(HeldSetTime(ms));
        return true;
    }
    return false;
}

void TimeAxis::DeleteSetTime(int set)
{
    if (set < 1 || static_cast<size_t>(set) > m_setTimes.size())
        return;
    m_setTimes.erase(m_setTimes.begin() + (set - 1));
    RecalculateAllTempos();
}

void TimeAxis::PrependSetTime()
{
    if (m_setTimes.empty())
        m_setTimes.push_back(0);
    else if (m_setTimes.size() == 1)
        m_setTimes.insert(m_setTimes.begin(), -3000);
    else
        m_setTimes.insert(m_setTimes.begin(),
                          HeldSetTime(int64_t{m_setTimes[0]} - (int64_t{m_setTimes[1]} - m_setTimes[0])));
}

void TimeAxis::ShiftSetTimes(int first, int delta, bool apply)
{
    if (apply)
        for (size_t i = static_cast<size_t>(std::max(first, 0)); i < m_setTimes.size(); ++i)
            m_setTimes[i] = HeldSetTime(int64_t{m_setTimes[i]} - delta);
    CalculateSetAndCount();
    GetHost().RefreshStrip();
}

void TimeAxis::ApplySetTimes()
{
    m_recording = false;
    if (m_setTimes.empty()) {
        m_useMusicTempo = false;
        return;
    }
    m_useMusicTempo = true;
    if (m_setTimes.size() >= 2) {
        // A set 1 without counts (not made by the set list in normal use) leaves the lead-in to set 1's flags.
        const int firstCounts = CountsOf(1);
        m_leadInCountMs = firstCounts > 0 ? (m_setTimes[1] - m_setTimes[0]) / firstCounts : 0;
    }
    m_musicStart = 0;
    RecalculateAllTempos();
}

void TimeAxis::ClearMusic()
{
    m_useMusicTempo = false;
    DrillMediaCtrl::Unload();
}

void TimeAxis::CalculateTempoForSet(int set)
{
    if (set < 1) {
        wxLogError("PanelTimeline::CalculateTempoForSet(set=%i) set is too low.", set);
        return;
    }
    const int size = static_cast<int>(m_setTimes.size());
    if (set > size || size <= 1) {
        wxLogWarning("PanelTimeline::CalculateTempoForSet(set=%i) set is out of bounds", set);
        return;
    }
    // The last set with a time takes the tempo of the set before it.
    int interval;
    int counts;
    if (set == size) {
        interval = m_setTimes[set - 1] - m_setTimes[set - 2];
        counts = CountsOf(set - 1);
    } else {
        interval = m_setTimes[set] - m_setTimes[set - 1];
        counts = CountsOf(set);
    }
    float tempo = 160.0f;
    if (interval != 0 && counts != 0) {
        const int countMs = static_cast<int>(static_cast<float>(interval) / static_cast<float>(counts));
        // A count shorter than 1 ms is as fast as the set list allows.
        tempo = countMs == 0 ? DrillSetListSingleton::kMaxTempo : 60.0f / static_cast<float>(countMs) * 1000.0f;
    }
    DrillSetListSingleton::GetInstance()->SetTempo(tempo, set);
}

void TimeAxis::RecalculateAllTempos()
{
    // One set time (Sync Music's first flag) gives no interval to derive a tempo from; asking for each set only
    // logged that their times were out of bounds.
    if (!IsUsingMusicTimes() || m_setTimes.size() < 2)
        return;
    const int flags = static_cast<int>(m_setFlagPositions.size());
    for (int set = 1; set <= flags; ++set)
        CalculateTempoForSet(set);
}
