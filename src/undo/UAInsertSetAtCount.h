#pragma once
// A set added at a count inside a set: the subset from the count on was split off and turned into a set. Undo
// merges the new set back and deletes the split-off subset; redo splits and converts again.

#include "undo/UndoAction.h"

#include <memory>

class UAConvertSetToSubset;
class UACreateSubset;

class UAInsertSetAtCount : public UndoAction {
public:
    UAInsertSetAtCount(int set, int subset, int count, bool forward);
    ~UAInsertSetAtCount() override;
    // Called once the subset is split off and before it becomes a set.
    void AddConvertUndo();
    void HandleUndo() override;

private:
    std::unique_ptr<UAConvertSetToSubset> m_convert;
    std::unique_ptr<UACreateSubset> m_create;
    int m_set;
    int m_subset;
    bool m_forward;
};
