#pragma once
// Whether an OpenGL context is current on this thread. The field state creates, fills and deletes GL objects
// only then; without one (tests, before the 3D view exists) the rebuilds are skipped and the view rebuilds on
// its first draw.

namespace qvt::gl {

bool HasCurrentContext();
// The context current on this thread (GLX or EGL), null when none: tells contexts apart, nothing more.
void* CurrentContext();

} // namespace qvt::gl

namespace qvt::gl {

// The address of a GL entry point through the window system's lookup; null when there is none.
void* GetProcAddress(const char* name);

} // namespace qvt::gl
