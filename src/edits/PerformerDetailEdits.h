#pragma once
// What the performer editor stages before it changes a performer: its descriptive details (name, tag,
// instrument, chair, ability, base uniform, marker) or its colour. Each edit of the editor is one step of the
// history, so that it can be undone and the drill counts as changed.

class Performer;

namespace qvt::edits {

class EditCommit;

void StagePerformerDetails(EditCommit& commit, const Performer& performer);
void StagePerformerColour(EditCommit& commit, const Performer& performer);

}  // namespace qvt::edits
