#pragma once
// An indoor basketball arena for custom canvases: the hall, a ceiling shown when the camera is low, and the
// outside, which fades in as the camera pulls back.

#include "foundation/ViewCamera.h"
#include "setdata/PropSet.h"

#include <functional>

class PropUDArena : public PropSet {
public:
    // The 3D view's camera, asked on every draw (null while there is none).
    using CameraSource = std::function<const ViewCamera*()>;

    explicit PropUDArena(CameraSource camera);
    void Draw(int renderMode) override;

    // The outside's alpha for a zoom fraction: fraction x 5 - 0.2, clamped to 0..1.
    static float OutsideAlpha(float zoomFraction);
    float GetLastZoomFraction() const { return m_lastZoomFraction; }

private:
    std::unique_ptr<Prop> m_arena;
    std::unique_ptr<Prop> m_floor;  // loaded, not drawn
    std::unique_ptr<Prop> m_ceiling;
    std::unique_ptr<Prop> m_outside;
    CameraSource m_camera;
    float m_lastZoomFraction = 0.0f;
};
