// Undo of performers' attributes and count events: hiding, colours, labels, the label font, created and removed
// events, and the events captured over a range.

#include "undo/UAHide.h"
#include "undo/UACreatePerformerEvent.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UAPerformanceEvents.h"
#include "undo/UAPerformerColour.h"
#include "undo/UAPerformerLabel.h"
#include "undo/UAPerformerLabelFont.h"
#include "undo/UndoFixture.h"

#include "motion/MotionControl.h"
#include "setdata/CountControl.h"
#include "setdata/CountEventState.h"
#include "setdata/PerformerSetData.h"

#include <functional>

using qvt::test::UndoFixture;

namespace {

// An edit of the fixture's drill: changes the model and returns the action that records it.
struct Edit {
    const char* name;
    // Has to build the action before it touches the model, so that the action holds the old state,
    // and must leave the action off the stack: Check passes it on to RoundTrip.
    std::function<std::unique_ptr<UndoAction>(UndoFixture&)> apply;
};

} // namespace

class UAPerformerAttributesTest : public UndoFixture {
protected:
    // Takes a snapshot on either side of the edit and hands both to RoundTrip as the states that
    // undo and redo must reproduce.
    void Check(const Edit& edit)
    {
        SCOPED_TRACE(edit.name);
        const std::string before = Snapshot();
        std::unique_ptr<UndoAction> action = edit.apply(*this);
        const std::string after = Snapshot();
        // Without this an edit with no effect would pass, since undo and redo would have nothing
        // to restore.
        ASSERT_NE(before, after) << "the edit changed nothing";
        RoundTrip(std::move(action), before, after);
    }
};

TEST_F(UAPerformerAttributesTest, EachEditUndoesAndRedoesExactly)
{
    const std::vector<Edit> edits = {
        {"hide two",
         [](UndoFixture& f) -> std::unique_ptr<UndoAction> {
             // The group goes away when the lambda returns, before the action is undone, so the
             // action can't rely on this pointer later.
             auto group = f.GroupOf({2, 4});
             auto action = std::make_unique<UAHide>(group.get(), true);
             f.P(2)->SetVisible(false);
             f.P(4)->SetVisible(false);
             return action;
         }},
        {"colour three in one step",
         [](UndoFixture& f) -> std::unique_ptr<UndoAction> {
             auto step = std::make_unique<UAMultipleUndos>();
             for (int n : {1, 3, 5}) {
                 // Built just before its own performer changes; the three actions then undo as one
                 // step. The reds become 10, 30 and 50, so mixed-up performers would show.
                 step->AddUndo(std::make_unique<UAPerformerColour>(*f.P(n)));
                 f.P(n)->SetColour(wxColour(10 * n, 200, 30));
             }
             return step;
         }},
        {"labels of two at set 2",
         [](UndoFixture& f) -> std::unique_ptr<UndoAction> {
             auto step = std::make_unique<UAMultipleUndos>();
             for (int n : {2, 3}) {
                 step->AddUndo(std::make_unique<UAPerformerLabel>(*f.P(n), 2, 1));
                 // The last two arguments are set 2 and subset 1; the values are 25 for performer
                 // 2 and 37.5 for performer 3.
                 f.P(n)->SetLabel(VECTOR2(1, 0), 12.5f * n, 2, 1);
             }
             return step;
         }},
        {"equipment change on four at count 5 of set 2",
         [](UndoFixture& f) -> std::unique_ptr<UndoAction> {
             // Performer 2 is left out: it already has an equipment change at this count, which
             // the next edit deletes.
             auto group = f.GroupOf({1, 3, 4, 5});
             CEEquipmentChange event(1810);
             auto action = std::make_unique<UACreatePerformerEvent>(2, 5, group.get(), event, true);
             // Each performer gets a clone, so no two share one event object.
             for (int n : {1, 3, 4, 5})
                 f.P(n)->SetCountEvent(2, 5, event.Clone());
             return action;
         }},
        {"events of set 2 removed",
         [](UndoFixture& f) -> std::unique_ptr<UndoAction> {
             auto group = f.GroupOf({1, 2, 3, 4, 5});
             // The two moments, counts 8 and 0 of set 2, bound the range. The event deleted below
             // is at count 5, inside it, so undo can bring it back.
             auto action = std::make_unique<UAPerformanceEvents>(SetSubsetCount(2, 8, 0), SetSubsetCount(2, 0, 0), group.get());
             f.P(2)->DeleteEvent(2, 5, CE_TYPE_EQUIPMENT_CHANGE);
             return action;
         }},
    };
    // The edits run on one drill, each starting from the state the round trip before it left,
    // which is why Check takes its own first snapshot.
    for (const Edit& edit : edits)
        Check(edit);
}

