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

// The display mode shown, where it is not the camera's own view type: the canvas editor's top view (703) is
// drawn through the top view's camera (702) and shows, like the model editors' view, only the field and the tool.
void DrawViewScene(const Camera& camera, ToolLink& link, int displayMode = 0);
// Renders what can be picked at the window point (5 x 5 pixels around it) in GL selection mode into the buffer:
// the open tool's handles under 800, then by the tool mode the performers (204), forms (203), group lines (1082)
// or path points (204), none of these in the editors' views. The hit count; negative when the buffer overflowed.
int PickScene(const Camera& camera, ToolLink& link, int x, int y, std::vector<unsigned int>& buffer,
              int displayMode = 0);

} // namespace qvt::views
