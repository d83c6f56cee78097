// The three rubber bands over a few performers: what each catches and lets go as the mouse moves, and what it
// never touches (the selection it began with, hidden performers, the user's groups).

#include "views/Selection.h"

#include "field/Gui.h"
#include "performerlist/PerformerListFixture.h"
#include "sets/Groups.h"

#include <gtest/gtest.h>

namespace {

// Gives each test the same six performers in two rows of three, two units apart, with nothing
// selected. The expected strings in the tests can be read straight off that grid.
class SelectionTest : public qvt::test::PerformerListFixture {
protected:
    void SetUp() override
    {
        PerformerListFixture::SetUp();
        BuildSets({{8}});
        // 1 at (0, 0), 2 at (2, 0), 3 at (4, 0), 4 at (0, 2), 5 at (2, 2), 6 at (4, 2)
        for (int i = 0; i < 6; ++i)
            list->AddPerformer(2.0f * (i % 3), 2.0f * (i / 3), "Pat");
        sets->SetCurrentSetAndCount(1, 0);
        list->ClearSelection();
    }
    // Walks the names in rising order, so the result does not depend on the order of selection and
    // "16" means exactly performers 1 and 6. Names of one digit keep the string unambiguous.
    std::string Selected() const
    {
        std::string names;
        for (int i = 1; i <= 6; ++i)
            if (list->IsSelected(std::to_string(i)))
                names += std::to_string(i);
        return names;
    }
    // A band from its press point through the moves; the rectangle's anchor is the performer list's press point.
    void Drag(Selection& band, std::initializer_list<VECTOR2> points)
    {
        // The list must hold at least one point, since the first is read unchecked. With a single
        // point the band only begins and never moves.
        const VECTOR2 first = *points.begin();
        list->SetMouseDownPoint(VECTOR3(first.x, first.y, 0));
        band.Begin(first);
        for (auto it = points.begin() + 1; it != points.end(); ++it)
            band.Update(*it);
    }
};

TEST_F(SelectionTest, TheRectangleCatchesStrictlyInsideAndLetsGoWhenDrawnBack)
{
    // Performer 6 at (4, 2) lies outside all the rectangles below, so it shows whether the earlier
    // selection survives each move.
    list->SelectPerformer("6", false);
    SelectionRect band;
    Drag(band, {{-1, -1}, {2, 1}});
    EXPECT_EQ(Selected(), "16") << "performer 2 lies on the edge";
    // The band now spans (-1, -1) to (2.5, 2.5), which holds 1, 2, 4 and 5. Performer 6 is in the
    // result only because it was selected before.
    band.Update(VECTOR2(2.5f, 2.5f));
    EXPECT_EQ(Selected(), "1245" "6");
    band.Update(VECTOR2(1, 1));
    EXPECT_EQ(Selected(), "16") << "moving back lets go, the earlier selection stays";
    band.End();
    EXPECT_FALSE(band.IsActive());
}

TEST_F(SelectionTest, TheLassoClosesOnItsThirdNodeAndCatchesWhatItsPathEncloses)
{
    SelectionBez band;
    Drag(band, {{-1, -1}, {3, -1}});
    EXPECT_EQ(Selected(), "") << "two nodes close nothing";
    // Performers 1 at (0, 0) and 5 at (2, 2) lie on the closing diagonal itself and 2 lies below
    // it. Performer 4 at (0, 2) is above it and stays out.
    band.Update(VECTOR2(3, 3));
    EXPECT_EQ(Selected(), "125") << "a triangle below the diagonal from (-1, -1) to (3, 3)";
    band.Update(VECTOR2(3, 3));
    EXPECT_EQ(band.GetPath().GetNumberOfNodes(), 3) << "the same point twice adds no node";
    band.Update(VECTOR2(-1, 3));
    EXPECT_EQ(Selected(), "1245");
    // The new node cuts a notch into the square. At x = 0 the notch reaches from y = 0 up to y =
    // 2.4, so performer 4 at y = 2 is now outside, while 1 still lies on the closing line.
    band.Update(VECTOR2(1.5f, 1.5f));
    EXPECT_EQ(Selected(), "125") << "the path turned back in: performer 4 falls out";
    band.End();
    EXPECT_EQ(Selected(), "125");
}

TEST_F(SelectionTest, APerformerOnTheLassoPathIsInside)
{
    // Encloses is static, so the path is built by hand without a band. The first corner is
    // repeated as the fifth node to close the outline.
    Bezier square(false);
    for (VECTOR3 corner : {VECTOR3(0, 0, 0), VECTOR3(4, 0, 0), VECTOR3(4, 2, 0), VECTOR3(0, 2, 0), VECTOR3(0, 0, 0)})
        square.AddNode(corner);
    square.SetAllSegmentTypes(2);
    EXPECT_TRUE(SelectionBez::Encloses(square, VECTOR3(2, 1, 0)));
    EXPECT_TRUE(SelectionBez::Encloses(square, VECTOR3(2, 0, 0)));
    EXPECT_TRUE(SelectionBez::Encloses(square, VECTOR3(0, 1, 0)));
    EXPECT_FALSE(SelectionBez::Encloses(square, VECTOR3(2, 3, 0)));
    EXPECT_FALSE(SelectionBez::Encloses(square, VECTOR3(5, 1, 0)));
}

TEST_F(SelectionTest, ProximityAddsOneWithinAStepPerMoveAndKeepsIt)
{
    SelectionDot band;
    // A step is 0.1875, which a float holds exactly, so the distance to performer 1 is not blurred
    // by rounding. One point means that Begin alone already catches.
    Drag(band, {{0.1875f, 0}});
    EXPECT_EQ(Selected(), "1") << "exactly one step away is caught";
    band.Update(VECTOR2(2.19f, 0));
    EXPECT_EQ(Selected(), "1") << "just beyond a step";
    // The distance to performer 2 at (2, 0) is about 0.141, within the step of 0.1875; the move
    // before was 0.19 away.
    band.Update(VECTOR2(2.1f, 0.1f));
    EXPECT_EQ(Selected(), "12");
    band.Update(VECTOR2(10, 10));
    EXPECT_EQ(Selected(), "12") << "nothing is let go";
    band.End();
    // The point lies right on performer 3, so only the ended state keeps it from being caught.
    band.Update(VECTOR2(4, 0));
    EXPECT_EQ(Selected(), "12") << "an ended band only follows the mouse";
    EXPECT_EQ(band.GetCurrentPoint(), VECTOR2(4, 0));
}

// Hidden performers are never caught, and the bands keep their candidates to themselves: a group of the user's
// that shares a name a band might use stays as it was.
TEST_F(SelectionTest, BandsSkipHiddenPerformersAndLeaveTheUsersGroupsAlone)
{
    Groups& groups = list->GetPerformerGroups();
    for (const char* name : {"allPerformers", "SELECTION2"}) {
        groups.AddPerformerToGroup(list->GetPerformerByName(std::string("3")), name);
        groups.AddPerformerToGroup(list->GetPerformerByName(std::string("6")), name);
    }
    list->GetPerformerByName(std::string("2"))->SetVisible(false);
    list->SelectPerformer("4", false);
    for (int type : {1150, 1151, 1152}) {
        SCOPED_TRACE(type);
        std::shared_ptr<Selection> band = Selection::Make(type);
        // The fourth point passes 0.05 from hidden performer 2, well within a step for the dot,
        // and the finished lasso encloses its place. Either band would catch it if it were
        // visible.
        Drag(*band, {{-1, -1}, {5, -1}, {5, 1}, {2, 0.05f}, {-1, 1}});
        EXPECT_EQ(Selected().find('2'), std::string::npos);
        EXPECT_NE(Selected().find('4'), std::string::npos);
        band->End();
        for (const char* name : {"allPerformers", "SELECTION2"}) {
            ASSERT_NE(groups.GetGroup(name), nullptr) << name;
            EXPECT_EQ(groups.GetGroup(name)->GetNumberOfMembers(), 2) << name;
        }
        // Puts the selection back to performer 4 alone, so the next band does not inherit what
        // this one caught.
        list->ClearSelection();
        list->SelectPerformer("4", false);
    }
    EXPECT_NE(dynamic_cast<SelectionBez*>(Selection::Make(1151).get()), nullptr);
    EXPECT_NE(dynamic_cast<SelectionDot*>(Selection::Make(1152).get()), nullptr);
    // A type that is none of the known ones, here 7, yields the rectangle and not a null pointer.
    EXPECT_NE(dynamic_cast<SelectionRect*>(Selection::Make(7).get()), nullptr);
}

}  // namespace
