/*
 * Checks how a closed outline is filled with a grid of points, first with BlockGridPoints on bare
 * curves and then with the block form that turns those points into dots. Expected values follow
 * from an interval step of 0.1875 field units, so the default interval of 3 puts points 0.5625
 * apart. The order of the points matters as much as their places, because performers are handed
 * out along it. The form tests add mirroring, group drops and reading from both file forms,
 * including an older record.
 */
#include "forms/FormGeometry.h"

#include "foundation/Bezier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace qvt::formgeom;

namespace {

// Recalculate has to follow the setting of the points, since the curve is derived from them; the
// turned-block test repeats it after moving nodes for the same reason.
Bezier Outline(const std::vector<VECTOR3>& points)
{
    Bezier outline(points);
    outline.Recalculate();
    return outline;
}

// Five nodes for four corners: the last repeats the first, which is what closes the outline.
Bezier Rectangle(float w, float h)
{
    return Outline({{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}, {0, 0, 0}});
}

} // namespace

TEST(FormBlockTest, RectangleGridZigZagsUpAndDownColumns)
{
    const auto points = BlockGridPoints(Rectangle(10, 5), BlockGrid{});
    // 10 / 0.5625 = 17.8 gives 18 columns (0 to 17) and 5 / 0.5625 = 8.9 gives 9 rows (0 to 8).
    // The last column therefore stands at 17 × 0.5625 = 9.5625, short of the right edge.
    ASSERT_EQ(points.size(), 18u * 9u);
    EXPECT_EQ(points[0], VECTOR3(0, 0, 0));
    EXPECT_NEAR(points[8].y, 4.5f, 1e-4);   // column 1 upwards
    EXPECT_NEAR(points[9].x, 0.5625f, 1e-4); // column 2 downwards
    EXPECT_NEAR(points[9].y, 4.5f, 1e-4);
    EXPECT_NEAR(points.back().x, 9.5625f, 1e-4);
}

TEST(FormBlockTest, OrderFollowsCornerAlternateAndWindow)
{
    BlockGrid zigzag;
    zigzag.alternate = false;
    auto points = BlockGridPoints(Rectangle(10, 5), zigzag);
    EXPECT_NEAR(points[9].y, 0.0f, 1e-4); // every column upwards

    BlockGrid topRight = zigzag;
    topRight.startingCorner[0] = 5;
    topRight.startingCorner[1] = 3;
    points = BlockGridPoints(Rectangle(10, 5), topRight);
    // The grid is measured from the chosen corner: the first point is exactly (10, 5), not
    // (9.5625, 4.5), where a grid laid from the bottom left ends.
    EXPECT_NEAR(points[0].x, 10.0f, 1e-4);
    EXPECT_NEAR(points[0].y, 5.0f, 1e-4);
    EXPECT_LT(points[9].x, points[0].x); // columns proceed to the left

    BlockGrid rows;
    rows.alignment = 0;
    // The first interval keeps its default and separates the rows; the second sets the step inside
    // a row, 2 × 0.1875 = 0.375.
    rows.intervals[1] = 2.0f;
    points = BlockGridPoints(Rectangle(10, 5), rows);
    EXPECT_NEAR(points[1].x, 0.375f, 1e-4); // along a row: the second interval
    EXPECT_EQ(points.size() % 9, 0u);       // 9 rows 0.5625 apart

    BlockGrid window;
    // With alternation off, point 9 is the bottom of the second column, so its y shows the
    // half-interval shift directly: 0.5625 / 2 = 0.28125.
    window.alternate = false;
    window.window = true;
    points = BlockGridPoints(Rectangle(10, 5), window);
    EXPECT_NEAR(points[9].x, 0.5625f, 1e-4);
    EXPECT_NEAR(points[9].y, 0.28125f, 1e-4); // the second column starts half an interval in
}

