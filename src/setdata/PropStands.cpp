/*
 * Draws one stands model twice, on opposite sides of the origin, and leaves depth testing off
 * afterwards.
 */
#include "setdata/PropStands.h"

#include <GL/gl.h>

PropStands::PropStands() : m_stands(MakeModelProp("data/Extras/Stands.cfg")) {}

void PropStands::Draw(int /*renderMode*/)
{
    glEnable(GL_DEPTH_TEST);
    DrawPlaced(*m_stands, 0.0f, -16.0f, 0.0f, -90.0f);
    DrawPlaced(*m_stands, 0.0f, 16.0f, 0.0f, 90.0f);
    glDisable(GL_DEPTH_TEST);
}
