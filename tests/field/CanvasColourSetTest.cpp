// The colour sets of the field: their JSON and archive forms, and the field state's colours by code.

#include "field/CanvasColourSet.h"
#include "field/FieldTestSupport.h"
#include "foundation/BoostArchive.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Sends one sample colour set through the archive and JSON forms and back, then sets and reads
// colours through the field state by their codes. The two stored forms list the colours in
// different orders and treat absent data differently, so each is compared with its exact text.
// Both readers write into a set that already exists, which is why the tests fill that set first
// and then look at which colours survive.
class CanvasColourSetTest : public qvt::test::FieldTest {};

// Each of the six colours differs from the other five, so two swapped members cannot go unnoticed.
// The components are fractions such as 0.125 that a float holds exactly, which lets the tests
// compare text and values without a tolerance.
CanvasColourSet Sample()
{
    CanvasColourSet set;
    set.canvasColor.Set(0.5f, 0.25f, 0.125f, 1.0f);
    set.hashColor.Set(1.0f, 0.0f, 0.0f, 1.0f);
    set.fieldNumbersColor.Set(0.0f, 1.0f, 0.0f, 0.5f);
    set.majorColor.Set(0.0f, 0.0f, 1.0f, 1.0f);
    set.minorColor.Set(0.75f, 0.75f, 0.75f, 1.0f);
    set.stepColor.Set(0.0f, 0.0f, 0.0f, 0.25f);
    return set;
}

std::string Save(const CanvasColourSet& set)
{
    std::ostringstream out;
    {
        // The archive writes its closing line feed when it is destroyed, so it must go out of
        // scope before the text is taken.
        qvt::TextOArchive ar(out);
        ar << set;
    }
    return out.str();
}

// Reads over the given set instead of returning a new one, so a colour that the record lacks keeps
// the caller's value.
void Load(const std::string& text, CanvasColourSet& set)
{
    std::istringstream in(text);
    qvt::TextIArchive ar(in);
    ar >> set;
}

