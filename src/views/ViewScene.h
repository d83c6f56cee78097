#pragma once
// The drill's part of the 3D canvas's display pass, shared by the canvas and the benchmarks: the field, then
// (outside the editors' views) the rubber band, labels, selection, forms and paths, the open tool, the performer
// list's draw functions and the venue props. The caller has made a context current and loaded the camera.

#include <vector>

class Camera;
namespace qvt::views {
class ToolLink;
}

namespace qvt::views {

void DrawViewScene(const Camera& camera, ToolLink& link);
// Renders what can be picked at the window point (5 x 5 pixels around it) in GL selection mode into the buffer:
// the open tool's handles under 800, then by the tool mode the performers (204), forms (203), group lines (1082)
// or path points (204). The hit count; negative when the buffer overflowed.
int PickScene(const Camera& camera, ToolLink& link, int x, int y, std::vector<unsigned int>& buffer);

} // namespace qvt::views
