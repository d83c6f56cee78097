/*
 * Sets the OpenGL state that later drawing builds on, and paints the backdrop that starts each
 * display pass. Both functions need a current GL context.
 */
#include "views/FieldScene.h"

#include "field/Gui.h"
#include "views/Camera.h"

#include <GL/gl.h>

namespace qvt::views {

void SetUpViewGLState()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glClearColor(0.2f, 0.2f, 0.3f, 0.0f);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    // The fourth component of 0 makes this a directional light: the numbers give a direction, not
    // a place.
    const GLfloat light[4] = {0.0f, -6.0f, 12.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    const GLfloat ambient[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}

bool DrawFieldBackground(Gui& gui, const Camera& camera, bool scenery)
{
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    // View type 704 never reaches the backdrop call, so the result is false and the scenery is
    // left to the caller.
    const bool sceneryDrawn = camera.GetViewType() != 704 && gui.DrawBackdrop3D(scenery);
    glEnable(GL_DEPTH_TEST);
    if (camera.GetViewType() == 701)
        gui.DrawGoalPosts();
    return sceneryDrawn;
}

} // namespace qvt::views
