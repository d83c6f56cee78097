/*
 * Looks up a viewpoint by button id, applies it to a camera and stores a camera's viewpoint in the
 * global settings. Fixed viewpoints come from a constant table, while saved ones are built from
 * the settings at each lookup, so a view just stored is found by the next one.
 */
#include "tools/CameraPresets.h"

#include "foundation/CameraView.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ProgramServices.h"
#include "views/Camera.h"

#include <wx/intl.h>

namespace qvt::tools {

namespace {

constexpr int kTopView = 702;
constexpr int k3DView = 701;

}  // namespace

const std::vector<CameraPreset>& FixedCameraPresets()
{
    static const std::vector<CameraPreset> presets = {
        {0, wxTRANSLATE("Overhead (F5)"), {0.0f, -0.1f, 21.0f}, {0.0f, 0.0f, 0.0f}, kTopView},
        {1, wxTRANSLATE("High Press Box (F6)"), {0.0f, -21.49f, 21.62f}, {0.0f, 0.0f, 0.0f}, k3DView},
        {2, wxTRANSLATE("Low Press Box (F7)"), {0.0f, -15.71f, 14.14f}, {0.0f, 0.0f, 0.0f}, k3DView},
        {3, wxTRANSLATE("Backfield"), {17.8f, 18.08f, 9.65f}, {2.67f, -1.99f, 0.0f}, k3DView},
        {4, wxTRANSLATE("Medium Right"), {12.42f, -16.1f, 7.37f}, {5.29f, -3.52f, 0.0f}, k3DView},
        {5, wxTRANSLATE("Medium Left"), {-12.42f, -16.1f, 7.37f}, {-5.29f, -3.52f, 0.0f}, k3DView},
    };
    return presets;
}

CameraPreset CameraPresetFor(int id)
{
    for (const CameraPreset& preset : FixedCameraPresets())
        if (preset.id == id)
            return preset;
    // An id outside the table becomes a saved view's index: 13 - 11 = 2, the third saved view.
    const CameraView view = GlobalSettings::GetInstance()->GetCameraView(id - kFirstSavedPreset);
    return {id, "", view.GetEye(), view.GetTarget(), k3DView};
}

void ApplyCameraPreset(int id, Camera& camera)
{
    const CameraPreset preset = CameraPresetFor(id);
    ProgramServices& program = GetProgramServices();
    int shown = 0;
    // When the panel can't tell its mode, shown means nothing, so the view is switched then too.
    if (!program.GetMainPanelDisplayMode(shown) || shown != preset.viewMode)
        program.SetViewMode(preset.viewMode, true);
    // Set after the switch, so the preset's viewpoint is the last one written before the redraw.
    camera.SetLocationAndFocus(preset.location, preset.focus);
    program.RefreshDisplay();
}

// Takes the index, not the button id: j = 2 is read back as id 13.
void StoreCameraView(int j, const Camera& camera)
{
    CameraView view;
    view.Set(camera.GetLocation(), camera.GetFocus());
    GlobalSettings::GetInstance()->SetCameraView(view, j);
}

}  // namespace qvt::tools
