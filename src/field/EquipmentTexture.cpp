/*
 * Ties one GL texture name and one display list to an equipment record, reserving both on
 * construction and freeing them on destruction if a context is current then.
 */
#include "field/EquipmentTexture.h"

#include "foundation/GLContext.h"

#include <GL/gl.h>

EquipmentTexture::EquipmentTexture()
{
    // EquipmentRecord itself starts both at 1.
    width = 0.0f;
    height = 0.0f;
    prv_GenerateNames();
}

EquipmentTexture::EquipmentTexture(const EquipmentRecord& record) : EquipmentRecord(record)
{
    prv_GenerateNames();
}

void EquipmentTexture::prv_GenerateNames()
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
