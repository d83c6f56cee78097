// The main frame's playback commands and the set navigation that the timeline's buttons send up to it.

#include "frame/DrillFrame.h"

#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "timeline/PanelTimeline.h"

#include <wx/log.h>
#include <wx/tglbtn.h>

namespace {

DrillSetListSingleton& Sets()
{
    return *DrillSetListSingleton::GetInstance();
}

} // namespace

PanelTimeline* DrillFrame::GetTimelinePanel() const
{
    return dynamic_cast<PanelTimeline*>(m_panes.timeline);
}

void DrillFrame::BindPlaybackCommands()
{
    Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { OnPlayRange(); }, PanelTimeline::kPlay);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNextSet(); }, PanelTimeline::kNextSet);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPreviousSet(); }, PanelTimeline::kPreviousSet);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnGoToStart(); }, PanelTimeline::kFirstSet);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnGoToEnd(); }, PanelTimeline::kLastSet);
}

void DrillFrame::OnPlayRange()
{
    PerformerListSingleton::GetInstance()->StartPlayback();
    RefreshDisplay();
}

void DrillFrame::OnPlayAll()
{
    PanelTimeline* timeline = GetTimelinePanel();
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    if (!timeline || performers->IsPlaying() || Sets().GetNumberOfSets() < 2)
        return;
    timeline->GetModel().PushWholeDrillRange();
    performers->StartPlayback();
    // A start that was refused leaves no temporary range behind.
    if (!performers->IsPlaying())
        timeline->GetModel().PopPlaybackRange();
    RefreshDisplay();
}

void DrillFrame::OnStop()
{
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    if (performers->IsPlaying())
        performers->StopPlayback();
    PanelTimeline* timeline = GetTimelinePanel();
    if (timeline && timeline->GetAxis().IsRecording())
        timeline->GetAxis().ApplySetTimes();
    RefreshDisplay();
}

void DrillFrame::OnNextSet()
{
    StepToSubset(true);
}

void DrillFrame::OnPreviousSet()
{
    StepToSubset(false);
}

void DrillFrame::StepToSubset(bool next)
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    int toSet = set;
    int toSubset = subset;
    if (next)
        Sets().GetNextSubset(set, subset, toSet, toSubset);
    else
        Sets().GetPreviousSubset(set, subset, toSet, toSubset);
    Sets().SetCurrentSetSubsetAndCount(toSet, toSubset, 0);
    if (PanelTimeline* timeline = GetTimelinePanel())
        timeline->GetAxis().KeepPlayheadInView();
    RefreshDisplay();
}

void DrillFrame::OnGoToStart()
{
    Sets().SetCurrentSetAndCount(1, 0);
    if (PanelTimeline* timeline = GetTimelinePanel())
        timeline->GetAxis().KeepPlayheadInView();
    RefreshDisplay();
}

void DrillFrame::OnGoToEnd()
{
    Sets().SetCurrentSetAndCount(Sets().GetNumberOfSets(), 0);
    if (PanelTimeline* timeline = GetTimelinePanel())
        timeline->GetAxis().KeepPlayheadInView();
    RefreshDisplay();
}
