#pragma once
// A history of edits as the windows and tools see it: the drill's (its undo stack), or the own one of an editor
// panel, whose edits are undone there and not on the drill's. Edits are recorded through commits onto it
// (EditCommit.h); windows ask it what can be undone and undo, and never reach the undo stack themselves.

#include <cstdint>
#include <memory>

class UndoSingleton;

namespace qvt::edits {

class History {
public:
    // A history of its own, apart from the drill's.
    History();
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // The drill's history.
    static History& OfDrill();
    // Lets the drill's history go with every step it holds (the program closes).
    static void ForgetDrill();

    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();
    // Whether the data is as last saved; marking it saved makes the present state the saved one.
    bool IsSaved() const;
    void MarkSaved();
    // The data changed apart from the history (a file read over it): unsaved until it is saved again.
    void MarkUnsaved();
    // Undoes (or redoes) the steps since the saved state; nothing when it is the saved one.
    void RevertToSaved();
    // Forgets every step, undone or not; the present state is the saved one (a document loaded anew).
    void Clear();
    // Changes whenever the data may have changed through this history (UndoSingleton::GetRevision).
    std::uint64_t GetRevision() const;
    // The stack that commits onto this history push to.
    UndoSingleton* GetStack() const;

private:
    struct DrillTag {};
    explicit History(DrillTag);

    std::unique_ptr<UndoSingleton> m_own;
};

// Undoes (redo: redoes) the drill's newest step and sets the current moment anew, which clears the form
// selection: the forms selected before that still stand in the current subset are selected again, so that a
// form tool keeps the form whose edit was undone. False when there was nothing to undo or redo.
bool StepDrillHistory(bool redo);

}  // namespace qvt::edits
