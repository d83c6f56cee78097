#pragma once
// A subset inserted at a count (split off the subset holding the count) or a subset deleted. With the
// delete-next flag the next call deletes the subset, first capturing its content and its performers' positions,
// and puts back the paths the split subset had; without it the next call inserts it again and restores what was
// captured.

#include "undo/UndoAction.h"

#include <memory>

class UAChangePath;
class UAMovePerformer;
class UASubsetChange;

class UACreateSubset : public UndoAction {
public:
    // count: the count within the set at which the subset begins.
    UACreateSubset(int set, int subset, int count, bool deleteNext);
    ~UACreateSubset() override;
    void HandleUndo() override;

private:
    void CapturePositions();
    void CaptureContent();

    std::unique_ptr<UAChangePath> m_path;
    std::unique_ptr<UAMovePerformer> m_move;
    std::unique_ptr<UASubsetChange> m_content;
    int m_set;
    int m_subset;
    int m_count;
    bool m_deleteNext;
};
