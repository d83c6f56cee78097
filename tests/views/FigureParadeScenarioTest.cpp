// A band of twenty marching as figures in the 3D view of the real main frame under Xvfb: the fixture drill
// parade.drlx (a guard line of four with flags, eight horns, five snares and three tenors in five ranks, marching
// eight and sixteen counts across the field, horns up and drums playing, then halting) plays under a stepped
// clock with the view framing the band, and between two frames every figure's feet and the item it carries (the
// horn, the drum and its sticks, the flag) have moved in the figure's own animation, each figure on its own.

#include "field/Gui.h"
#include "figures/ModelGroup.h"
#include "figures/ModelSetInstance.h"
#include "foundation/DisplaySettings.h"
#include "performers/Performer.h"
#include "timeline/TimelineCommands.h"
#include "views/FigureViewFixture.h"

#include <cal3d/bone.h>
#include <cal3d/coremodel.h>
#include <cal3d/coreskeleton.h>
#include <cal3d/mesh.h>
#include <cal3d/mixer.h>
#include <cal3d/model.h>
#include <cal3d/physique.h>
#include <cal3d/skeleton.h>
#include <cal3d/submesh.h>

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

// A third of a centimetre of the figure kit, in field units: less is no movement.
constexpr float kMoved = 0.001f;

// Where a figure's feet and the item it carries stand in its body halves' own space: the figure's animation
// alone, apart from where its performer stands and faces.
struct FigurePose {
    std::vector<CalVector> feet;  // right ankle, left ankle
    std::vector<CalVector> item;  // every vertex of the carried item's mesh (a drum's sticks included)
};

// The figure instance a performer draws with; null when it has none.
ModelSetInstance* InstanceOf(const Performer& performer)
{
    ModelGroup* figure = Gui::GetInstance()->GetModelGroup(performer.GetModel());
    return figure ? figure->GetModelSetInstance(performer.GetInstanceIndex()) : nullptr;
}

FigurePose PoseOf(const Performer& performer)
{
    FigurePose pose;
    const ModelSetInstance* instance = InstanceOf(performer);
    if (!instance)
        return pose;
    CalModel* lower = instance->lower->GetCalModel();
    for (const char* foot : {"footR", "footL"}) {
        const int id = lower->getCoreModel()->getCoreSkeleton()->getCoreBoneId(foot);
        if (id >= 0)
            pose.feet.push_back(lower->getSkeleton()->getBone(id)->getTranslationAbsolute());
    }
    // James carries an item by its name, Sally by its mesh's.
    CalModel* upper = instance->upper->GetCalModel();
    const std::string carried = instance->upper->GetEquipment();
    const int meshId = upper->getCoreModel()->getCoreMeshId(performer.GetModel() == "Sally" ? carried
                                                                                            : carried + "_mesh.xmf");
    CalMesh* mesh = meshId >= 0 ? upper->getMesh(meshId) : nullptr;
    for (int s = 0; mesh && s < mesh->getSubmeshCount(); ++s) {
        CalSubmesh* submesh = mesh->getSubmesh(s);
        std::vector<float> vertices(static_cast<std::size_t>(submesh->getVertexCount()) * 3);
        upper->getPhysique()->calculateVertices(submesh, vertices.data());
        for (std::size_t v = 0; v + 2 < vertices.size(); v += 3)
            pose.item.emplace_back(vertices[v], vertices[v + 1], vertices[v + 2]);
    }
    return pose;
}

// The farthest any point went from one pose to the other; -1 when they do not hold the same points.
float Travel(const std::vector<CalVector>& before, const std::vector<CalVector>& after)
{
    if (before.empty() || before.size() != after.size())
        return -1.0f;
    float most = 0.0f;
    for (std::size_t i = 0; i < before.size(); ++i)
        most = std::max(most, (after[i] - before[i]).length());
    return most;
}

class FigureParadeScenarioTest : public qvt::test::FigureViewFixture {
protected:
    void SetUp() override
    {
        OpenIn3D("parade.drlx", 20);
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(GetCurrentDisplaySettings()->GetPerformerStyle(), PERFORMER_STYLE_FULL);
        PerformerListSingleton::SetSystemClock([this] { return now; });
    }
    void TearDown() override
    {
        PerformerListSingleton::SetSystemClock(nullptr);
        FrameFixture::TearDown();
    }

    // One frame of the running program: the clock moves on, the idle moment ticks playback, the view draws.
    void Frame(int milliseconds)
    {
        now += milliseconds;
        wxTheApp->ProcessIdle();
        canvas->display();
    }

