// The form base: dots kept in step with the performers' records of the form through puts, swaps, shifts,
// reversals, renames, copies and removals.

#include "forms/Form.h"
#include "forms/FormTestSupport.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

using qvt::test::DotNames;
using qvt::test::LogCapture;
using qvt::test::MakeLine;
using qvt::test::Occupy;
using qvt::test::PerformerRosterForForms;

namespace {

// The roster belongs to the fixture, so it outlives the forms that are local to a test: their dots
// can still find performers by name while the forms are being destroyed.
class FormTestWithPerformers : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"A", "B", "C", "D", "E"})
            roster.Add(name);
    }
    // Whether every performer on the form records the form, and nobody else does.
    void ExpectInStep(const Form& form)
    {
        // Walks the roster rather than the dots, so a performer who left the form but kept its
        // record fails too. Positions are compared as well, so a test that changes who stands
        // where may have to call MoveAllPerformers first. Performers taken out of the roster are
        // not checked.
        for (auto& [name, performer] : roster.byName) {
            bool onDot = false;
            for (int i = 0; i < form.GetDotCount(); ++i) {
                if (form.GetDot(i)->GetStoredName() == name) {
                    onDot = true;
                    EXPECT_EQ(performer->GetSetData(1)->GetPosition(), form.GetDot(i)->GetPosition()) << name;
                }
            }
            EXPECT_EQ(performer->IsOnForm(form.GetName()), onDot) << name;
        }
    }
    std::shared_ptr<FormLine> LineWith(const std::vector<std::string>& names)
    {
        // The line ends at x = count - 1, which puts the dots one unit apart: four names stand at
        // x = 0, 1, 2 and 3.
        auto line = MakeLine({0, 0}, {static_cast<float>(names.size() - 1), 0}, static_cast<int>(names.size()));
        Occupy(*line, names);
        // Has to follow Occupy: it brings the performers' set data to their dots, which
        // ExpectInStep compares.
        line->MoveAllPerformers();
        return line;
    }
    PerformerRosterForForms roster;
};

} // namespace

