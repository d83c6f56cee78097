#pragma once
// Performers that lose their own data for a subset (removed or cropped from it, or given it by a path tool):
// with the restore-next flag the next call gives the subset back to them at its present start, with their
// former positions; without it the next call takes it away again. The performers' data of the set (paths,
// subset records) comes back as it stood before the change being undone, since a subset taken away merges into
// the one before it and giving it back would not restore that one's curve.

#include "undo/UndoAction.h"
#include "undo/UndoPerformers.h"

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
    // The set's performer data on the other side of the next call.
    qvt::undo::SetDataSnapshot m_otherSide;
};
