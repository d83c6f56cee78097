#pragma once
// The plain geometry of the 3D canvas: the 7-pixel bands along its edges where a click flips panes, the bar drawn
// while the mouse is in one, and the point of the field plane under a window point.

#include "foundation/Vector.h"

class Camera;

namespace qvt::views {

enum class CanvasEdge { None, Bottom, Top, Left, Right };

// The band a press falls in (client size w x h, y down); the bottom and top bands win in the corners.
CanvasEdge EdgeBandAt(int x, int y, int w, int h);
// The pane group that a press in the band flips: 128 timeline, 64 tool bars, 16 information and tools, 240 all;
// 0 for none.
int PaneGroupOfEdge(CanvasEdge edge);
// The bar drawn under the mouse: like the bands, but not on the outermost pixel rows and columns.
CanvasEdge EdgeBarAt(int x, int y, int w, int h);

// The point of the plane z = 0 under the window point (x, y from the top left); (0, 0, 0) when the ray through
// it does not point down (the sky of the perspective view).
VECTOR3 FieldPointUnder(const Camera& camera, int x, int y);

} // namespace qvt::views
