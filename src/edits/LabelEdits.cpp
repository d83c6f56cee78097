#include "edits/LabelEdits.h"

#include "edits/EditCommit.h"
#include "undo/UAFormLabelFlags.h"
#include "undo/UAPerformerLabel.h"

namespace qvt::edits {

void StagePerformerLabel(EditCommit& commit, const Performer& performer, int set, int subset)
{
    commit.Stage(std::make_unique<UAPerformerLabel>(performer, set, subset));
}

void StageFormLabelFlags(EditCommit& commit, const Form& form, int set, int subset)
{
    commit.Stage(std::make_unique<UAFormLabelFlags>(form, set, subset));
}

}  // namespace qvt::edits
