#include "field/EquipmentTexture.h"

#include "foundation/GLContext.h"

#include <GL/gl.h>

EquipmentTexture::EquipmentTexture()
{
    if (!qvt::gl::HasCurrentContext())
        return;
    glGenTextures(1, &textureName);
    listName = glGenLists(1);
}

EquipmentTexture::~EquipmentTexture()
{
    if (!qvt::gl::HasCurrentContext())
        return;
    if (textureName != 0)
        glDeleteTextures(1, &textureName);
    if (listName != 0)
        glDeleteLists(listName, 1);
}
