/*
 * Turns each edit of the timeline and of the set times into its undo action and stages it on the
 * commit the caller passes in. The stage functions neither change the drill nor push: the caller
 * makes the change and pushes the commit. MoveSubsetStart is the counterpart that does the move
 * and takes no commit, so a drag needs StageSubsetMove as well to be undoable.
 */
#include "edits/TimelineEdits.h"

#include "edits/EditCommit.h"
#include "undo/StructureEdits.h"
#include "undo/UACreatePerformerEvent.h"
#include "undo/UADeSyncMusic.h"
#include "undo/UAMoveSetFlag.h"
#include "undo/UAMoveSubset.h"
#include "undo/UAMusicTiming.h"
#include "undo/UASetTimes.h"

#include <memory>

namespace qvt::edits {

void StageSetFlagMove(EditCommit& commit, TimelineModel& timeline, int flagIndex)
{
    commit.Stage(std::make_unique<UAMoveSetFlag>(&timeline, flagIndex));
}

// startCount is the caller's to supply, so it has to be read before the first MoveSubsetStart of
// the drag.
void StageSubsetMove(EditCommit& commit, int set, int subset, int startCount)
{
    commit.Stage(std::make_unique<UAMoveSubset>(set, subset, startCount));
}

void MoveSubsetStart(int set, int subset, int count)
{
    qvt::undo::MoveSubsetStart(set, subset, count);
}

void StageCountEvent(EditCommit& commit, int set, int count, const Performer& performer, const CountEvent& event,
                     bool created)
{
    commit.Stage(std::make_unique<UACreatePerformerEvent>(set, count, performer, event, created));
}

void StageMusicTiming(EditCommit& commit, TimelineModel& timeline, const MusicTiming& before,
                      const MusicTiming& after)
{
    commit.Stage(std::make_unique<UAMusicTiming>(&timeline, before, after));
}

// One action serves a time added, replaced or moved, since it gets both whole lists rather than
// the single change.
void StageSetTimesChange(EditCommit& commit, TimelineModel& timeline, const std::vector<int>& before,
                         const std::vector<int>& after)
{
    commit.Stage(std::make_unique<UAAddSetTime>(&timeline, before, after));
}

void StageSetTimesRemoval(EditCommit& commit, TimelineModel& timeline, const std::vector<int>& before,
                          const std::vector<int>& after)
{
    commit.Stage(std::make_unique<UARemoveSetTime>(&timeline, before, after));
}

// Takes no list of the eased times, unlike the two above.
void StageSetTimesEasing(EditCommit& commit, TimelineModel& timeline, const std::vector<int>& before)
{
    commit.Stage(std::make_unique<UACrunchTime>(&timeline, before));
}

void StageMusicDeSync(EditCommit& commit, TimelineModel& timeline)
{
    commit.Stage(std::make_unique<UADeSyncMusic>(&timeline));
}

}  // namespace qvt::edits