TEST_F(UAPerformerAttributesTest, ShowAllUndoHidesOnlyThoseItShowed)
{
    P(1)->SetVisible(false);
    P(3)->SetVisible(false);
    auto shown = GroupOf({1, 3});
    // False records a showing, where the hiding tests pass true; undo then has to hide 1 and 3 and
    // leave the others visible.
    UndoSingleton::GetInstance()->AddAction(std::make_unique<UAHide>(shown.get(), false));
    for (int n : {1, 3})
        P(n)->SetVisible(true);

    UndoSingleton::GetInstance()->Undo();
    for (int n = 1; n <= kPerformers; ++n)
        EXPECT_EQ(P(n)->IsVisible(), n != 1 && n != 3) << n;
    UndoSingleton::GetInstance()->Redo();
    for (int n = 1; n <= kPerformers; ++n)
        EXPECT_TRUE(P(n)->IsVisible()) << n;
}

TEST_F(UAPerformerAttributesTest, EventUndoFallsBackToTheEarlierEventAndRedoGivesEachItsOwnCopy)
{
    auto group = GroupOf({2, 3});
    CEEquipmentChange event(1820);
    UndoSingleton::GetInstance()->AddAction(std::make_unique<UACreatePerformerEvent>(2, 6, group.get(), event, true));
    for (int n : {2, 3})
        P(n)->SetCountEvent(2, 6, event.Clone());

    UndoSingleton::GetInstance()->Undo();
    // Count 7 lies after both events, so the current state tells which one holds: 1820 if the
    // event at count 6 were still there, 1805 once it is gone.
    sets->SetCurrentSetAndCount(2, 7);
    EXPECT_EQ(P(2)->GetCurrentState()->GetEquipmentChange()->GetEquipmentId(), 1805) << "the event at count 5 holds again";
    EXPECT_TRUE(P(3)->GetEventTypesAt(2, 6).empty());

    UndoSingleton::GetInstance()->Redo();
    auto* control2 = P(2)->GetSetData(2)->GetMotionControl()->GetCountControl();
    auto* control3 = P(3)->GetSetData(2)->GetMotionControl()->GetCountControl();
    ASSERT_NE(control2->GetEvent(6, CE_TYPE_EQUIPMENT_CHANGE), nullptr);
    ASSERT_NE(control3->GetEvent(6, CE_TYPE_EQUIPMENT_CHANGE), nullptr);
    // Compares pointers, not values: redo must not hand the same event object to both performers.
    EXPECT_NE(control2->GetEvent(6, CE_TYPE_EQUIPMENT_CHANGE), control3->GetEvent(6, CE_TYPE_EQUIPMENT_CHANGE));
}

TEST_F(UAPerformerAttributesTest, PerformersDeletedMeanwhileAreSkipped)
{
    auto group = GroupOf({1, 2});
    auto step = std::make_unique<UAMultipleUndos>(std::make_unique<UAHide>(group.get(), true));
    step->AddUndo(std::make_unique<UAPerformerColour>(*P(1)));
    step->AddUndo(std::make_unique<UAPerformerLabel>(*P(1), 1, 0));
    CEUniformChange event("Blue");
    // Of the four recorded edits only the hiding is carried out below. The others are there so
    // that undo and redo also run through them with performer 1 gone.
    step->AddUndo(std::make_unique<UACreatePerformerEvent>(1, 3, group.get(), event, true));
    UndoSingleton::GetInstance()->AddAction(std::move(step));
    P(1)->SetVisible(false);
    P(2)->SetVisible(false);
    // The colour and label actions are now left with no performer, while the hiding and the event
    // still have performer 2.
    list->DeletePerformer("1");

    UndoSingleton::GetInstance()->Undo();
    EXPECT_TRUE(P(2)->IsVisible());
    UndoSingleton::GetInstance()->Redo();
    EXPECT_FALSE(P(2)->IsVisible());
}

TEST_F(UAPerformerAttributesTest, LabelFontAlternates)
{
    const wxFont first = list->GetLabelFont();
    // Changing the size of this copy leaves first as it was, so the two stay 6 points apart.
    wxFont second = first;
    second.SetPointSize(first.GetPointSize() + 6);
    // Given the old font alone, before the new one is set, so the action has to pick up the new
    // font later for redo to bring it back.
    UndoSingleton::GetInstance()->AddAction(std::make_unique<UAPerformerLabelFont>(first));
    list->SetLabelFont(second);

    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(list->GetLabelFont().GetPointSize(), first.GetPointSize());
    UndoSingleton::GetInstance()->Redo();
    EXPECT_EQ(list->GetLabelFont().GetPointSize(), second.GetPointSize());
}
