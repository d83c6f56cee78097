#pragma once
// What the field views ask of the tools, through one generic link (the tool switcher's, ToolSingleton::Link) that
// the frame installs on both views (the 3D and top views, and the drill page). The views name no tool: a press, a
// drag, a release, a move of the pointer over the view and a key reach the open tool as a ToolPointer whose hit
// says by kind what lies under the pointer (ToolHit.h); what the open tool leaves goes to the default tool, the
// select-and-drag. A press on a label, a print arrow's node or a text box of the drill page is handed to the tool
// whose catalog row takes that kind of hit. The defaults stand for a program without tools.

#include "foundation/Vector.h"
#include "views/ToolHit.h"

#include <wx/gdicmn.h>

namespace qvt::views {

// What the drag after a press taken before picking moves: nothing, or the tool's own drag and release.
enum class PressDrag { None, Tool };

// The view a pointer event happened in.
enum class ToolView { Field3D = 701, Top = 702, DrillPage = 700 };

// One mouse event as the tools see it.
struct ToolPointer {
    ToolView view = ToolView::Top;
    VECTOR3 field;    // the field point under the mouse (snapped to the grid for a press taken before picking)
    wxPoint page;     // the window point: the page pixel on the drill page
    int modifiers = 0;  // wxMOD_CONTROL, wxMOD_SHIFT, wxMOD_ALT
    bool leftDown = false;  // the left button is held (a move over the view with Shift held sweeps)
    ToolHit hit;      // what the press picked, or what the pointer moves over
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
    // A press offered to the open tool before picking; true when it consumed it: nothing is picked, and the drag
    // that follows is GetPressDrag's.
    virtual bool PressBeforePick(const ToolPointer& /*pointer*/) { return false; }
    virtual PressDrag GetPressDrag() const { return PressDrag::Tool; }
    // A picked press: the open tool sees it first, then the default tool. True when one of them took it: the drag
    // and the release that follow go to that one.
    virtual bool Press(const ToolPointer& /*pointer*/) { return false; }
    virtual void Drag(const ToolPointer& /*pointer*/) {}
    virtual void Release(const ToolPointer& /*pointer*/) {}
    // The pointer moves over the view without a drag (or with Shift held); its hit is what it is over.
    virtual void Hover(const ToolPointer& /*pointer*/) {}
    // A key pressed in a field view; true when it was handled.
    virtual bool Key(int /*keyCode*/) { return false; }
    // The tools' overlay and handles, in GL_RENDER or GL_SELECT (under the name 800).
    virtual void Draw(unsigned int /*renderMode*/) {}
    // The open tool's panel shows the model again.
    virtual void UpdateToolDisplay() {}
    // The open tool wants the panel refreshed while a rubber band runs (the tools listing the selection).
    virtual bool FollowsSelection() { return false; }

    // ---- The drill page ---------------------------------------------------------------------------------------
    // Opens the tool that takes the hit (a label, an arrow node or a text box) and hands it over; false when no
    // such tool opens (the press goes on to the performers).
    virtual bool TakePageHit(const ToolHit& /*hit*/) { return false; }
    // The open tool holds the page still (a box it edits lies over it): the right drag does not pan.
    virtual bool HoldsPage() { return false; }

    // ---- The window around the views ---------------------------------------------------------------------------
    // Flips a group of panes (16 information and tool, 64 tool bars, 128 timeline, 240 all).
    virtual void TogglePanes(int /*group*/) {}
    virtual void UpdateToggleToolbar() {}
    // The display mode the tools see.
    virtual void SetDisplayMode(int /*mode*/) {}
};

// The link of a program without tools.
ToolLink& NoToolLink();

}  // namespace qvt::views
