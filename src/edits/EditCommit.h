#pragma once
// One user edit as one undo step, however many objects it touches. An edit stages an undo action before each
// change it makes (the action holds the state before it), then pushes the commit once: the actions become one
// labelled step of the drill's history (or of an editor's own stack). A commit that is let go without a push
// undoes what it staged, newest first, so that an abandoned or cancelled edit leaves the drill as it found it
// and nothing on the stack. An edit that goes on after its push (a drag that continues, a second change of the
// same control) amends the step it pushed while that step is still the newest.
//
// Tools and windows make their edits through a commit and the staging functions of this folder; they never
// reach the undo actions or the stack themselves.

#include <memory>
#include <string>
#include <vector>

class UndoAction;
class UndoSingleton;

namespace qvt::edits {

class EditCommit {
public:
    // A commit onto the drill's undo stack, or onto the stack given (not owned).
    explicit EditCommit(std::string label, UndoSingleton* stack = nullptr);
    // Drops what is staged and not pushed.
    ~EditCommit();
    EditCommit(const EditCommit&) = delete;
    EditCommit& operator=(const EditCommit&) = delete;

    // Takes an action made before the change it records; a null action is ignored.
    void Stage(std::unique_ptr<UndoAction> action);
    bool HasStaged() const { return !m_staged.empty(); }
    // Pushes what is staged as one step; false, and nothing pushed, when nothing is staged.
    bool Push();
    // Adds what is staged to the step this commit pushed while that step is still the newest undo step, else
    // pushes it as a step of its own. False when nothing is staged.
    bool Amend();
    // Undoes what is staged, newest first, and forgets it: nothing reaches the stack.
    void Drop();
    // Forgets what is staged without undoing it, for an edit that turned out to change nothing.
    void Discard();
    // The step this commit pushed, while the stack holds it as its newest (not owned; compared, never read).
    bool IsNewestStep() const;
    bool HasPushed() const { return m_pushed != nullptr; }
    const std::string& GetLabel() const { return m_label; }

private:
    UndoSingleton& Stack() const;

    std::string m_label;
    UndoSingleton* m_stack;
    std::vector<std::unique_ptr<UndoAction>> m_staged;
    const UndoAction* m_pushed = nullptr;
};

}  // namespace qvt::edits
