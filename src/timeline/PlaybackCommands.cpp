/*
 * Starts, stops and tunes playback by passing requests to the performer list and to the timeline
 * model it holds, and answers how menu items and toggles should look. No state is kept here:
 * speed, loop and playing are read back from those two objects. The timeline can be null, so code
 * that needs it checks first.
 */
#include "timeline/PlaybackCommands.h"

#include "foundation/CommandIds.h"
#include "performerlist/PerformerListSingleton.h"
#include "performerlist/PlaybackClock.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/TimelineModel.h"

namespace qvt::timeline {

using namespace commands;

namespace {

TimelineModel* PlaybackTimeline()
{
    return Performers().GetTimeline();
}

}  // namespace

void PlaybackCommands::PlayRange()
{
    Performers().StartPlayback();
}

void PlaybackCommands::PlayAll()
{
    // A second Play All acts as a stop, so a temporary range is not pushed on top of a running
    // playback.
    if (Performers().IsPlaying()) {
        Stop();
        return;
    }
    TimelineModel* timeline = PlaybackTimeline();
    if (!timeline || DrillSetListSingleton::GetInstance()->GetNumberOfSets() < 2)
        return;
    // The range has to be in place before the start; the pop below undoes this push when playback
    // did not begin.
    timeline->PushWholeDrillRange();
    Performers().StartPlayback();
    // A start that was refused (a tool that restricts the program) leaves no temporary range behind.
    if (!Performers().IsPlaying())
        timeline->PopPlaybackRange();
}

void PlaybackCommands::Stop()
{
    if (Performers().IsPlaying())
        Performers().StopPlayback();
    // This runs even when nothing was playing, so an open recording is applied in that case too.
    TimelineModel* timeline = PlaybackTimeline();
    if (timeline && timeline->GetAxis().IsRecording())
        timeline->GetAxis().ApplySetTimes();
}

void PlaybackCommands::SetLoop(bool loop)
{
    if (TimelineModel* timeline = PlaybackTimeline())
        timeline->GetAxis().SetLoopPlayback(loop);
}

void PlaybackCommands::SetSpeedToggle(bool turtle, bool on)
{
    // Switching either toggle off gives normal speed, whichever one it was.
    const PlaybackClock::Speed speed = !on ? PlaybackClock::kNormal : turtle ? PlaybackClock::kSlow : PlaybackClock::kFast;
    Performers().SetPlaybackSpeed(speed);
}

int PlaybackCommands::GetSpeedToggleMode()
{
    switch (Performers().GetPlaybackSpeed()) {
    case PlaybackClock::kSlow: return 0;
    case PlaybackClock::kFast: return 1;
    default: return 2;
    }
}

bool PlaybackCommands::IsEnabled(int id)
{
    switch (id) {
    case CMD_PLAY_RANGE:
    case CMD_PLAY_ALL: return DrillSetListSingleton::GetInstance()->GetNumberOfSets() > 1;
    default: return true;
    }
}

bool PlaybackCommands::HasCheckRule(int id)
{
    return id == CMD_TURTLE_SPEED || id == CMD_BUNNY_SPEED || id == CMD_LOOP;
}

bool PlaybackCommands::IsChecked(int id)
{
    switch (id) {
    case CMD_TURTLE_SPEED: return Performers().GetPlaybackSpeed() == PlaybackClock::kSlow;
    case CMD_BUNNY_SPEED: return Performers().GetPlaybackSpeed() == PlaybackClock::kFast;
    case CMD_LOOP: return PlaybackTimeline() && PlaybackTimeline()->GetAxis().IsLoopPlayback();
    default: return false;
    }
}

}  // namespace qvt::timeline
