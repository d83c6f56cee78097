#pragma once
// What the edits of the printed pages stage before they change the drill (edits/EditCommit.h), besides a subset's
// whole page (edits/PageEdits.h): the print colours and the outline of the field, and single text boxes as they
// are created, changed and removed.

class DrillTextCtrlObj;

namespace qvt::edits {

class EditCommit;

// A print colour of the field (411 yard lines, 412 major grid, 413 minor grid, 425 numbers) as it is now.
void StageFieldColour(EditCommit& commit, int code);
// The width of the field's outline as it is now.
void StageOutlineThickness(EditCommit& commit);
// A text box as it is now, before its corners or font change.
void StageTextBoxChange(EditCommit& commit, const DrillTextCtrlObj& box, int set, int subset);
// A box that was just added to its subset: undoing the step removes it again, redoing puts it back.
void StageTextBoxAdded(EditCommit& commit, const DrillTextCtrlObj& box, int set, int subset);
// A box about to be removed from its subset, its text included: undoing the step puts it back.
void StageTextBoxRemoved(EditCommit& commit, const DrillTextCtrlObj& box, int set, int subset);

}  // namespace qvt::edits
