// The main frame's playback commands. Each command has one handler here, whichever control sent it: the Playback
// menu, its key, the space bar, or the timeline pane's Play, Loop and speed toggles (the pane lets their commands
// travel up to the frame). The handlers act through PlaybackCommands and then show the new state on the pane.

#include "frame/DrillFrame.h"

#include "frame/CommandTable.h"
#include "frame/PlaybackCommands.h"
#include "timeline/PanelTimeline.h"

using namespace qvt::frame;

PanelTimeline* DrillFrame::GetTimelinePanel() const
{
    return dynamic_cast<PanelTimeline*>(m_panes.timeline);
}

void DrillFrame::OnPlayback(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case CMD_PLAY_RANGE:
    case CMD_PLAY_OR_STOP: OnPlayRange(); break;
    case CMD_PLAY_ALL: OnPlayAll(); break;
    case CMD_STOP_PLAYBACK: OnStop(); break;
    case CMD_LOOP: OnLoop(event.IsChecked()); break;
    case CMD_TURTLE_SPEED:
    case CMD_BUNNY_SPEED: OnPlaybackSpeed(event.GetId() == CMD_TURTLE_SPEED, event.IsChecked()); break;
    case CMD_SYNC_MUSIC: OnSyncMusic(); break;
    default: break;
    }
}

void DrillFrame::OnPlayRange()
{
    PlaybackCommands::PlayRange();
    RefreshDisplay();
}

void DrillFrame::OnPlayAll()
{
    PlaybackCommands::PlayAll();
    RefreshDisplay();
}

void DrillFrame::OnStop()
{
    PlaybackCommands::Stop();
    RefreshDisplay();
}

void DrillFrame::OnLoop(bool loop)
{
    PlaybackCommands::SetLoop(loop);
    prv_ShowPlaybackToggles();
}

void DrillFrame::OnPlaybackSpeed(bool turtle, bool on)
{
    PlaybackCommands::SetSpeedToggle(turtle, on);
    prv_ShowPlaybackToggles();
}

void DrillFrame::OnSyncMusic()
{
    if (PanelTimeline* timeline = GetTimelinePanel())
        timeline->OnRecordSetLocations();
    RefreshDisplay();
}

void DrillFrame::prv_ShowPlaybackToggles()
{
    PanelTimeline* timeline = GetTimelinePanel();
    if (!timeline)
        return;
    timeline->SetSpeedToggles(PlaybackCommands::GetSpeedToggleMode());
    timeline->SetLoopPlayback(PlaybackCommands::IsChecked(CMD_LOOP));
}

// The menu items and the pane's controls that share an id ask here at idle moments.
void DrillFrame::OnUpdatePlayback(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    if (PlaybackCommands::HasCheckRule(id))
        event.Check(PlaybackCommands::IsChecked(id));
    else
        event.Enable(PlaybackCommands::IsEnabled(id));
}
