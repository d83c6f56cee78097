#pragma once
// The timeline registers its commands with the command registry: the set and subset commands and the playback
// commands that its pane's buttons and toggles share with the Drill and Playback menus (TimelineCommands.h).

namespace qvt::timeline {

void RegisterCommands();

}  // namespace qvt::timeline
