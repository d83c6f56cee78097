#pragma once
// The edits of the forms of the current subset. Staged in a commit by the tools that make them: a change made in
// place to one form (a panel edit, a handle dragged: the form as it is before the change is kept) or to the
// selected forms together (turned with their rotate handle), and the creation of a form (the form is in its
// subset now; undone, it is taken out again). Each its own step: the commands of form mode on the selected forms
// (delete, paste, load from a forms file, move by the arrow keys, flip), each false and nothing recorded when it
// changes nothing.

#include "edits/EditCommit.h"
#include "foundation/Vector.h"

#include <memory>
#include <string>
#include <vector>

class Form;
class FormPod;
class wxString;

namespace qvt::edits {

class EditCommit;

// Stages the form as it is now, in the set list's current set and subset; nothing for an empty pointer.
void StageFormChange(EditCommit& commit, const std::shared_ptr<Form>& form);
// Stages the creation of a form that now stands in the subset of the set; nothing for an empty pointer.
void StageFormCreation(EditCommit& commit, int set, int subset, const std::shared_ptr<Form>& form);
// Stages every form of the pod as it is now; nothing for an empty pod.
void StageFormsChange(EditCommit& commit, const FormPod& forms);

bool DeleteSelectedForms();
// The form clipboard pasted into the current subset.
bool PasteForms();
// "Load Forms": a forms file that the user chooses, pasted into the current subset; OpenFormsFrom reads the path
// directly (false, with the drill unchanged, when it cannot be read or its reading is cancelled).
bool OpenForms();
bool OpenFormsFrom(const wxString& path);
bool MoveSelectedForms(const VECTOR3& offset);
// Axis 0 flips horizontally, 1 vertically.
bool MirrorSelectedForms(int axis);

// An edit of forms with the mouse (a handle dragged, a press on a curve, the selected forms turned by their
// rotate handle) or from a form tool's panel, as one step: begun at the press with the forms as they are, ended at
// the release, when it is pushed if any of them changed (in what a drill file keeps of it) and forgotten otherwise.
// One let go without an end puts the forms back; Forget leaves them as they are (the drill under it replaced).
class FormsDrag {
public:
    FormsDrag(const std::string& label, std::vector<std::shared_ptr<Form>> forms);
    ~FormsDrag();
    FormsDrag(const FormsDrag&) = delete;
    FormsDrag& operator=(const FormsDrag&) = delete;

    // True when a step was pushed.
    bool End();
    void Forget() { m_commit.Discard(); }

private:
    EditCommit m_commit;
    std::vector<std::shared_ptr<Form>> m_forms;
    std::vector<std::string> m_before;
};

}  // namespace qvt::edits
