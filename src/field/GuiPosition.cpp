// Snapping to the grid and the wording of positions as a drill writer reads them.

#include "field/Gui.h"

#include "field/CanvasGridIterator.h"
#include "foundation/GlobalSettings.h"

#include <wx/intl.h>

#include <cmath>

namespace {

// A distance in quarter-step units as a step count: whole quarters, plus one more when the rest is above a
// half (an exact half rounds down).
double QuarterSteps(double distance, double quarterStep)
{
    // A zero unit means the grid has no divisions; the distance then counts as no steps, which the
    // callers word as "On".
    if (quarterStep == 0.0)
        return 0.0;
    double quarters = 0.0;
    // The sign is dropped, so the direction must be told separately. For 7.6 quarters the result
    // is 1.75 + 0.25 = 2 steps, for 7.5 it is 1.75.
    const double rest = std::modf(std::fabs(distance / quarterStep), &quarters);
    return quarters / 4.0 + (rest > 0.5 ? 0.25 : 0.0);
}

} // namespace

VECTOR3 Gui::SnapToGrid(const VECTOR3& position) const
{
    // Without snapping the position comes back whole, z included; a snapped one has z set to 0.
    if (!snapToGrid || snapType == SNAP_NONE)
        return position;
    // Taken off before rounding and added again at the end, so that the snap lines run through the
    // alignment point and not through the field's origin.
    const float offset[2] = {gridAlignWidth, gridAlignDepth};
    const float p[2] = {position.x - offset[0], position.y - offset[1]};
    float snapped[2];
    for (int axis = 0; axis < 2; ++axis) {
        const int divisions = gridDivisionsBetweenMajorLines[axis];
        // For example, 15 between major lines with 8 divisions gives 15 / 80 = 0.1875 for a step
        // and 0.046875 for a quarter step.
        const double step =
            divisions != 0 ? gridDistanceBetweenMajorLines[axis] / (static_cast<double>(divisions) * 10.0) : 0.0;
        double unit;
        switch (snapType) {
        case SNAP_ONE_STEP: unit = step; break;
        case SNAP_HALF_STEP: unit = step / 2.0; break;
        case SNAP_QUARTER_STEP: unit = step / 4.0; break;
        default: return position;
        }
        // With no unit to divide by, the coordinate goes to the alignment line itself.
        if (unit == 0.0) {
            snapped[axis] = 0.0f;
            continue;
        }
        double whole = 0.0;
        // Both parts keep the sign: -2.6 units split into -2 and -0.6 and end at -3, while 2.5 and
        // -2.5 end at 2 and -2.
        const double fraction = std::modf(p[axis] / unit, &whole);
        // An exact half stays on the side of the alignment line.
        double result = whole * unit;
        if (fraction > 0.5)
            result += unit;
        else if (fraction < -0.5)
            result -= unit;
        snapped[axis] = static_cast<float>(result);
    }
    return VECTOR3(snapped[0] + offset[0], snapped[1] + offset[1], 0.0f);
}

float Gui::GetGridMinorDistance(int axis) const
{
    // Any axis other than 0 means depth. With no divisions the whole major distance is returned.
    const int index = axis ? 1 : 0;
    const int divisions = gridDivisionsBetweenMajorLines[index];
    const float distance = gridDistanceBetweenMajorLines[index];
    return divisions != 0 ? distance / static_cast<float>(divisions) : distance;
}

