#pragma once
// The undo and redo stacks of the drill (the global instance) or of one dialog or editor panel (a private
// instance each). The undo stack holds at most kMaxUndos actions; the redo stack is filled only from it and
// emptied by every new action. The stack also remembers the undo depth at which the data was last saved, so
// that the frame can tell whether there are unsaved changes.
//
// The saved point can become unreachable: when the action that led away from it is trimmed off the bottom of
// a full stack, or when a new action clears the redo stack that held the way back to it. From then on the
// stack never reports itself saved until the data is saved again (SetSaved(true) or ClearAll).

#include "undo/UndoAction.h"

#include <cstdint>
#include <memory>
#include <vector>

class UndoSingleton {
public:
    static constexpr int kMaxUndos = 100;
    // The saved depth while the saved point cannot be reached any more.
    static constexpr int kUnreachable = -1;

    UndoSingleton();
    ~UndoSingleton();
    UndoSingleton(const UndoSingleton&) = delete;
    UndoSingleton& operator=(const UndoSingleton&) = delete;

    // The drill's instance, created on the first call.
    static UndoSingleton* GetInstance();
    static bool HasInstance() { return s_instance != nullptr; }
    // Deletes the drill's instance (nothing when there is none).
    static void DestroyInstance();

    // Records a new edit (a null action is ignored).
    void AddAction(std::unique_ptr<UndoAction> action);
    // Adds the action to the step given, a group of actions that must still be the newest undo step, as a later
    // part of the same user edit: the redo steps go, and a saved point at that step cannot be reached any more.
    // False (nothing changes) when the step is not the newest group.
    bool AmendNewest(const UndoAction* step, std::unique_ptr<UndoAction> action);
    void Undo();
    void Redo();
    // Deletes every action and marks the empty stack saved.
    void ClearAll();
    // Deletes every action on the redo stack.
    void ClearRedo();
    // Exchanges both stacks and the saved point with other's.
    void Swap(UndoSingleton& other);

    bool CanUndo() const { return !_undoList.empty(); }
    bool CanRedo() const { return !_redoList.empty(); }
    int GetUndoCount() const { return static_cast<int>(_undoList.size()); }
    int GetRedoCount() const { return static_cast<int>(_redoList.size()); }
    // The undo action at index (0 the oldest), still owned by the stack; null when out of range.
    UndoAction* GetUndoAt(int index) const;

    bool IsSaved() const { return _saved; }
    // With true, the current undo depth becomes the saved point.
    void SetSaved(bool saved);
    void UpdateSaved();
    // The data changed in a way that no action records: it is unsaved, and no undo or redo leads back to the
    // saved point, until the data is saved again.
    void MarkChangedOutsideHistory();
    // The undo depth of the saved point, or kUnreachable.
    int GetSavedDepth() const { return _savedDepth; }
    bool IsSavedPointReachable() const { return _savedDepth != kUnreachable; }
    // A number that changes whenever the data may have changed through this stack: a step added, amended, undone or
    // redone, the stack emptied or exchanged, a change outside the history. Never the same for two stacks or two
    // states of one, so that what was worked out from the data can be kept while it stands.
    std::uint64_t GetRevision() const { return m_revision; }
    // Undoes or redoes until the data is back at the saved point. Does nothing when the data is saved or the
    // saved point cannot be reached.
    void RevertToSaved();

private:
    std::vector<std::unique_ptr<UndoAction>> _redoList;
    std::vector<std::unique_ptr<UndoAction>> _undoList;
    bool _saved = true;
    int _savedDepth = 0;
    std::uint64_t m_revision = 0;

    void prv_Changed() { m_revision = ++s_changes; }
    static std::uint64_t s_changes;

    static UndoSingleton* s_instance;
};
