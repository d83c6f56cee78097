#pragma once
// Whether an OpenGL context is current on this thread. The field state creates, fills and deletes GL objects
// only then; without one (tests, before the 3D view exists) the rebuilds are skipped and the view rebuilds on
// its first draw.

namespace qvt::gl {

bool HasCurrentContext();
// The context current on this thread (GLX or EGL), null when none: tells contexts apart, nothing more.
void* CurrentContext();
// The size of the window (or surface) the current context draws into, as the window system has it now; false
// when no context is current or the window system does not tell. It can differ from the size the toolkit gives
// the canvas: without a window manager the toolkit lays out and paints at a new size before the window itself
// has it.
bool CurrentDrawableSize(int& width, int& height);

} // namespace qvt::gl

namespace qvt::gl {

// The address of a GL entry point through the window system's lookup; null when there is none.
void* GetProcAddress(const char* name);

} // namespace qvt::gl
