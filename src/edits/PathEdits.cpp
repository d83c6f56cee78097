/*
 * Turns path and position edits into undo actions on the caller's commit. The actions take groups,
 * so a single performer is first wrapped in a temporary group, while a caller's group is passed
 * straight through.
 */
#include "edits/PathEdits.h"

#include "edits/EditCommit.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "undo/UAChangePath.h"
#include "undo/UAMovePerformer.h"
#include "undo/UAPerformerSetData.h"
#include "undo/UARemoveFromSubset.h"

namespace qvt::edits {

namespace {

// The performer as the actions name it: a group of it alone.
std::unique_ptr<PerformerGroup> GroupOfOne(const Performer& performer)
{
    auto group = std::make_unique<PerformerGroup>();
    group->SetShouldPop(false);
    // The caller gives only a reference, so the list's own entry is looked up by name; if the list
    // has none, the group stays empty.
    if (auto live = PerformerListSingleton::GetInstance()->GetPerformerByName(performer.GetName()))
        group->AddMember(live);
    return group;
}

}  // namespace

void StageSubsetInsertion(EditCommit& commit, int set, int subset, const Performer& performer)
{
    // The temporary group is destroyed when this statement ends, so the action must take what it
    // needs from it during construction and not keep the pointer.
    commit.Stage(std::make_unique<UARemoveFromSubset>(set, subset, GroupOfOne(performer).get(), false));
}

void StagePath(EditCommit& commit, int set, int subset, const Performer& performer)
{
    commit.Stage(std::make_unique<UAChangePath>(set, subset, GroupOfOne(performer).get()));
}

void StageGroupPaths(EditCommit& commit, int set, int subset, const PerformerGroup& group)
{
    commit.Stage(std::make_unique<UAChangePath>(set, subset, &group));
}

void StagePositions(EditCommit& commit, int set, int subset, const PerformerGroup& group)
{
    commit.Stage(std::make_unique<UAMovePerformer>(set, subset, &group));
}

void StageSetData(EditCommit& commit, int set)
{
    commit.Stage(std::make_unique<UAPerformerSetData>(set));
}

}  // namespace qvt::edits
