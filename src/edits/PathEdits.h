#pragma once
// What an edit of the performers' paths stages before it changes them: a subset about to be inserted into a
// performer (undone by removing it again), the path of one of a performer's subsets, and the positions of a
// group's performers in a subset.

class Performer;
class PerformerGroup;

namespace qvt::edits {

class EditCommit;

void StageSubsetInsertion(EditCommit& commit, int set, int subset, const Performer& performer);
void StagePath(EditCommit& commit, int set, int subset, const Performer& performer);
void StagePositions(EditCommit& commit, int set, int subset, const PerformerGroup& group);

}  // namespace qvt::edits
