#pragma once
// A performer's figure drawn off-screen as the 3D view draws figures, for the tests of the figures and of the
// equipment they carry.

#include "field/Gui.h"
#include "figures/ModelSetInstance.h"
#include "performers/Performer.h"

#include <cal3d/bone.h>
#include <cal3d/model.h>
#include <cal3d/skeleton.h>

#include <gtest/gtest.h>

#include <GL/gl.h>

namespace qvt::test {

// The performer's figure facing `facing` degrees where the performer stands: the lower body turned to that angle,
// the upper body moved to ride on the lower body's root.
inline void DrawFigure(Gui& gui, const Performer& performer, float facing)
{
    gui.SetCurrentModel(performer.GetModel(), performer.GetInstanceIndex());
    ModelSetInstance* instance = gui.GetCurrentModelSetInstance();
    ASSERT_TRUE(instance);
    const VECTOR3& at = performer.GetCurrentPosition().GetPosition();
    glPushMatrix();
    glTranslatef(at.x, at.y, at.z);
    glPushMatrix();
    glRotatef(facing, 0.0f, 0.0f, 1.0f);
    gui.RenderCurrentModel(913);
    glPopMatrix();
    glPushMatrix();
    glRotatef(facing, 0.0f, 0.0f, 1.0f);
    const CalVector b = instance->lower->GetCalModel()->getSkeleton()->getBone(0)->getTranslation();
    const CalVector a = instance->upper->GetCalModel()->getSkeleton()->getBone(0)->getTranslation();
    const float lift = performer.GetModel() == "Sally" ? 0.0594f : 0.0f;
    glTranslatef(b.x - a.x, b.y - a.y, b.z - a.z + lift);
    gui.RenderCurrentModel(912);
    glPopMatrix();
    glPopMatrix();
}

} // namespace qvt::test