TEST_F(FormTestWithPerformers, ShiftAndReverseKeepDotsAndFormNamesInStep)
{
    struct Case {
        const char* what;
        int shift; // 99: reverse
        std::vector<std::string> expected;
    };
    // A shift of 1 gives dot i the performer of dot i + 1, and the first performer wraps round to
    // the last dot. A shift by the dot count, here 4, is a full turn and changes nothing.
    const Case cases[] = {
        {"shift 1", 1, {"B", "C", "D", "A"}},
        {"shift -1", -1, {"D", "A", "B", "C"}},
        {"shift 0", 0, {"A", "B", "C", "D"}},
        {"shift by the dot count", 4, {"A", "B", "C", "D"}},
        {"reverse", 99, {"D", "C", "B", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new line for each case, so that the shifts do not add up from one case to the next.
        auto line = LineWith({"A", "B", "C", "D"});
        if (c.shift == 99)
            line->ReversePerformers();
        else
            line->ShiftPerformers(c.shift);
        EXPECT_EQ(DotNames(*line), c.expected);
        ExpectInStep(*line);
    }
    // With an odd count the middle performer, C, keeps its dot.
    auto odd = LineWith({"A", "B", "C", "D", "E"});
    odd->ReversePerformers();
    EXPECT_EQ(DotNames(*odd), (std::vector<std::string>{"E", "D", "C", "B", "A"}));
}

TEST_F(FormTestWithPerformers, LastSelectionFollowsShiftsAndReversals)
{
    auto line = MakeLine({0, 0}, {4, 0}, 5);
    // The range for two performers at the line's start is asked for before the group goes in. The
    // group then fills free dots 0 and 1 instead of adding dots, and those two become the last
    // selection.
    line->GetDropRange({0, 0, 0}, 2);
    auto group = roster.Group({"A", "B"});
    line->InsertGroup(group.get());
    ASSERT_EQ(line->GetNumberOfDots(), 5);
    ASSERT_EQ(line->GetLastSelection(), (std::vector<int>{0, 1}));
    line->ReversePerformers();
    // Index i becomes 4 - i, so {0, 1} turns into {4, 3}. The list stays in the order A, B and is
    // not sorted, so it follows the performers and not the places.
    EXPECT_EQ(line->GetLastSelection(), (std::vector<int>{4, 3}));
    EXPECT_EQ(DotNames(*line), (std::vector<std::string>{"", "", "", "B", "A"}));
    line->ShiftPerformers(-1);
    // A shift of -1 moves a performer one dot up, modulo 5: 4 wraps to 0 and 3 becomes 4.
    EXPECT_EQ(line->GetLastSelection(), (std::vector<int>{0, 4}));
    EXPECT_EQ(DotNames(*line), (std::vector<std::string>{"A", "", "", "", "B"}));
    // Reverses just the performers on the selected dots: A on dot 0 and B on dot 4 trade places,
    // and the free dots between them are left alone.
    line->ReverseSelectedPerformers();
    EXPECT_EQ(DotNames(*line), (std::vector<std::string>{"B", "", "", "", "A"}));
    ExpectInStep(*line);

    // Without the flag nothing is reversed, though the list is kept.
    line->SetDotSelectionMode(false);
    line->ReverseSelectedPerformers();
    EXPECT_EQ(DotNames(*line), (std::vector<std::string>{"B", "", "", "", "A"}));
}

TEST_F(FormTestWithPerformers, SwapsBetweenAndWithinForms)
{
    auto line = LineWith({"A", "B", "C"});
    EXPECT_TRUE(line->SwapPerformerOnDot("A", "C"));
    EXPECT_EQ(DotNames(*line), (std::vector<std::string>{"C", "B", "A"}));
    line->MoveAllPerformers();
    ExpectInStep(*line);

    // B comes from elsewhere: A leaves the form, B takes its dot.
    auto other = MakeLine({0, 5}, {1, 5}, 2, "Form 2 Set 1 Subset 0");
    other->GetDot(0)->SetPerformer("D");
    // The result tells whether both performers were on this form, not whether anything changed: D
    // does take A's dot here, yet the call returns false. The failed call for E below returns
    // false too, and differs by its logged error.
    EXPECT_FALSE(line->SwapPerformerOnDot("A", "D"));
    EXPECT_EQ(DotNames(*line), (std::vector<std::string>{"C", "B", "D"}));
    EXPECT_FALSE(roster.byName["A"]->IsOnForm(line->GetName()));
    EXPECT_TRUE(roster.byName["D"]->IsOnForm(line->GetName()));

    LogCapture log;
    // The first name has to stand on the form. C does, but E does not, so the swap is refused.
    EXPECT_FALSE(line->SwapPerformerOnDot("E", "C"));
    EXPECT_TRUE(log.Contains("Form::SwapPerformerOnDot: Could not find performer E on form Form 1 Set 1 Subset 0",
                             wxLOG_Error));
}

TEST_F(FormTestWithPerformers, MovingFreesDotsWhosePerformersLeftTheForm)
{
    auto line = LineWith({"A", "B"});
    // Takes away B's record for set 1, subset 0 while the dot still names B, so the two disagree
    // until MoveAllPerformers settles it by freeing the dot.
    roster.byName["B"]->RemoveForm(1, 0);
    roster.Remove("A"); // a deleted performer leaves a free dot
    LogCapture log;
    line->MoveAllPerformers();
    EXPECT_EQ(DotNames(*line), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(log.Contains("Form::MoveAllPerformers: performer B doesn't have this form=Form 1 Set 1 Subset 0",
                             wxLOG_Error));
}

TEST_F(FormTestWithPerformers, PutRemoveAndRemoveEmptyDots)
{
    auto line = MakeLine({0, 0}, {4, 0}, 5);
    EXPECT_TRUE(line->PutPerformerOnDot("A", 0));
    // An occupied dot refuses a second performer, and so does index 5, one past the last of the
    // five dots.
    EXPECT_FALSE(line->PutPerformerOnDot("B", 0));
    EXPECT_FALSE(line->PutPerformerOnDot("B", 5));
    EXPECT_TRUE(line->PutPerformerOnDot("D", 3));
    line->MoveAllPerformers();
    ExpectInStep(*line);
    line->RemovePerformerByName("E"); // on no dot: nothing
    EXPECT_EQ(line->GetNumberOfPerformers(), 2);

    // Switched on so that the check below can show that removing the empty dots switches it off.
    line->SetDotSelectionMode(true);
    line->RemoveEmptyDots(); // dots 1, 2 and 4 free
    EXPECT_EQ(DotNames(*line), (std::vector<std::string>{"A", "D"}));
    EXPECT_FALSE(line->IsDotSelectionMode());

    auto empty = MakeLine({0, 0}, {2, 0}, 3);
    empty->RemoveEmptyDots();
    // With no performer at all, two dots are kept rather than none.
    EXPECT_EQ(empty->GetDotCount(), 2);

    line->RemovePerformerByName("D");
    // Removing a performer frees the dot but does not delete it, so the count stays at 2.
    EXPECT_EQ(DotNames(*line), (std::vector<std::string>{"A", ""}));
    EXPECT_FALSE(roster.byName["D"]->IsOnForm(line->GetName()));
}

TEST_F(FormTestWithPerformers, CopiesAndRenames)
{
    auto line = LineWith({"A", "B"});
    std::shared_ptr<Form> copy = line->Duplicate();
    // A copy's performers keep their records when it lets them go...
    copy->RemoveAllPerformers(true);
    EXPECT_TRUE(roster.byName["A"]->IsOnForm(line->GetName()));
    // Puts A's name back on the copy, then pops it. The copy still bears the original's name, so
    // erasing a record by that name would take away the one that belongs to the original line.
    copy->GetDot(0)->SetPerformerName("A");
    copy->GetDot(0)->PopPerformer(copy->GetName());
    EXPECT_TRUE(roster.byName["A"]->IsOnForm(line->GetName()));
    // ...and renaming it to its own name changes nothing, a new name makes it a form of its own.
    copy->SetName(copy->GetName());
    EXPECT_FALSE(copy->GetNotifyPerformerOnDelete());
    copy->SetName("Form 2 Set 1 Subset 0");
    EXPECT_TRUE(copy->GetNotifyPerformerOnDelete());

    // Renaming tells the performers the new name under its set and subset.
    line->SetName("Form 3 Set 2 Subset 0");
    // The set in the name changed from 1 to 2, so the new name is recorded there, while the record
    // under set 1, subset 0 stays.
    EXPECT_TRUE(roster.byName["B"]->IsOnForm("Form 3 Set 2 Subset 0"));
    EXPECT_TRUE(roster.byName["B"]->IsOnForm("Form 1 Set 1 Subset 0"));

    std::unique_ptr<PerformerGroup> group(line->CreatePerformerGroup());
    EXPECT_EQ(group->GetName(), "Form 3 Set 2 Subset 0");
    ASSERT_EQ(group->GetNumberOfMembers(), 2);
    // Members come in dot order, so B from dot 1 is member 1.
    EXPECT_EQ(group->GetMemberAt(1)->GetName(), "B");
}

TEST(FormTest, ClosestDotAndFirstDot)
{
    auto line = MakeLine({0, 0}, {2, 0}, 3);
    int index = -1;
    EXPECT_EQ(line->GetClosestDot({1.5f, 0, 0}, index), VECTOR3(1, 0, 0)); // equal distance: lower index
    EXPECT_EQ(index, 1);
    line->GetClosestDot({1000, 0, 0}, index);
    // So far out the answer is index 0, although dot 2 at x = 2 is the nearest.
    EXPECT_EQ(index, 0);
    line->AddFirstDot({5, 5, 0});
    // The line already has its dots, so the count does not grow.
    EXPECT_EQ(line->GetDotCount(), 3);
}

TEST(FormTest, ParseFormNameLeavesUnreadNumbers)
{
    // 9 occurs in neither name, so an output that still holds it was not written.
    int set = 9, subset = 9, number = 9;
    EXPECT_TRUE(Form::ParseFormName("BullPen 0 Set 1 Subset 0", set, subset, number));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(set, 1);
    EXPECT_EQ(subset, 0);
    set = subset = number = 9;
    EXPECT_TRUE(Form::ParseFormName("BullPen 3", set, subset, number));
    EXPECT_EQ(number, 3);
    // The short name parses successfully without a set, and the output keeps its old value. A
    // caller has to initialise the outputs, since a true result does not mean that all three were
    // read.
    EXPECT_EQ(set, 9);
}
