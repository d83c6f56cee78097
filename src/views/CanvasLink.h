#pragma once
// What the main panel and the 3D canvas ask of the tool switcher and the main frame, which sit above the views.
// The frame installs its link when it builds the main panel; the defaults stand for a program without tools: no
// tool is open, none restricts the program, and the frame's requests do nothing.

#include "foundation/Vector.h"

class CanvasLink {
public:
    virtual ~CanvasLink() = default;

    // ---- The open tool -------------------------------------------------------------------------------------------
    virtual int GetCurrentToolId() const { return 0; }
    virtual bool HasActiveTool() const { return false; }
    virtual bool IsFunctionalityRestricted() { return false; }
    // A tool that takes left presses sees them before anything is picked; true when it consumed the press.
    virtual bool TakesLeftMouseDown() { return false; }
    virtual bool OnLeftMouseDown(const VECTOR3& /*snappedField*/) { return false; }
    virtual void OnLeftMouseUp(const VECTOR3& /*field*/) {}
    virtual void OnMouseMotion(double /*x*/, double /*y*/) {}
    // The tool's handles, in GL_RENDER or GL_SELECT (under the name 800).
    virtual void DrawTool(unsigned int /*renderMode*/) {}
    // Hits on the tool's handles (the names after 800) and on group lines (the names after 1082).
    virtual void ProcessToolHits(int /*count*/, const unsigned int* /*names*/) {}
    virtual void ProcessGroupHits(int /*count*/, const unsigned int* /*names*/) {}
    virtual void SetGroupHover(bool /*hovered*/) {}
    virtual void ResetHits() {}
    virtual void UpdateToolDisplay() {}
    virtual void SetTool(int /*toolId*/) {}
    // The display mode the tools see.
    virtual void SetDisplayMode(int /*mode*/) {}

    // ---- The main frame ------------------------------------------------------------------------------------------
    // Flips a group of panes (16 information and tool, 64 tool bars, 128 timeline, 240 all).
    virtual void TogglePanes(int /*group*/) {}
    virtual void UpdateToggleToolbar() {}
    // Asks, then deletes the selected performers.
    virtual void DeleteSelectedPerformers() {}
};
