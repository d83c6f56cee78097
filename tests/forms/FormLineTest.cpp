// The line form: dot placement, intervals, locks, drop ranges, inserted groups and field edits.

#include "forms/FormLine.h"
#include "forms/FormTestSupport.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

using qvt::test::DotNames;
using qvt::test::LogCapture;
using qvt::test::MakeLine;
using qvt::test::Occupy;
using qvt::test::PerformerRosterForForms;

namespace {

// Reads only x, in dot order, so a test that compares lines through it has to lay the line along
// the x axis; a wrong y would pass unnoticed.
std::vector<float> DotXs(const Form& form)
{
    std::vector<float> xs;
    for (int i = 0; i < form.GetDotCount(); ++i)
        xs.push_back(form.GetDot(i)->GetPosition().x);
    return xs;
}

// The size assertion comes first because a failed ASSERT returns from this helper, which keeps the
// loop from indexing past the shorter vector. It does not stop the calling test, which carries on
// with its next statement.
void ExpectXs(const Form& form, const std::vector<float>& expected)
{
    const std::vector<float> xs = DotXs(form);
    ASSERT_EQ(xs.size(), expected.size());
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], expected[i], 1e-5) << "dot " << i;
}

} // namespace

TEST(FormLineTest, DotCountsAndIntervals)
{
    struct Case {
        const char* what;
        float length;
        int dots;        // SetNumberOfDots when > 0
        float interval;  // else SetInterval
        int expectedDots;
        float expectedInterval;
    };
    const Case cases[] = {
        {"interval 2 on 1.5", 1.5f, 0, 2.0f, 5, 2.0f},
        {"interval 2 on 1.4", 1.4f, 0, 2.0f, 4, 2.0f},
        {"4.2 steps at interval 1", 4.2f * 0.1875f, 0, 1.0f, 5, 1.0f},
        {"interval 0 gives one dot", 1.5f, 0, 0.0f, 1, 0.0f},
        {"5 dots on 1.5", 1.5f, 5, 0.0f, 5, 2.0f},
        {"one dot keeps the length itself", 1.5f, 1, 0.0f, 1, 1.5f},
        {"no dots is one dot", 1.5f, -3, 0.0f, 1, 1.5f},
        {"n dots on a line of no length", 0.0f, 4, 0.0f, 4, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto line = MakeLine({1, 1}, {1 + c.length, 1}, 1);
        // Any nonzero count takes this branch, so the case with -3 reaches SetNumberOfDots and
        // must come out as one dot. Only a count of 0 hands the case to SetInterval.
        if (c.dots != 0)
            line->SetNumberOfDots(c.dots);
        else
            line->SetInterval(c.interval);
        EXPECT_EQ(line->GetNumberOfDots(), c.expectedDots);
        EXPECT_EQ(line->GetDotCount(), c.expectedDots);
        // With a single dot there is no gap to divide by, and the expected interval is the bare
        // length 1.5, not converted to steps.
        EXPECT_NEAR(line->GetInterval(), c.expectedInterval, 1e-4);
    }
}

// Interval 2 and 5 dots cover 4 x 0.375 = 1.5 units, half of the 3 unit line. Once a performer
// holds any dot, FindDots divides the whole length instead: 3 / 4 = 0.75 between dots.
TEST(FormLineTest, OccupiedLineSpreadsItsDotsFromEndToEnd)
{
    PerformerRosterForForms roster;
    roster.Add("7");
    rapidjson::Document json;
    json.Parse(R"({"type":"line","points":[[0,0],[3,0]],"interval":2,"numDots":5})");
    auto line = std::dynamic_pointer_cast<FormLine>(Form::ImportThisFormRapid(json));
    ASSERT_NE(line, nullptr);
    line->SetName("Form 1 Set 1 Subset 0");
    // Nobody on it: the dots keep the interval and stop short of the second point.
    ExpectXs(*line, {0, 0.375f, 0.75f, 1.125f, 1.5f});
    // Setting the performer alone is not what the test relies on: FindDots is called afterwards to
    // lay the dots out again under the occupied rule.
    line->GetDot(2)->SetPerformer("7");
    line->FindDots();
    ExpectXs(*line, {0, 0.75f, 1.5f, 2.25f, 3.0f});
}

TEST(FormLineTest, LengthsAndLocks)
{
    // 4 dots 2 steps apart make a line of 11.25 feet.
    auto line = MakeLine({0, 0}, {1, 0}, 2);
    // Three gaps of 2 x 0.1875 give 1.125 units. SetLength takes feet, ten to the unit, so the
    // 30.0 further down becomes 3 units.
    line->SetNumberOfDotsAndInterval(4, 2.0f);
    EXPECT_NEAR(line->GetLength(), 1.125f, 1e-5);
    ExpectXs(*line, {0, 0.375f, 0.75f, 1.125f});

    // Both counts locked: the second point moves and the dots spread over the new length, their number kept.
    line->SetLock(FORM_LOCK_NUM_DOTS, true);
    line->SetLock(FORM_LOCK_INTERVAL, true);
    line->SetLength(30.0);
    EXPECT_NEAR(line->GetPoint(1).x, 3.0f, 1e-5);
    ExpectXs(*line, {0, 1.0f, 2.0f, 3.0f});
    // Even a locked interval is recomputed when the dot count is locked too: 3 units over 3 gaps
    // is 1 unit, or 5.33 steps.
    EXPECT_NEAR(line->GetInterval(), 1.0f / 0.1875f, 1e-4);

    // Number of dots locked, interval free: the interval follows the length.
    line->SetLock(FORM_LOCK_INTERVAL, false);
    // 15 feet is 1.5 units; the same 4 dots now stand 0.5 units apart, which is 2.67 steps.
    line->SetLength(15.0);
    EXPECT_EQ(line->GetNumberOfDots(), 4);
    EXPECT_NEAR(line->GetInterval(), 0.5f / 0.1875f, 1e-4);

    // The capture is opened just before the call, so that the error logged for a lock SetLock does
    // not handle lands in it.
    LogCapture log;
    line->SetLock(538, true);
    EXPECT_TRUE(log.Contains("FormLine::SetLock Defaulted", wxLOG_Error));
}

TEST(FormLineTest, LineMadeByOneClickCanBeGivenALength)
{
    // The line tool makes a line of no length at the click; typing a length must stretch it.
    auto line = std::make_shared<FormLine>();
    // Both points coincide, so the line has no direction of its own when SetLength has to stretch
    // it. The first point must stay where it was clicked; which way the second one goes is left
    // unchecked.
    line->SetPoint({2, 3}, 0);
    line->SetPoint({2, 3}, 1);
    line->SetComplete(true);
    // Writing the interval back unchanged makes the line count its dots again for the zero length,
    // which yields the single dot asserted next.
    line->SetInterval(line->GetInterval());
    ASSERT_EQ(line->GetNumberOfDots(), 1);
    line->SetLength(15.0);
    EXPECT_NEAR(line->GetLength(), 1.5f, 1e-5);
    EXPECT_EQ(line->GetPoint(0), VECTOR2(2, 3));
    EXPECT_EQ(line->GetNumberOfDots(), 3); // interval 3 steps = 0.5625 units
}

TEST(FormLineTest, DraggingAnEndWithTheLengthLockedTurnsTheLine)
{
    auto line = MakeLine({0, 0}, {2, 0}, 3);
    line->SetLock(FORM_LOCK_LENGTH, true);
    // The last entry selects the point being dragged: 1 is the second point here, and the 0 in the
    // later array is the first.
    const unsigned int names[] = {0, 0, 1};
    // The drag aims at (0, 5), but the locked length of 2 holds, so the second point stops at (0,
    // 2) in that direction.
    line->MouseDrag(0.0, 5.0, 3, names);
    EXPECT_NEAR(line->GetLength(), 2.0f, 1e-5);
    EXPECT_NEAR(line->GetPoint(1).x, 0.0f, 1e-5);
    EXPECT_NEAR(line->GetPoint(1).y, 2.0f, 1e-5);

    // Without locks the dots follow the interval over the new length.
    line->SetLock(FORM_LOCK_LENGTH, false);
    const unsigned int first[] = {0, 0, 0};
    // The second point still stands at (0, 2), so moving the first one to (0, -1) makes the length
    // 3.
    line->MouseDrag(0.0, -1.0, 3, first);
    EXPECT_NEAR(line->GetLength(), 3.0f, 1e-5);
    EXPECT_EQ(line->GetNumberOfDots(), static_cast<int>(3.0 / (line->GetInterval() * 0.1875)) + 1);
}

// The expected ranges fit a walk that starts at the dot nearest the point, takes the nearer
// neighbour first and then alternates sides. For 3.2 and 4 performers it takes dots 3, 4, 2, 5,
// giving 2 to 5; for 2.8 it takes 3, 2, 4, 1, giving 1 to 4. At 4.2 with dots 2 and 6 taken it
// stops at 3 to 5, fewer dots than the 5 performers asked for.
TEST(FormLineTest, DropRanges)
{
    struct Case {
        const char* what;
        int dots;
        std::vector<std::string> occupied;
        VECTOR3 point;
        int performers;
        int start, end;
    };
    const Case cases[] = {
        {"first dot, all free", 6, {}, {0, 0, 0}, 3, 0, 2},
        {"first dot, dot 1 taken", 6, {"", "A"}, {0, 0, 0}, 3, 0, 1},
        {"first dot, runs off the end", 3, {}, {0, 0, 0}, 5, 0, 2},
        {"last dot, walks back", 6, {}, {5, 0, 0}, 3, 3, 5},
        {"last dot, blocked", 6, {"", "", "", "", "A"}, {5, 0, 0}, 3, 4, 5},
        {"dot 3, dot 4 nearer", 8, {}, {3.2f, 0, 0}, 4, 2, 5},
        {"dot 3, dot 2 nearer", 8, {}, {2.8f, 0, 0}, 4, 1, 4},
        {"dot 4 between taken dots 2 and 6", 8, {"", "", "A", "", "", "", "B"}, {4.2f, 0, 0}, 5, 3, 5},
        {"one performer", 8, {}, {4.2f, 0, 0}, 1, 4, 4},
    };
    PerformerRosterForForms roster;
    roster.Add("A");
    roster.Add("B");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Dots one unit apart along x.
        auto line = MakeLine({0, 0}, {static_cast<float>(c.dots - 1), 0}, c.dots);
        // Names are given from dot 0 on, an empty one leaves its dot free, and dots past the end
        // of the list stay free.
        Occupy(*line, c.occupied);
        line->FindDots();
        line->GetDropRange(c.point, c.performers);
        EXPECT_EQ(line->GetDropStart(), c.start);
        EXPECT_EQ(line->GetDropEnd(), c.end);
    }
    auto empty = std::make_shared<FormLine>();
    // A count of 0 is raised to 1, so GetDropRange still has a dot to measure against.
    empty->SetNumberOfDots(0);
    EXPECT_EQ(empty->GetDropRange({0, 0, 0}, 2).z, 0.0f); // one dot kept on the first point
}

