// The figure owner: the crab weights, loading figures on first use (and dropping one that fails part way),
// instances, equipment materials and the lower-body animations.

#include "figures/CallyModel.h"
#include "figures/ModelControl.h"
#include "figures/ModelGroup.h"
#include "foundation/ResourcePaths.h"
#include "support/ScopedResources.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <cal3d/coremodel.h>
#include <cal3d/model.h>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

TEST(MotionBlendWeightsTest, CrabFamiliesScaleOnePairByTheirQuadrant)
{
    const struct {
        int code;
        float ratio, angle;
        std::array<float, 4> weights;
    } cases[] = {
        {1616, 0.5f, 30.0f, {1.0f / 3.0f, 1.0f / 3.0f, 0.5f, 0.5f}},   // 30/45 on the first pair
        {1623, 1.0f, 250.0f, {0.0f, 1.0f, 0.0f, 20.0f / 45.0f}},       // (270 - 250)/45 on the second
        {1611, 0.25f, 123.0f, {0.75f, 0.25f, 0.0f, 0.0f}},             // no crab: the angle does not count
        {0, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 0.0f}},
        {1613, 0.5f, 337.5f, {0.25f, 0.25f, 0.5f, 0.5f}},              // (360 - a)/45 above 315
        {1614, 0.5f, 292.5f, {0.5f, 0.5f, 0.25f, 0.25f}},              // (a - 270)/45 otherwise
        {1618, 1.0f, 60.0f, {0.0f, 1.0f, 0.0f, 2.0f / 3.0f}},          // (90 - a)/45
        {1626, 0.0f, 160.0f, {20.0f / 45.0f, 0.0f, 1.0f, 0.0f}},       // (180 - a)/45 above 135
        {1627, 0.0f, 112.5f, {1.0f, 0.0f, 0.5f, 0.0f}},                // (a - 90)/45
        {1625, 0.5f, 270.0f, {0.5f, 0.5f, 0.0f, 0.0f}},                // pure primary motion
    };
    for (const auto& c : cases) {
        const std::array<float, 4> w = qvt::figures::MotionBlendWeights(c.code, c.ratio, c.angle);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(w[i], c.weights[i], 1e-5f) << c.code << " at " << c.angle << " weight " << i;
    }
}

class ModelControlTest : public ::testing::Test {};

TEST_F(ModelControlTest, FiguresLoadOnFirstUseByTheirExactNames)
{
    ModelControl control;
    EXPECT_FALSE(control.GetMarkerCoreModel());
    EXPECT_EQ(control.GetModelGroup("james"), nullptr);  // names are case-sensitive
    ModelGroup* sally = control.GetModelGroup("Sally");
    ASSERT_TRUE(sally);
    EXPECT_TRUE(control.GetMarkerCoreModel());  // the marker comes with the first figure
    EXPECT_TRUE(control.HasModelGroup("Sally"));
    EXPECT_FALSE(control.HasModelGroup("James"));
    ModelGroup* james = control.GetModelGroup("James");
    ASSERT_TRUE(james);
    EXPECT_EQ(control.GetModelGroup("Sally"), sally);
    EXPECT_EQ(control.GetNumberOfModels(), 2);

    // An unknown figure name falls back to the first figure for new instances, and is no current figure.
    const int index = control.NewModelSetInstance("Bob");
    EXPECT_EQ(control.GetCurrentModelGroup(), sally);
    EXPECT_EQ(index, 0);
    qvt::test::LogCapture log;
    EXPECT_FALSE(control.SetCurrentModel("Bob", 0));
    EXPECT_TRUE(log.Contains("ModelControl::SetCurrentModel Model 'Bob' doesn't exist", wxLOG_Error));
    EXPECT_EQ(control.GetCurrentModelGroup(), nullptr);
    control.SetMotionBlend(1610, 0.5f, 0.25f, 0.0f);  // nothing current: nothing happens
}

