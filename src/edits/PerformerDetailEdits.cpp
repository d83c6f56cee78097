/*
 * Wraps a performer's details or colour in an undo action and hands it to the caller's commit,
 * which has to be staged before the change.
 */
#include "edits/PerformerDetailEdits.h"

#include "edits/EditCommit.h"
#include "undo/UAPerformerColour.h"
#include "undo/UAPerformerDetails.h"

namespace qvt::edits {

void StagePerformerDetails(EditCommit& commit, const Performer& performer)
{
    commit.Stage(std::make_unique<UAPerformerDetails>(performer));
}

void StagePerformerColour(EditCommit& commit, const Performer& performer)
{
    commit.Stage(std::make_unique<UAPerformerColour>(performer));
}

}  // namespace qvt::edits
