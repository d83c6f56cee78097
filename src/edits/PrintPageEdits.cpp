/*
 * Builds the undo actions for print colours, the outline and text boxes, and leaves pushing to the
 * caller. The three text box functions share one action class and differ only in its two closing
 * flags.
 */
#include "edits/PrintPageEdits.h"

#include "edits/EditCommit.h"
#include "field/Gui.h"
#include "undo/UAChangeColour.h"
#include "undo/UADrillTextCtrl.h"
#include "undo/UAOutlineThickness.h"

namespace qvt::edits {

void StageFieldColour(EditCommit& commit, int code)
{
    commit.Stage(std::make_unique<UAChangeColour>(code, Gui::GetInstance()));
}

void StageOutlineThickness(EditCommit& commit)
{
    commit.Stage(std::make_unique<UAOutlineThickness>());
}

void StageTextBoxChange(EditCommit& commit, const DrillTextCtrlObj& box, int set, int subset)
{
    // The flags are false, false for a change, true, false for an added box and true, true for a
    // removed one.
    commit.Stage(std::make_unique<UADrillTextCtrl>(box, set, subset, false, false));
}

void StageTextBoxAdded(EditCommit& commit, const DrillTextCtrlObj& box, int set, int subset)
{
    commit.Stage(std::make_unique<UADrillTextCtrl>(box, set, subset, true, false));
}

void StageTextBoxRemoved(EditCommit& commit, const DrillTextCtrlObj& box, int set, int subset)
{
    commit.Stage(std::make_unique<UADrillTextCtrl>(box, set, subset, true, true));
}

}  // namespace qvt::edits
