#pragma once
// The commands the timeline registers: the Drill menu's set and subset commands with the timeline pane's set
// buttons that share their ids (SetCommands.h does the work), Go to Set and Log Set Data, and the Playback menu's
// commands with the pane's Play, Stop, Loop and speed toggles (PlaybackCommands.h), whose check rules keep the
// menu items and the toggles showing the same state, and Sync Music. Each handler redraws the views after it.

class ToolHost;

namespace qvt::timeline {

void RegisterSetCommands();
void RegisterPlaybackCommands();

// Play Range (menu, space, the pane's Play toggle): playback over the playback range, or stop.
void PlayRange(ToolHost& host);
// Play All: the whole drill, over a temporary range that the stop drops again.
void PlayAll(ToolHost& host);
// Stop; an open recording of set times is applied afterwards.
void Stop(ToolHost& host);

}  // namespace qvt::timeline
