// The equipment list's parser, and the list the build drew as the field state reads it.

#include "field/EquipmentConfiguration.h"
#include "field/FieldTestSupport.h"
#include "support/ScopedResources.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Feeds small texts to the equipment list's parser and then reads the drawn list through the field
// state. An entry opens at DrillEnum, collects its keys and becomes a record at height, where the
// sizes are multiplied by the scale. The parser hands back the records finished so far together
// with the text of a syntax error, which is empty when there was none.
EquipmentConfiguration Parse(const std::string& text)
{
    std::istringstream in(text);
    return EquipmentConfiguration::Parse(in, "Equipment.cfg");
}

TEST(EquipmentConfigurationTest, EntriesRunFromDrillEnumToHeightWithSizesScaled)
{
    const EquipmentConfiguration c = Parse("# comment\r\n"
                                           "   \t \n"
                                           "\r\n"
                                           "DrillEnum = 1001 snare\n"
                                           "name = snare drum  \n"
                                           "path = ignored.cmf\n"
                                           "materialPath = data/Equipment/snare.xrf\n"
                                           "root1 = Percussion\r\n"
                                           "root2\t=\tMarching\n"
                                           "scale = 2\n"
                                           "width=0.5\n"
                                           "height = 0.25\n"
                                           "DrillEnum = -2044\n"
                                           "scale = wide\n"
                                           "width = x\n"
                                           "height = 3\n"
                                           "DrillEnum = 7\n"
                                           "name = no height\n");
    EXPECT_TRUE(c.syntaxError.empty()) << c.syntaxError;
    // The third entry never reaches a height line, so it leaves no record and causes no error.
    ASSERT_EQ(c.records.size(), 2u);
    const EquipmentRecord& snare = c.records[0];
    EXPECT_EQ(snare.id, 1001);
    EXPECT_EQ(snare.name, "snare drum  ");  // trailing spaces belong to the value
    EXPECT_EQ(snare.materialPath, "data/Equipment/snare.xrf");
    EXPECT_EQ(snare.firstRoot, "Percussion");  // the carriage return is not part of it
    EXPECT_EQ(snare.secondRoot, "Marching");
    // The width of 0.5 times the scale of 2 gives 1.0, and the height of 0.25 gives 0.5.
    EXPECT_FLOAT_EQ(snare.width, 1.0f);
    EXPECT_FLOAT_EQ(snare.height, 0.5f);
    const EquipmentRecord& odd = c.records[1];
    EXPECT_EQ(odd.id, -2044);
    // A scale or width that is not a number falls back to 1. The 2 of the entry before does not
    // carry over, or the height would be 6.
    EXPECT_FLOAT_EQ(odd.scale, 1.0f);
    EXPECT_FLOAT_EQ(odd.width, 1.0f);
    EXPECT_FLOAT_EQ(odd.height, 3.0f);
}

TEST(EquipmentConfigurationTest, BadLinesStopTheReadingAndNameTheirLine)
{
    const struct {
        const char* text;
        const char* error;
        std::size_t records;
    } cases[] = {
        {"DrillEnum = 1\nheight = 1\n# two\n\nwidth 0.5\nDrillEnum = 2\nheight = 1\n", "Equipment.cfg(5): Invalid syntax.", 1},
        {"DrillEnum = 1\ncolour = red\nheight = 1\n", "Equipment.cfg(2): Invalid syntax.", 0},
        {"= 4\n", "Equipment.cfg(1): Invalid syntax.", 0},
        // A last line without a line feed is not read, nor is a key outside an entry an error.
        {"name = loose\nDrillEnum = 3\nheight = 1", "", 0},
    };
    for (const auto& c : cases) {
        const EquipmentConfiguration parsed = Parse(c.text);
        EXPECT_EQ(parsed.syntaxError, c.error) << c.text;
        EXPECT_EQ(parsed.records.size(), c.records) << c.text;
    }
}

// Takes a field state from FieldTest, which the test then replaces with one built while its own
// resource folder is in force.
class EquipmentListTest : public qvt::test::FieldTest {};

TEST_F(EquipmentListTest, TheDrawnListGivesInstrumentsToJamesAndGuardEquipmentToSally)
{
    qvt::test::ScopedResources buildTree("");
    // The list is read once per field state, so the one made in SetUp has to go before the drawn
    // list can be read. The old pointer is invalid from here on and must be fetched again.
    Gui::DestroyInstance();
    gui = Gui::GetInstance();
    gui->Reset();
    ASSERT_FALSE(gui->GetEquipmentTextures().empty());
    EXPECT_EQ(gui->GetEquipmentTextureId("snare"), 1801);
    EXPECT_EQ(gui->GetEquipmentTextureName(2001), "Flag");
    // Ids below 2000 belong to James and ids above it to Sally.
    for (const EquipmentTexture* entry : gui->GetEquipmentTexturesForModel("James"))
        EXPECT_LT(entry->id, 2000) << entry->name;
    const auto sally = gui->GetEquipmentTexturesForModel("Sally");
    ASSERT_EQ(sally.size(), 3u);
    for (const EquipmentTexture* entry : sally)
        EXPECT_GT(entry->id, 2000) << entry->name;
    // A reset does not read the list a second time.
    const std::size_t count = gui->GetEquipmentTextures().size();
    gui->Reset();
    EXPECT_EQ(gui->GetEquipmentTextures().size(), count);
}

} // namespace
