#pragma once
// A change made to every form of a form selection together (moved, turned, flipped): one change record per
// form, replayed as one step.

#include "undo/UAMultipleUndos.h"
#include "undo/UndoAction.h"

class FormPod;

class UAChangeForms : public UndoAction {
public:
    explicit UAChangeForms(const FormPod& pod);

    void HandleUndo() override;

    int GetNumberOfForms() const { return m_changes.GetNumberOfUndos(); }

private:
    UAMultipleUndos m_changes;
};
