#include "field/FieldBackdrop.h"

#include "foundation/GLContext.h"
#include "foundation/GLFramebuffer.h"

#include <GL/gl.h>

namespace {

bool Rendering()
{
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    return mode == GL_RENDER;
}

// The depth format of the frame buffer drawn into, for a copy that a blit can take: the formats must match.
GLenum DepthFormatDrawnInto()
{
    GLint depth = 0, stencil = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    if (depth == 24)
        return stencil > 0 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
    if (depth == 16 && stencil == 0)
        return GL_DEPTH_COMPONENT16;
    if (depth == 32 && stencil == 0)
        return GL_DEPTH_COMPONENT32;
    return 0;
}

// A blit of the depth of a rectangle between two frame buffers, as it stands (the scissor, which a blit obeys,
// off meanwhile); true without a GL error.
bool Blit(const qvt::gl::FramebufferApi& api, GLuint from, const int fromRect[4], GLuint to, const int toRect[4])
{
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint drawn = 0, read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    const bool scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glDisable(GL_SCISSOR_TEST);
    api.bindFramebuffer(GL_READ_FRAMEBUFFER, from);
    api.bindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    api.blitFramebuffer(fromRect[0], fromRect[1], fromRect[0] + fromRect[2], fromRect[1] + fromRect[3], toRect[0],
                        toRect[1], toRect[0] + toRect[2], toRect[1] + toRect[3],
                        GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    const bool ok = glGetError() == GL_NO_ERROR;
    api.bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    api.bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    return ok;
}

// Whether the viewport lies inside the frame buffer drawn into, so that every pixel of it was drawn. A window can
// be painted for a size it does not have yet: without a window manager the toolkit lays out and paints a grown
// frame while its X window, and so the GL buffers, still have the old size; what lies beyond them was never drawn.
// When the size cannot be told, the viewport is taken to fit.
bool ViewportDrawnWhole(const std::array<int, 4>& viewport)
{
    int width = 0, height = 0;
    if (!qvt::gl::DrawnFramebufferSize(width, height))
        return true;
    return viewport[0] >= 0 && viewport[1] >= 0 && viewport[0] + viewport[2] <= width &&
           viewport[1] + viewport[3] <= height;
}

} // namespace

bool FieldBackdrop::View::operator==(const View& other) const
{
    return projection == other.projection && modelview == other.modelview && viewport == other.viewport &&
           viewType == other.viewType && eye == other.eye && switches == other.switches && revision == other.revision &&
           scenery == other.scenery;
}

FieldBackdrop::View FieldBackdrop::View::Current(int viewType, const VECTOR3& eye, std::uint64_t revision)
{
    View view;
    glGetFloatv(GL_PROJECTION_MATRIX, view.projection.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, view.modelview.data());
    glGetIntegerv(GL_VIEWPORT, view.viewport.data());
    view.viewType = viewType;
    view.eye = eye;
    const GLenum switches[] = {GL_LIGHTING, GL_BLEND, GL_FOG, GL_LINE_SMOOTH, GL_POLYGON_SMOOTH, GL_TEXTURE_2D,
                               GL_ALPHA_TEST, GL_CULL_FACE, GL_COLOR_MATERIAL};
    for (unsigned int i = 0; i < sizeof switches / sizeof switches[0]; ++i)
        if (glIsEnabled(switches[i]))
            view.switches |= 1u << i;
    view.revision = revision;
    return view;
}

void FieldBackdrop::ForgetOtherContext()
{
    if (m_context != qvt::gl::CurrentContext()) {
        m_framebuffer = m_depthBuffer = m_depthFormat = 0;
        m_blitted = m_blitFailed = false;
        m_texture = 0;
        m_width = 0;
        m_height = 0;
        m_valid = false;
        m_context = qvt::gl::CurrentContext();
    }
}

bool FieldBackdrop::Restore(const View& view)
{
    ForgetOtherContext();
    if (!m_valid || !(view == m_view) || !Rendering())
        return false;
    const int width = view.viewport[2];
    const int height = view.viewport[3];
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    for (GLenum state : {GL_DEPTH_TEST, GL_LIGHTING, GL_BLEND, GL_ALPHA_TEST, GL_FOG, GL_CULL_FACE, GL_DITHER,
                         GL_STENCIL_TEST, GL_COLOR_MATERIAL, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T})
        glDisable(state);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(0, 0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(width, 0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(width, height);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(0, height);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    // The colour goes back as a textured quad, which the renderer's threads share; the depth by a blit.
    if (m_blitted)
        prv_RestoreDepth(view);
    return m_valid;
}

bool FieldBackdrop::CanKeepDepth()
{
    ForgetOtherContext();
    return !m_blitFailed && qvt::gl::Framebuffers() && DepthFormatDrawnInto() != 0;
}

void FieldBackdrop::Keep(const View& view, bool depth)
{
    ForgetOtherContext();
    m_valid = false;
    m_blitted = false;
    const int width = view.viewport[2];
    const int height = view.viewport[3];
    // Kept, a part never drawn would come back black in every frame of the view, long after the window has its
    // size: nothing is kept, and the next frame draws the backdrop afresh and keeps that.
    if (width <= 0 || height <= 0 || !Rendering() || !ViewportDrawnWhole(view.viewport))
        return;
    if (depth) {
        if (!CanKeepDepth() || !prv_KeepDepth(view)) {
            m_blitFailed = true;
            return;
        }
        m_blitted = true;
    }
    glPushAttrib(GL_TEXTURE_BIT);
    if (m_texture == 0)
        glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    if (width != m_width || height != m_height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        m_width = width;
        m_height = height;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, view.viewport[0], view.viewport[1], width, height);
    glPopAttrib();
    m_view = view;
    m_valid = true;
}

bool FieldBackdrop::prv_KeepDepth(const View& view)
{
    const qvt::gl::FramebufferApi& api = *qvt::gl::Framebuffers();
    const int width = view.viewport[2];
    const int height = view.viewport[3];
    const GLenum depthFormat = DepthFormatDrawnInto();
    if (m_framebuffer == 0 || width != m_bufferWidth || height != m_bufferHeight || depthFormat != m_depthFormat) {
        prv_DeleteFramebuffer();
        GLint drawn = 0, read = 0, renderbuffer = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer);
        api.genFramebuffers(1, &m_framebuffer);
        api.bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        // Depth alone: no colour buffer to draw into or read from.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        api.genRenderbuffers(1, &m_depthBuffer);
        api.bindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
        api.renderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
        api.framebufferRenderbuffer(GL_FRAMEBUFFER,
                                    depthFormat == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                    GL_RENDERBUFFER, m_depthBuffer);
        const bool complete = api.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        api.bindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer));
        api.bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
        api.bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
        if (!complete) {
            prv_DeleteFramebuffer();
            return false;
        }
        m_bufferWidth = width;
        m_bufferHeight = height;
        m_depthFormat = depthFormat;
    }
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    const int kept[4] = {0, 0, width, height};
    return Blit(api, static_cast<GLuint>(drawn), view.viewport.data(), m_framebuffer, kept);
}

