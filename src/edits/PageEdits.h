#pragma once
// The edits of the drill page's subset: its print view (scale and origin) and its print arrows, staged before a pan,
// a zoom, a fit, a pasted view or an arrow's making, drag or deletion changes them. Their undo leaves the rest of
// the subset alone: the notes and the text boxes' words typed since stay.

namespace qvt::edits {

class EditCommit;

// Stages the view and arrows of the set list's current subset as they are now; nothing when there is none.
void StageCurrentSubset(EditCommit& commit);
// Stages those of the subset (set from 1, subset from 0); nothing when there is no such subset.
void StageSubsetPage(EditCommit& commit, int set, int subset);

}  // namespace qvt::edits
