#pragma once
// A subset inserted at a count (split off the subset holding the count) or a subset deleted. With the
// delete-next flag the next call deletes the subset, first capturing its content and its performers' positions;
// without it the next call inserts it again and restores what was captured. Either way the performers' data of
// the set (paths, subset records) comes back as it stood before the change being undone: merging a subset into
// the one before it and splitting it again would straighten a curved path.

#include "undo/UndoAction.h"
#include "undo/UndoPerformers.h"

#include <memory>

class UAMovePerformer;
class UASubsetChange;

class UACreateSubset : public UndoAction {
public:
    // Kept: the action puts the set's performer data back itself. LeftToCaller: an action that rebuilds a whole
    // set subset by subset puts that data back once at its end.
    enum class SetData { Kept, LeftToCaller };

    // count: the count within the set at which the subset begins.
    UACreateSubset(int set, int subset, int count, bool deleteNext, SetData setData = SetData::Kept);
    ~UACreateSubset() override;
    void HandleUndo() override;

private:
    void CapturePositions();
    void CaptureContent();
    bool Delete();
    bool Insert();

    // The set's performer data on the other side of the next call (empty when left to the caller).
    qvt::undo::SetDataSnapshot m_otherSide;
    std::unique_ptr<UAMovePerformer> m_move;
    std::unique_ptr<UASubsetChange> m_content;
    int m_set;
    int m_subset;
    int m_count;
    bool m_deleteNext;
};
