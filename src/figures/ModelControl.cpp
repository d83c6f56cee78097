#include "figures/ModelControl.h"

#include <wx/log.h>

ModelControl::ModelControl() = default;

ModelControl::~ModelControl() = default;

int ModelControl::NewModelSetInstance(const wxString& figureName)
{
    // Without loaded figures there is nothing to instantiate.
    wxLogStatus("ModelControl::NewModelSetInstance - no figure loaded for '%s'", figureName);
    return -1;
}

bool ModelControl::SetCurrentModel(const wxString& figureName, int /*instanceIndex*/)
{
    wxLogError("Model '%s' doesn't exist", figureName);
    return false;
}

void ModelControl::SetEquipment(const wxString& /*equipmentName*/) {}

void ModelControl::SetEquipmentTexture(const wxString& /*figureName*/, const wxString& /*textureName*/) {}

void ModelControl::RenderMarker() {}

void ModelControl::SetAnimationTimeFactor(float /*factor*/) {}

void ModelControl::UpdateAnimation(float /*seconds*/, int /*part*/) {}

void ModelControl::RenderCurrentModelPart(int /*part*/, bool /*lit*/) {}
