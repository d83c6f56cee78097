#include "setdata/PropSet.h"

#include <GL/gl.h>

void PropSet::DrawPlaced(Prop& prop, float x, float y, float z, float angle)
{
    // A venue's stands and lights are models: without its model a prop would stand in as a loose coloured box.
    if (prop.GetType() == PROP_MODEL && !prop.HasModel())
        return;
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    prop.Draw(0, false, VECTOR3(1.0f, 0.0f, 0.0f), 1.0f);
    glPopMatrix();
}
