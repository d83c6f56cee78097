#pragma once
// The edits of the drill page's subset: its print view (scale and origin), its text boxes and its print arrows,
// staged whole before a pan, a zoom or an arrow's drag changes it.

namespace qvt::edits {

class EditCommit;

// Stages the set list's current subset as it is now; nothing when there is none.
void StageCurrentSubset(EditCommit& commit);
// Stages the subset (set from 1, subset from 0) as it is now; nothing when there is no such subset.
void StageSubsetPage(EditCommit& commit, int set, int subset);

}  // namespace qvt::edits
