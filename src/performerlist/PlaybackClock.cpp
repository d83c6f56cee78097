#include "performerlist/PlaybackClock.h"

void PlaybackClock::Start(int64_t systemNow, int64_t startOffset)
{
    m_startTime = systemNow;
    m_lastTick = systemNow;
    m_startOffset = startOffset;
    m_lastReading = systemNow;
    m_lastPosition = startOffset;
}

void PlaybackClock::Rebase(int64_t now, int64_t systemNow)
{
    if (now < m_lastReading - kSourceSwitchMs) {
        // System time to music time: from here the position is the music position.
        m_startTime = m_startOffset;
        m_lastTick = now - (systemNow - m_lastTick);
    } else if (now > m_lastReading + kSourceSwitchMs) {
        // Music time to system time: carry on from the last position.
        m_startTime = now - (m_lastPosition - m_startOffset);
        m_lastTick = now;
    }
}

bool PlaybackClock::Advance(int64_t now, int64_t systemNow, Speed speed, bool firstTick, Tick& tick)
{
    Rebase(now, systemNow);
    m_lastReading = now;
    int64_t elapsed = now - m_startTime;
    int64_t sinceLast = now - m_lastTick;
    if (now < m_startTime) {
        m_lastTick = now;
        return false;
    }
    if (sinceLast < kMinTickMs && !firstTick)
        return false;
    if (speed == kFast) {
        elapsed *= 4;
        sinceLast *= 4;
    } else if (speed == kSlow) {
        elapsed /= 4;
        sinceLast /= 4;
    }
    tick.position = elapsed + m_startOffset;
    tick.sinceLast = sinceLast;
    m_lastPosition = tick.position;
    return true;
}

int64_t PlaybackClock::RealMs(int64_t timelineMs, Speed speed)
{
    if (speed == kFast)
        return timelineMs / 4;
    if (speed == kSlow)
        return timelineMs * 4;
    return timelineMs;
}
