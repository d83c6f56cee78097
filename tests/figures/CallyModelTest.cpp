// The body halves on the kit's figures: which cycles a motion code blends, the upper-body poses and the equipment
// swaps (no GL: nothing is drawn).

#include "figures/CallyModel.h"
#include "figures/LighterFaces.h"
#include "figures/ModelControl.h"
#include "figures/ModelGroup.h"
#include "figures/ModelSetInstance.h"

#include <cal3d/animation_cycle.h>
#include <cal3d/bone.h>
#include <cal3d/coreanimation.h>
#include <cal3d/coremesh.h>
#include <cal3d/coremodel.h>
#include <cal3d/coresubmesh.h>
#include <cal3d/mesh.h>
#include <cal3d/mixer.h>
#include <cal3d/model.h>
#include <cal3d/physique.h>
#include <cal3d/skeleton.h>
#include <cal3d/submesh.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace {

using qvt::figures::CallyFemale;
using qvt::figures::CallyMale;
using qvt::figures::CallyModel;

class CallyModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_control = new ModelControl();
        s_james = s_control->GetModelGroup("James");
        s_sally = s_control->GetModelGroup("Sally");
    }
    static void TearDownTestSuite()
    {
        delete s_control;
        s_control = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_james && s_sally) << "the figure kit did not load"; }

    // The cycles the mixer plays, by core animation id, with their weights.
    static std::map<int, float> Cycles(CallyModel& model)
    {
        model.Update(0.001f);
        std::map<int, float> cycles;
        CalCoreModel* core = model.GetCoreModel();
        for (CalAnimationCycle* cycle : model.GetCalModel()->getMixer()->getAnimationCycle())
            for (int id = 0; id < core->getCoreAnimationCount(); ++id)
                if (core->getCoreAnimation(id) == cycle->getCoreAnimation() && cycle->getWeight() > 0.0f)
                    cycles[id] = cycle->getWeight();
        return cycles;
    }

    static std::set<std::string> Meshes(CallyModel& model)
    {
        std::set<std::string> names;
        CalCoreModel* core = model.GetCoreModel();
        for (CalMesh* mesh : model.GetCalModel()->getVectorMesh())
            for (int id = 0; id < core->getCoreMeshCount(); ++id)
                if (core->getCoreMesh(id) == mesh->getCoreMesh())
                    names.insert(core->getCoreMesh(id)->getName());
        return names;
    }

    static ModelControl* s_control;
    static ModelGroup* s_james;
    static ModelGroup* s_sally;
};

ModelControl* CallyModelTest::s_control = nullptr;
ModelGroup* CallyModelTest::s_james = nullptr;
ModelGroup* CallyModelTest::s_sally = nullptr;

TEST_F(CallyModelTest, EveryMotionCodeBlendsItsCyclesAtItsWeights)
{
    const std::array<float, 4> w{0.125f, 0.25f, 0.375f, 0.5f};
    // Entries (= core animations of the lower body) and the weight each takes: 0..3 for w0..w3, 4 for 1.0.
    const std::map<int, std::vector<std::pair<int, int>>> rows = {
        {0, {{0, 4}}},
        {1610, {{1, 0}, {2, 1}}},
        {1611, {{2, 0}, {3, 1}}},
        {1612, {{4, 0}, {5, 1}}},
        {1613, {{1, 0}, {9, 1}, {6, 3}}},
        {1614, {{9, 0}, {10, 1}, {6, 2}, {7, 3}}},
        {1615, {{10, 0}, {11, 1}, {7, 2}, {8, 3}}},
        {1616, {{1, 0}, {12, 1}, {6, 3}}},
        {1617, {{12, 0}, {13, 1}, {6, 2}, {7, 3}}},
        {1618, {{13, 0}, {14, 1}, {7, 2}, {8, 3}}},
        {1619, {}},
        {1620, {{1, 0}, {15, 1}}},
        {1621, {{15, 0}, {16, 1}}},
        {1622, {{16, 0}, {17, 1}}},
        {1623, {{1, 0}, {18, 1}, {15, 3}}},
        {1624, {{18, 0}, {19, 1}, {15, 2}, {16, 3}}},
        {1625, {{19, 0}, {20, 1}, {16, 2}, {17, 3}}},
        {1626, {{1, 0}, {21, 1}, {15, 3}}},
        {1627, {{21, 0}, {22, 1}, {15, 2}, {16, 3}}},
        {1628, {{22, 0}, {23, 1}, {16, 2}, {17, 3}}},
    };
    for (const auto& [code, expected] : rows) {
        CallyFemale lower(s_james->GetLowerBodyCoreModel(), std::string());
        lower.setMotionBlend({0.9f, 0.9f, 0.9f, 0.9f}, 1622, 0.0f);  // something else first: the code is new
        lower.setMotionBlend(w, code, 0.0f);
        std::map<int, float> want;
        for (const auto& [entry, weight] : expected)
            want[entry] = weight == 4 ? 1.0f : w[static_cast<std::size_t>(weight)];
        EXPECT_EQ(Cycles(lower), want) << "motion code " << code;
        EXPECT_EQ(lower.GetPreviousMotionCode(), code);
    }
}

