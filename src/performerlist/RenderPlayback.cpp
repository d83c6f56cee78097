#include "performerlist/RenderPlayback.h"

#include "performerlist/PerformerListSingleton.h"
#include "performerlist/PlaybackClock.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/TimelineModel.h"

RenderPlayback::RenderPlayback(const TimeRange& range) : m_end(range.GetEnd())
{
    PerformerListSingleton& performers = *PerformerListSingleton::GetInstance();
    DrillSetListSingleton& sets = *DrillSetListSingleton::GetInstance();
    if (performers.IsPlaying())
        performers.StopPlayback();
    m_set = sets.GetCurrentSet();
    m_count = sets.GetCurrentCount();
    m_speed = performers.GetPlaybackSpeed();
    m_previousClock = PerformerListSingleton::SetSystemClock([this] { return m_now; });
    TimelineModel* timeline = performers.GetTimeline();
    if (!timeline)
        return;
    // A video runs in show time: a quicker or slower playback speed is for watching.
    performers.SetPlaybackSpeed(PlaybackClock::kNormal);
    timeline->PushPlaybackRange();
    TimeRange& played = timeline->GetCurrentPlaybackRange();
    played.SetStart(range.GetStart());
    played.SetEnd(range.GetEnd());
    played.SetStartLocked(true);
    played.SetEndLocked(true);
    performers.StartPlayback();
    // Playback's stop takes the range off again; a start that was refused leaves none behind either.
    if (!performers.IsPlaying())
        timeline->PopPlaybackRange();
}

RenderPlayback::~RenderPlayback()
{
    PerformerListSingleton& performers = *PerformerListSingleton::GetInstance();
    if (performers.IsPlaying())
        performers.StopPlayback();
    performers.SetPlaybackSpeed(m_speed);
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(m_set, m_count);
    PerformerListSingleton::SetSystemClock(std::move(m_previousClock));
}

void RenderPlayback::ShowAt(long ms)
{
    PerformerListSingleton& performers = *PerformerListSingleton::GetInstance();
    if (!performers.IsPlaying())
        return;
    // The reading at which playback stands at ms: as far past the clock's start as ms is past where it started.
    const PlaybackClock& clock = performers.GetPlaybackClock();
    m_now = clock.GetStartTime() + (static_cast<std::int64_t>(ms) - clock.GetStartOffset());
    performers.update(m_now);
    // Playback stops at the range's end and goes back to the start of the subset it reached; the video ends on
    // the end itself.
    if (!performers.IsPlaying())
        DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(m_end.GetSet(), m_end.GetCount());
}