// The drop range is 3 to 5, yet five performers arrive. They fill dots 3 to 7 from the range's
// start, so S replaces B on dot 6 and B ends up on no form.
TEST(FormLineTest, InsertingIntoAFreeRangeOverwritesTakenDotsInTheRun)
{
    PerformerRosterForForms roster;
    for (const char* name : {"A", "B", "P", "Q", "R", "S", "T"})
        roster.Add(name);
    auto line = MakeLine({0, 0}, {7, 0}, 8);
    Occupy(*line, {"", "", "A", "", "", "", "B"});
    line->FindDots();
    line->GetDropRange({4.2f, 0, 0}, 5);
    auto group = roster.Group({"P", "Q", "R", "S", "T"});
    line->InsertGroup(group.get());

    EXPECT_EQ(DotNames(*line), (std::vector<std::string>{"", "", "A", "P", "Q", "R", "S", "T"}));
    EXPECT_EQ(line->GetLastSelection(), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_TRUE(line->IsDotSelectionMode());
    std::string formName;
    EXPECT_EQ(roster.byName["B"]->GetFormName(formName, 1, 0), "");
    EXPECT_EQ(roster.byName["S"]->GetFormName(formName, 1, 0), line->GetName());
    // Inserting fixes the number of dots, and the interval is left free to follow the length.
    EXPECT_TRUE(line->IsNumDotsLocked());
    EXPECT_FALSE(line->IsIntervalLocked());
    EXPECT_FALSE(line->IsDropTarget());
}

// Both dots of the range are taken, so the newcomers go between them: N1 and N2 become dots 2 and
// 3 and C moves from dot 2 to dot 4. The line keeps its length of 2, so five dots stand 0.5 apart.
TEST(FormLineTest, InsertingIntoATakenRangePushesThePerformersAlong)
{
    PerformerRosterForForms roster;
    for (const char* name : {"A", "B", "C", "N1", "N2"})
        roster.Add(name);
    auto line = MakeLine({0, 0}, {2, 0}, 3);
    Occupy(*line, {"A", "B", "C"});
    line->SetDropTarget();
    line->GetDropRange({1.6f, 0, 0}, 2); // nearest dot 1... then dot 2 nearer: range (1, 2)
    ASSERT_EQ(line->GetDropStart(), 1);
    ASSERT_EQ(line->GetDropEnd(), 2);
    auto group = roster.Group({"N1", "N2"});
    line->InsertGroup(group.get());

    EXPECT_EQ(DotNames(*line), (std::vector<std::string>{"A", "B", "N1", "N2", "C"}));
    EXPECT_EQ(line->GetNumberOfDots(), 5);
    EXPECT_NEAR(line->GetLength(), 2.0f, 1e-6);
    ExpectXs(*line, {0, 0.5f, 1.0f, 1.5f, 2.0f});
    // Every performer stands on its dot for the form's set and subset.
    EXPECT_EQ(roster.byName["C"]->GetSetData(1)->GetPosition(), VECTOR3(2, 0, 0));
    EXPECT_EQ(roster.byName["N1"]->GetSetData(1)->GetPosition(), VECTOR3(1, 0, 0));
    EXPECT_FALSE(line->IsDropTarget());
}

// Each edit of the line must reach the performers' own positions too, which is why B is read back
// through its set data after every step.
TEST(FormLineTest, FieldEditsMoveThePerformers)
{
    PerformerRosterForForms roster;
    roster.Add("A");
    roster.Add("B");
    auto line = MakeLine({0, 0}, {1, 0}, 2);
    line->GetDropRange({0, 0, 0}, 2);
    auto group = roster.Group({"A", "B"});
    line->InsertGroup(group.get());

    line->MoveBy(VECTOR3(1, 2, 0));
    EXPECT_EQ(line->GetPoint(0), VECTOR2(1, 2));
    EXPECT_EQ(roster.byName["B"]->GetSetData(1)->GetPosition(), VECTOR3(2, 2, 0));

    // Mirroring keeps the first point first: the order of the performers does not change.
    line->Mirror(0, nullptr);
    // The mirror runs about the line's middle, x = 1.5, so the first point goes from x = 1 to x =
    // 2 and B from 2 to 1.
    EXPECT_EQ(line->GetPoint(0), VECTOR2(2, 2));
    EXPECT_EQ(DotNames(*line), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(roster.byName["B"]->GetSetData(1)->GetPosition(), VECTOR3(1, 2, 0));

    // A quarter turn about the middle (1.5, 2) takes the first point from (2, 2) to (1.5, 2.5) and
    // B from (1, 2) to (1.5, 1.5).
    line->RotateBy(line->GetWidgetRotate(), VECTOR3(), WIDGET_ROTATE_ARM, 90.0);
    EXPECT_NEAR(line->GetPoint(0).x, 1.5f, 1e-5);
    EXPECT_NEAR(line->GetPoint(0).y, 2.5f, 1e-5);
    EXPECT_NEAR(roster.byName["B"]->GetSetData(1)->GetPosition().y, 1.5f, 1e-5);
    EXPECT_NEAR(line->GetWidgetRotate().GetAngle(), 90.0, 1e-9);

    // Labels aim across the line, 30 long, on side 1 by default.
    VECTOR2 direction;
    roster.byName["A"]->GetLabelDirection(direction, 1, 0);
    EXPECT_NEAR(roster.byName["A"]->GetLabelLength(1, 0), 30.0f, 1e-6);
    EXPECT_NEAR(direction.GetLength(), 1.0, 1e-5);
}

TEST(FormLineTest, DuplicateCopiesShapeAndDotsButNeverReleasesThePerformers)
{
    PerformerRosterForForms roster;
    roster.Add("A");
    auto line = MakeLine({0, 0}, {1, 0}, 2);
    line->GetDot(1)->SetPerformer("A");
    std::shared_ptr<Form> copy = line->Duplicate();
    auto copied = std::dynamic_pointer_cast<FormLine>(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetPoint(1), VECTOR2(1, 0));
    EXPECT_EQ(DotNames(*copied), DotNames(*line));
    EXPECT_FALSE(copied->GetNotifyPerformerOnDelete());
    EXPECT_EQ(copied->GetDot(0)->GetParentForm(), copy);
    // Two shared pointers hold the duplicate, so both must be dropped before it is destroyed. A
    // has to remain on the original line after that.
    copy.reset();
    copied.reset();
    EXPECT_TRUE(roster.byName["A"]->IsOnForm(line->GetName()));
    // Destroying the original does release A. The name is spelled out in the next check because
    // the line can no longer be asked for it.
    line.reset();
    EXPECT_FALSE(roster.byName["A"]->IsOnForm("Form 1 Set 1 Subset 0"));
}
