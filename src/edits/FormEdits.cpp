#include "edits/FormEdits.h"

#include "edits/EditCommit.h"
#include "forms/Form.h"
#include "forms/FormPod.h"
#include "undo/UAChangeForm.h"
#include "undo/UAPasteForms.h"

namespace qvt::edits {

void StageFormChange(EditCommit& commit, const std::shared_ptr<Form>& form)
{
    if (form)
        commit.Stage(std::make_unique<UAChangeForm>(form));
}

void StageFormCreation(EditCommit& commit, int set, int subset, const std::shared_ptr<Form>& form)
{
    if (!form)
        return;
    // The pod only lends the form to the action, which keeps a copy: the form stays in its subset (a pod's group
    // never pops its members).
    FormPod created;
    created.AddForm(form);
    commit.Stage(std::make_unique<UAPasteForms>(set, subset, created, true));
}

}  // namespace qvt::edits
