/*
 * Builds a GL context on a small borderless frame and binds a frame buffer of the requested size,
 * which takes the drawing and is read back as an image. A failure during set-up leaves m_ok false
 * instead of throwing.
 */
#include "views/OffscreenGLCanvas.h"

#include "foundation/GLContext.h"
#include "foundation/GLFramebuffer.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>


OffscreenGLCanvas::OffscreenGLCanvas(int width, int height) : m_width(width), m_height(height)
{
    m_frame = new wxFrame(nullptr, wxID_ANY, "Quorvant off-screen", wxPoint(0, 0), wxSize(32, 32),
                          wxFRAME_NO_TASKBAR | wxBORDER_NONE);
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).MinRGBA(8, 8, 8, 8).EndList();
    m_canvas = new wxGLCanvas(m_frame, attributes);
    m_frame->Show();
    // A context can only be made current on a shown window, so events are pumped until the canvas
    // is up, for 50 rounds at most.
    for (int i = 0; i < 50 && !m_canvas->IsShownOnScreen(); ++i)
        wxYield();
    m_context = std::make_unique<wxGLContext>(m_canvas);
    if (m_context->IsOK() && m_canvas->SetCurrent(*m_context) && qvt::gl::HasCurrentContext())
        m_target = std::make_unique<qvt::gl::FramebufferTarget>(m_width, m_height);
    m_ok = m_target && m_target->IsOk();
}

OffscreenGLCanvas::~OffscreenGLCanvas()
{
    // The frame buffer goes while its context is current.
    if (!MakeCurrent() && m_target)
        m_target->Abandon();
    // The target goes before the context that holds its GL objects; destroying the frame takes the
    // child canvas along.
    m_target.reset();
    m_context.reset();
    m_frame->Destroy();
}

bool OffscreenGLCanvas::MakeCurrent()
{
    if (!m_context || !m_canvas->SetCurrent(*m_context))
        return false;
    if (m_target)
        m_target->Bind();
    return true;
}

void OffscreenGLCanvas::Finish() const
{
    glFinish();
}

wxImage OffscreenGLCanvas::ReadImage() const
{
    return m_target ? m_target->ReadImage() : wxImage();
}
