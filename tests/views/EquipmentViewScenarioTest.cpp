// The 3D view of the real main frame under Xvfb over a fixture drill (plain-saved.drlx: four musicians and a
// guard), with the default drum set and flag written into the user's folders as at start-up: the drummers carry
// the drum set's drums and the guard the default flag, drawn with the packages' pictures.

#include "figures/DefaultEquipment.h"
#include "field/Gui.h"
#include "figures/DrumSetSingleton.h"
#include "figures/ModelSetInstance.h"
#include "figures/UniformPart.h"
#include "foundation/DisplaySettings.h"
#include "performers/Performer.h"
#include "setdata/CEEquipmentTexture.h"
#include "setdata/CountEventState.h"
#include "views/FigureViewFixture.h"

#include <cal3d/mesh.h>
#include <cal3d/model.h>
#include <cal3d/submesh.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class EquipmentViewScenarioTest : public qvt::test::FigureViewFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qvt::figures::InstallDefaultEquipment());
        prompt.AnswerMessageBox(wxNO);  // the drill's music is not beside it: no search
        prompt.AnswerMessageBox(wxOK);  // the import's report
        OpenIn3D("plain-saved.drlx", 5);
    }

    // The screenshot pixels around a field point that are a saturated blue.
    int BlueAround(const wxImage& shot, const VECTOR3& field, int radius)
    {
        const wxPoint at = ShotPointOf(field);
        if (at == wxPoint(-1, -1))
            return 0;
        int blue = 0;
        for (int py = std::max(0, at.y - radius); py < std::min(shot.GetHeight(), at.y + radius); ++py)
            for (int px = std::max(0, at.x - radius); px < std::min(shot.GetWidth(), at.x + radius); ++px)
                blue += shot.GetBlue(px, py) > shot.GetRed(px, py) + 40 && shot.GetBlue(px, py) > shot.GetGreen(px, py) + 20;
        return blue;
    }
};

TEST_F(EquipmentViewScenarioTest, DrummersAndTheGuardShowTheDefaultPackages)
{
    // Three of the musicians become the drum line (snare, tenors, bass), the guard keeps her flag.
    const int drums[] = {1801, 1802, 1814, 1802};
    int next = 0;
    std::shared_ptr<Performer> tenor, guard;
    for (const auto& p : performers->GetPerformers()) {
        if (p->GetModel() == "Sally") {
            p->SetEquipmentChangeEvent(1, 0, 2001);
            guard = p;
        } else {
            p->SetEquipmentChangeEvent(1, 0, drums[next]);
            if (drums[next++] == 1802)
                tenor = p;
        }
    }
    ASSERT_TRUE(tenor && guard);
    // The fixture was written before any drum set existed: its performers name none. The drill writer picks the
    // default drum set for the drum line.
    for (const auto& p : performers->GetPerformers())
        if (p->GetModel() == "James")
            p->SetCountEvent(1, 0, std::make_unique<CEEquipmentTexture>("Quorvant Blue", EQ_TYPE_DRUMSET, 0.0f));
    sets->SetCurrentSetAndCount(1, 0);
    EXPECT_EQ(tenor->GetCurrentStateValues().GetEquipmentTexture()->GetName(), "Quorvant Blue");

    // Close to the tenor drummer and the guard, a little above them.
    const VECTOR3 a = tenor->GetCurrentPosition().GetPosition(), b = guard->GetCurrentPosition().GetPosition();
    const VECTOR3 middle((a.x + b.x) / 2, (a.y + b.y) / 2, 0.3f);
    const float span = std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)) + 0.8f;
    canvas->GetCamera().SetLocationAndFocus(VECTOR3(middle.x, std::min(a.y, b.y) - span, 0.55f), middle);
    canvas->display();
    const wxImage shot = ScreenShot("equipment-3d-view.png");
    // The tenors wear the drum set's tenor material; the flag's silk shows its blue field (the kit's own is red).
    DrumSet* blue = DrumSetSingleton::GetInstance()->GetDrumSetProfileByName("Quorvant Blue");
    ASSERT_TRUE(blue && blue->IsLoaded());
    Gui* gui = Gui::GetInstance();
    ASSERT_TRUE(gui->SetCurrentModel("James", tenor->GetInstanceIndex()));
    const UniformPart* part = gui->GetUniformPartByName("tenorDrums");
    ASSERT_TRUE(part);
    CalMesh* mesh = gui->GetCurrentModelSetInstance()->upper->GetCalModel()->getMesh(part->meshIndex);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->getSubmesh(0)->getCoreMaterialId(), blue->GetDrum(1802)->GetCoreMaterialId());
    // The guard, who names no flag either, keeps the default flag her figure was given.
    ASSERT_TRUE(gui->SetCurrentModel("Sally", guard->GetInstanceIndex()));
    EXPECT_EQ(gui->GetCurrentModelSetInstance()->flag, "Flag1");
    EXPECT_GT(BlueAround(shot, VECTOR3(b.x, b.y, 0.5f), 60), 40) << "the flag";
}

}  // namespace
