/*
 * Ties the time axis, the playback and tool ranges and an optional view together. Range changes
 * made here go through UpdatePlaybackRange, which decides from the performers' state how much is
 * brought up to date. What has to be seen goes out through GetView, so the same paths run with or
 * without windows.
 */
#include "timing/TimelineModel.h"

#include "foundation/ProgramServices.h"
#include "sets/DrillSetListSingleton.h"

TimelineModel* TimelineModel::s_installed = nullptr;

TimelineModel::TimelineModel()
{
    m_axis.SetHost(this);
}

TimelineModel::~TimelineModel()
{
    // Another model may have been installed since, so each registration is cleared only while it
    // still points at this one.
    if (s_installed == this)
        s_installed = nullptr;
    if (DrillSetListSingleton::HasInstance()) {
        DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
        if (sets->GetTimelinePanel() == &m_axis)
            sets->SetTimelinePanel(nullptr);
    }
}

void TimelineModel::Install()
{
    DrillSetListSingleton::GetInstance()->SetTimelinePanel(&m_axis);
    s_installed = this;
}

TimelineModel::View& TimelineModel::GetView() const
{
    // Shared by all models without a view: it holds no state and answers with the defaults, such
    // as a strip width of 0, so callers need no null test.
    static View none;
    return m_view ? *m_view : none;
}

void TimelineModel::SnapPlaybackRangeToSubsets()
{
    m_ranges.SnapPlaybackRangeToSubsets();
    UpdatePlaybackRange();
}

void TimelineModel::UpdateToolRange()
{
    // Snapped first, so that the repaint started by the next call already shows the final ends.
    m_ranges.SnapToolRange();
    UpdatePlaybackRange();
    qvt::GetProgramServices().UpdateToolDisplay();
}

bool TimelineModel::IsPlaying() const
{
    if (!DrillSetListSingleton::HasInstance())
        return false;
    const DrillSetListSingleton::PerformerLink* performers = DrillSetListSingleton::GetInstance()->GetPerformerLink();
    return performers && performers->IsPlaying();
}

void TimelineModel::OnPlaybackStarted()
{
    GetView().ShowPlaying(true);
    m_axis.SetTimelineLocked(true);
    GetView().RefreshStrip();
}

void TimelineModel::OnPlaybackStopped()
{
    m_ranges.PopPlaybackRange();
    GetView().ShowPlaying(false);
}

int TimelineModel::GetStripWidth() const
{
    return GetView().GetStripWidth();
}

bool TimelineModel::IsStripPanning() const
{
    return GetView().IsStripPanning();
}

void TimelineModel::RefreshStrip()
{
    GetView().RefreshStrip();
}

void TimelineModel::UpdatePlaybackRange()
{
    // Returning here also skips FollowCurrentSubset, so this call doesn't move the range while it
    // is being played.
    if (IsPlaying()) {
        GetView().RefreshRangeBand();
        return;
    }
    GetView().MarkTalliesDirty();
    m_ranges.FollowCurrentSubset();
    GetView().RefreshStrip();
}

void TimelineModel::ShowTimelineLocked(bool locked)
{
    GetView().ShowTimelineLocked(locked);
}

void TimelineModel::ClearTallies()
{
    GetView().ClearTallies();
}
