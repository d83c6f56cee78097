// The bull pen in the 3D view: a white area under its rows.

#include "field/BullPen.h"

#include <GL/gl.h>

void BullPen::Draw(int /*renderMode*/) const
{
    if (m_lines.empty())
        return;
    const float left = m_extents.GetLeftmost().x - 0.3f, right = m_extents.GetRightmost().x + 0.3f;
    const float front = m_extents.GetLowest().y - 0.3f, back = m_extents.GetHighest().y + 0.3f;
    glPushMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glVertex3f(left, back, 0.0f);
    glVertex3f(left, front, 0.0f);
    glVertex3f(right, front, 0.0f);
    glVertex3f(right, back, 0.0f);
    glEnd();
    glPopMatrix();
}