TEST_F(CallyModelTest, TheSameCodeAgainOnlyReweightsItsOwnCycles)
{
    CallyFemale lower(s_james->GetLowerBodyCoreModel(), std::string());
    lower.setMotionBlend({0.5f, 0.5f, 0.0f, 0.0f}, 1611, 0.0f);
    lower.setMotionBlend({0.25f, 0.75f, 0.0f, 0.0f}, 1611, 0.0f);
    EXPECT_EQ(Cycles(lower), (std::map<int, float>{{2, 0.25f}, {3, 0.75f}}));
    // A new code clears the old cycles; code 0 rests whatever the weights.
    lower.setMotionBlend({0.3f, 0.3f, 0.3f, 0.3f}, 0, 0.0f);
    EXPECT_EQ(Cycles(lower), (std::map<int, float>{{0, 1.0f}}));
}

TEST_F(CallyModelTest, JamesSwapsItemsWithTheirMeshesAndPoses)
{
    CalCoreModel* core = s_james->GetUpperBodyCoreModel();
    CallyMale upper(core, "trumpet");
    const std::string body = "Male01/Top_mesh.xmf";
    EXPECT_EQ(Meshes(upper), (std::set<std::string>{body}));  // only the body until an item is carried

    upper.SetEquipment("trumpet", 3);
    EXPECT_EQ(Meshes(upper), (std::set<std::string>{body, "trumpet_mesh.xmf"}));
    EXPECT_EQ(upper.GetAnimationEntry(0), core->getCoreAnimationId("trumpetAttention_animation.xaf"));
    EXPECT_EQ(upper.GetAnimationEntry(2), core->getCoreAnimationId("trumpetPop_animation.xaf"));
    EXPECT_EQ(Cycles(upper), (std::map<int, float>{{upper.GetAnimationEntry(0), 1.0f}}));
    CalMesh* trumpet = upper.GetCalModel()->getMesh(core->getCoreMeshId("trumpet_mesh.xmf"));
    ASSERT_TRUE(trumpet);
    EXPECT_EQ(trumpet->getSubmesh(0)->getCoreMaterialId(), 3);

    upper.SetMotionBlendUpper(qvt::figures::kPosePlaying, 0.0f);
    EXPECT_EQ(Cycles(upper), (std::map<int, float>{{upper.GetAnimationEntry(1), 1.0f}}));

    // The cymbals come as a pair of plates and go as one.
    upper.SetEquipment("cymbal", 4);
    EXPECT_EQ(Meshes(upper), (std::set<std::string>{body, "cymbal_mesh.xmf", "cymbalLeft18_mesh.xmf"}));
    EXPECT_EQ(upper.GetAnimationEntry(1), core->getCoreAnimationId("cymbalPlay_animation.xaf"));
    EXPECT_EQ(Cycles(upper), (std::map<int, float>{{upper.GetAnimationEntry(0), 1.0f}}));

    // Nothing carried: the standing pose (core animation 0) at attention.
    upper.SetEquipment("None", 5);
    EXPECT_EQ(Meshes(upper), (std::set<std::string>{body}));
    for (int entry = 0; entry < 3; ++entry)
        EXPECT_EQ(upper.GetAnimationEntry(entry), 0);
    EXPECT_EQ(Cycles(upper), (std::map<int, float>{{0, 1.0f}}));
    EXPECT_TRUE(upper.GetEquipment().empty());

    // An item the figure does not have: no mesh, no pose to blend.
    upper.SetEquipment("kazoo", 5);
    EXPECT_EQ(Meshes(upper), (std::set<std::string>{body}));
    EXPECT_EQ(upper.GetAnimationEntry(0), -1);
    EXPECT_TRUE(Cycles(upper).empty());
}

TEST_F(CallyModelTest, SallyCarriesMeshesByNameAndTheLoweredFlagTakesBothFlagMeshesAway)
{
    CalCoreModel* core = s_sally->GetUpperBodyCoreModel();
    CallyFemale upper(core, "Saber");
    upper.SetEquipment("guardFlagDown_mesh.xmf", 2);
    // The move that raises the flag puts the upright cloth on beside it.
    upper.GetCalModel()->attachMesh(core->getCoreMeshId("guardFlag_mesh.xmf"));
    upper.SetEquipment("Saber_mesh.xmf", 2);
    EXPECT_EQ(Meshes(upper), (std::set<std::string>{"Sally/Top_mesh.xmf", "Saber_mesh.xmf"}));
    EXPECT_EQ(upper.GetEquipment(), "Saber_mesh.xmf");
}

