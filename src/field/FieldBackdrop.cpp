#include "field/FieldBackdrop.h"

#include "foundation/GLContext.h"

#include <GL/gl.h>

namespace {

bool Rendering()
{
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    return mode == GL_RENDER;
}

} // namespace

bool FieldBackdrop::View::operator==(const View& other) const
{
    return projection == other.projection && modelview == other.modelview && viewport == other.viewport &&
           viewType == other.viewType && eye == other.eye && switches == other.switches && revision == other.revision;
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
    return true;
}

void FieldBackdrop::Keep(const View& view)
{
    ForgetOtherContext();
    m_valid = false;
    const int width = view.viewport[2];
    const int height = view.viewport[3];
    if (width <= 0 || height <= 0 || !Rendering())
        return;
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

void FieldBackdrop::Release(bool contextCurrent)
{
    if (m_texture != 0 && contextCurrent && m_context == qvt::gl::CurrentContext())
        glDeleteTextures(1, &m_texture);
    m_texture = 0;
    m_width = 0;
    m_height = 0;
    m_valid = false;
}
