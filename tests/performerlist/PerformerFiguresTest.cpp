// The performers' figure instances as the field state keeps them: a performer whose figure changes gives its
// instance back, its slot left empty, so that no other performer's index moves.

#include "field/Gui.h"
#include "figures/ModelGroup.h"
#include "performerlist/PerformerListFixture.h"
#include "support/TestLog.h"
#include "undo/DrillSnapshot.h"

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
    // The instance at the performer's index in its figure is its own.
    bool OwnsItsFigure(const Performer& performer) const
    {
        ModelGroup* figure = gui->GetModelGroup(performer.GetModel());
        const ModelSetInstance* instance = figure ? figure->GetModelSetInstance(performer.GetInstanceIndex()) : nullptr;
        return instance && instance->owner == &performer;
    }
    Gui* gui = nullptr;
};

TEST_F(PerformerFiguresTest, ChangingAFigureFreesItsInstanceAndNoOtherIndexMoves)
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
    EXPECT_EQ(james->GetModelSetInstance(1), nullptr);  // the slot stays empty
    EXPECT_EQ(first->GetInstanceIndex(), 0);
    EXPECT_EQ(third->GetInstanceIndex(), 2);
    EXPECT_EQ(james->GetModelSetInstance(third->GetInstanceIndex()), thirdFigure);
    EXPECT_EQ(sally->GetNumberOfInstances(), 2);
    EXPECT_EQ(second->GetInstanceIndex(), 1);
    EXPECT_EQ(guard->GetInstanceIndex(), 0);
    // The next new figure takes the empty slot.
    auto fourth = list->AddPerformer(4.0f, 0.0f, "James");
    EXPECT_EQ(fourth->GetInstanceIndex(), 1);
    EXPECT_EQ(james->GetNumberOfInstances(), 3);

    qvt::test::LogCapture log;
    list->DeleteCallyModel("999");
    EXPECT_TRUE(log.Contains("PLS::DeleteCallyModel performer doesn't exist: '999'", wxLOG_Error));
    EXPECT_EQ(james->GetNumberOfInstances(), 3);
}

// Performers held outside the current list (by an undo step, or by another drill) keep their own figures when a
// performer of the list changes figure: no index moves, in the list or outside it.
TEST_F(PerformerFiguresTest, PerformersHeldOutsideTheListKeepTheirFiguresWhenAnotherChangesFigure)
{
    for (float x : {0.0f, 1.0f, 2.0f})
        list->AddPerformer(x, 0.0f, "James");
    const std::vector<std::shared_ptr<Performer>> held = {list->GetPerformers()[1], list->GetPerformers()[2]};
    list->Clear();
    const auto newcomer = list->AddPerformer(0.0f, 0.0f, "James");  // takes the slot the first one left
    newcomer->SetModel("Sally");
    for (const auto& performer : held)
        EXPECT_TRUE(OwnsItsFigure(*performer)) << "performer " << performer->GetName();
    EXPECT_TRUE(OwnsItsFigure(*newcomer));

    // A held performer changing figure gives back its own instance, not that of the list's performer of its name.
    const auto namesake = list->AddPerformer(1.0f, 0.0f, "James");
    held[0]->SetName(namesake->GetName());
    held[0]->SetModel("Sally");
    EXPECT_TRUE(OwnsItsFigure(*namesake));
    EXPECT_TRUE(OwnsItsFigure(*held[0]));
    EXPECT_TRUE(OwnsItsFigure(*held[1]));
}

// A figure changed and the change undone (the drill put back from its stored form, as the undo of an edit at the
// last set does): every performer, those of the list and the one the undo let go, draws its own figure. The
// performers read back are made while the list still holds those they replace, of the same names.
TEST_F(PerformerFiguresTest, EveryPerformerDrawsItsOwnFigureAfterAFigureChangeAndItsUndo)
{
    const char* models[] = {"James", "Sally", "James", "James", "Sally", "James"};
    for (int i = 0; i < 6; ++i)
        list->AddPerformer(static_cast<float>(i), 0.0f, models[i]);
    qvt::undo::DrillSnapshot before;
    before.Capture();
    const std::shared_ptr<Performer> changed = list->GetPerformers()[1];
    changed->SetModel("James");
    for (const auto& performer : list->GetPerformers())
        EXPECT_TRUE(OwnsItsFigure(*performer)) << "performer " << performer->GetName() << " after the change";

    ASSERT_TRUE(before.Restore());
    ASSERT_EQ(list->GetNumberOfPerformers(), 6);
    for (int i = 0; i < 6; ++i) {
        const Performer& performer = *list->GetPerformers()[static_cast<std::size_t>(i)];
        EXPECT_EQ(performer.GetModel(), models[i]);
        EXPECT_TRUE(OwnsItsFigure(performer)) << "performer " << performer.GetName() << " after the undo";
    }
    EXPECT_TRUE(OwnsItsFigure(*changed)) << "the performer the undo let go";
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