// The box around a form's vertices (x y z nx ny nz each): minimum x, y, z, then maximum.
std::array<float, 6> Extent(const std::vector<float>& vertices)
{
    std::array<float, 6> box{1e9f, 1e9f, 1e9f, -1e9f, -1e9f, -1e9f};
    for (std::size_t v = 0; v + 5 < vertices.size(); v += 6)
        for (int i = 0; i < 3; ++i) {
            box[i] = std::min(box[i], vertices[v + i]);
            box[i + 3] = std::max(box[i + 3], vertices[v + i]);
        }
    return box;
}

TEST_F(ModelControlTest, TheMarkersFarFormStandsInForItWithAThirdOfTheTriangles)
{
    ModelControl control;
    std::vector<float> vertices, farVertices;
    std::vector<unsigned int> indices, farIndices;
    EXPECT_FALSE(control.GetMarkerForm(vertices, indices));  // no figure loaded, no marker
    ASSERT_TRUE(control.GetModelGroup("James"));
    ASSERT_TRUE(control.GetMarkerForm(vertices, indices));
    ASSERT_TRUE(control.GetMarkerForm(farVertices, farIndices, true));
    EXPECT_EQ(indices.size() % 3, 0u);
    EXPECT_EQ(farIndices.size() % 3, 0u);
    for (unsigned int index : farIndices)
        ASSERT_LT(index, farVertices.size() / 6);
    EXPECT_LE(farIndices.size() * 5, indices.size() * 2) << "the far form is not much lighter";
    // The same figure: as tall and as wide, within a few hundredths of its height.
    const std::array<float, 6> near = Extent(vertices), far = Extent(farVertices);
    const float height = near[5] - near[2];
    EXPECT_GT(height, 0.5f);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(far[i], near[i], 0.03f * height) << "extent " << i;
}

TEST_F(ModelControlTest, AFigureThatFailsPartWayIsDroppedAndNotCurrent)
{
    // A resource folder like the build's, but with James's upper body damaged.
    qvt::test::TempDir dir;
    namespace fs = boost::filesystem;
    const fs::path kit(std::string(qvt::ResourcePaths::GetDir().utf8_str()));
    fs::create_directories(fs::path(dir.Path()) / "data");
    fs::create_directory_symlink(kit / "bitmaps", fs::path(dir.Path()) / "bitmaps");
    for (fs::directory_iterator it(kit / "data"), end; it != end; ++it)
        if (it->path().filename() != "Male01Top.cfg")
            fs::create_symlink(it->path(), fs::path(dir.Path()) / "data" / it->path().filename());
    std::ofstream(dir.File("data/Male01Top.cfg")) << "path = data/\nskeleton = Male01/Top_skeleton.xsf\nmesh = Male01/Nothing.xmf\n";
    qvt::test::ScopedResources resources(dir.Path());

    ModelControl control;
    qvt::test::LogCapture log;
    EXPECT_EQ(control.GetModelGroup("James"), nullptr);
    EXPECT_TRUE(log.Contains("the figure 'James' did not load", wxLOG_Error));
    EXPECT_EQ(control.GetCurrentModelGroup(), nullptr);
    EXPECT_EQ(control.GetNumberOfModels(), 0);
    EXPECT_EQ(control.NewModelSetInstance("James"), -1);
    EXPECT_EQ(control.GetCurrentModelSetInstance(), nullptr);
    // It is not read again (every draw of its performers asks for it).
    log.Clear();
    EXPECT_EQ(control.GetModelGroup("James"), nullptr);
    EXPECT_FALSE(log.Contains("did not load", wxLOG_Error));
    // The other figure still loads, and then takes the unknown name's instances.
    ASSERT_TRUE(control.GetModelGroup("Sally"));
    EXPECT_EQ(control.NewModelSetInstance("James"), 0);
    EXPECT_EQ(control.GetCurrentModelGroup()->GetName(), "Sally");
}

// The field state's answer, as the equipment list gives it.
class ListedEquipment : public ModelControl {
protected:
    wxString GetEquipmentMaterialPath(const wxString& item) const override
    {
        if (item == "Flag")
            return "data/Sally/Flag_material.xrf";
        if (item == "snare")
            return "data/Male01/snare_material.xrf";
        return wxString();
    }
};

