#pragma once
// The select-and-drag: the tool beneath every other, which takes the presses, drags, moves and keys of the field
// views that the open tool leaves (and all of them while no tool is open). It has no panel and never opens in the
// tool pane; the switcher keeps one for the whole run (ToolSingleton::GetDefaultTool).
//
// A press chooses and grabs by what it hit: a performer (it becomes the selection, Ctrl alone toggles it) and the
// selection's rotate and scale handles drag the selection; a group's line selects the group; a point of a path
// opens the paths tool on it and drags it; in form mode a form's handle or segment selects the form, takes the
// press (a curve's segment is selected, Alt inserts a node, Ctrl alone on a control point unsets its smoothness)
// and drags the handle, and the selected forms' rotate handle turns them. Each gesture is one undo step, pushed at
// the release when it changed the drill and forgotten when it changed nothing. On the drill page a press on a
// performer only selects. Moving over the views highlights the form and names the performer under the pointer;
// Delete and Backspace delete the selected forms in form mode, and Backspace the selected performers (after the
// frame's question) in performer mode.

#include "tools/Tool.h"

#include <memory>

class Form;

namespace qvt::edits {
class EditCommit;
class FormsDrag;
class SelectionDrag;
}  // namespace qvt::edits

class ToolSelect : public Tool {
public:
    ToolSelect();
    ~ToolSelect() override;

    ToolPanel* CreatePanel(wxWindow* parent) override;
    bool Press(const qvt::views::ToolPointer& pointer) override;
    void Drag(const qvt::views::ToolPointer& pointer) override;
    void Release(const qvt::views::ToolPointer& pointer) override;
    void Hover(const qvt::views::ToolPointer& pointer) override;
    bool Key(int keyCode) override;
    // The gesture under way is forgotten (its drill is gone); the tool stays.
    bool Reset(ToolResetReason reason) override;

    // What the press under way drags.
    enum class Gesture { None, Selection, Path, Form, Forms };
    Gesture GetGesture() const { return m_gesture; }

private:
    bool prv_PressSelection(const qvt::views::ToolPointer& pointer);
    bool prv_PressPath(const qvt::views::ToolPointer& pointer);
    bool prv_PressForm(const qvt::views::ToolPointer& pointer);
    bool prv_PressFormsWidget(const qvt::views::ToolPointer& pointer);
    // Ends the gesture under way: its step is pushed when it changed the drill.
    void prv_EndGesture();
    void prv_ClearHover();

    Gesture m_gesture = Gesture::None;
    std::unique_ptr<qvt::edits::SelectionDrag> m_selectionDrag;
    std::unique_ptr<qvt::edits::FormsDrag> m_formsDrag;
    // The step of a path gesture, and whether the path changed under it yet.
    std::unique_ptr<qvt::edits::EditCommit> m_pathCommit;
    bool m_pathChanged = false;
    VECTOR3 m_pressPoint;
    qvt::views::ToolHit::Kind m_hovered = qvt::views::ToolHit::Kind::None;
};
