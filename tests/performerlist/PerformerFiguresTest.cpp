// The performers' figure instances as the field state keeps them: a performer whose figure changes gives its
// instance back, and the performers after it on that figure move down with the instance list.

#include "field/Gui.h"
#include "figures/ModelGroup.h"
#include "performerlist/PerformerListFixture.h"
#include "support/TestLog.h"

namespace {

class PerformerFiguresTest : public qvt::test::PerformerListFixture {
protected:
    void SetUp() override
    {
        PerformerListFixture::SetUp();
        Gui::DestroyInstance();
        gui = Gui::GetInstance();
        BuildSets({{8}, {8}});
    }
    void TearDown() override
    {
        PerformerListFixture::TearDown();
        Gui::DestroyInstance();
    }
    Gui* gui = nullptr;
};

TEST_F(PerformerFiguresTest, ChangingAFigureFreesItsInstanceAndLowersTheLaterOnes)
{
    auto first = list->AddPerformer(0.0f, 0.0f, "James");
    auto second = list->AddPerformer(1.0f, 0.0f, "James");
    auto third = list->AddPerformer(2.0f, 0.0f, "James");
    auto guard = list->AddPerformer(3.0f, 0.0f, "Sally");
    ModelGroup* james = gui->GetModelGroup("James");
    ModelGroup* sally = gui->GetModelGroup("Sally");
    ASSERT_TRUE(james && sally);
    ASSERT_EQ(james->GetNumberOfInstances(), 3);
    EXPECT_EQ(first->GetInstanceIndex(), 0);
    EXPECT_EQ(third->GetInstanceIndex(), 2);
    ModelSetInstance* thirdFigure = james->GetModelSetInstance(2);

    second->SetModel("Sally");
    EXPECT_EQ(james->GetNumberOfInstances(), 2);
    EXPECT_EQ(first->GetInstanceIndex(), 0);
    EXPECT_EQ(third->GetInstanceIndex(), 1);  // moved down with its instance
    EXPECT_EQ(james->GetModelSetInstance(third->GetInstanceIndex()), thirdFigure);
    EXPECT_EQ(sally->GetNumberOfInstances(), 2);
    EXPECT_EQ(second->GetInstanceIndex(), 1);
    EXPECT_EQ(guard->GetInstanceIndex(), 0);  // another figure's indexes stay

    qvt::test::LogCapture log;
    list->DeleteCallyModel("999");
    EXPECT_TRUE(log.Contains("PLS::DeleteCallyModel performer doesn't exist: '999'", wxLOG_Error));
    EXPECT_EQ(james->GetNumberOfInstances(), 2);
}

// A drill's figures go when the drill closes, except those of performers something still holds (an undo step
// holding a deleted performer), which go with them.
TEST_F(PerformerFiguresTest, AClosedDrillsFiguresGoWithItsPerformers)
{
    for (float x : {0.0f, 1.0f, 2.0f})
        list->AddPerformer(x, 0.0f, "James");
    std::shared_ptr<Performer> held = list->GetPerformers()[1];
    ModelGroup* james = gui->GetModelGroup("James");
    ASSERT_EQ(james->GetNumberOfInstances(), 3);
    const ModelSetInstance* figure = james->GetModelSetInstance(held->GetInstanceIndex());

    list->Clear();
    EXPECT_EQ(james->GetModelSetInstance(0), nullptr);
    EXPECT_EQ(james->GetModelSetInstance(held->GetInstanceIndex()), figure);
    EXPECT_EQ(james->GetNumberOfInstances(), 2);
    held.reset();
    EXPECT_EQ(james->GetNumberOfInstances(), 0);
}

TEST_F(PerformerFiguresTest, NewPerformersRestInTheirFigures)
{
    auto performer = list->AddPerformer(0.0f, 0.0f, "Sally");
    ModelSetInstance* figure = gui->GetModelGroup("Sally")->GetModelSetInstance(performer->GetInstanceIndex());
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->lower->GetPreviousMotionCode(), 0);
    EXPECT_EQ(figure->equipment, "Saber");
}

} // namespace
