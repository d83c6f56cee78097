// Undo of form changes and of forms that appear or disappear, where the set or the form named by an action is no
// longer there.

#include "forms/FormBlock.h"
#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "sets/DrillSetListFakes.h"
#include "support/TestLog.h"
#include "undo/UAChangeForm.h"
#include "undo/UAChangeForms.h"
#include "undo/UAPasteForms.h"
#include "undo/UndoSingleton.h"

namespace {

using qvt::test::LogCapture;
using qvt::test::SetListFixture;

std::shared_ptr<FormLine> Line(float y)
{
    auto line = std::make_shared<FormLine>();
    line->SetPoint(VECTOR2(0, y), 0);
    line->SetPoint(VECTOR2(2, y), 1);
    line->SetComplete(true);
    line->SetNumberOfDots(3);
    return line;
}

class UAFormsTest : public SetListFixture {
protected:
    void SetUp() override
    {
        SetListFixture::SetUp();
        Build({{8}, {8}});
        list->SetCurrentSetAndCount(1, 0);
        a = Line(0);
        b = Line(2);
        list->AddForm(a, false);
        list->AddForm(b, false);
    }

    std::vector<std::shared_ptr<Form>>& Forms() { return list->GetSubset(1, 0)->GetForms(); }

    std::shared_ptr<FormLine> a, b;
};

TEST_F(UAFormsTest, ChangeOfOneFormSwapsByNameAndSkipsWhatIsGone)
{
    UAChangeForm change(a);
    EXPECT_EQ(change.GetSet(), 1);
    EXPECT_EQ(change.GetSubset(), 0);
    a->SetPoint(VECTOR2(0, 5), 0);
    a->Recalculate();

    // Called from another moment: the action goes back to its set and subset first.
    list->SetCurrentSetAndCount(2, 0);
    ASSERT_TRUE(a->GetNotifyPerformerOnDelete());
    change.HandleUndo();
    EXPECT_EQ(list->GetCurrentSet(), 1);
    EXPECT_EQ(a->GetPoint(0).y, 0.0f);
    // Still the drill's own form: deleting it later takes its performers off it.
    EXPECT_TRUE(a->GetNotifyPerformerOnDelete());
    change.HandleUndo();
    EXPECT_EQ(a->GetPoint(0).y, 5.0f);
    EXPECT_TRUE(a->GetNotifyPerformerOnDelete());

    // Renamed since: no form of the stored name, nothing changes.
    a->SetName("Form 7 Set 1 Subset 0");
    change.HandleUndo();
    EXPECT_EQ(a->GetPoint(0).y, 5.0f);

    // A set that no longer exists is logged.
    list->SetCurrentSetAndCount(2, 0);
    UAChangeForm inSetTwo(Line(9));
    list->DeleteSet(2);
    LogCapture log;
    inSetTwo.HandleUndo();
    EXPECT_TRUE(log.Contains("UAChangeForm::HandleUndo drillSet does not exist: 2"));
}

TEST_F(UAFormsTest, ChangeOfSeveralFormsUndoesThemAll)
{
    FormPod pod;
    pod.AddForm(a);
    pod.AddForm(b);
    UAChangeForms change(pod);
    EXPECT_EQ(change.GetNumberOfForms(), 2);
    pod.MoveBy(VECTOR3(0, 1, 0));
    change.HandleUndo();
    EXPECT_EQ(a->GetPoint(0).y, 0.0f);
    EXPECT_EQ(b->GetPoint(0).y, 2.0f);
    change.HandleUndo();
    EXPECT_EQ(a->GetPoint(0).y, 1.0f);
    EXPECT_EQ(b->GetPoint(0).y, 3.0f);
}

TEST_F(UAFormsTest, RemovalOfFormsThatAreGoneIsLoggedAndTheRestGoes)
{
    FormPod pod;
    pod.AddForm(a);
    pod.AddForm(b);
    UAPasteForms paste(1, 0, pod, true);
    list->GetDrillSetAt(1)->DeleteForm(a->GetName());
    LogCapture log;
    paste.HandleUndo();
    EXPECT_TRUE(log.Contains("UAPasteForms::HandleUndo form does not exist: Form 0 Set 1 Subset 0"));
    EXPECT_TRUE(Forms().empty());
    EXPECT_FALSE(paste.GetRemoveNext());
    // Only what was removed comes back.
    paste.HandleUndo();
    ASSERT_EQ(Forms().size(), 1u);
    EXPECT_EQ(Forms()[0]->GetName(), "Form 1 Set 1 Subset 0");
    EXPECT_FALSE(Forms()[0]->IsSelected());
}

TEST_F(UAFormsTest, FormsComeBackInTheirOrderSoNamesStayUnique)
{
    FormPod pod;
    pod.AddForm(a);
    pod.AddForm(b);
    UAPasteForms paste(1, 0, pod, true);
    paste.HandleUndo();
    paste.HandleUndo();
    ASSERT_EQ(Forms().size(), 2u);
    EXPECT_EQ(Forms()[0]->GetName(), "Form 0 Set 1 Subset 0");
    EXPECT_EQ(Forms()[1]->GetName(), "Form 1 Set 1 Subset 0");
    auto line = Line(4);
    list->AddForm(line, false);
    EXPECT_EQ(line->GetName(), "Form 2 Set 1 Subset 0");
}

// A turned block, as the block tool and the forms' rotate handle leave one: 2 and 3 steps apart in rows, turned by
// a little over a quarter turn. Its dots found in its flipped frame differ from those found in its own.
std::shared_ptr<FormBlock> TurnedBlock()
{
    rapidjson::Document document;
    document.Parse(R"({"type": "block", "rotationAngle": 90.52377831555559, "intervals": [2.0, 3.0],
        "alignment": "horizontal", "startingCorner": "bottomLeft", "alternate": true, "window": false,
        "bezier": {"type": "bezier", "segments": [
            {"type": "line", "nodes": [[-71.1121826171875, -12.653641700744629],
                                       [-37.363582611083984, -12.345111846923828]]},
            {"type": "line", "nodes": [[-37.363582611083984, -12.345111846923828],
                                       [-37.63782501220703, 17.65363883972168]]},
            {"type": "line", "nodes": [[-37.63782501220703, 17.65363883972168],
                                       [-71.38642120361328, 17.345111846923828]]},
            {"type": "line", "nodes": [[-71.38642120361328, 17.345111846923828],
                                       [-71.1121826171875, -12.653641700744629]]}]}})");
    return std::dynamic_pointer_cast<FormBlock>(Form::ImportThisFormRapid(document));
}

