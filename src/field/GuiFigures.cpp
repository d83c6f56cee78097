// The figure operations the field state offers the performers and the playback driver; each forwards to the
// figure models it owns as their ModelControl.

#include "field/Gui.h"

#include "field/FigureBatch.h"
#include "figures/ModelSetInstance.h"
#include "figures/PosedFigures.h"
#include "foundation/FreedHeap.h"
#include "foundation/GlobalSettings.h"

#include <cal3d/bone.h>
#include <cal3d/corematerial.h>
#include <cal3d/coremodel.h>
#include <cal3d/model.h>
#include <cal3d/skeleton.h>

#include <GL/gl.h>

#include <array>

void Gui::SetCurrentModelEquipment(const wxString& figureName, int instanceIndex, int equipmentId)
{
    if (!SetCurrentModel(figureName, instanceIndex))
        return;
    ModelSetInstance* instance = GetCurrentModelSetInstance();
    if (instance && instance->equipmentId == equipmentId)
        return;
    SetEquipment(GetEquipmentTextureName(equipmentId));
    if (instance)
        instance->equipmentId = equipmentId;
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
    // In a display pass the halves are gathered and drawn look by look at its flush.
    if (m_posedFigures && qvt::figures::FigureGatheringEnabled() && prv_IsBatching()) {
        const qvt::figures::Gathering gathering(*m_posedFigures);
        RenderCurrentModelPart(part == 912 ? 912 : 913, lightingType == LIGHTING_ON);
        return;
    }
    // The renderer's buffers of a band's draws come and go every frame (foundation/FreedHeap.h).
    qvt::misc::KeepFreedHeap();
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 0.1f);
    RenderCurrentModelPart(part == 912 ? 912 : 913, lightingType == LIGHTING_ON);
    glDisable(GL_ALPHA_TEST);
}

bool Gui::GetCurrentBodyRoots(VECTOR3& lower, VECTOR3& upper) const
{
    const ModelSetInstance* instance = GetCurrentModelSetInstance();
    if (!instance || !instance->lower || !instance->upper)
        return false;
    auto root = [](qvt::figures::CallyModel& half, VECTOR3& out) {
        half.Pose();
        CalModel* model = half.GetCalModel();
        CalSkeleton* skeleton = model ? model->getSkeleton() : nullptr;
        CalBone* bone = skeleton ? skeleton->getBone(0) : nullptr;
        if (!bone)
            return false;
        const CalVector& t = bone->getTranslation();
        out = VECTOR3(t.x, t.y, t.z);
        return true;
    };
    return root(*instance->lower, lower) && root(*instance->upper, upper);
}

void Gui::DrawMarkerModelInColour(const wxColour& colour)
{
    qvt::misc::KeepFreedHeap();
    if (m_figureBatch && prv_IsBatching() && GetMarkerCoreModel()) {
        // Where the figure stands in the eye's space: the model-view's translation.
        std::array<float, 16> modelview;
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
        if (!qvt::performers::DrawnInDetail(m_batchDetail, modelview[12], modelview[13], modelview[14])) {
            m_figureBatch->Add(modelview, {colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f});
            // A draw's worth goes out while the pass goes on: the renderer's threads draw it while the figures
            // after it are posed (foundation/RasterHandOff.h).
            if (m_figureBatch->IsDue())
                prv_FlushFigureBatch();
            return;
        }
    }
    if (CalCoreModel* core = GetMarkerCoreModel())
        if (CalCoreMaterial* material = core->getCoreMaterial(0)) {
            const CalCoreMaterial::Color full{colour.Red(), colour.Green(), colour.Blue(), 255};
            const CalCoreMaterial::Color ambient{static_cast<unsigned char>(colour.Red() * 0.8),
                                                 static_cast<unsigned char>(colour.Green() * 0.8),
                                                 static_cast<unsigned char>(colour.Blue() * 0.8), 255};
            material->setDiffuseColor(full);
            material->setSpecularColor(full);
            material->setAmbientColor(ambient);
        }
    DrawMarkerModel(VECTOR3());
}
