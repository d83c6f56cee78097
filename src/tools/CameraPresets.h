#pragma once
// The camera's viewpoints: the six fixed ones (overhead, the two press boxes, backfield, medium right and medium
// left) and the five the user saves (F8 to F12), each a location, a focus and the view it is seen in. The camera
// tool's buttons and the frame's function keys apply them the same way.

#include "foundation/Vector.h"

#include <vector>

class Camera;

namespace qvt::tools {

struct CameraPreset {
    int id;             // the camera tool's button id: 0..5 fixed, 11..15 the saved views F8..F12
    const char* label;  // before translation; empty for the saved views
    VECTOR3 location;
    VECTOR3 focus;
    int viewMode;       // 702 top view, 701 3D view
};

constexpr int kFirstSavedPreset = 11;
constexpr int kSavedPresetCount = 5;

const std::vector<CameraPreset>& FixedCameraPresets();
// The preset of a button id; a saved view that was never stored, and any other id, give the default view (eye
// 0, -0.1, 21 looking at the centre) in the 3D view.
CameraPreset CameraPresetFor(int id);
// Switches to the preset's view when another is shown, moves the camera and redraws.
void ApplyCameraPreset(int id, Camera& camera);
// Stores the camera's location and focus as saved view j (0..4); nothing is saved to the file here.
void StoreCameraView(int j, const Camera& camera);

}  // namespace qvt::tools
