// The wizard pages' rules without their windows: the productions' titles, the canvas presets and the reading of
// the canvas page's numbers.

#include "field/Gui.h"
#include "wizard/CanvasChoices.h"
#include "wizard/ProductionTitles.h"

#include <gtest/gtest.h>

namespace {

using Refusal = ProductionTitles::Refusal;

// First() stops at the earliest row that breaks a rule, so the kind of refusal and its row are
// checked together: a caller can keep the rows before it and leave the rest.
TEST(WizardPageRulesTest, ProductionTitlesMayNeitherBeBlankNorRepeat)
{
    struct Case {
        std::vector<wxString> titles;
        Refusal refusal;
        int row;  // the rows before it are stored
    };
    // Rows count from 0, and a repeat is charged to the later of the two equal titles: Song1,
    // Song2, Song1 gives row 2. Whichever fault comes first wins, so a blank at row 1 hides a
    // repeat at row 2, and a repeat at row 2 hides a blank at row 3. A single space is not blank,
    // and titles that differ only in letter case are different.
    const Case cases[] = {
        {{"Song1"}, Refusal::None, -1},
        {{""}, Refusal::Blank, 0},
        {{" "}, Refusal::None, -1},
        {{"Song1", "song1"}, Refusal::None, -1},
        {{"Song1", "Song2", "Song1"}, Refusal::Repeated, 2},
        {{"Song1", "", "Song1"}, Refusal::Blank, 1},
        {{"A", "B", "B", ""}, Refusal::Repeated, 2},
    };
    for (const Case& c : cases) {
        const ProductionTitles::Check check = ProductionTitles::First(c.titles);
        EXPECT_EQ(check.refusal, c.refusal) << c.titles.size() << " " << c.row;
        EXPECT_EQ(check.row, c.row) << c.titles.size();
    }
    EXPECT_TRUE(ProductionTitles::Message(Refusal::Blank).StartsWith("One or more Production Titles are blank."));
    EXPECT_TRUE(ProductionTitles::Message(Refusal::Repeated).EndsWith("They must all be unique."));
}

TEST(WizardPageRulesTest, CanvasPresetsFillTheirNumbersAndOnlyACustomFloorItsSize)
{
    struct Case {
        const char* label;
        int type;
        const char* depth;
        bool editable;
    };
    const Case cases[] = {
        {"Marching Band - College", FIELD_COLLEGE, "160", false},
        {"MB - Perfect College", FIELD_PERFECT_COLLEGE, "157.5", false},
        {"Drumcorps", FIELD_COLLEGE, "160", false},
        {"Pro Football", FIELD_PROFESSIONAL, "160", false},
        {"Winterguard", FIELD_CUSTOM, "60", true},
        {"Custom", FIELD_CUSTOM, "60", true},
    };
    // The table names six of the eight presets; a preset added or dropped has to change this count
    // too.
    ASSERT_EQ(CanvasChoices::Presets().size(), 8u);
    for (const Case& c : cases) {
        const CanvasPreset* preset = CanvasChoices::FindByLabel(c.label);
        ASSERT_TRUE(preset) << c.label;
        EXPECT_EQ(preset->fieldType, c.type) << c.label;
        EXPECT_STREQ(preset->texts[1], c.depth) << c.label;
        EXPECT_EQ(preset->SizeEditable(), c.editable) << c.label;
        // The texts a preset puts in the page must pass the same reading as typed ones, in the
        // order width, depth, major wide and deep, minor wide and deep.
        EXPECT_TRUE(CanvasChoices::Read({preset->texts[0], preset->texts[1], preset->texts[2], preset->texts[3],
                                         preset->texts[4], preset->texts[5]}))
            << c.label;
    }
    // Labels match by exact letter case.
    EXPECT_FALSE(CanvasChoices::FindByLabel("custom"));
}

TEST(WizardPageRulesTest, CanvasNumbersMustReadWholeAndAboveZeroAndARefusalNamesItsField)
{
    struct Case {
        std::array<wxString, 6> texts;
        const char* field;  // named in the message; null when the numbers read
    };
    // Each refused row has one bad text, so the field named can only be that one. The first four
    // texts may have a fraction or an exponent; the two divisions must be whole numbers, so 4.5 is
    // refused there.
    const Case cases[] = {
        {{"90", "60", "7.5", "7.5", "4", "4"}, nullptr},
        {{"90.25", "1e2", "7.5", "3", "1", "12"}, nullptr},
        {{"", "60", "7.5", "7.5", "4", "4"}, "Width"},
        {{"90", "6o", "7.5", "7.5", "4", "4"}, "Depth"},
        {{"90", "60", "7.5.1", "7.5", "4", "4"}, "Major grid distance wide"},
        {{"90", "60", "7.5", "-7.5", "4", "4"}, "Major grid distance deep"},
        {{"90", "60", "7.5", "7.5", "4.5", "4"}, "Minor grid divisions wide"},
        {{"90", "60", "7.5", "7.5", "4", "0"}, "Minor grid divisions deep"},
        {{"0", "60", "7.5", "7.5", "4", "4"}, "Width"},
        {{"inf", "60", "7.5", "7.5", "4", "4"}, "Width"},
        {{"90 ft", "60", "7.5", "7.5", "4", "4"}, "Width"},
    };
    for (const Case& c : cases) {
        wxString why;
        const std::optional<CanvasNumbers> numbers = CanvasChoices::Read(c.texts, &why);
        EXPECT_EQ(numbers.has_value(), c.field == nullptr) << c.texts[0] << " " << c.texts[1];
        if (c.field) {
            EXPECT_TRUE(why.EndsWith(c.field)) << why;
        }
    }
    // Neighbouring values differ (7.5 and 3, 1 and 12), so a wide and deep pair read in swapped
    // order would show here.
    const std::optional<CanvasNumbers> read = CanvasChoices::Read({"90.25", "60", "7.5", "3", "1", "12"});
    ASSERT_TRUE(read);
    EXPECT_DOUBLE_EQ(read->width, 90.25);
    EXPECT_DOUBLE_EQ(read->majorDeep, 3.0);
    EXPECT_EQ(read->minorDeep, 12);
}

}  // namespace
