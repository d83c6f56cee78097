#include "views/OffscreenGLCanvas.h"

#include "foundation/GLContext.h"
#include "foundation/GLFramebuffer.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <vector>

namespace {

const qvt::gl::FramebufferApi& Api()
{
    return *qvt::gl::Framebuffers();
}

} // namespace

OffscreenGLCanvas::OffscreenGLCanvas(int width, int height) : m_width(width), m_height(height)
{
    m_frame = new wxFrame(nullptr, wxID_ANY, "Quorvant off-screen", wxPoint(0, 0), wxSize(32, 32),
                          wxFRAME_NO_TASKBAR | wxBORDER_NONE);
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).MinRGBA(8, 8, 8, 8).EndList();
    m_canvas = new wxGLCanvas(m_frame, attributes);
    m_frame->Show();
    for (int i = 0; i < 50 && !m_canvas->IsShownOnScreen(); ++i)
        wxYield();
    m_context = std::make_unique<wxGLContext>(m_canvas);
    m_ok = m_context->IsOK() && m_canvas->SetCurrent(*m_context) && qvt::gl::HasCurrentContext()
           && prv_CreateFramebuffer();
}

OffscreenGLCanvas::~OffscreenGLCanvas()
{
    if (m_framebuffer != 0 && MakeCurrent()) {
        Api().bindFramebuffer(GL_FRAMEBUFFER, 0);
        Api().deleteFramebuffers(1, &m_framebuffer);
        Api().deleteRenderbuffers(1, &m_colour);
        Api().deleteRenderbuffers(1, &m_depth);
    }
    m_context.reset();
    m_frame->Destroy();
}

bool OffscreenGLCanvas::prv_CreateFramebuffer()
{
    if (!qvt::gl::Framebuffers())
        return false;
    const qvt::gl::FramebufferApi& api = Api();
    api.genFramebuffers(1, &m_framebuffer);
    api.bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    api.genRenderbuffers(1, &m_colour);
    api.bindRenderbuffer(GL_RENDERBUFFER, m_colour);
    api.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, m_width, m_height);
    api.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    api.genRenderbuffers(1, &m_depth);
    api.bindRenderbuffer(GL_RENDERBUFFER, m_depth);
    api.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, m_width, m_height);
    api.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    if (api.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;
    glViewport(0, 0, m_width, m_height);
    return true;
}

bool OffscreenGLCanvas::MakeCurrent()
{
    if (!m_context || !m_canvas->SetCurrent(*m_context))
        return false;
    if (m_framebuffer != 0)
        Api().bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    return true;
}

void OffscreenGLCanvas::Finish() const
{
    glFinish();
}

wxImage OffscreenGLCanvas::ReadImage() const
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(m_width) * m_height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    wxImage image(m_width, m_height, false);
    const std::size_t row = static_cast<std::size_t>(m_width) * 3;
    for (int y = 0; y < m_height; ++y)
        std::copy_n(pixels.data() + (m_height - 1 - y) * row, row, image.GetData() + y * row);
    return image;
}
