#include "field/ScreenScale.h"

#include "field/Gui.h"

#include <algorithm>

namespace qvt::field {

namespace {

constexpr float kMarkerCell = 0.28125f;       // a 64-pixel marker image
constexpr float kMarkerPixels = 18.0f;        // its symbol then spans about ten pixels
constexpr float kGlyphCell = 0.65f * 0.28125f;  // a label glyph, written at 0.65 of a marker
constexpr float kGlyphPixels = 17.0f;         // capitals about ten pixels high

float CameraScale(float worldSize, float minPixels)
{
    const ViewCamera* camera = Gui::HasInstance() ? Gui::GetInstance()->GetCamera() : nullptr;
    return camera ? MinimumScreenScale(camera->GetViewType(), camera->GetOrthoZoom(), worldSize, minPixels) : 1.0f;
}

} // namespace

float MinimumScreenScale(int viewType, float orthoZoom, float worldSize, float minPixels)
{
    if ((viewType != 702 && viewType != 703) || !(orthoZoom > 0.0f) || !(worldSize > 0.0f))
        return 1.0f;
    return std::max(1.0f, minPixels * orthoZoom / worldSize);
}

float PerformerMarkerScale()
{
    return CameraScale(kMarkerCell, kMarkerPixels);
}

float LabelGlyphScale()
{
    return CameraScale(kGlyphCell, kGlyphPixels);
}

} // namespace qvt::field
