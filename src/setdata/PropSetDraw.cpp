#include "setdata/PropSet.h"

#include <GL/gl.h>

void PropSet::DrawPlaced(Prop& prop, float x, float y, float z, float angle)
{
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    prop.Draw(0, false, VECTOR3(1.0f, 0.0f, 0.0f), 1.0f);
    glPopMatrix();
}
