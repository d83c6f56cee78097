/*
 * Passes the requests of the main panel and the 3D canvas on to the tool switcher, or to the frame
 * for panes and toggle buttons. Most calls are plain forwards; left button presses, releases and
 * group hits go straight to the current tool, and only while one exists and the switcher is not
 * locked. The switcher is fetched anew on each call, so no pointer to it is kept here.
 */
#include "frame/FrameCanvasLink.h"

#include "frame/DrillFrame.h"
#include "tools/Tool.h"
#include "tools/ToolSingleton.h"

namespace {

ToolSingleton& Tools()
{
    return *ToolSingleton::GetInstance();
}

} // namespace

int FrameCanvasLink::GetCurrentToolId() const
{
    return Tools().GetCurrentToolId();
}

bool FrameCanvasLink::HasActiveTool() const
{
    return Tools().HasActiveTool();
}

bool FrameCanvasLink::IsFunctionalityRestricted()
{
    return Tools().IsFunctionalityRestricted();
}

bool FrameCanvasLink::TakesLeftMouseDown()
{
    return Tools().TakesLeftMouseDown();
}

// False means that no tool took the press: there is none, the switcher is locked, or the tool
// itself declined it.
bool FrameCanvasLink::OnLeftMouseDown(const VECTOR3& snappedField)
{
    Tool* tool = Tools().GetCurrentTool();
    return tool && !Tools().IsLocked() && tool->OnLeftMouseDown(snappedField);
}

void FrameCanvasLink::OnLeftMouseUp(const VECTOR3& field)
{
    if (Tool* tool = Tools().GetCurrentTool(); tool && !Tools().IsLocked())
        tool->OnLeftMouseUp(field);
}

void FrameCanvasLink::OnMouseMotion(double x, double y)
{
    Tools().OnMouseMotion(x, y);
}

void FrameCanvasLink::DrawTool(unsigned int renderMode)
{
    Tools().DrawTool(renderMode);
}

void FrameCanvasLink::ProcessToolHits(int count, const unsigned int* names)
{
    Tools().ProcessToolHits(count, names);
}

// Unlike ProcessToolHits, which leaves the hits to the switcher, this hands them to the open
// tool's own ProcessHits and drops them when there is no tool or the switcher is locked.
void FrameCanvasLink::ProcessGroupHits(int count, const unsigned int* names)
{
    if (Tool* tool = Tools().GetCurrentTool(); tool && !Tools().IsLocked())
        tool->ProcessHits(count, names);
}

void FrameCanvasLink::ResetHits()
{
    Tools().ResetHits();
}

void FrameCanvasLink::UpdateToolDisplay()
{
    Tools().UpdateToolDisplay();
}

void FrameCanvasLink::SetTool(int toolId)
{
    Tools().SetTool(static_cast<ToolId>(toolId));
}

void FrameCanvasLink::SetDisplayMode(int mode)
{
    Tools().SetDisplayMode(mode);
}

void FrameCanvasLink::TogglePanes(int group)
{
    m_frame.TogglePanes(group);
}

void FrameCanvasLink::UpdateToggleToolbar()
{
    m_frame.UpdateToggleToolbar();
}
