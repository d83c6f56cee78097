#pragma once
// Several actions that form one user step. The first handling (an undo) replays the children from the last to
// the first; the next (a redo) from the first to the last; and so on, alternating.

#include "undo/UndoAction.h"

#include <memory>
#include <vector>

class UAMultipleUndos : public UndoAction {
public:
    UAMultipleUndos();
    // Starts the list with first; a null first action is not stored.
    explicit UAMultipleUndos(std::unique_ptr<UndoAction> first);
    ~UAMultipleUndos() override;

    // Appends the action; a null action is ignored.
    void AddUndo(std::unique_ptr<UndoAction> action);

    void HandleUndo() override;

    int GetNumberOfUndos() const { return static_cast<int>(_undos.size()); }
    UndoAction* GetUndoAt(int index) const;

private:
    std::vector<std::unique_ptr<UndoAction>> _undos;
    bool _undone = false;
};
