#pragma once
// The label side and alternation of one form of a subset, as the label tool sets them. The live form is found
// again by name at every call (form objects may be rebuilt in between); a call swaps the stored flags with its
// flags and touches nothing else of the form or its performers (their labels have actions of their own).

#include "undo/UndoAction.h"

#include <string>

class Form;

class UAFormLabelFlags : public UndoAction {
public:
    UAFormLabelFlags(const Form& form, int set, int subset);
    void HandleUndo() override;

private:
    std::string m_formName;
    int m_set;
    int m_subset;
    bool m_side;
    bool m_alternate;
};
