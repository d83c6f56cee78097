#include "undo/UAMusicTiming.h"

#include "timing/TimelineModel.h"

UAMusicTiming::UAMusicTiming(TimelineModel* timeline, const MusicTiming& before, const MusicTiming& after)
    : UndoAction("UAMusicTiming"), m_timeline(timeline), m_before(before), m_after(after)
{
}

void UAMusicTiming::HandleUndo()
{
    TimeAxis& axis = m_timeline->GetAxis();
    const MusicTiming live = MusicTiming::Capture(axis);
    // The set times go back first, so that the tempos put back are not derived again from the other list.
    (live == m_after || live != m_before ? m_before : m_after).Restore(axis);
    axis.CalculateSetAndCount();
    m_timeline->UpdatePlaybackRange();
}
