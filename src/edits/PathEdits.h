#pragma once
// What an edit of the performers' paths stages before it changes them: a subset about to be inserted into a
// performer (undone by removing it again), the path of one of a performer's subsets (or of a group's), the
// positions of a group's performers in a subset, and every performer's whole data of a set.

class Performer;
class PerformerGroup;

namespace qvt::edits {

class EditCommit;

void StageSubsetInsertion(EditCommit& commit, int set, int subset, const Performer& performer);
void StagePath(EditCommit& commit, int set, int subset, const Performer& performer);
// The paths of every member of the group in one set, in one action.
void StageGroupPaths(EditCommit& commit, int set, int subset, const PerformerGroup& group);
void StagePositions(EditCommit& commit, int set, int subset, const PerformerGroup& group);
// Every performer's data of the set (paths, subset records with their forms, groups and labels, positions), for an
// edit that removes subsets or reshapes whole sets.
void StageSetData(EditCommit& commit, int set);

}  // namespace qvt::edits