wxString Gui::GetHumanReadablePosition(const VECTOR3& position, wxString& depthText, bool shortNames) const
{
    // The wording across the field is returned and the depth goes to depthText. For the built-in
    // fields depthText is appended to, so the caller should pass it empty.
    wxString acrossText;
    if (fieldType == FIELD_CUSTOM) {
        gridIteratorWidth->GetHumanReadable(position.x, acrossText, shortNames);
        gridIteratorDepth->GetHumanReadable(position.y, depthText, shortNames);
        return acrossText;
    }

    const GridNames& names = globalSettings->GetGridNames();
    auto name = [&](int longIndex, int shortIndex) { return wxGetTranslation(names[shortNames ? shortIndex : longIndex]); };

    // Across the field: the nearest 5-yard line (1.5 field units apart) and the steps to it.
    const double x = position.x;
    // Stays empty at x = 0, on the centre line, which belongs to neither side.
    wxString side;
    if (x > 0.0)
        side = name(GRID_STAGE_LEFT, GRID_SHORT_STAGE_LEFT);
    else if (x < 0.0)
        side = name(GRID_STAGE_RIGHT, GRID_SHORT_STAGE_RIGHT);

    double whole = 0.0;
    // For x = 4.0 this gives 2 lines and a rest of 0.67, so the next line is nearer: 15 yards out,
    // the 35, with the position inside it. At 0.3 units a yard that line lies at 4.5, and the 0.5
    // left over is 2.75 steps when a step is 0.1875.
    const double fraction = std::modf(std::fabs(x) / 1.5, &whole);
    int yards = 5 * static_cast<int>(whole);
    wxString relation = name(GRID_OUTSIDE, GRID_SHORT_OUTSIDE);
    if (fraction > 0.5) {
        yards += 5;
        relation = name(GRID_INSIDE, GRID_SHORT_INSIDE);
    }
    const int yardLine = 50 - yards;
    const int widthDivisions = gridDivisionsBetweenMajorLines[0];
    const double widthQuarter =
        widthDivisions != 0 ? gridDistanceBetweenMajorLines[0] / (widthDivisions * 10.0) / 4.0 : 0.0;
    const double acrossSteps = QuarterSteps(std::fabs(x) - yards * 0.3, widthQuarter);
    // An exact comparison works because QuarterSteps returns multiples of 0.25. Up to half a
    // quarter step off the line still reads as "On".
    if (acrossSteps == 0.0)
        acrossText << wxGetTranslation("On") << " ";
    else
        acrossText << wxString::Format("%4.2f", acrossSteps) << " " << relation << " ";
    acrossText << yardLine << " " << side;

    // Depth: the nearer of hash and sideline on the half of the field the position lies in.
    const double y = position.y;
    const double halfDepth = halfSize[1];
    // Halfway between hash and sideline: with the hash at 2 and the sideline at 8 it is 5, and
    // from 5 outwards the sideline is the reference.
    const double mid = (halfDepth - hashOffset) / 2.0 + hashOffset;
    const bool backHalf = y >= 0.0;
    const double distanceFromCentre = std::fabs(y);
    double referenceY;
    wxString reference;
    if (distanceFromCentre >= mid) {
        // Front and behind are meant along y, with larger y further back. Past the sideline is
        // therefore behind in the back half but in front in the front half, and the hashes below
        // follow the same rule.
        const bool beyond = distanceFromCentre >= halfDepth;
        if (backHalf) {
            referenceY = halfDepth;
            reference = name(GRID_SIDELINE_BACK, GRID_SHORT_SIDELINE_BACK);
            relation = beyond ? name(GRID_BEHIND, GRID_SHORT_BEHIND) : name(GRID_IN_FRONT, GRID_SHORT_IN_FRONT);
        } else {
            referenceY = -halfDepth;
            reference = name(GRID_SIDELINE_FRONT, GRID_SHORT_SIDELINE_FRONT);
            relation = beyond ? name(GRID_IN_FRONT, GRID_SHORT_IN_FRONT) : name(GRID_BEHIND, GRID_SHORT_BEHIND);
        }
    } else {
        const bool beyond = distanceFromCentre >= hashOffset;
        if (backHalf) {
            referenceY = hashOffset;
            reference = name(GRID_BACK_HASH, GRID_SHORT_BACK_HASH);
            relation = beyond ? name(GRID_BEHIND, GRID_SHORT_BEHIND) : name(GRID_IN_FRONT, GRID_SHORT_IN_FRONT);
        } else {
            referenceY = -hashOffset;
            reference = name(GRID_FRONT_HASH, GRID_SHORT_FRONT_HASH);
            relation = beyond ? name(GRID_IN_FRONT, GRID_SHORT_IN_FRONT) : name(GRID_BEHIND, GRID_SHORT_BEHIND);
        }
    }
    const int depthDivisions = gridDivisionsBetweenMajorLines[1];
    const double depthQuarter =
        depthDivisions != 0 ? gridDistanceBetweenMajorLines[1] / (depthDivisions * 10.0) / 4.0 : 0.0;
    // The sign of the difference is lost here; relation already says on which side the position
    // lies.
    const double depthSteps = QuarterSteps(referenceY - y, depthQuarter);
    if (depthSteps == 0.0)
        depthText << wxGetTranslation("On") << " ";
    else
        depthText << wxString::Format("%4.2f", depthSteps) << " " << relation << " ";
    depthText << reference;
    return acrossText;
}
