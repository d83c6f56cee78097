/*
 * Exchanges the timeline axis's set times, music-tempo flag and recording flag with the copies
 * taken at construction, so each call reverses the one before it.
 */
#include "undo/UADeSyncMusic.h"

#include "timing/TimelineModel.h"

UADeSyncMusic::UADeSyncMusic(TimelineModel* timeline)
    : UndoAction("UADeSyncMusic"),
      m_timeline(timeline),
      m_setTimes(timeline->GetAxis().GetSetTimes()),
      m_useMusicTempo(timeline->GetAxis().GetUseMusicTempo()),
      m_recording(timeline->GetAxis().IsRecording())
{
}

void UADeSyncMusic::HandleUndo()
{
    TimeAxis& axis = m_timeline->GetAxis();
    std::vector<int> times = axis.GetSetTimes();
    const bool useMusicTempo = axis.GetUseMusicTempo();
    const bool recording = axis.IsRecording();
    axis.SetSetTimes(m_setTimes);
    axis.SetUseMusicTempo(m_useMusicTempo);
    axis.SetRecording(m_recording);
    m_setTimes.swap(times);
    m_useMusicTempo = useMusicTempo;
    m_recording = recording;
    // Runs after the three setters, so that the recalculation and the playback range work from the
    // swapped-in values.
    axis.CalculateSetAndCount();
    m_timeline->UpdatePlaybackRange();
}