TEST_F(CallyModelTest, ActionsHoldTheirLastFrameAndCyclesReplaceEachOther)
{
    CallyFemale lower(s_sally->GetLowerBodyCoreModel(), std::string());
    const int kneel = s_sally->GetLowerBodyAnimations().at("Kneel").animationId;
    ASSERT_GE(kneel, 24);  // after the 24 locomotion cycles
    lower.PlayAction(kneel, 0.0f);
    EXPECT_EQ(lower.GetCurrentAction(), kneel);
    lower.Update(5.0f);  // long past its end: held
    EXPECT_EQ(lower.GetCalModel()->getMixer()->getAnimationActionList().size(), 1u);
    lower.StopAction(0.0f);
    EXPECT_EQ(lower.GetCurrentAction(), -1);
    EXPECT_TRUE(lower.GetCalModel()->getMixer()->getAnimationActionList().empty());

    lower.SetCycle(3, 0.0f);
    lower.SetCycle(5, 0.0f);
    EXPECT_EQ(Cycles(lower), (std::map<int, float>{{5, 0.5f}}));
    lower.SetCycle(-1, 0.0f);
    EXPECT_TRUE(Cycles(lower).empty());
}

} // namespace

// The posed vertices a figure draws with are worked out once per pose: a figure standing still reuses them, and a
// step of its animation, or a mesh put on, gives the vertices of the new pose, the same as working them out anew.
TEST_F(CallyModelTest, PosedVerticesAreReusedUntilThePoseChanges)
{
    const int index = s_james->NewModelSetInstance();
    CallyModel& lower = *s_james->GetModelSetInstance(index)->lower;
    lower.setMotionBlend({1.0f, 0.0f, 0.0f, 0.0f}, 1611, 0.0f);  // marching
    lower.Update(0.1f);
    CalSubmesh& legs = *lower.GetCalModel()->getMesh(0)->getSubmesh(0);
    const std::size_t floats = static_cast<std::size_t>(legs.getVertexCount()) * 6;
    auto fresh = [&] {
        std::vector<float> vertices(floats);
        lower.GetCalModel()->getPhysique()->calculateVerticesAndNormals(&legs, vertices.data());
        return vertices;
    };
    auto drawn = [&] {
        lower.NotePose();
        const float* vertices = lower.SkinnedVertices(legs);
        return std::vector<float>(vertices, vertices + floats);
    };

    const std::vector<float> first = drawn();
    EXPECT_EQ(first, fresh());
    const std::uint64_t skinnings = lower.GetSkinningCount();
    lower.Update(0.0f);
    EXPECT_EQ(drawn(), first);
    EXPECT_EQ(lower.GetSkinningCount(), skinnings) << "a pose standing still is not worked out again";

    lower.Update(0.2f);
    const std::vector<float> stepped = drawn();
    EXPECT_EQ(lower.GetSkinningCount(), skinnings + 1);
    EXPECT_NE(stepped, first);
    EXPECT_EQ(stepped, fresh());
    s_james->DeleteModelSetInstance(index);
}

// A figure drawn far off only moves its animations on at each update, its skeleton left standing; posed when it is
// next needed (drawn in detail), it stands as a figure posed at every step stands, so it marches in step.
TEST_F(CallyModelTest, AFigureFarOffKeepsItsClockAndIsPosedWhenNextNeeded)
{
    const int near = s_james->NewModelSetInstance(), far = s_james->NewModelSetInstance();
    auto bones = [&](int index) {
        std::vector<float> values;
        for (CallyModel* half : {s_james->GetModelSetInstance(index)->lower.get(), s_james->GetModelSetInstance(index)->upper.get()})
            for (CalBone* bone : half->GetCalModel()->getSkeleton()->getVectorBone()) {
                const CalVector& t = bone->getTranslationAbsolute();
                const CalQuaternion& r = bone->getRotationAbsolute();
                values.insert(values.end(), {t.x, t.y, t.z, r.x, r.y, r.z, r.w});
            }
        return values;
    };
    const std::vector<float> standing = bones(far);
    s_james->GetModelSetInstance(far)->distant = true;
    for (int index : {near, far}) {
        s_james->SetCurrentModelSetInstance(index);
        s_james->SetMotionBlend({0.4f, 0.6f, 0.0f, 0.0f}, 1611, 0.0f);
        s_james->SetInstrumentPose(qvt::figures::kPosePlaying, 0.0f);
    }
    for (int step = 0; step < 5; ++step)
        for (int index : {near, far}) {
            s_james->SetCurrentModelSetInstance(index);
            s_james->Update(0.07, qvt::figures::kBothHalves);
        }
    ModelSetInstance& distant = *s_james->GetModelSetInstance(far);
    EXPECT_TRUE(distant.lower->IsPosePending());
    EXPECT_TRUE(distant.upper->IsPosePending());
    EXPECT_EQ(bones(far), standing) << "no pose is made for a figure drawn far off";
    const std::vector<float> marched = bones(near);
    ASSERT_NE(marched, standing);

    distant.lower->NotePose();  // as drawing does
    distant.upper->Pose();
    EXPECT_FALSE(distant.lower->IsPosePending());
    const std::vector<float> posed = bones(far);
    ASSERT_EQ(posed.size(), marched.size());
    for (std::size_t i = 0; i < posed.size(); ++i)
        EXPECT_NEAR(posed[i], marched[i], 1e-5f) << "bone value " << i;
    s_james->DeleteModelSetInstance(far);
    s_james->DeleteModelSetInstance(near);
}


