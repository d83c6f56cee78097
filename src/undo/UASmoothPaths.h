#pragma once
// Paths smoothed over a range of subsets: one path change per subset from the first moment up to, not
// including, the second.

#include "undo/UAMultipleUndos.h"

class Group;
class SetSubsetCount;

class UASmoothPaths : public UndoAction {
public:
    UASmoothPaths(const SetSubsetCount& from, const SetSubsetCount& to, const Group* group);
    void HandleUndo() override { m_paths.HandleUndo(); }

    const UAMultipleUndos& GetPaths() const { return m_paths; }

private:
    UAMultipleUndos m_paths;
};