TEST(FormBlockTest, EvenOddRuleKeepsOnlyTheArmsOfAU)
{
    // A U: arms from x 0..2 and 4..6, joined below y 2.
    const Bezier u = Outline(
        {{0, 0, 0}, {6, 0, 0}, {6, 6, 0}, {4, 6, 0}, {4, 2, 0}, {2, 2, 0}, {2, 6, 0}, {0, 6, 0}, {0, 0, 0}});
    BlockGrid rows;
    rows.alignment = 0;
    rows.intervals[0] = rows.intervals[1] = 16.0f; // 3 field units
    const auto points = BlockGridPoints(u, rows);
    std::vector<float> upper;
    for (const VECTOR3& p : points)
        if (std::abs(p.y - 3.0f) < 1e-4)
            upper.push_back(p.x);
    // Rows alternate in direction by default, so a row may arrive right to left; sorting keeps the
    // check independent of that.
    std::sort(upper.begin(), upper.end());
    // The row y = 3 crosses four times: x 0 and 6 are inside, x 3 (in the gap) is not.
    ASSERT_EQ(upper.size(), 2u);
    EXPECT_NEAR(upper[0], 0.0f, 1e-4);
    EXPECT_NEAR(upper[1], 6.0f, 1e-4);
}

TEST(FormBlockTest, TurnedBlockGivesTheTurnedPattern)
{
    BlockGrid plain;
    const auto flat = BlockGridPoints(Rectangle(3, 2), plain);
    Bezier turned = Rectangle(3, 2);
    const VECTOR2 centre(1.5f, 1.0f);
    for (int i = 0; i < turned.GetNodeCount(); ++i) {
        const VECTOR3 p = turned.GetNode(i)->position;
        const VECTOR2 q = RotateVector2(VECTOR2(p.x, p.y) - centre, 30.0) + centre;
        turned.GetNode(i)->position = VECTOR3(q.x, q.y, 0);
    }
    // The nodes were moved in place, so the curve must be rebuilt before the grid is laid over it.
    turned.Recalculate();
    BlockGrid rotated;
    rotated.angle = 30.0f;
    rotated.centre = centre;
    const auto points = BlockGridPoints(turned, rotated);
    // 3 / 0.5625 = 5.3 and 2 / 0.5625 = 3.6 give 6 columns of 4, 24 points. The sizes must agree
    // before the loop compares point by point, which also proves that turning keeps the order.
    ASSERT_EQ(points.size(), flat.size());
    for (size_t i = 0; i < flat.size(); ++i) {
        const VECTOR2 q = RotateVector2(VECTOR2(flat[i].x, flat[i].y) - centre, 30.0) + centre;
        EXPECT_NEAR(points[i].x, q.x, 1e-3);
        EXPECT_NEAR(points[i].y, q.y, 1e-3);
    }
}

// --- The block form ------------------------------------------------------------------------------------------

#include "forms/FormBlock.h"
#include "forms/FormsTestSupport.h"

#include <sstream>

namespace {

using namespace qvt::test;

std::shared_ptr<FormBlock> RectangleBlock(float w, float h)
{
    auto block = std::make_shared<FormBlock>(3.0f);
    block->SetName(kFormName);
    for (const VECTOR3& p : {VECTOR3(0, 0, 0), VECTOR3(w, 0, 0), VECTOR3(w, h, 0), VECTOR3(0, h, 0), VECTOR3(0, 0, 0)})
        block->AddNode(p);
    block->RecalculateOutline();
    return block;
}

} // namespace

TEST(FormBlockTest, FillsTheOutlineAndMirrorsTheStartingCorner)
{
    auto block = RectangleBlock(10, 5);
    EXPECT_EQ(block->GetNumberOfDots(), 162);
    EXPECT_EQ(block->GetDot(0)->GetPosition(), VECTOR3(0, 0, 0));

    // With no centre given the block mirrors within its own extent, so dot 0 moves from x 0 to x
    // 10 and not to the far side of the origin.
    block->Mirror(0, nullptr);
    EXPECT_EQ(block->GetStartingCorner(0), BLOCK_RIGHT);
    EXPECT_TRUE(block->IsFlipped(0));
    EXPECT_NEAR(block->GetDot(0)->GetPosition().x, 10.0f, 1e-4);
    // Laying the dots out again must give the same result: the mirroring has to be held in the
    // starting corner, not only in the moved dots.
    block->FindDots();
    EXPECT_NEAR(block->GetDot(0)->GetPosition().x, 10.0f, 1e-4);
    EXPECT_EQ(block->GetStartingCorner(0), BLOCK_RIGHT);
}

