#pragma once
// One undoable edit. An action holds the state it needs and swaps it with the live state of the model in
// HandleUndo; the swap is its own inverse, so the same call serves undo and redo. Whoever holds an action
// (an undo stack or a group of actions) owns it; actions are never copied.

#include <string>

class UndoAction {
public:
    explicit UndoAction(const std::string& name = "UndoAction") : _name(name) {}
    virtual ~UndoAction() = default;

    UndoAction(const UndoAction&) = delete;
    UndoAction& operator=(const UndoAction&) = delete;

    // Swaps the stored state with the live state. Called only by an undo stack or a group of actions.
    virtual void HandleUndo() = 0;

    // "UndoAction" for most actions; a few carry their class name so that a caller can recognise them.
    const std::string& GetName() const { return _name; }
    // What the user did, as a step of the history ("Move Performers"); empty when not told.
    const std::string& GetLabel() const { return m_label; }
    void SetLabel(const std::string& label) { m_label = label; }

protected:
    std::string _name;
    std::string m_label;
};
