/*
 * Passes what the field views ask of a tool on to the ToolSingleton, and what concerns the window
 * itself (panes, toggle tool bar, deletion) on to the frame. It keeps no tool state, so each
 * answer is that of the moment of the call. The frame is held by reference and must outlive the
 * link.
 */
#include "frame/FrameToolLink.h"

#include "frame/DrillFrame.h"
#include "tools/ToolSingleton.h"

namespace {

// Looked up on each call and not stored, so no pointer is held here between calls; the result is
// dereferenced directly, so an instance must exist by then.
ToolSingleton& Tools()
{
    return *ToolSingleton::GetInstance();
}

}  // namespace

bool FrameToolLink::HasActiveTool() const { return Tools().HasActiveTool(); }
bool FrameToolLink::IsFunctionalityRestricted() { return Tools().IsFunctionalityRestricted(); }
bool FrameToolLink::TakesPress() { return Tools().TakesLeftMouseDown(); }
bool FrameToolLink::Press(const qvt::views::ToolPointer& pointer) { return Tools().Press(pointer); }
qvt::views::PressDrag FrameToolLink::GetPressDrag() const { return Tools().GetPressDrag(); }
void FrameToolLink::Drag(const qvt::views::ToolPointer& pointer) { Tools().Drag(pointer); }
void FrameToolLink::Release(const qvt::views::ToolPointer& pointer) { Tools().Release(pointer); }
void FrameToolLink::Draw(unsigned int renderMode) { Tools().DrawTool(renderMode); }
void FrameToolLink::HandleHits(int count, const unsigned int* names) { Tools().ProcessToolHits(count, names); }
void FrameToolLink::GroupHits(int count, const unsigned int* names) { Tools().ProcessGroupHits(count, names); }
void FrameToolLink::ResetHits() { Tools().ResetHits(); }
void FrameToolLink::UpdateToolDisplay() { Tools().UpdateToolDisplay(); }
bool FrameToolLink::FollowsSelection() { return Tools().FollowsSelection(); }
bool FrameToolLink::TakePageHit(const qvt::views::PageHit& hit) { return Tools().TakePageHit(hit); }
bool FrameToolLink::HoldsPage() { return Tools().HoldsPage(); }
// Closing means switching to the welcome tool, not to having no tool set.
void FrameToolLink::CloseTool() { Tools().SetTool(TOOL_WELCOME); }
void FrameToolLink::TogglePanes(int group) { m_frame.TogglePanes(group); }
void FrameToolLink::UpdateToggleToolbar() { m_frame.UpdateToggleToolbar(); }
void FrameToolLink::DeleteSelectedPerformers() { m_frame.DeleteSelectedPerformers(); }
void FrameToolLink::SetDisplayMode(int mode) { Tools().SetDisplayMode(mode); }