TEST_F(ModelControlTest, EquipmentMaterialsLoadOnFirstUseOnly)
{
    ListedEquipment control;
    ASSERT_EQ(control.NewModelSetInstance("Sally"), 0);
    ModelGroup* sally = control.GetCurrentModelGroup();
    CalCoreModel* upper = sally->GetUpperBodyCoreModel();
    const int materials = upper->getCoreMaterialCount();
    control.SetEquipment("Flag");
    EXPECT_EQ(upper->getCoreMaterialCount(), materials + 2);  // the cloth and the pole
    const int flag = sally->GetUniformPartByName("Flag")->equipmentMaterialId;
    EXPECT_EQ(upper->getCoreMaterialId(2001, 0), flag);
    EXPECT_GE(upper->getCoreMaterialId(2000, 0), 0);
    EXPECT_EQ(control.GetCurrentModelSetInstance()->equipment, "Flag");
    EXPECT_EQ(control.GetCurrentModelSetInstance()->upper->GetEquipment(), "guardFlagDown_mesh.xmf");

    ASSERT_EQ(control.NewModelSetInstance("Sally"), 1);
    control.SetEquipment("Flag");
    EXPECT_EQ(upper->getCoreMaterialCount(), materials + 2);  // the second time only the item changes hands

    // An item the list does not know loads nothing; the figure reports the missing part.
    qvt::test::LogCapture log;
    control.SetEquipment("Baton");
    EXPECT_EQ(upper->getCoreMaterialCount(), materials + 2);
    EXPECT_TRUE(log.Contains("ModelGroup::SetEquipment Baton type does not exist", wxLOG_Error));
}

TEST_F(ModelControlTest, InstancesStartAtRestCarryingTheirDefaultItemsAndKeepTheirSlotsWhenOneGoes)
{
    ModelControl control;
    ASSERT_EQ(control.NewModelSetInstance("James"), 0);
    ASSERT_EQ(control.NewModelSetInstance("James"), 1);
    ASSERT_EQ(control.NewModelSetInstance("James"), 2);
    ModelGroup* james = control.GetCurrentModelGroup();
    ModelSetInstance* first = james->GetModelSetInstance(0);
    EXPECT_EQ(first->equipment, "trumpet");
    EXPECT_EQ(first->upper->GetEquipment(), "trumpet");
    EXPECT_EQ(first->lowerAnimation, "None");
    EXPECT_EQ(first->lower->GetPreviousMotionCode(), 0);
    ModelSetInstance* third = james->GetModelSetInstance(2);
    james->DeleteModelSetInstance(1);
    EXPECT_EQ(james->GetNumberOfInstances(), 3);
    EXPECT_EQ(james->GetModelSetInstance(1), nullptr);
    EXPECT_EQ(james->GetModelSetInstance(2), third);
    james->DeleteModelSetInstance(3);  // past the end: nothing
    james->DeleteModelSetInstance(1);  // an empty slot: nothing
    EXPECT_EQ(james->GetModelSetInstance(2), third);
    james->DeleteModelSetInstance(2);  // the last: the empty slots before it go too
    EXPECT_EQ(james->GetNumberOfInstances(), 1);
}

TEST_F(ModelControlTest, LowerAnimationsPlayByNameAndMotionBlendsResetThem)
{
    ModelControl control;
    ASSERT_EQ(control.NewModelSetInstance("Sally"), 0);
    ModelSetInstance* instance = control.GetCurrentModelSetInstance();
    EXPECT_FALSE(control.SetAnimationLower("None", 0.0f));  // already "None"
    EXPECT_TRUE(control.SetAnimationLower("Kneel", 0.2f));
    EXPECT_EQ(instance->lower->GetCurrentAction(),
              control.GetCurrentModelGroup()->GetLowerBodyAnimations().at("Kneel").animationId);
    EXPECT_FALSE(control.SetAnimationLower("Kneel", 0.2f));
    qvt::test::LogCapture log;
    EXPECT_FALSE(control.SetAnimationLower("Cartwheel", 0.2f));
    EXPECT_TRUE(log.Contains("ModelGroup::SetAnimationtLower(Cartwheel) - animation doesn't exist", wxLOG_Error));
    EXPECT_EQ(instance->lowerAnimation, "Cartwheel");  // the name is taken even so

    control.SetMotionBlend(1611, 0.5f, 0.25f, 0.0f);
    EXPECT_EQ(instance->lowerAnimation, "None");
    EXPECT_EQ(instance->lower->GetPreviousMotionCode(), 1611);
    EXPECT_EQ(instance->lower->GetCurrentAction(), -1);  // the kneel ended with the march
    control.SetAnimationTime(2.5f);
    control.UpdateAnimation(0.0f, qvt::figures::kBothHalves);
}