TEST_F(CanvasColourSetTest, ArchiveHoldsSixColoursInItsOwnOrder)
{
    const std::string text = Save(Sample());
    // Class version 1; canvas, major, hash, minor, step, field numbers.
    EXPECT_EQ(text,
              "22 serialization::archive 20 0 1 0 0 5.000000000e-01 2.500000000e-01 1.250000000e-01 1.000000000e+00 "
              "0.000000000e+00 0.000000000e+00 1.000000000e+00 1.000000000e+00 "
              "1.000000000e+00 0.000000000e+00 0.000000000e+00 1.000000000e+00 "
              "7.500000000e-01 7.500000000e-01 7.500000000e-01 1.000000000e+00 "
              "0.000000000e+00 0.000000000e+00 0.000000000e+00 2.500000000e-01 "
              "0.000000000e+00 1.000000000e+00 0.000000000e+00 5.000000000e-01\n");
    CanvasColourSet back;
    Load(text, back);
    EXPECT_EQ(back, Sample());

    // A version 0 record has no field-numbers colour: the current one stays.
    CanvasColourSet old;
    old.fieldNumbersColor.Set(0.1f, 0.2f, 0.3f, 0.4f);
    // After the header come 20 numbers, five colours of four. The second group, 0 1 0 1, lands in
    // the major colour and the third, 0 0 1 1, in the hash colour.
    Load("22 serialization::archive 20 0 0 0 0 1 0 0 1 0 1 0 1 0 0 1 1 1 1 1 1 0.5 0.5 0.5 1\n", old);
    EXPECT_EQ(old.canvasColor, VECTOR4(1, 0, 0, 1));
    EXPECT_EQ(old.majorColor, VECTOR4(0, 1, 0, 1));
    EXPECT_EQ(old.hashColor, VECTOR4(0, 0, 1, 1));
    EXPECT_EQ(old.stepColor, VECTOR4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(old.fieldNumbersColor, VECTOR4(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST_F(CanvasColourSetTest, JsonKeepsWhatIsMissingAndZeroesShortArrays)
{
    rapidjson::Document doc;
    Sample().EmitJsonRapid(doc, doc.GetAllocator());
    EXPECT_EQ(qvt::test::ToJson(doc),
              "{\"canvasColor\":[0.5,0.25,0.125,1.0],\"hashColor\":[1.0,0.0,0.0,1.0],"
              "\"fieldNumbersColor\":[0.0,1.0,0.0,0.5],\"majorColor\":[0.0,0.0,1.0,1.0],"
              "\"minorColor\":[0.75,0.75,0.75,1.0],\"stepColor\":[0.0,0.0,0.0,0.25]}");
    CanvasColourSet back;
    back.ImportJsonRapid(doc);
    EXPECT_EQ(back, Sample());

    rapidjson::Document partial;
    // Covers an array that is too short, a value of the wrong type and an array of five, whose
    // surplus 9 is ignored.
    partial.Parse(R"({"hashColor": [1, 1, 1], "majorColor": "white", "stepColor": [0, 0, 0, 1, 9]})");
    CanvasColourSet set = Sample();
    set.ImportJsonRapid(partial);
    EXPECT_EQ(set.hashColor, VECTOR4());  // fewer than four numbers
    EXPECT_EQ(set.majorColor, Sample().majorColor);  // not an array: kept
    EXPECT_EQ(set.canvasColor, Sample().canvasColor);  // missing: kept
    EXPECT_EQ(set.stepColor, VECTOR4(0, 0, 0, 1));
}

TEST_F(CanvasColourSetTest, ColoursByCode)
{
    const wxColour red(255, 0, 0);
    gui->SetColour(COLOUR_ALL_LINES, red);
    // A reference to the live set, so the later checks see each change without fetching it again.
    const CanvasColourSet& canvas = gui->GetCanvasColours();
    for (const VECTOR4* line : {&canvas.majorColor, &canvas.hashColor, &canvas.minorColor, &canvas.stepColor})
        EXPECT_EQ(*line, VECTOR4(1, 0, 0, 1));
    EXPECT_EQ(canvas.canvasColor, VECTOR4(0.45f, 0.5f, 0.12f, 1.0f));

    // Screen colours are opaque whatever the alpha; print colours keep theirs.
    gui->SetColour(COLOUR_CANVAS, wxColour(0, 0, 255, 128));
    EXPECT_EQ(canvas.canvasColor, VECTOR4(0, 0, 1, 1));
    EXPECT_EQ(gui->GetColour(COLOUR_CANVAS), wxColour(0, 0, 255, 255));
    gui->SetColour(COLOUR_PRINT_STEP, wxColour(0, 255, 0, 128));
    // The alpha is stored as 128 / 255, about 0.502, and comes back as 128 on the next line.
    EXPECT_EQ(gui->GetPrintColours().stepColor, VECTOR4(0, 1, 0, 128 / 255.0f));
    EXPECT_EQ(gui->GetColour(COLOUR_PRINT_STEP), wxColour(0, 255, 0, 128));
    gui->SetColour(COLOUR_PRINT_FIELD_NUMBERS, wxColour(1, 2, 3));
    EXPECT_EQ(gui->GetColour(COLOUR_PRINT_FIELD_NUMBERS), wxColour(1, 2, 3));

    const CanvasColourSet before = gui->GetCanvasColours();
    // 406 selects no colour here: both overloads of SetColour must leave the canvas set as it was.
    gui->SetColour(406, wxColour(9, 9, 9));
    gui->SetColour(406, VECTOR4(1, 1, 1, 1));
    EXPECT_EQ(gui->GetCanvasColours(), before);
    EXPECT_EQ(gui->GetColour(COLOUR_ALL_LINES), wxColour(0, 0, 0, 255));  // no colour of its own
    // An unknown code reads as an invalid colour, whereas the code for all lines reads as opaque
    // black.
    EXPECT_FALSE(gui->GetColour(420).IsOk());

    gui->ResetCanvasColours();
    gui->ResetPrintColours();
    EXPECT_EQ(gui->GetColour(COLOUR_MAJOR), wxColour(255, 255, 255));
    EXPECT_EQ(gui->GetColour(COLOUR_PRINT_FIELD_NUMBERS), wxColour(140, 140, 140));
}

} // namespace