std::vector<VECTOR3> DotsOf(const Form& form)
{
    std::vector<VECTOR3> dots;
    for (int i = 0; i < form.GetDotCount(); ++i)
        dots.push_back(form.GetDot(i)->GetPosition());
    return dots;
}

// A flip of a block undone gives the block back as it was: its flips, its starting corner and every dot (the swap
// once kept the flip, and the turned block found other dots, six fewer); redone, the flipped block again.
TEST_F(UAFormsTest, AFlipOfABlockUndoneAndRedoneGivesEachBlockBackWhole)
{
    for (int axis : {0, 1}) {
        SCOPED_TRACE(axis);
        Forms().clear();
        std::shared_ptr<FormBlock> block = TurnedBlock();
        ASSERT_TRUE(block);
        list->AddForm(block, false);
        const std::vector<VECTOR3> before = DotsOf(*block);
        const int corner = block->GetStartingCorner(axis);
        ASSERT_GT(before.size(), 40u);

        UAChangeForm flip(block);
        block->Mirror(axis, nullptr);
        const std::vector<VECTOR3> flipped = DotsOf(*block);
        ASSERT_TRUE(block->IsFlipped(axis));

        flip.HandleUndo();
        EXPECT_FALSE(block->IsFlipped(axis));
        EXPECT_EQ(block->GetStartingCorner(axis), corner);
        EXPECT_EQ(DotsOf(*block), before);
        flip.HandleUndo();
        EXPECT_TRUE(block->IsFlipped(axis));
        EXPECT_EQ(DotsOf(*block), flipped);
    }
}

// A flipped block deleted and put back by undo comes back whole, flips and dots; the delete redone takes it away
// again, and undone once more it is the same block.
TEST_F(UAFormsTest, AFlippedBlockDeletedAndPutBackComesBackWhole)
{
    Forms().clear();
    std::shared_ptr<FormBlock> block = TurnedBlock();
    ASSERT_TRUE(block);
    list->AddForm(block, false);
    block->Mirror(0, nullptr);
    const std::vector<VECTOR3> flipped = DotsOf(*block);
    const std::string name = block->GetName();

    FormPod deleted;
    FormPod selection;
    selection.AddForm(block);
    deleted.CopyFormsWhole(selection);
    UAPasteForms remove(1, 0, deleted, false);
    list->GetDrillSetAt(1)->DeleteForm(name);
    ASSERT_TRUE(Forms().empty());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        remove.HandleUndo();
        ASSERT_EQ(Forms().size(), 1u);
        auto back = std::dynamic_pointer_cast<FormBlock>(Forms()[0]);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetName(), name);
        EXPECT_TRUE(back->IsFlipped(0));
        EXPECT_EQ(DotsOf(*back), flipped);
        remove.HandleUndo();
        EXPECT_TRUE(Forms().empty());
    }
}

} // namespace
