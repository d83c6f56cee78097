// The default drum set and flag on the figures, drawn off-screen over the field (Xvfb and Mesa): performers made
// after the default packages were written start with them as their equipment texture, and the tenor drums, the
// snare, the bass and the flag show the packages' pictures rather than the kit's plain colours.

#include "figures/DefaultEquipment.h"
#include "figures/DrumSetSingleton.h"
#include "figures/FlagSingleton.h"
#include "figures/ModelSetInstance.h"
#include "figures/UniformPart.h"
#include "performers/Performer.h"
#include "setdata/CEEquipmentTexture.h"
#include "setdata/CountEventState.h"
#include "views/FieldRenderSupport.h"
#include "views/FigureDrawSupport.h"

#include <cal3d/mesh.h>
#include <cal3d/model.h>
#include <cal3d/submesh.h>

#include <gtest/gtest.h>

namespace {

using qvt::test::DrillRenderTest;

class EquipmentRenderTest : public DrillRenderTest {
protected:
    EquipmentRenderTest() : DrillRenderTest(2) {}

    void SetUp() override
    {
        ASSERT_TRUE(qvt::figures::InstallDefaultEquipment());
        DrillRenderTest::SetUp();
    }

    // A performer carrying the item, dressed with the equipment texture of its count events, in the pose.
    PerformerListSingleton::PerformerPtr Carry(float x, float y, const wxString& model, int equipment, int pose)
    {
        PerformerListSingleton::PerformerPtr performer = PerformerListSingleton::GetInstance()->AddPerformer(x, y, model);
        PerformerListSingleton::GetInstance()->UpdatePositions();
        const wxString texture = performer->GetCurrentStateValues().GetEquipmentTexture()->GetName();
        gui->SetCurrentModelEquipment(model, performer->GetInstanceIndex(), equipment);
        gui->SetCurrentModelEquipmentTexture(model, performer->GetInstanceIndex(), texture);
        gui->SetCurrentModel(model, performer->GetInstanceIndex());
        gui->SetInstrumentPose(pose, 0.0f);
        gui->UpdateAnimation(0.4f, 15);
        return performer;
    }

    void DrawFigure(const Performer& performer, float facing) { qvt::test::DrawFigure(*gui, performer, facing); }

    // Pixels of the image, inside the rectangle of field points projected, that are a saturated blue.
    int BluePixels(const wxImage& image, const VECTOR3& from, const VECTOR3& to)
    {
        double ax, ay, bx, by, depth;
        camera.Project(from, ax, ay, depth);
        camera.Project(to, bx, by, depth);
        int blue = 0;
        for (int y = std::max(0, int(std::min(ay, by))); y < std::min(image.GetHeight(), int(std::max(ay, by))); ++y)
            for (int x = std::max(0, int(std::min(ax, bx))); x < std::min(image.GetWidth(), int(std::max(ax, bx))); ++x)
                blue += image.GetBlue(x, y) > image.GetRed(x, y) + 40 && image.GetBlue(x, y) > image.GetGreen(x, y) + 20;
        return blue;
    }
};

TEST_F(EquipmentRenderTest, TheDefaultDrumSetAndFlagDressTheFigures)
{
    LookFrom(VECTOR3(0.0f, -1.9f, 0.55f), VECTOR3(0.0f, 0.0f, 0.3f));
    const struct {
        float x;
        const char* model;
        int equipment, pose;
    } line[] = {{-0.75f, "James", 1801, 1711}, {-0.25f, "James", 1802, 1711}, {0.25f, "James", 1814, 1710},
                {0.75f, "Sally", 2001, 1710}};
    std::vector<PerformerListSingleton::PerformerPtr> performers;
    for (const auto& p : line)
        performers.push_back(Carry(p.x, 0.0f, p.model, p.equipment, p.pose));

    // The performers took the default packages' names as their equipment texture.
    EXPECT_EQ(performers[1]->GetCurrentStateValues().GetEquipmentTexture()->GetName(), "Quorvant Blue");
    EXPECT_EQ(performers[3]->GetCurrentStateValues().GetEquipmentTexture()->GetName(), "Flag1");
    gui->SetCurrentModel("Sally", performers[3]->GetInstanceIndex());
    ASSERT_TRUE(gui->GetCurrentModelSetInstance());
    EXPECT_EQ(gui->GetCurrentModelSetInstance()->flag, "Flag1");

    const wxImage image = Render([&] {
        for (const auto& performer : performers)
            DrawFigure(*performer, 0.0f);
    });
    SaveScreenshot(image, "equipment-drums-and-flag.png");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Each drum wears the drum set's material of its kind; the flag's silk shows its blue field beside the pole
    // (the kit's own silk is red).
    DrumSet* blue = DrumSetSingleton::GetInstance()->GetDrumSetByName("Quorvant Blue");
    ASSERT_TRUE(blue);
    const struct {
        int performer;
        const char* part;
        int drum;
    } drums[] = {{0, "snare", 1801}, {1, "tenorDrums", 1802}, {2, "bass26", 1814}};
    for (const auto& d : drums) {
        ASSERT_TRUE(gui->SetCurrentModel("James", performers[d.performer]->GetInstanceIndex()));
        const UniformPart* part = gui->GetUniformPartByName(d.part);
        ASSERT_TRUE(part) << d.part;
        CalMesh* mesh = gui->GetCurrentModelSetInstance()->upper->GetCalModel()->getMesh(part->meshIndex);
        ASSERT_TRUE(mesh) << d.part;
        EXPECT_EQ(mesh->getSubmesh(0)->getCoreMaterialId(), blue->GetDrum(d.drum)->GetCoreMaterialId()) << d.part;
    }
    EXPECT_GT(BluePixels(image, VECTOR3(0.55f, 0.0f, 0.65f), VECTOR3(0.95f, 0.0f, 0.3f)), 100);
}

}  // namespace
