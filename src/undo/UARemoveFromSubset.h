#pragma once
// Performers that lose their own data for a subset (removed or cropped from it, or given it by a path tool):
// with the restore-next flag the next call gives the subset back to them at its present start, with their
// former positions; without it the next call takes it away again.

#include "undo/UndoAction.h"

#include <memory>
#include <string>
#include <vector>

class Group;
class UAMovePerformer;

class UARemoveFromSubset : public UndoAction {
public:
    UARemoveFromSubset(int set, int subset, const Group* group, bool restoreNext);
    ~UARemoveFromSubset() override;
    void HandleUndo() override;

private:
    std::vector<std::string> m_names;
    bool m_restoreNext;
    int m_set;
    int m_subset;
    std::unique_ptr<UAMovePerformer> m_move;
};
