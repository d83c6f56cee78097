#pragma once
// The frame-buffer entry points (GL 3.0 or ARB_framebuffer_object), which the GL headers of this system declare
// only as extensions: fetched through the window system once a context is current.

#include <GL/gl.h>
#include <GL/glext.h>
#include <wx/image.h>

namespace qvt::gl {

struct FramebufferApi {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
    PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC getFramebufferAttachmentParameteriv = nullptr;
    PFNGLGETRENDERBUFFERPARAMETERIVPROC getRenderbufferParameteriv = nullptr;
};

// The entry points, fetched at the first call with a context current; null while any of them is missing.
const FramebufferApi* Framebuffers();

// The size of the frame buffer that drawing goes to now: the bound frame buffer's (the render buffer of its
// colour, else of its depth) or the window's, as the window system has it (GLContext.h). False when it cannot be
// told (an attachment that is a texture, no context).
bool DrawnFramebufferSize(int& width, int& height);

// A frame buffer of its own size (colour and depth) in the context current when it is made, which must be current
// whenever it is used and when it goes. Made bound, with the viewport on it; drawing goes into it while it is bound.
class FramebufferTarget {
public:
    FramebufferTarget(int width, int height);
    // Binds the window's own buffer again and deletes the frame buffer.
    ~FramebufferTarget();
    FramebufferTarget(const FramebufferTarget&) = delete;
    FramebufferTarget& operator=(const FramebufferTarget&) = delete;

    bool IsOk() const { return m_ok; }
    void Bind() const;
    // Its context went first: the names go with it, and nothing is deleted.
    void Abandon() { m_framebuffer = 0; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // What was drawn into it, top row first.
    wxImage ReadImage() const;

private:
    int m_width;
    int m_height;
    bool m_ok = false;
    unsigned int m_framebuffer = 0;
    unsigned int m_colour = 0;
    unsigned int m_depth = 0;
};

} // namespace qvt::gl
