/*
 * Draws the hall, the ceiling for a low camera and the outside under one shared transform and
 * light setup. Without a camera the ceiling is skipped and the outside keeps its last alpha.
 */
#include "setdata/PropUDArena.h"

#include <GL/gl.h>

void PropUDArena::Draw(int /*renderMode*/)
{
    glEnable(GL_DEPTH_TEST);
    glPushMatrix();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glTranslatef(0.0f, -0.65f, 0.0f);
    glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
    DrawPlaced(*m_arena, 0.0f, 0.0f, 0.0f, 0.0f);
    const ViewCamera* camera = m_camera ? m_camera() : nullptr;
    if (camera && camera->GetViewType() == 701 && camera->GetLocation().z < 6.0f)
        DrawPlaced(*m_ceiling, 0.0f, 0.0f, 0.0f, 0.0f);
    // The model gets a new alpha only when the fraction changed; 0.1 gives 0.1 x 5 - 0.2 = 0.3.
    if (camera && camera->GetZoomFraction() != m_lastZoomFraction) {
        m_lastZoomFraction = camera->GetZoomFraction();
        m_outside->SetModelAlpha(OutsideAlpha(m_lastZoomFraction));
    }
    DrawPlaced(*m_outside, 0.0f, 0.0f, 0.0f, 0.0f);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_COLOR_MATERIAL);
    glPopMatrix();
    glDisable(GL_DEPTH_TEST);
}
