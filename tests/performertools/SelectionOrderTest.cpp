// The ordering tool's operations on the selection's order, on six, five, two and no members: each operation's
// resulting order, rows outside the list, the slide there and back and a slide larger than the selection, the sort
// by the current subset's forms; none of them records a step of the history.

#include "performertools/SelectionOrder.h"

#include "undo/UndoFixture.h"

using qvt::performertools::SelectionOrder;
using Operation = SelectionOrder::Operation;

namespace {

class SelectionOrderTest : public qvt::test::UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        list->AddPerformer(10.0f, 0.0f, "James");  // performer 6
        P(6)->SetPosition(VECTOR3(10.0f, 0.0f, 0.0f), 1, 0);
        sets->SetCurrentSetAndCount(1, 0);
        for (int i = 1; i <= 6; ++i)
            P(i)->SetTag(std::string(1, static_cast<char>('a' + i - 1)));
    }
    // The selection as the letters of its members' tags, "a" for performer 1.
    void Select(const std::string& letters)
    {
        list->ClearSelection();
        for (char letter : letters)
            list->SelectPerformer(std::to_string(letter - 'a' + 1), false);
    }
    std::string Order()
    {
        std::string letters;
        const PerformerGroup* selection = list->GetSelection(true);
        for (int i = 0; i < selection->GetNumberOfMembers(); ++i)
            letters += selection->GetPerformerAt<Performer>(i)->GetTag();
        return letters;
    }
};

TEST_F(SelectionOrderTest, EachOperationReordersTheSelectionInPlace)
{
    struct Case {
        const char* selected;
        Operation operation;
        int row;
        const char* after;
    };
    const Case cases[] = {
        {"abcdef", Operation::MoveUp, 3, "abdcef"},
        {"abcdef", Operation::MoveUp, 0, "abcdef"},      // the first row goes no higher
        {"abcdef", Operation::MoveUp, 6, "abcdef"},      // a row past the list
        {"abcdef", Operation::MoveDown, 4, "abcdfe"},
        {"abcdef", Operation::MoveDown, 5, "abcdef"},    // the last row goes no lower
        {"abcdef", Operation::MoveDown, -1, "abcdef"},   // no row chosen
        {"abcdef", Operation::Remove, 2, "abdef"},
        {"abcdef", Operation::Remove, -1, "abcdef"},
        {"abcdef", Operation::Reverse, -1, "fedcba"},
        {"abcdef", Operation::ABStraight, -1, "acebdf"},
        {"abcdef", Operation::ABLoop, -1, "acefdb"},
        {"abcde", Operation::ABStraight, -1, "acebd"},
        {"abcde", Operation::ABLoop, -1, "acedb"},
        {"abcd", Operation::ABStraight, -1, "acbd"},
        {"abcd", Operation::ABLoop, -1, "acdb"},
        {"abc", Operation::ABLoop, -1, "acb"},
        {"ab", Operation::ABStraight, -1, "ab"},
        {"ab", Operation::ABLoop, -1, "ab"},
        {"ab", Operation::MoveDown, 0, "ba"},
        {"ab", Operation::Reverse, -1, "ba"},
        // Performers stand 2 steps apart along x in set 1, in number order.
        {"fbdaec", Operation::SortHorizontal, -1, "abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selected) + " op " + std::to_string(static_cast<int>(c.operation)) + " row " +
                     std::to_string(c.row));
        Select(c.selected);
        EXPECT_TRUE(SelectionOrder::Apply(c.operation, c.row));
        EXPECT_EQ(Order(), c.after);
    }
    // The removed performer is only deselected.
    EXPECT_EQ(list->GetNumberOfPerformers(), 6);
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 0) << "no ordering is a step of the history";
}

TEST_F(SelectionOrderTest, WithoutASelectionNothingHappens)
{
    list->ClearSelection();
    SelectionOrder order;
    for (int operation = 0; operation <= static_cast<int>(Operation::ABLoop); ++operation)
        EXPECT_FALSE(SelectionOrder::Apply(static_cast<Operation>(operation), 0));
    EXPECT_FALSE(order.Slide(3));
    EXPECT_EQ(order.GetLastSlide(), 0) << "a slide without a selection keeps the last value";
    EXPECT_EQ(list->GetSelection(false), nullptr);
}

TEST_F(SelectionOrderTest, TheSlideTurnsTheOrderThereAndBackAndWrapsALargeShift)
{
    SelectionOrder order;
    Select("abcde");
    struct Step {
        int value;
        const char* after;
    };
    const Step steps[] = {
        {2, "cdeab"},  // 0 -> 2
        {1, "bcdea"},  // 2 -> 1: one back
        {1, "bcdea"},  // no change
        {0, "abcde"},  // back where it began
        {7, "cdeab"},  // a shift of 7 on five members turns by 2
        {0, "abcde"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.value);
        EXPECT_TRUE(order.Slide(step.value));
        EXPECT_EQ(Order(), step.after);
        EXPECT_EQ(order.GetLastSlide(), step.value);
    }
    // Two members, the slider left at 5 by a longer selection: 5 -> 0 turns by -5, that is by 1.
    order.Slide(5);
    Select("ab");
    order.Slide(0);
    EXPECT_EQ(Order(), "ba");
    // One member turns onto itself.
    Select("c");
    order.Slide(3);
    EXPECT_EQ(Order(), "c");
}

TEST_F(SelectionOrderTest, SortByFormTakesTheFormsDotOrderThenTheRest)
{
    // The fixture's line in set 1 holds performers 1 to 5 (a to e) on its dots in order.
    Select("fedb");
    EXPECT_TRUE(SelectionOrder::Apply(Operation::SortByForm));
    EXPECT_EQ(Order(), "bdef") << "on the form b d e in dot order, then f, on no form";

    // No form in the current subset: the order stays.
    sets->SetCurrentSetAndCount(3, 0);
    Select("fbd");
    EXPECT_TRUE(SelectionOrder::Apply(Operation::SortByForm));
    EXPECT_EQ(Order(), "fbd");
}

}  // namespace
