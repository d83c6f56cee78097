#pragma once
// A change made in place to one form of a subset (a handle drag, a panel edit, a drag of the form or of the
// performers standing on it). The action keeps a copy of the form as it was and finds the live form again by
// name at every call, so it stays valid when the form objects are rebuilt in between; a call swaps the copy
// with the live form's content.

#include "undo/UndoAction.h"

#include <memory>
#include <string>

class Form;

class UAChangeForm : public UndoAction {
public:
    // Records a copy of the form and the current set and subset.
    explicit UAChangeForm(const std::shared_ptr<Form>& form);
    ~UAChangeForm() override;

    void HandleUndo() override;

    const std::string& GetFormName() const { return m_formName; }
    int GetSet() const { return m_set; }
    int GetSubset() const { return m_subset; }

private:
    std::string m_formName;
    std::shared_ptr<Form> m_storedForm;
    int m_set = 1;
    int m_subset = 0;
};
