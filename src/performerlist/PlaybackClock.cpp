#include "performerlist/PlaybackClock.h"

void PlaybackClock::Start(int64_t systemNow, int64_t startOffset)
{
    m_startTime = systemNow;
    m_lastTick = systemNow;
    m_startOffset = startOffset;
    m_lastReading = systemNow;
    m_lastPosition = startOffset;
    m_lastPositionReading = systemNow;
}

void PlaybackClock::CarryOn(int64_t reading)
{
    m_startOffset = m_lastPosition;
    m_startTime = reading;
}

void PlaybackClock::Rebase(int64_t now, int64_t systemNow)
{
    if (now < m_lastReading - kSourceSwitchMs) {
        // System time to music time: from here the position is the music position.
        m_startTime = m_startOffset;
        m_lastTick = now - (systemNow - m_lastTick);
    } else if (now > m_lastReading + kSourceSwitchMs) {
        // Music time to system time: carry on from the last position.
        CarryOn(now);
        m_lastTick = now;
    }
}

bool PlaybackClock::Advance(int64_t now, int64_t systemNow, Speed speed, bool firstTick, Tick& tick)
{
    if (speed != m_speed) {
        // The elapsed time is scaled from the last position on, so that the position goes on from there.
        CarryOn(m_lastPositionReading);
        m_speed = speed;
    }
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
    m_lastPositionReading = now;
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
