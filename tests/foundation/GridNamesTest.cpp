/*
 * Checks a fixed set of indexed grid names through three routes: filling in defaults, importing
 * from JSON, and exporting to JSON and back. The three tables share one index order with
 * GridNames, so entry i of each describes the same name. Imports go through one helper that sets
 * the defaults first, which lets the tests tell a name left alone from one that was given its
 * import fallback.
 */
#include "foundation/GridNames.h"

#include "support/TempDir.h"
#include "support/JsonText.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const char* const kKeys[GridNames::kCount] = {
    "sidelineFront", "sidelineBack", "stageRight", "stageLeft", "stageFront", "stageBack",
    "inside", "outside", "inFront", "behind", "backHash", "frontHash",
    "shortSidelineFront", "shortSidelineBack", "shortStageRight", "shortStageLeft", "shortStageFront",
    "shortStageBack", "shortInside", "shortOutside", "shortInFront", "shortBehind", "shortBackHash",
    "shortFrontHash"};

const char* const kDefaults[GridNames::kCount] = {
    "Front Sideline", "Back Sideline", "Stage Right", "Stage Left", "Stage Front", "Stage Back",
    "Inside", "Outside", "In Front", "Behind", "Back Hash", "Front Hash",
    "FS", "BS", "St.R", "St.L", "St.F", "St.B", "In", "Out", "F", "B", "BH", "FH"};

// Entries 2 to 11 equal the defaults; 0, 1 and 12 to 23 differ, and these show which of the two
// sources a name came from. Index 14, for example, is "S.Right" here but "St.R" by default.
const char* const kImportFallbacks[GridNames::kCount] = {
    "Sideline Front", "Sideline Back", "Stage Right", "Stage Left", "Stage Front", "Stage Back",
    "Inside", "Outside", "In Front", "Behind", "Back Hash", "Front Hash",
    "S.Front", "S.Back", "S.Right", "S.Left", "S.Front", "S.Back", "Inside", "Outside", "I.Front", "Behind",
    "B.Hash", "F.Hash"};

GridNames Imported(const char* json)
{
    rapidjson::Document document;
    document.Parse(json);
    // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
    // function that returns GridNames.
    EXPECT_FALSE(document.HasParseError()) << json;
    GridNames names;
    names.SetDefaults();
    names.ImportJsonRapid(document);
    return names;
}

std::string Emitted(const GridNames& names)
{
    return qvt::test::EmitJsonText(names);
}

}  // namespace

TEST(GridNamesTest, DefaultsAreTheUntranslatedTextsWithAnEmptyCatalog)
{
    GridNames names;
    EXPECT_EQ(names[GRID_SIDELINE_FRONT], "");
    names.SetDefaults();
    for (int i = 0; i < GridNames::kCount; ++i) {
        EXPECT_EQ(names[i], kDefaults[i]) << i;
        EXPECT_STREQ(GridNames::GetKey(i), kKeys[i]);
    }
    EXPECT_EQ(GridNames::GetPanelLabel(GRID_SHORT_IN_FRONT), "In Front Abbr.");
}

TEST(GridNamesTest, ImportTakesStringsAndFallsBackPerMissingOrMistypedKey)
{
    // Only one member: every other name takes its import fallback, not its default.
    const GridNames one = Imported(R"({"sidelineFront": "Home Side", "unknown": "x"})");
    EXPECT_EQ(one[GRID_SIDELINE_FRONT], "Home Side");
    for (int i = 1; i < GridNames::kCount; ++i)
        EXPECT_EQ(one[i], kImportFallbacks[i]) << i;

    const GridNames mistyped = Imported(
        R"({"behind": 3, "inside": null, "outside": {"a": 1}, "inFront": ["x"], "backHash": true,)"
        R"( "frontHash": "", "shortBehind": "B\u00e8"})");
    EXPECT_EQ(mistyped[GRID_BEHIND], "Behind");
    EXPECT_EQ(mistyped[GRID_INSIDE], "Inside");
    EXPECT_EQ(mistyped[GRID_OUTSIDE], "Outside");
    EXPECT_EQ(mistyped[GRID_IN_FRONT], "In Front");
    EXPECT_EQ(mistyped[GRID_BACK_HASH], "Back Hash");
    EXPECT_EQ(mistyped[GRID_FRONT_HASH], "");
    EXPECT_EQ(mistyped[GRID_SHORT_BEHIND], wxString::FromUTF8("Bè"));

    // A value that is not an object changes nothing.
    for (const char* json : {"[]", "\"gridNames\"", "12", "null"}) {
        GridNames names = Imported(json);
        for (int i = 0; i < GridNames::kCount; ++i)
            EXPECT_EQ(names[i], kDefaults[i]) << json << " " << i;
    }
}

TEST(GridNamesTest, ExportThenImportReproducesEveryName)
{
    GridNames names;
    // A different text per index makes two swapped members show up in the comparison.
    for (int i = 0; i < GridNames::kCount; ++i)
        names[i] = wxString::Format("name %d", i);
    names[GRID_STAGE_LEFT] = wxString::FromUTF8("Côté jardin \"gauche\"");
    names[GRID_SHORT_STAGE_LEFT] = wxString::FromUTF8("左");
    // Must come back empty, not as the import fallback "Behind".
    names[GRID_SHORT_BEHIND] = "";

    const std::string json = Emitted(names);
    // Members in index order.
    size_t previous = 0;
    for (int i = 0; i < GridNames::kCount; ++i) {
        const size_t at = json.find(std::string("\"") + kKeys[i] + "\":");
        // Has to stop the test here: npos is the largest size_t and would pass the order check
        // below.
        ASSERT_NE(at, std::string::npos) << kKeys[i];
        EXPECT_GE(at, previous) << kKeys[i];
        previous = at;
    }
    EXPECT_NE(json.find("\"shortBehind\":\"\""), std::string::npos);

    GridNames read = Imported(json.c_str());
    EXPECT_EQ(read, names);

    // The text is well-formed JSON to an independent reader.
    qvt::test::TempDir dir;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Python opens it.
    std::ofstream(dir.File("names.json"), std::ios::binary) << json;
    const std::string command = "python3 -m json.tool " + dir.File("names.json") + " > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
}
