#pragma once
// The parts of the 3D canvas's drawing that concern the field, shared by the canvas, the off-screen stills and
// the benchmarks: the GL state the canvas sets once, and the field's part of every display pass.

class Camera;
class Gui;

namespace qvt::views {

// Blending, line smoothing, the clear colour, smooth shading, the depth test, colour material and the light.
void SetUpViewGLState();
// Clears the depth buffer, then (unless the camera is in the model view) draws the sky box and the field with
// the depth test off, leaving it on; a frame of the same camera and field copies the last frame's back. With
// scenery, the stands or the stadium are kept with the field where their depth can be kept too: true when they
// were drawn so, and the caller leaves them out of its own drawing.
bool DrawFieldBackground(Gui& gui, const Camera& camera, bool scenery = false);

} // namespace qvt::views
