#pragma once
// The frame's one link from both field views to the open tool: every call goes to the tool switcher as it is, so
// that a new tool needs nothing here; the frame answers the panes, the toggle tool bar and the deletion of the
// selected performers.

#include "views/ToolLink.h"

class DrillFrame;

class FrameToolLink : public qvt::views::ToolLink {
public:
    explicit FrameToolLink(DrillFrame& frame) : m_frame(frame) {}

    bool HasActiveTool() const override;
    bool IsFunctionalityRestricted() override;
    bool TakesPress() override;
    bool Press(const qvt::views::ToolPointer& pointer) override;
    qvt::views::PressDrag GetPressDrag() const override;
    void Drag(const qvt::views::ToolPointer& pointer) override;
    void Release(const qvt::views::ToolPointer& pointer) override;
    void Draw(unsigned int renderMode) override;
    void HandleHits(int count, const unsigned int* names) override;
    void GroupHits(int count, const unsigned int* names) override;
    void ResetHits() override;
    void UpdateToolDisplay() override;
    bool FollowsSelection() override;
    bool TakePageHit(const qvt::views::PageHit& hit) override;
    bool HoldsPage() override;
    void CloseTool() override;
    void TogglePanes(int group) override;
    void UpdateToggleToolbar() override;
    void DeleteSelectedPerformers() override;
    void SetDisplayMode(int mode) override;

private:
    DrillFrame& m_frame;
};
