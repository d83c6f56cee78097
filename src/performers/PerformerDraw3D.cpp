// A performer's prop in the 3D and top views, turned to the upper body's angle, and its paths (the figure itself is
// drawn by PerformerFigure.cpp).

#include "performers/Performer.h"

#include "foundation/FieldServices.h"
#include "motion/MotionControl.h"
#include "setdata/PerformerSetData.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CountEventState.h"
#include "setdata/PropBase.h"

#include <GL/gl.h>

// OpenGL applies the last transform first, so the prop turns about its own origin and is then
// moved to its place. The angle is in degrees about the z axis, and the matrix pair keeps both
// changes from reaching later drawing.
void Performer::DrawPropGL(unsigned int renderMode, bool selected)
{
    if (!prop)
        return;
    const VECTOR3& at = position.GetPosition();
    glPushMatrix();
    glTranslatef(at.x, at.y, at.z);
    glRotatef(currentState.Get().GetAngleUpperBody()->GetAngle(), 0.0f, 0.0f, 1.0f);
    prop->Draw(static_cast<int>(renderMode), selected, VECTOR3(1.0f, 0.0f, 0.0f), 1.0f);
    glPopMatrix();
}

void Performer::DrawPath(int set, int subset, unsigned int renderMode, bool selected, const VECTOR4* colour)
{
    if (set >= GetNumberOfSets())
        return;  // the last set's path leads nowhere
    const PerformerSetData* data = GetSetData(set);
    MotionControl* path = data ? data->GetMotionControl() : nullptr;
    if (!path)
        return;
    // The colour is stored in the path, so it is set before each draw; dark grey stands in when
    // none is given.
    path->SetPathColour(colour ? *colour : VECTOR4(0.2f, 0.2f, 0.2f, 1.0f));
    if (subset <= 0)
        path->Draw(renderMode, selected);
    else
        path->DrawSubset(subset, renderMode, selected);
}

// Draws the stretch before the given subset. Subset 2 leads to subset 1 of the same set, while
// subset 0 leads to the last subset of the set before. Set 1 has no set before it, so nothing is
// drawn there.
void Performer::DrawPreviousPath(int set, int subset, unsigned int renderMode, bool selected, const VECTOR4* colour)
{
    const VECTOR4 paint = colour ? *colour : VECTOR4(0.7f, 0.7f, 0.8f, 1.0f);
    if (subset < 1) {
        const PerformerSetData* data = set >= 2 ? GetSetData(set - 1) : nullptr;
        MotionControl* path = data ? data->GetMotionControl() : nullptr;
        if (!path)
            return;
        path->SetPathColour(paint);
        int index = 0;
        path->DrawSubset(path->GetLastSubset(index), renderMode, selected);
        return;
    }
    const PerformerSetData* data = GetSetData(set);
    MotionControl* path = data ? data->GetMotionControl() : nullptr;
    if (!path)
        return;
    path->SetPathColour(paint);
    path->DrawSubset(subset - 1, renderMode, selected);
}