void FieldBackdrop::prv_RestoreDepth(const View& view)
{
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    const int kept[4] = {0, 0, view.viewport[2], view.viewport[3]};
    if (!Blit(*qvt::gl::Framebuffers(), m_framebuffer, kept, static_cast<GLuint>(drawn), view.viewport.data())) {
        // Not again: the next frame draws the backdrop and keeps it without its depth.
        m_blitFailed = true;
        m_valid = false;
    }
}

void FieldBackdrop::prv_DeleteFramebuffer()
{
    const qvt::gl::FramebufferApi* api = qvt::gl::Framebuffers();
    if (api && m_framebuffer != 0 && m_context == qvt::gl::CurrentContext()) {
        api->deleteFramebuffers(1, &m_framebuffer);
        api->deleteRenderbuffers(1, &m_depthBuffer);
    }
    m_framebuffer = m_depthBuffer = m_depthFormat = 0;
}

void FieldBackdrop::Release(bool contextCurrent)
{
    if (contextCurrent)
        prv_DeleteFramebuffer();
    m_framebuffer = m_depthBuffer = m_depthFormat = 0;
    m_blitted = false;
    if (m_texture != 0 && contextCurrent && m_context == qvt::gl::CurrentContext())
        glDeleteTextures(1, &m_texture);
    m_texture = 0;
    m_width = 0;
    m_height = 0;
    m_valid = false;
}