    std::vector<FigurePose> PosesOfTheBand()
    {
        std::vector<FigurePose> poses;
        for (const auto& p : performers->GetPerformers())
            poses.push_back(PoseOf(*p));
        return poses;
    }

    // The animation clock of every performer's figure (its lower body's, which every marching step moves).
    std::vector<float> FigureClocks()
    {
        std::vector<float> clocks;
        for (const auto& p : performers->GetPerformers()) {
            const ModelSetInstance* instance = InstanceOf(*p);
            clocks.push_back(instance ? instance->lower->GetCalModel()->getMixer()->getAnimationTime() : -1.0f);
        }
        return clocks;
    }

    static std::string Who(const Performer& performer)
    {
        return performer.GetTag() + " (" + performer.GetInstrument().ToStdString() + ")";
    }

    int64_t now = kClockStart;
};

TEST_F(FigureParadeScenarioTest, EveryFigureMarchesAndPlaysOnItsOwn)
{
    // Each performer draws with an instance of its own.
    std::set<std::pair<wxString, int>> instances;
    for (const auto& p : performers->GetPerformers()) {
        EXPECT_NE(InstanceOf(*p), nullptr) << Who(*p);
        EXPECT_TRUE(instances.insert({p->GetModel(), p->GetInstanceIndex()}).second)
            << Who(*p) << " shares figure instance " << p->GetInstanceIndex() << " of " << p->GetModel();
    }

    // Playing, the view framing the band as it does by default: about a count and a half later the whole band
    // is in view.
    ASSERT_TRUE(GetCurrentDisplaySettings()->GetAutoFitPerformers());
    qvt::timeline::PlayAll(*frame);
    ASSERT_TRUE(performers->IsPlaying());
    for (int frame = 0; frame < 40; ++frame)
        Frame(20);
    for (const auto& p : performers->GetPerformers())
        EXPECT_TRUE(InView(p->GetCurrentPosition().GetPosition())) << Who(*p) << " outside the view";

    const std::vector<FigurePose> before = PosesOfTheBand();
    Shot("figures-parade-before.png");
    for (int frame = 0; frame < 3; ++frame)
        Frame(90);
    ASSERT_TRUE(performers->IsPlaying());
    EXPECT_EQ(sets->GetCurrentSet(), 1);
    const std::vector<FigurePose> after = PosesOfTheBand();
    const wxImage marching = Shot("figures-parade-after.png");

    const auto& band = performers->GetPerformers();
    for (std::size_t i = 0; i < band.size(); ++i) {
        SCOPED_TRACE(Who(*band[i]));
        ASSERT_EQ(before[i].feet.size(), 2u);
        ASSERT_FALSE(before[i].item.empty()) << "carries nothing";
        EXPECT_GT(Travel(before[i].feet, after[i].feet), kMoved) << "feet";
        EXPECT_GT(Travel(before[i].item, after[i].item), kMoved) << "item";
    }

    // Every figure is drawn where its performer marches.
    performers->SetDrawPerformers(false);
    const wxImage field = Shot();
    performers->SetDrawPerformers(true);
    for (const auto& p : band) {
        const VECTOR3 at = p->GetCurrentPosition().GetPosition();
        EXPECT_GT(Difference(marching, field, VECTOR3(at.x, at.y, 0.3f)), 40) << Who(*p) << " not drawn";
    }

    // The simple tinted figures (in their performers' colours) and the markers need no figure: while they are
    // shown the figures' clocks stand still, and the figures march on once they are shown again.
    const std::vector<float> clocks = FigureClocks();
    for (int style : {PERFORMER_STYLE_SIMPLE_3D, PERFORMER_STYLE_2D_MARQUEE}) {
        GetCurrentDisplaySettings()->SetPerformerStyle(style);
        Frame(90);
        if (style == PERFORMER_STYLE_SIMPLE_3D)
            Shot("figures-parade-simple.png");
    }
    EXPECT_EQ(FigureClocks(), clocks);
    GetCurrentDisplaySettings()->SetPerformerStyle(PERFORMER_STYLE_FULL);
    Frame(90);
    const std::vector<float> later = FigureClocks();
    for (std::size_t i = 0; i < band.size(); ++i)
        EXPECT_NE(later[i], clocks[i]) << Who(*band[i]) << " stands still as a figure";
    qvt::timeline::Stop(*frame);
    EXPECT_FALSE(performers->IsPlaying());
}

} // namespace
