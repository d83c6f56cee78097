// The grid lines, markers and coordinate wording of one field axis.

#include "field/CanvasGridIterator.h"
#include "field/CanvasGridNumbering.h"
#include "field/FieldTestSupport.h"
#include "foundation/GlobalSettings.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

using qvt::test::WithGridNames;

namespace {

// Walks the grid of one field axis and checks the lines it hands out, the markers on them and the
// words for a coordinate. The field state owns an iterator for the width and one for the depth; a
// test sets up the field, rewinds the iterator, and then draws minor and major lines until none
// are left. Positions are in units of ten feet, with zero at the centre of the field, so majors
// 7.5 ft apart lie 0.75 apart. Numbering rules are read from the field state when a marker is
// asked for.
class CanvasGridIteratorTest : public qvt::test::FieldTest {};

// Everything one pass over an axis produced, kept in walking order so that the front and back
// entries are its outermost lines.
struct Walk {
    std::vector<float> majors;  // as the major walk hands them out
    std::vector<float> minors;
    std::vector<std::pair<float, std::string>> markers;  // marked major lines
};

// One Reset serves both walks, which advance independently of each other. The marker is read right
// after GetNext because it belongs to the major line handed out last; an empty marker means that
// the line carries none.
Walk WalkAxis(CanvasGridIterator& it)
{
    Walk walk;
    it.Reset();
    while (it.HasNextSmall())
        walk.minors.push_back(it.GetNextSmall());
    while (it.HasNext()) {
        const float line = it.GetNext();
        walk.majors.push_back(line);
        wxString marker;
        it.GetGridMarkerPruned(marker);
        if (!marker.empty())
            walk.markers.emplace_back(line, marker.ToStdString());
    }
    return walk;
}

// One field and axis with the expected result of its walk. For the college width, majors run from
// -18.75 to 18.75 in steps of 0.75, which makes 37.5 / 0.75 + 1 = 51 lines. The start, -19.5, lies
// one step before the first of them, and markerOffset is the start counted in majors from the line
// marked zero or A: -19.5 / 0.75 = -26. The first marked line, -18, is 24 majors from the centre,
// hence the letter Y.
struct AxisCase {
    const char* name;
    int fieldType;          // a preset, or FIELD_CUSTOM with the size and grid below
    float customWidth, customDepth, customMajor;
    int customDivisions;
    bool widthAxis;
    float start;
    float firstMajor, lastMajor;
    size_t majorCount;      // walked lines (the start excluded)
    float firstMinor, lastMinor;
    size_t minorCount;
    int markerOffset;
    float firstMarked;
    const char* firstMarker;
    float lastMarked;
    const char* lastMarker;
};

// Defaults: 7.5 ft majors, 4 divisions; width axis centred (letters counted from the centre line), depth axis
// from the front sideline (numbers from the first marked line).
const AxisCase kAxisCases[] = {
    {"college width", FIELD_COLLEGE, 0, 0, 0, 0, true, -19.5f, -18.75f, 18.75f, 51, -18.5625f, 18.5625f, 150, -26,
     -18.0f, "Y", 18.0f, "Y"},
    {"college depth", FIELD_COLLEGE, 0, 0, 0, 0, false, -9.5f, -8.75f, 8.5f, 24, -8.5625f, 8.6875f, 70, -2, -8.0f,
     "0", 8.5f, "22"},
    {"high school depth", FIELD_HIGH_SCHOOL, 0, 0, 0, 0, false, -9.5f, -8.75f, 8.5f, 24, -8.5625f, 8.6875f, 70, -2,
     -8.0f, "0", 8.5f, "22"},
    {"perfect college depth", FIELD_PERFECT_COLLEGE, 0, 0, 0, 0, false, -9.375f, -8.625f, 8.625f, 24, -8.4375f,
     8.4375f, 69, -2, -7.875f, "0", 7.875f, "21"},
    {"perfect high school width", FIELD_PERFECT_HIGH_SCHOOL, 0, 0, 0, 0, true, -19.5f, -18.75f, 18.75f, 51,
     -18.5625f, 18.5625f, 150, -26, -18.0f, "Y", 18.0f, "Y"},
    {"390 x 195 width", FIELD_390_BY_195, 0, 0, 0, 0, true, -21.0f, -20.25f, 20.25f, 55, -20.0625f, 20.0625f, 162,
     -28, -19.5f, "AA", 19.5f, "AA"},
    {"390 x 195 depth", FIELD_390_BY_195, 0, 0, 0, 0, false, -11.25f, -10.5f, 10.5f, 29, -10.3125f, 10.3125f, 84,
     -2, -9.75f, "0", 9.75f, "26"},
    {"professional width", FIELD_PROFESSIONAL, 0, 0, 0, 0, true, -19.5f, -18.75f, 18.75f, 51, -18.5625f, 18.5625f,
     150, -26, -18.0f, "Y", 18.0f, "Y"},
    {"custom 400 x 200 width", FIELD_CUSTOM, 400, 200, 10, 4, true, -22.0f, -21.0f, 21.0f, 43, -20.75f, 20.75f, 126,
     -22, -20.0f, "U", 20.0f, "U"},
    {"custom 400 x 200 depth", FIELD_CUSTOM, 400, 200, 10, 4, false, -12.0f, -11.0f, 11.0f, 23, -10.75f, 10.75f, 66,
     -2, -10.0f, "0", 10.0f, "20"},
};

TEST_F(CanvasGridIteratorTest, MajorAndMinorLinesAndMarkersPerFieldType)
{
    for (const AxisCase& c : kAxisCases) {
        SCOPED_TRACE(c.name);
        if (c.fieldType == FIELD_CUSTOM)
            MakeCustom(c.customWidth, c.customDepth, c.customMajor, c.customDivisions);
        else
            gui->SetFieldType(c.fieldType, true);
        CanvasGridIterator& it = c.widthAxis ? *gui->GetGridIteratorWidth() : *gui->GetGridIteratorDepth();
        const Walk walk = WalkAxis(it);

        EXPECT_EQ(it.GetStart(), c.start);
        ASSERT_EQ(walk.majors.size(), c.majorCount);
        EXPECT_EQ(walk.majors.front(), c.firstMajor);
        EXPECT_EQ(walk.majors.back(), c.lastMajor);
        // Compared without a tolerance, since positions built from steps of 0.75 or 1.0 are exact
        // in a float.
        for (size_t i = 1; i < walk.majors.size(); ++i)
            ASSERT_EQ(walk.majors[i] - walk.majors[i - 1], it.GetMajorStep());

        ASSERT_EQ(walk.minors.size(), c.minorCount);
        EXPECT_EQ(walk.minors.front(), c.firstMinor);
        EXPECT_EQ(walk.minors.back(), c.lastMinor);
        for (float minor : walk.minors) {
            ASSERT_LE(std::fabs(minor), it.GetHighest());
            // The distance from the start, less whole major steps. For the college width the first
            // minor gives -18.5625 + 19.5 = 0.9375, which leaves 0.1875; a remainder of zero would
            // put a minor line on top of a major one.
            const float fromMajor = std::fmod(minor - it.GetStart(), it.GetMajorStep());
            ASSERT_NE(fromMajor, 0.0f) << "a minor line on a major line at " << minor;
        }

        EXPECT_EQ(it.GetMarkerOffset(), c.markerOffset);
        // Needed before front and back, which are undefined on an empty vector.
        ASSERT_FALSE(walk.markers.empty());
        EXPECT_EQ(walk.markers.front(), std::make_pair(c.firstMarked, std::string(c.firstMarker)));
        EXPECT_EQ(walk.markers.back(), std::make_pair(c.lastMarked, std::string(c.lastMarker)));
    }
}

TEST_F(CanvasGridIteratorTest, CentredNumbersCountOutwardsFromTheCentreLine)
{
    // Numbers, centred, starting at 50 and going down by 5 for each major line. The line at 0.75
    // is one step out and reads 45, the line at 1.5 reads 40, and the left side mirrors the right.
    gui->GetGridNumbering().GetSide(CanvasGridNumbering::kWidth) = CanvasGridNumberingSide(1, true, 50, 5, false);
    gui->CreateGrid();
    const Walk walk = WalkAxis(*gui->GetGridIteratorWidth());
    EXPECT_EQ(gui->GetGridIteratorWidth()->GetMarkerOffset(), -26);

    std::map<float, std::string> byLine(walk.markers.begin(), walk.markers.end());
    EXPECT_EQ(byLine[0.0f], "50");
    EXPECT_EQ(byLine[-0.75f], "45");
    EXPECT_EQ(byLine[0.75f], "45");
    EXPECT_EQ(byLine[1.5f], "40");
    // Asked with count, because the index operator would add the missing line to the map.
    EXPECT_EQ(byLine.count(18.75f), 0u);  // the outer edge is not marked
}

TEST_F(CanvasGridIteratorTest, MarkerIndexesAsLettersAndNumbers)
{
    CanvasGridIterator& it = *gui->GetGridIteratorWidth();
    // A reference into the field state: assigning to it changes what the iterator answers next,
    // with no need to build the grid again.
    CanvasGridNumberingSide& side = gui->GetGridNumbering().GetSide(CanvasGridNumbering::kWidth);
    side = CanvasGridNumberingSide(GRID_NUMBERING_LETTERS, false, 0, 1, true);
    // After Z the letters go on in pairs: 26 is AA, 27 is AB and 52 is BA. The sign of an index is
    // dropped, so -1 gives B just as 1 would.
    const std::pair<int, const char*> letters[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"},
                                                   {52, "BA"}, {-1, "B"}, {-26, "AA"}};
    for (const auto& [index, expected] : letters) {
        wxString text;
        it.GetGridMarker(index, text);
        EXPECT_EQ(text, expected) << index;
    }
    side = CanvasGridNumberingSide(GRID_NUMBERING_NUMBERS, false, 10, 3, true);
    wxString text;
    it.GetGridMarker(-2, text);
    // 10 + |-2 x 3| = 16.
    EXPECT_EQ(text, "16");  // |index x increment| added either way
}

TEST_F(CanvasGridIteratorTest, HumanReadableNamesTheNearestMajorLine)
{
    MakeCustom(360, 160, 7.5f, 2);  // minor step 0.375, quarter of it 0.09375
    CanvasGridIterator& width = *gui->GetGridIteratorWidth();
    CanvasGridIterator& depth = *gui->GetGridIteratorDepth();

    // Distances are given in minor steps from the nearest major line. On the width, 0.5625 lies
    // 0.1875 short of B at 0.75, and 0.1875 / 0.375 = 0.50 inside it. The centre line itself
    // counts as stage right. Depth texts name no side and end in a space.
    const struct {
        CanvasGridIterator* axis;
        float coordinate;
        bool shortForm;
        const char* text;
    } cases[] = {
        {&width, 0.1875f, true, "0.50 {shortOutside} 'A' {shortStageLeft}"},
        {&width, 0.5625f, true, "0.50 {shortInside} 'B' {shortStageLeft}"},
        {&width, -0.5625f, true, "0.50 {shortInside} 'B' {shortStageRight}"},
        {&width, 0.75f, false, "On 'B' {stageLeft}"},
        {&width, 0.0f, false, "On 'A' {stageRight}"},
        {&depth, -8.0f, true, "On '0' "},
        {&depth, -7.8125f, false, "0.50 {behind} '0' "},
        {&depth, -7.4375f, false, "0.50 {inFront} '1' "},
        {&depth, -7.4375f, true, "0.50 {shortInFront} '1' "},
    };
    for (const auto& c : cases) {
        wxString text;
        c.axis->GetHumanReadable(c.coordinate, text, c.shortForm);
        EXPECT_EQ(text, WithGridNames(c.text)) << c.coordinate;
    }

    // Once the depth numbering is centred, a depth text also gets a side, even at zero.
    gui->GetGridNumbering().GetSide(CanvasGridNumbering::kDepth).center = true;
    gui->SetGridAlignDepthType(ALIGN_DEPTH_CENTRE, true);
    wxString text;
    depth.GetHumanReadable(0.0f, text, true);
    EXPECT_EQ(text, "On '0' St.F");
}

TEST_F(CanvasGridIteratorTest, UnusableGridValuesGiveNoLinesInsteadOfHanging)
{
    // Each row spoils one value and leaves the others usable. A bad major distance gives no major
    // lines at all, while a bad number of divisions costs only the minor ones.
    const struct {
        const char* name;
        float majorFeet;
        int divisions;
        float alignFeet;
        bool expectMajors;
    } cases[] = {
        {"zero major distance", 0.0f, 4, 0.0f, false},
        {"negative major distance", -7.5f, 4, 0.0f, false},
        {"below the smallest step", 0.05f, 4, 0.0f, false},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 4, 0.0f, false},
        {"no minor divisions", 7.5f, 0, 0.0f, true},
        {"negative minor divisions", 7.5f, -3, 0.0f, true},
        {"too many minor divisions", 7.5f, 2000000000, 0.0f, true},
        {"alignment far outside the field", 7.5f, 4, 1.0e9f, true},
        {"infinite alignment", 7.5f, 4, std::numeric_limits<float>::infinity(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qvt::test::LogCapture log;
        MakeCustom(360, 160, c.majorFeet, c.divisions);
        gui->SetGridAlignWidthCustom(c.alignFeet, true);
        const Walk walk = WalkAxis(*gui->GetGridIteratorWidth());
        EXPECT_EQ(!walk.majors.empty(), c.expectMajors);
        // The two walks together must stay within the limit, which also covers two billion
        // divisions.
        EXPECT_LE(walk.majors.size() + walk.minors.size(), static_cast<size_t>(CanvasGridIterator::kMaxLines));
        if (c.divisions <= 0 && c.expectMajors) {
            EXPECT_TRUE(walk.minors.empty());
        }
    }
}

TEST_F(CanvasGridIteratorTest, WalksPastTheEndAreLoggedNotCrashes)
{
    CanvasGridIterator& it = *gui->GetGridIteratorDepth();
    const Walk walk = WalkAxis(it);
    // Opened after the regular walk, so it captures just the messages of the calls beyond the end.
    qvt::test::LogCapture log;
    EXPECT_EQ(it.GetNextSmall(), 0.0f);
    // Steps past the last major line. Without this call the marker asked for next would still be
    // the one of that last line.
    it.GetNext();
    wxString marker;
    it.GetGridMarkerPruned(marker);
    EXPECT_TRUE(marker.empty());
    EXPECT_TRUE(log.Contains("CanvasGridIterator::GetNextSmall: Current(", wxLOG_Error));
    EXPECT_TRUE(log.Contains("CanvasGridIterator::GetGridMarkerPruned: _currentBig(", wxLOG_Error));
}

TEST_F(CanvasGridIteratorTest, CanvasUnitsFollowTheCanvasOrigin)
{
    gui->SetCanvasOrigin(2000, 1000);
    CanvasGridIterator& width = *gui->GetGridIteratorWidth();
    CanvasGridIterator& depth = *gui->GetGridIteratorDepth();
    width.Reset();
    depth.Reset();
    // One field unit is 100 canvas units. The width adds to the origin, -1875 + 2000 = 125,
    // whereas canvas y grows towards the front, so the depth line at -8.75 lands at 1000 + 875 =
    // 1875.
    EXPECT_DOUBLE_EQ(width.GetNextCanvas(), -18.75 * 100.0 + 2000.0);
    EXPECT_DOUBLE_EQ(depth.GetNextCanvas(), 1000.0 + 8.75 * 100.0);
    EXPECT_DOUBLE_EQ(width.GetNextSmallCanvas(), -18.5625 * 100.0 + 2000.0);
}

} // namespace
