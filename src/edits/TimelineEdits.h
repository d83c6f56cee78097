#pragma once
// The timeline's edits of the drill, staged on the commit of the user's edit: a set flag or a subset's start about
// to be dragged, count events a performer now holds or is about to lose, and the drill's timing as the music sync
// dialog left it; and the music sync dialog's own steps of the set times, on a commit onto its own history.

#include <vector>

class CountEvent;
class Performer;
class TimelineModel;
struct MusicTiming;

namespace qvt::edits {

class EditCommit;

// The time of the flag (index 0 is set 1's) before it is dragged.
void StageSetFlagMove(EditCommit& commit, TimelineModel& timeline, int flagIndex);
// The subset's first count before its marker is dragged.
void StageSubsetMove(EditCommit& commit, int set, int subset, int startCount);
// A drag of the subset's marker: the subset starts at that count of the set (undo/StructureEdits.h).
void MoveSubsetStart(int set, int subset, int count);
// An event the performer holds now at the set and count (created), or is about to lose there (not created).
void StageCountEvent(EditCommit& commit, int set, int count, const Performer& performer, const CountEvent& event,
                     bool created);
// The drill's timing before and after the music sync dialog (one step for all it changed).
void StageMusicTiming(EditCommit& commit, TimelineModel& timeline, const MusicTiming& before,
                      const MusicTiming& after);

// The recorded set times (one a set, in ms) as they were and are: a time added, replaced or moved; times deleted
// (its undo also ends a recording); the upcoming flags eased while recording (the times from before the first
// easing, which undo gives back and redo keeps).
void StageSetTimesChange(EditCommit& commit, TimelineModel& timeline, const std::vector<int>& before,
                         const std::vector<int>& after);
void StageSetTimesRemoval(EditCommit& commit, TimelineModel& timeline, const std::vector<int>& before,
                          const std::vector<int>& after);
void StageSetTimesEasing(EditCommit& commit, TimelineModel& timeline, const std::vector<int>& before);
// The synchronisation with the music about to be thrown away.
void StageMusicDeSync(EditCommit& commit, TimelineModel& timeline);

}  // namespace qvt::edits
