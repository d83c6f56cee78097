#pragma once
// The playback commands without a window: Play Range, Play All, Stop, Loop and the turtle and bunny speeds act on
// the performer list (the playback driver) and on the timeline model it plays over. One handler per command runs
// whichever control sent it (a Playback menu item, its key, the space bar, or the timeline pane's Play, Loop and
// speed toggles, whose commands travel up to the frame; TimelineCommands.h); it calls these, then shows the state
// and redraws. The check and enable rules below answer for the menu items and the pane's toggles alike,
// which is what keeps the two in step.

namespace qvt::timeline {

class PlaybackCommands {
public:
    // Play Range: playback over the timeline's playback range; while it runs, the same command stops it.
    static void PlayRange();
    // Play All: the whole drill over a temporary range that the stop drops again; while playing it stops.
    static void PlayAll();
    // Stop; a recording of set times that is still open is applied afterwards.
    static void Stop();
    static void SetLoop(bool loop);
    // Turtle Speed (turtle true) or Bunny Speed switched on or off; off is normal speed.
    static void SetSpeedToggle(bool turtle, bool on);
    // The state of the speed toggles for PanelTimeline::SetSpeedToggles: 0 turtle, 1 bunny, 2 neither.
    static int GetSpeedToggleMode();

    // The enable rule of a playback id; ids without a rule are enabled.
    static bool IsEnabled(int id);
    // Whether a checkable playback id shows checked; false for the ids that have no check rule.
    static bool HasCheckRule(int id);
    static bool IsChecked(int id);
};

}  // namespace qvt::timeline
