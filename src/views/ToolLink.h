#pragma once
// What the field views ask of the open tool, through one generic link that the frame installs on both views (the
// 3D and top views, and the drill page). The views name no tool: a press, a drag and a release reach whatever
// tool is open as a ToolPointer, hits on the tool's own handles and on group lines come as name stacks, and a
// press on a label, a print arrow's node or a text box of the drill page is handed to the tool whose catalog row
// takes that kind of hit. The defaults stand for a program without tools.

#include "foundation/Vector.h"

#include <wx/gdicmn.h>

#include <memory>

class Bezier;
class DrillTextCtrlObj;
class Performer;

namespace qvt::views {

// What the drag after a press that the open tool consumed moves: nothing, the form handle the tool grabbed, or
// the tool itself (its drag and release).
enum class PressDrag { None, FormHandle, Tool };

// The view a pointer event happened in.
enum class ToolView { Field3D = 701, Top = 702, DrillPage = 700 };

// One mouse event as the open tool sees it.
struct ToolPointer {
    ToolView view = ToolView::Top;
    VECTOR3 field;    // the field point under the mouse (snapped to the grid for a press taken before picking)
    wxPoint page;     // the window point: the page pixel on the drill page
    int modifiers = 0;  // wxMOD_CONTROL, wxMOD_SHIFT, wxMOD_ALT
};

// What a press on the drill page hit, for the tool that takes it.
struct PageHit {
    enum class Kind { Label, ArrowNode, TextBox };
    Kind kind;
    std::shared_ptr<Performer> performer{};  // Label: the performer whose label was hit, and its index
    int index = -1;
    std::shared_ptr<Bezier> arrow{};         // ArrowNode: the arrow and its node
    int node = -1;
    DrillTextCtrlObj* box = nullptr;         // TextBox: the box and the handle grabbed (0 its body)
    int handle = 0;
};

class ToolLink {
public:
    virtual ~ToolLink() = default;

    // ---- The open tool ---------------------------------------------------------------------------------------
    virtual bool HasActiveTool() const { return false; }
    // While the open tool restricts the program, a press reaches only its own handles.
    virtual bool IsFunctionalityRestricted() { return false; }
    // The open tool sees presses before anything is picked.
    virtual bool TakesPress() { return false; }
    // True when the tool consumed the press: nothing is picked, and the drag that follows is GetPressDrag's.
    virtual bool Press(const ToolPointer& /*pointer*/) { return false; }
    virtual PressDrag GetPressDrag() const { return PressDrag::Tool; }
    virtual void Drag(const ToolPointer& /*pointer*/) {}
    virtual void Release(const ToolPointer& /*pointer*/) {}
    // The tool's overlay and handles, in GL_RENDER or GL_SELECT (under the name 800).
    virtual void Draw(unsigned int /*renderMode*/) {}
    // A press on the tool's own handles: the names after 800.
    virtual void HandleHits(int /*count*/, const unsigned int* /*names*/) {}
    // A press on a group line in group mode: the names after 1082; the mouse over one or off it.
    virtual void GroupHits(int /*count*/, const unsigned int* /*names*/) {}
    virtual void SetGroupHover(bool /*hovered*/) {}
    virtual void ResetHits() {}
    // The open tool's panel shows the model again.
    virtual void UpdateToolDisplay() {}
    // The open tool wants the panel refreshed while a rubber band runs (the tools listing the selection).
    virtual bool FollowsSelection() { return false; }

    // ---- The drill page ---------------------------------------------------------------------------------------
    // Opens the tool that takes the hit and hands it over; false when no such tool opens (the press goes on to
    // the performers).
    virtual bool TakePageHit(const PageHit& /*hit*/) { return false; }
    // The open tool holds the page still (a box it edits lies over it): the right drag does not pan.
    virtual bool HoldsPage() { return false; }

    // ---- The frame ---------------------------------------------------------------------------------------------
    // Delete or Backspace in a field view closes the open tool first.
    virtual void CloseTool() {}
    // Flips a group of panes (16 information and tool, 64 tool bars, 128 timeline, 240 all).
    virtual void TogglePanes(int /*group*/) {}
    virtual void UpdateToggleToolbar() {}
    // Performer > Delete Selected Performer: asks, then deletes the selected performers.
    virtual void DeleteSelectedPerformers() {}
    // The display mode the tools see.
    virtual void SetDisplayMode(int /*mode*/) {}
};

// The link of a program without tools.
ToolLink& NoToolLink();

}  // namespace qvt::views