TEST(FormBlockTest, ArchivedBlockCountsItsDotsAndStaysADropTarget)
{
    FormRoster roster;
    auto block = RectangleBlock(1, 1); // 2 × 2 dots
    auto group = roster.Group(1, 2);
    block->GetDropRange(VECTOR3(0, 0, 0), 2);
    block->InsertGroup(group.get());
    auto read = std::dynamic_pointer_cast<FormBlock>(ArchiveRoundTrip(*block));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetNumberOfDots(), 4);
    EXPECT_EQ(read->GetDropRange(VECTOR3(0, 0, 0), 1), VECTOR3(0, 0, 0));
    ExpectSameDots(*block, *read);

    auto json = std::dynamic_pointer_cast<FormBlock>(JsonRoundTrip(*block));
    ASSERT_TRUE(json);
    EXPECT_EQ(json->GetNumberOfDots(), 4);
    EXPECT_EQ(json->GetStartingCorner(1), BLOCK_BOTTOM);
    ExpectSameDots(*block, *json);
}

TEST(FormBlockTest, PerformersBeyondTheGridLeaveTheForm)
{
    FormRoster roster;
    auto block = RectangleBlock(1, 1); // 4 grid points
    auto group = roster.Group(1, 6);
    // Six performers are offered to four grid points, so two have to be turned away.
    block->GetDropRange(VECTOR3(0, 0, 0), 6);
    block->InsertGroup(group.get());
    EXPECT_EQ(block->GetDotCount(), 4);
    EXPECT_EQ(roster.FormOf("4"), kFormName);
    // The two that found no grid point no longer think they stand on the block.
    EXPECT_EQ(roster.FormOf("5"), "");
    EXPECT_EQ(roster.FormOf("6"), "");
}

TEST(FormBlockTest, ReadsLenientJson)
{
    rapidjson::Document document;
    // Each bad value falls back by itself: unknown words give the vertical alignment and the left
    // corner, and the "x" leaves the second interval at 3 while the valid 2 beside it is still
    // taken.
    document.Parse(R"({"type": "block", "alignment": "diagonal", "startingCorner": "sideways", "intervals": [2, "x"]})");
    auto block = std::dynamic_pointer_cast<FormBlock>(Form::ImportThisFormRapid(document));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->GetAlignment(), BLOCK_VERTICAL);
    EXPECT_EQ(block->GetStartingCorner(0), BLOCK_LEFT);
    EXPECT_EQ(block->GetInterval(0), 2.0f);
    EXPECT_EQ(block->GetInterval(1), 3.0f);
    EXPECT_EQ(block->GetDotCount(), 1); // no outline, no dots: one dot at the origin

}

TEST(FormBlockTest, ReadsAVersionTwoRecordWithoutFlippedFlags)
{
    // A version 3 record made into version 2: the class version changes and the flipped flags (count 2, then
    // the two values, just before the Form part's class header "0 4") go.
    auto block = RectangleBlock(1, 1);
    // Mirroring sets the first flipped flag, which puts the values 1 0 into the text searched for
    // below.
    block->Mirror(0, nullptr);
    std::stringstream stream;
    {
        // The archive is destroyed at the end of this scope, before the text is taken from the
        // stream.
        qvt::TextOArchive ar(stream);
        block->SaveThisForm(ar, 0);
    }
    std::string text = stream.str();
    const std::string header = "503 0 3 ", flipped = " 2 1 0 0 4 ";
    // Both patterns must be present before the edits, as replacing at npos would throw.
    ASSERT_NE(text.find(header), std::string::npos);
    ASSERT_NE(text.find(flipped), std::string::npos);
    text.replace(text.find(header), header.size(), "503 0 2 ");
    text.replace(text.find(flipped), flipped.size(), " 0 4 ");
    std::stringstream old(text);
    qvt::TextIArchive ar(old);
    auto read = std::dynamic_pointer_cast<FormBlock>(Form::LoadThisForm(ar, 0));
    ASSERT_TRUE(read);
    // The saved block was flipped, so false here can only come from the default used when the
    // record has no flags.
    EXPECT_FALSE(read->IsFlipped(0));
    EXPECT_EQ(read->GetBezier()->GetNodeCount(), 5);
    EXPECT_EQ(read->GetNumberOfDots(), 4);
    EXPECT_EQ(read->GetName(), kFormName);
}
