#pragma once
// A GL context that draws into an off-screen frame buffer of a chosen size, for rendering without showing the
// drawing: the tests and benchmarks of the 3D view, stills of the field. It keeps a tiny hidden-away frame with
// a GL canvas (GL contexts need a window) and renders into a frame-buffer object of its own size.

#include <wx/image.h>

#include <memory>

namespace qvt::gl {
class FramebufferTarget;
}
class wxFrame;
class wxGLCanvas;
class wxGLContext;

class OffscreenGLCanvas {
public:
    // Creates the window, the context and the frame buffer, and makes them current. IsOk tells whether it worked.
    OffscreenGLCanvas(int width, int height);
    ~OffscreenGLCanvas();
    OffscreenGLCanvas(const OffscreenGLCanvas&) = delete;
    OffscreenGLCanvas& operator=(const OffscreenGLCanvas&) = delete;

    bool IsOk() const { return m_ok; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // Makes the context and the frame buffer current again.
    bool MakeCurrent();
    // Waits for the drawing to finish.
    void Finish() const;
    // What was drawn, top row first.
    wxImage ReadImage() const;

private:
    int m_width;
    int m_height;
    bool m_ok = false;
    wxFrame* m_frame = nullptr;
    wxGLCanvas* m_canvas = nullptr;
    std::unique_ptr<wxGLContext> m_context;
    std::unique_ptr<qvt::gl::FramebufferTarget> m_target;
};
