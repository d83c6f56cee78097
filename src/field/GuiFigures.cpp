// The figure operations the field state offers the performers and the playback driver; each forwards to the
// figure models it owns as their ModelControl.

#include "field/Gui.h"

#include "foundation/GlobalSettings.h"

#include <GL/gl.h>

void Gui::SetCurrentModelEquipment(const wxString& figureName, int instanceIndex, int equipmentId)
{
    SetCurrentModel(figureName, instanceIndex);
    SetEquipment(GetEquipmentTextureName(equipmentId));
}

void Gui::SetCurrentModelEquipmentTexture(const wxString& figureName, int instanceIndex, const wxString& textureName)
{
    SetCurrentModel(figureName, instanceIndex);
    SetEquipmentTexture(figureName, textureName);
}

void Gui::SetAnimationTimeFactor(float factor)
{
    ModelControl::SetAnimationTimeFactor(factor);
}

void Gui::UpdateCurrentModelAnimation(float seconds, int part)
{
    if (globalSettings->GetAnimationEnabled())
        UpdateAnimation(seconds, part);
}

void Gui::RenderCurrentModel(int part)
{
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 0.1f);
    RenderCurrentModelPart(part == 912 ? 912 : 913, lightingType == LIGHTING_ON);
    glDisable(GL_ALPHA_TEST);
}