// The lighter form of each figure: every part with faces keeps faces, on its own vertices, and its outline (the
// box of the vertices its faces use) stays within the form's error of the full form's; the body keeps under half
// its triangles.
TEST_F(CallyModelTest, TheLighterFormKeepsEveryPartWithinItsError)
{
    using qvt::figures::kLighterFormError;
    for (ModelGroup* figure : {s_james, s_sally})
        for (CalCoreModel* core : {figure->GetUpperBodyCoreModel(), figure->GetLowerBodyCoreModel()}) {
            ASSERT_NE(core, nullptr);
            std::size_t full = 0, lighter = 0, bodyFull = 0, bodyLighter = 0;
            for (int mesh = 0; mesh < core->getCoreMeshCount(); ++mesh)
                for (CalCoreSubmesh* submesh : core->getCoreMesh(mesh)->getVectorCoreSubmesh()) {
                    const std::vector<CalCoreSubmesh::Face>& faces = submesh->getVectorFace();
                    const std::vector<CalCoreSubmesh::Vertex>& vertices = submesh->getVectorVertex();
                    const std::vector<unsigned int>& light = qvt::figures::LighterFacesOf(*core, *submesh);
                    const std::string where = figure->GetName().ToStdString() + " " + core->getCoreMesh(mesh)->getName();
                    full += faces.size();
                    lighter += light.size() / 3;
                    if (mesh == 0) {
                        bodyFull += faces.size();
                        bodyLighter += light.size() / 3;
                    }
                    ASSERT_EQ(light.size() % 3, 0u) << where;
                    EXPECT_LE(light.size(), faces.size() * 3) << where;
                    if (faces.empty())
                        continue;
                    EXPECT_FALSE(light.empty()) << where;
                    std::array<float, 6> box{1e9f, 1e9f, 1e9f, -1e9f, -1e9f, -1e9f}, lightBox = box;
                    auto grow = [](std::array<float, 6>& b, const CalVector& p) {
                        for (int axis = 0; axis < 3; ++axis) {
                            b[axis] = std::min(b[axis], p[axis]);
                            b[axis + 3] = std::max(b[axis + 3], p[axis]);
                        }
                    };
                    for (const CalCoreSubmesh::Face& face : faces)
                        for (int corner : {0, 1, 2})
                            grow(box, vertices[static_cast<std::size_t>(face.vertexId[corner])].position);
                    for (unsigned int index : light) {
                        ASSERT_LT(index, vertices.size()) << where;
                        grow(lightBox, vertices[index].position);
                    }
                    for (int side = 0; side < 6; ++side)
                        EXPECT_NEAR(lightBox[static_cast<std::size_t>(side)], box[static_cast<std::size_t>(side)],
                                    2.0f * kLighterFormError)
                            << where << " side " << side;
                }
            // The body (core mesh 0), lofted smooth, loses most; the items, much of them faceted boxes and
            // cylinders whose corners stay, less.
            EXPECT_LT(bodyLighter * 2, bodyFull) << figure->GetName() << ": " << bodyLighter << " of " << bodyFull;
            EXPECT_LT(lighter * 3, full * 2) << figure->GetName() << ": " << lighter << " of " << full;
            // Asked again, the form is the one kept.
            CalCoreSubmesh* first = core->getCoreMesh(0)->getVectorCoreSubmesh().front();
            EXPECT_EQ(&qvt::figures::LighterFacesOf(*core, *first), &qvt::figures::LighterFacesOf(*core, *first));
        }
}
