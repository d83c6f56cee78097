#pragma once
// What the field state and the scenery read of the 3D view's camera: its view type, where its eye stands and
// how far it is zoomed. The camera of the 3D canvas (src/views/Camera.h) answers; the field state holds it
// through this interface, which keeps the layers below the views free of the views.

#include "foundation/Vector.h"

class ViewCamera {
public:
    virtual ~ViewCamera() = default;
    // A DisplayMode: 701 perspective, 702 top view, 703 canvas-editor top view, 704 model view.
    virtual int GetViewType() const = 0;
    // The eye (perspective views), field units.
    virtual VECTOR3 GetLocation() const = 0;
    // Field units per pixel in the top views.
    virtual float GetOrthoZoom() const = 0;
    // The distance in the perspective views (701, 704), the orthographic zoom otherwise.
    virtual float GetZoom() const = 0;
    // Where the zoom stands between its limits: 0 nearest, 1 farthest.
    virtual float GetZoomFraction() const = 0;

    // What following a performer changes: the height of the point the camera looks at (field units), and whether
    // a right drag pans (true) or turns the camera about that point (false).
    virtual void SetFocusHeight(float /*z*/) {}
    virtual void SetPanMode(bool /*on*/) {}
};
