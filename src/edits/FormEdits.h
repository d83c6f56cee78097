#pragma once
// The edits of one form of the current subset, as the form tools stage them in a commit: a change made in place
// (a panel edit: the form as it is before the change is kept) and the creation of a form (the form is in its
// subset now; undone, it is taken out again).

#include <memory>

class Form;

namespace qvt::edits {

class EditCommit;

// Stages the form as it is now, in the set list's current set and subset; nothing for an empty pointer.
void StageFormChange(EditCommit& commit, const std::shared_ptr<Form>& form);
// Stages the creation of a form that now stands in the subset of the set; nothing for an empty pointer.
void StageFormCreation(EditCommit& commit, int set, int subset, const std::shared_ptr<Form>& form);

}  // namespace qvt::edits