TEST_F(ModelControlTest, TheFlagBearerReturnsToHerCarryAfterAOneShotMove)
{
    ListedEquipment control;
    ASSERT_EQ(control.NewModelSetInstance("Sally"), 0);
    control.SetEquipment("Flag");
    ModelSetInstance* instance = control.GetCurrentModelSetInstance();
    CalCoreModel* upper = control.GetCurrentModelGroup()->GetUpperBodyCoreModel();
    control.PlayEquipmentAnimation("Spin", 0.0f);
    ASSERT_EQ(instance->runningActions.size(), 1u);
    // The upright flag is out for the move.
    EXPECT_TRUE(instance->upper->GetCalModel()->getMesh(upper->getCoreMeshId("guardFlag_mesh.xmf")));
    EXPECT_FALSE(instance->upper->GetCalModel()->getMesh(upper->getCoreMeshId("guardFlagDown_mesh.xmf")));
    control.PlayEquipmentAnimation("Toss", 0.0f);  // one move at a time
    EXPECT_EQ(instance->runningActions.size(), 1u);
    for (int step = 0; step < 30 && !instance->runningActions.empty(); ++step)
        control.UpdateAnimation(0.25f, qvt::figures::kUpperBody);
    EXPECT_TRUE(instance->runningActions.empty());
    EXPECT_EQ(instance->equipmentCycle, "Set");
    EXPECT_TRUE(instance->upper->GetCalModel()->getMesh(upper->getCoreMeshId("guardFlagDown_mesh.xmf")));
}

// A move is the one of the item carried last: the figure keeps the item's part when the item changes, and an item
// it does not know leaves none, so that no move of the item before plays.
TEST_F(ModelControlTest, AMoveIsTheItemCarriedLast)
{
    const struct {
        const char* what;
        std::vector<const char*> items;
        const char* played;  // the move's file, or null when none plays
    } rows[] = {
        {"the default saber", {}, "guardSaberSpin_animation.xaf"},
        {"the flag", {"Flag"}, "guardFlagSpin_animation.xaf"},
        {"the flag, then the saber again", {"Flag", "Saber"}, "guardSaberSpin_animation.xaf"},
        {"an unknown item after the flag", {"Flag", "Baton"}, nullptr},
    };
    ListedEquipment control;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const int index = control.NewModelSetInstance("Sally");
        ASSERT_GE(index, 0);
        qvt::test::LogCapture log;
        for (const char* item : row.items)
            control.SetEquipment(item);
        ModelSetInstance* instance = control.GetCurrentModelSetInstance();
        control.PlayEquipmentAnimation("Spin", 0.0f);
        if (!row.played) {
            EXPECT_TRUE(instance->runningActions.empty());
            continue;
        }
        ASSERT_EQ(instance->runningActions.size(), 1u);
        EXPECT_EQ(instance->runningActions[0], row.played);
        // Its carry loop is the item's own too.
        for (int step = 0; step < 30 && !instance->runningActions.empty(); ++step)
            control.UpdateAnimation(0.25f, qvt::figures::kUpperBody);
        EXPECT_EQ(instance->equipmentCycle, "Set");
        UniformPart* carried =
            control.GetCurrentModelGroup()->GetUniformPartByName(row.items.empty() ? "Saber" : row.items.back());
        ASSERT_TRUE(carried);
        const AnimationEntry* set = carried->GetAnimation("Set");
        ASSERT_TRUE(set);
        EXPECT_EQ(instance->upper->GetCurrentAction(), set->animationId);
    }
}

} // namespace
