// The camera's projection and viewport in GL (only with a current context).

#include "views/Camera.h"

#include "foundation/GLContext.h"

#include <GL/gl.h>

#include <algorithm>

void Camera::SetViewport(int width, int height)
{
    if (qvt::gl::HasCurrentContext())
        glViewport(0, 0, std::max(width, 0), std::max(height, 0));
    // A window without area shows nothing and keeps the size its middle is measured from: a layout passes
    // through such sizes (409x0 while a window manager gives the frame back its normal size), and measured from
    // there, the next real size moved the picture by half of what the window lost.
    if (width <= 0 || height <= 0)
        return;
    // The top views keep the point at the middle of the window where it was (also when the window had no size
    // yet: then the point at its corner was the middle).
    m_state._orthoLocation[0] += (m_state.viewportWidth - width) / 2;
    m_state._orthoLocation[1] += (m_state.viewportHeight - height) / 2;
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
