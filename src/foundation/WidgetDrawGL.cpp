// The scale box and the rotate handle in the field views: marbles at the handles under their pick names, and in
// the render pass the box's dashed outline and the rotate arm's line. The caller pushes the widget's group name
// (909, 902) first, so a hit reads as the group name followed by the handle's id.

#include "foundation/FieldServices.h"
#include "foundation/WidgetExpand.h"
#include "foundation/WidgetRotate.h"
#include "platform/KeyState.h"

#include <GL/gl.h>

namespace {

void DrawMarbleAt(qvt::FieldServices::Marble colour, const VECTOR2& at)
{
    const VECTOR3 position(at.x, at.y, 0.0f);
    glPushMatrix();
    glTranslatef(at.x, at.y, 0.0f);
    qvt::GetFieldServices().DrawMarble(colour, position);
    glPopMatrix();
}

} // namespace

void WidgetExpand::DrawGL(unsigned int renderMode) const
{
    if (qvt::platform::IsKeyDown('A'))
        return;
    const VECTOR2 corners[4] = {m_max, VECTOR2(m_max.x, m_min.y), m_min, VECTOR2(m_min.x, m_max.y)};
    glPushName(WIDGET_EXPAND_MAX);
    for (int i = 0; i < 4; ++i) {
        glLoadName(WIDGET_EXPAND_MAX + i);
        DrawMarbleAt(qvt::FieldServices::Marble::Orange, corners[i]);
    }
    glPopName();
    if (renderMode != GL_RENDER)
        return;
    glLineWidth(2.0f);
    glLineStipple(5, 0x5555);
    glEnable(GL_LINE_STIPPLE);
    glBegin(GL_LINE_LOOP);
    glVertex3f(m_min.x, m_min.y, 0.0f);
    glVertex3f(m_max.x, m_min.y, 0.0f);
    glVertex3f(m_max.x, m_max.y, 0.0f);
    glVertex3f(m_min.x, m_max.y, 0.0f);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
}

void WidgetRotate::DrawGL(unsigned int renderMode, bool drawArm)
{
    if (qvt::platform::IsKeyDown('Z'))
        return;
    glPushName(WIDGET_ROTATE_CENTER);
    DrawMarbleAt(qvt::platform::IsControlAlone() ? qvt::FieldServices::Marble::Orange
                                                 : qvt::FieldServices::Marble::Blue,
                 m_center);
    if (drawArm) {
        SetAngle(m_angle);  // the arm follows the current zoom
        glLoadName(WIDGET_ROTATE_ARM);
        DrawMarbleAt(qvt::FieldServices::Marble::Green, m_handle);
        if (renderMode == GL_RENDER) {
            glLineWidth(1.0f);
            glBegin(GL_LINES);
            glVertex3f(m_center.x, m_center.y, 0.0f);
            glVertex3f(m_handle.x, m_handle.y, 0.0f);
            glEnd();
        }
    }
    glPopName();
}
