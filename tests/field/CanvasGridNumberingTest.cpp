// The numbering rules of a custom canvas's grid: JSON and archive forms.

#include "field/CanvasGridNumbering.h"
#include "field/FieldTestSupport.h"
#include "foundation/BoostArchive.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Builds numbering rules for the two sides of a grid, writes them as JSON and as an archive, and
// reads them back. The values in braces are type, center, startingValue, increment and ascending,
// where type 1 means numbers and 0 means letters. ReadSide imports over a side passed in by the
// caller, so a test can tell a value that was kept from one that fell back to a default.
CanvasGridNumberingSide ReadSide(const char* json, CanvasGridNumberingSide side = {})
{
    rapidjson::Document doc;
    doc.Parse(json);
    side.ImportJsonRapid(doc);
    return side;
}

TEST(CanvasGridNumberingTest, ConstructionGivesNumbersInDepthAndCentredLettersInWidth)
{
    const CanvasGridNumbering numbering;
    EXPECT_EQ(numbering.GetSide(CanvasGridNumbering::kDepth), CanvasGridNumberingSide(1, false, 0, 1, true));
    EXPECT_EQ(numbering.GetSide(CanvasGridNumbering::kWidth), CanvasGridNumberingSide(0, true, 0, 1, true));
}

TEST(CanvasGridNumberingTest, SideJsonWritesNumbersInFullAndLettersShort)
{
    rapidjson::Document doc;
    // EmitJsonRapid adds a member to the value it is given, so that value has to be an object
    // already.
    doc.SetObject();
    CanvasGridNumberingSide(1, true, 50, 5, false).EmitJsonRapid(doc, doc.GetAllocator());
    EXPECT_EQ(qvt::test::ToJson(doc),
              R"({"numbering":{"type":"numbers","center":true,"startingValue":50,"increment":5,"ascending":false}})");

    rapidjson::Document letters;
    letters.SetObject();
    // The 3, the 2 and the false do not reach the text: a side with letters stores nothing beyond
    // its type and center.
    CanvasGridNumberingSide(0, false, 3, 2, false).EmitJsonRapid(letters, letters.GetAllocator());
    EXPECT_EQ(qvt::test::ToJson(letters), R"({"numbering":{"type":"letters","center":false}})");
}

TEST(CanvasGridNumberingTest, SideJsonReaderFallsBackMemberByMember)
{
    // Its 9, 9 and false differ from the defaults 1, 1 and true, which shows where each result
    // came from. Numbers with missing or mistyped members take the defaults, as 2.5 does for the
    // increment. Letters read just center and keep the previous 9, 9 and false. An array changes
    // nothing.
    const CanvasGridNumberingSide previous(0, true, 9, 9, false);
    const struct {
        const char* json;
        CanvasGridNumberingSide expected;
    } cases[] = {
        // Both the doubly nested form of drill files and a single level.
        {R"({"numbering":{"type":"numbers","center":true,"startingValue":50,"increment":5,"ascending":false}})",
         {1, true, 50, 5, false}},
        {R"({"type":"numbers","startingValue":7})", {1, false, 7, 1, true}},
        // Case-sensitive type: "Letters" means numbers, with their defaults.
        {R"({"type":"Letters"})", {1, false, 1, 1, true}},
        {R"({"type":"letters","startingValue":4,"center":true})", {0, true, 9, 9, false}},
        {R"({"type":7,"center":"yes","increment":2.5})", {1, false, 1, 1, true}},
        {R"([1, 2])", previous},
        {R"({"numbering": 5})", {1, false, 1, 1, true}},  // not an object: the value itself is read
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadSide(c.json, previous), c.expected) << c.json;
}

TEST(CanvasGridNumberingTest, ArchiveRoundTripAndLayout)
{
    CanvasGridNumbering numbering;
    // Both sides are set away from their constructed values, so a reader that skipped one would
    // fail the final comparison.
    numbering.GetSide(CanvasGridNumbering::kDepth) = CanvasGridNumberingSide(1, true, 50, 5, false);
    numbering.GetSide(CanvasGridNumbering::kWidth) = CanvasGridNumberingSide(0, false, 2, 3, true);
    std::ostringstream out;
    {
        qvt::TextOArchive ar(out);
        ar << numbering;
    }
    // Version 0 each: the depth side, then the width side (type, center, startingValue, increment, ascending).
    EXPECT_EQ(out.str(), "22 serialization::archive 20 0 0 0 0 1 1 50 5 0 0 0 2 3 1\n");

    CanvasGridNumbering back;
    std::istringstream in(out.str());
    qvt::TextIArchive ar(in);
    ar >> back;
    EXPECT_EQ(back, numbering);
}

} // namespace
