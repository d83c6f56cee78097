#pragma once
// Whole forms that appear in or disappear from a subset: pasted, created by a form tool, or deleted. The action
// holds copies of the forms and alternates between removing them from the subset (by name) and adding copies
// back under the names they had. The copies are refreshed at every removal, so edits made to the forms in
// between survive undo and redo.

#include "undo/UndoAction.h"

#include <memory>

class FormPod;

class UAPasteForms : public UndoAction {
public:
    // removeNext: true when the forms are in the subset now (pasted, created), false when they were taken out.
    UAPasteForms(int set, int subset, const FormPod& forms, bool removeNext);
    ~UAPasteForms() override;

    void HandleUndo() override;
    // Replaces the held forms by copies of the pod's forms.
    void SetForms(const FormPod& forms);

    bool GetRemoveNext() const { return m_removeNext; }
    const FormPod& GetForms() const { return *m_forms; }

private:
    int m_set;
    int m_subset;
    bool m_removeNext;
    std::unique_ptr<FormPod> m_forms;
};
