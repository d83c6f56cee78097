// The camera's projection and viewport in GL (only with a current context).

#include "views/Camera.h"

#include "foundation/GLContext.h"

#include <GL/gl.h>

void Camera::SetViewport(int width, int height)
{
    if (qvt::gl::HasCurrentContext())
        glViewport(0, 0, width, height);
    // The top views keep the point at the middle of the window where it was (also when the window had no size
    // yet: then the point at its corner was the middle).
    if (width > 0 && height > 0) {
        m_state._orthoLocation[0] += (m_state.viewportWidth - width) / 2;
        m_state._orthoLocation[1] += (m_state.viewportHeight - height) / 2;
    }
    m_state.viewportWidth = width;
    m_state.viewportHeight = height;
}

void Camera::ApplyProjection(bool picking) const
{
    if (!qvt::gl::HasCurrentContext())
        return;
    if (!picking) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
    }
    glMultMatrixd(GetProjectionMatrix().Data());
    if (!picking)
        glMatrixMode(GL_MODELVIEW);
}
