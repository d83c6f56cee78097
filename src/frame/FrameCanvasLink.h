#pragma once
// The main frame's answers to the main panel and the 3D canvas: the tool switcher's open tool and the frame's
// panes.

#include "views/CanvasLink.h"

class DrillFrame;

class FrameCanvasLink : public CanvasLink {
public:
    explicit FrameCanvasLink(DrillFrame& frame) : m_frame(frame) {}

    int GetCurrentToolId() const override;
    bool HasActiveTool() const override;
    bool IsFunctionalityRestricted() override;
    bool TakesLeftMouseDown() override;
    bool OnLeftMouseDown(const VECTOR3& snappedField) override;
    void OnLeftMouseUp(const VECTOR3& field) override;
    void OnMouseMotion(double x, double y) override;
    void DrawTool(unsigned int renderMode) override;
    void ProcessToolHits(int count, const unsigned int* names) override;
    void ProcessGroupHits(int count, const unsigned int* names) override;
    void ResetHits() override;
    void UpdateToolDisplay() override;
    void SetTool(int toolId) override;
    void SetDisplayMode(int mode) override;
    void TogglePanes(int group) override;
    void UpdateToggleToolbar() override;

private:
    DrillFrame& m_frame;
};
