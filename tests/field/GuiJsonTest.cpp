// The "canvas" member of JSON drill files.

#include "field/CanvasGridIterator.h"
#include "field/CanvasGridNumbering.h"
#include "field/FieldTestSupport.h"
#include "foundation/Misc.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <cstdlib>
#include <fstream>

namespace {

// Checks the field state's canvas JSON in both directions: one helper writes the shared gui object
// out as text, the other parses text and reads it back into the same object. What a file leaves
// out falls back to whatever gui then holds, so tests that import repeatedly call Reset first. The
// drill path given to either helper is the base for the floor image's relative path. Lengths in
// the JSON are ten times those held in memory.
class GuiJsonTest : public qvt::test::FieldTest {
protected:
    std::string Emit(const wxString& drillPath)
    {
        rapidjson::Document doc;
        gui->EmitJsonRapid(doc, drillPath, doc.GetAllocator());
        return qvt::test::ToJson(doc);
    }
    // A failed ASSERT returns from this helper only, so after malformed text the calling test
    // still runs on with gui unchanged.
    void Import(const std::string& json, const wxString& drillPath = wxString())
    {
        rapidjson::Document doc;
        doc.Parse(json.c_str());
        ASSERT_FALSE(doc.HasParseError()) << json;
        gui->ImportJsonRapid(doc, drillPath);
    }
};

// Returns void because ASSERT_TRUE needs it. Mkdir's result is ignored, since a folder that could
// not be made shows up as a failed SaveFile.
void SavePicture(const std::string& path)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxImage image(32, 16);
    image.SetRGB(wxRect(0, 0, 32, 16), 90, 90, 90);
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
}

TEST_F(GuiJsonTest, CustomCanvasRoundTripsWithTheFloorImageRelativeToTheDrill)
{
    qvt::test::TempDir dir;
    const std::string drill = dir.File("shows/opener.drlx");
    SavePicture(dir.File("shows/images/floor.png"));

    MakeCustom(400, 200, 10.0f, 4);
    // Gives the depth axis 5 against the width's 10, so that swapped axes would be noticed.
    gui->SetGridDistanceBetweenMajorLines(5.0f, GRID_AXIS_DEPTH);
    gui->SetGridAlignWidthCustom(35.0f, true);
    // The width side below is of the letters type, for which only type and center are written. Its
    // 2, 3 and true therefore never reach the text, and after reading only its type is compared.
    gui->GetGridNumbering().GetSide(CanvasGridNumbering::kDepth) = CanvasGridNumberingSide(1, true, 50, 5, false);
    gui->GetGridNumbering().GetSide(CanvasGridNumbering::kWidth) = CanvasGridNumberingSide(0, false, 2, 3, true);
    gui->SetColour(COLOUR_MINOR, wxColour(10, 20, 30));
    // Quarters are exact in binary, so the colour survives the trip through decimal text and can
    // be compared with EXPECT_EQ.
    gui->GetPrintColours().canvasColor.Set(0.25f, 0.5f, 0.75f, 1.0f);
    ASSERT_TRUE(gui->LoadFloorTexture(dir.File("shows/images/floor.png")));
    gui->SetUsingTexture(true);

    const std::string json = Emit(drill);
    // rfind from position 0 matches only at the start, so this pins the members and their order up
    // to canvasColors. The colours themselves are left to the final comparison.
    EXPECT_EQ(json.rfind(R"({"size":[400.0,200.0],"type":"custom","texturePath":"images/floor.png","grid":{)"
                         R"("widthDivision":{"majorDistance":10.0,"minorDivisions":4,"alignment":35.0,)"
                         R"("numbering":{"numbering":{"type":"letters","center":false}}},)"
                         R"("depthDivision":{"majorDistance":5.0,"minorDivisions":4,"alignment":-100.0,)"
                         R"("numbering":{"numbering":{"type":"numbers","center":true,"startingValue":50,)"
                         R"("increment":5,"ascending":false}}}},"isUsingTexture":true,"canvasColors":{)",
                         0),
              0u)
        << json;
    {
        // The unnamed stream closes at the end of this statement, which flushes the file before
        // the separate Python process reads it.
        std::ofstream(dir.File("canvas.json")) << json;
        const std::string check = "python3 -m json.tool " + dir.File("canvas.json") + " > /dev/null";
        EXPECT_EQ(std::system(check.c_str()), 0);
    }

    // A new instance makes sure the values below come from the JSON. The old pointer dies with its
    // instance, so gui must be fetched again.
    Gui::DestroyInstance();
    gui = Gui::GetInstance();
    gui->Reset();
    Import(json, drill);
    EXPECT_EQ(gui->GetFieldType(), FIELD_CUSTOM);
    // 400 in the file is 40 in memory, half of which is 20.
    EXPECT_EQ(gui->GetHalfSize(), VECTOR2(20.0f, 10.0f));
    EXPECT_EQ(gui->GetGridDistanceBetweenMajorLines(0), 10.0f);
    EXPECT_EQ(gui->GetGridDistanceBetweenMajorLines(1), 5.0f);
    EXPECT_FLOAT_EQ(gui->GetGridAlignWidth(), 3.5f);
    EXPECT_FLOAT_EQ(gui->GetGridAlignDepth(), -10.0f);
    EXPECT_EQ(gui->GetGridNumbering().GetSide(CanvasGridNumbering::kDepth), CanvasGridNumberingSide(1, true, 50, 5, false));
    EXPECT_EQ(gui->GetGridNumbering().GetSide(CanvasGridNumbering::kWidth).type, GRID_NUMBERING_LETTERS);
    EXPECT_EQ(gui->GetColour(COLOUR_MINOR), wxColour(10, 20, 30));
    EXPECT_EQ(gui->GetPrintColours().canvasColor, VECTOR4(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_TRUE(gui->IsUsingTexture());
    EXPECT_EQ(gui->GetFloorTexturePath(), dir.File("shows/images/floor.png"));
    EXPECT_EQ(gui->GetFloorBitmap().GetSize(), wxSize(32, 16));
    // Writing again must give the identical text, which also covers members not compared one by
    // one above.
    EXPECT_EQ(Emit(drill), json);
}

TEST_F(GuiJsonTest, ReaderKeepsDefaultsForMissingOrMistypedMembers)
{
    // Size entries are taken singly: ["wide",200] keeps the default 18 and reads 200 as 10, while
    // the one-element [300] changes nothing. Type names are case-sensitive, so "CollegeFootball"
    // becomes custom. With a "grid" present, a mistyped majorDistance keeps 7.5, and 2.5 is no
    // valid division count, so 4 stays.
    const struct {
        const char* json;
        int type;
        VECTOR2 halfSize;
        float hash;
        float widthMajor;
        int widthDivisions;
        float widthAlign, depthAlign;
    } cases[] = {
        // Without "grid" the grid falls back to 5-foot majors; a standard type recomputes the alignments.
        {R"({"type":"collegeFootball"})", FIELD_COLLEGE, {18, 8}, 2.0f, 5.0f, 4, 0.0f, -8.0f},
        {R"({"type":"collegeFootball","grid":{}})", FIELD_COLLEGE, {18, 8}, 2.0f, 7.5f, 4, 0.0f, -8.0f},
        {R"({"type":"custom","size":[300,150]})", FIELD_CUSTOM, {15, 7.5f}, 2.0f, 5.0f, 4, 0.0f, 0.0f},
        {R"({"type":"CollegeFootball","size":[300.5,150]})", FIELD_CUSTOM, {15.025f, 7.5f}, 2.0f, 5.0f, 4, 0.0f, 0.0f},
        {R"({"type":"NFLFootball"})", FIELD_PROFESSIONAL, {18, 8}, 0.925f, 5.0f, 4, 0.0f, -8.0f},
        {R"({"size":[300]})", FIELD_CUSTOM, {18, 8}, 2.0f, 5.0f, 4, 0.0f, 0.0f},
        {R"({"size":["wide",200]})", FIELD_CUSTOM, {18, 10}, 2.0f, 5.0f, 4, 0.0f, 0.0f},
        {R"({"type":7,"grid":{"widthDivision":{"majorDistance":"x","minorDivisions":2.5,"alignment":"y"},)"
         R"("depthDivision":{"alignment":-40}}})",
         FIELD_CUSTOM, {18, 8}, 2.0f, 7.5f, 4, 0.0f, -4.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        gui->Reset();
        Import(c.json);
        EXPECT_EQ(gui->GetFieldType(), c.type);
        EXPECT_FLOAT_EQ(gui->GetHalfSize().x, c.halfSize.x);
        EXPECT_FLOAT_EQ(gui->GetHalfSize().y, c.halfSize.y);
        EXPECT_FLOAT_EQ(gui->GetHashOffset(), c.hash);
        EXPECT_EQ(gui->GetGridDistanceBetweenMajorLines(0), c.widthMajor);
        EXPECT_EQ(gui->GetWidthGridDivisions(), c.widthDivisions);
        EXPECT_FLOAT_EQ(gui->GetGridAlignWidth(), c.widthAlign);
        EXPECT_FLOAT_EQ(gui->GetGridAlignDepth(), c.depthAlign);
    }
}

TEST_F(GuiJsonTest, AZeroOrTinyGridDistanceFromAFileGivesAnEmptyGridInsteadOfHanging)
{
    qvt::test::LogCapture log;
    // A step of 0 would never reach the far edge, and 0.0001 over a depth of 160 would mean
    // 1,600,000 major lines.
    Import(R"({"type":"custom","grid":{"widthDivision":{"majorDistance":0},)"
           R"("depthDivision":{"majorDistance":0.0001,"minorDivisions":0}}})");
    EXPECT_TRUE(gui->GetGridIteratorWidth()->GetBigLines().empty());
    EXPECT_TRUE(gui->GetGridIteratorDepth()->GetBigLines().empty());
    EXPECT_FALSE(gui->GetGridIteratorDepth()->HasNext());
    EXPECT_TRUE(log.Contains("CanvasGridIterator::Calculate: no grid", wxLOG_Error));
}

TEST_F(GuiJsonTest, UnnamedFieldTypeIsWrittenAsCustomAndNumberingOnlyForCustom)
{
    // This size has no type name in the JSON, so reading it back restores the dimensions but not
    // the type.
    gui->SetFieldType(FIELD_390_BY_195, false);
    const std::string json = Emit("");
    EXPECT_EQ(json.find("texturePath"), std::string::npos);  // no drill path: no image path
    EXPECT_EQ(json.find("numbering"), std::string::npos);
    EXPECT_NE(json.find(R"("size":[390.0,195.0],"type":"custom")"), std::string::npos) << json;

    gui->Reset();
    Import(json);
    EXPECT_EQ(gui->GetFieldType(), FIELD_CUSTOM);
    EXPECT_EQ(gui->GetHalfSize(), VECTOR2(19.5f, 9.75f));

    // Numbering is read for custom canvases only.
    gui->Reset();
    // The width asks for numbers, yet must keep its default letters.
    Import(R"({"type":"highSchoolFootball","grid":{"widthDivision":{"numbering":{"type":"numbers"}},)"
           R"("depthDivision":{"numbering":{"type":"letters"}}}})");
    EXPECT_EQ(gui->GetGridNumbering().GetSide(CanvasGridNumbering::kWidth).type, GRID_NUMBERING_LETTERS);
}

TEST_F(GuiJsonTest, FloorImagePathsThatLeaveTheDrillFolderAndContentFoldersAreRefused)
{
    qvt::test::TempDir drills, elsewhere;
    const std::string drill = drills.File("show.drlx");
    // The picture really exists, so only its location can be the reason for refusing it.
    SavePicture(elsewhere.File("secret.png"));
    const wxString canvases = qvt::misc::GetCanvasesDir(true);
    SavePicture((canvases + "shared.png").ToStdString());

    const std::string escaping = wxFileName(elsewhere.File("secret.png")).GetFullPath().ToStdString();
    wxFileName relative(escaping);
    relative.MakeRelativeTo(drills.Path());
    // The same file is named once absolutely and once by climbing out of the drill's folder.
    for (const std::string& path : {escaping, relative.GetFullPath().ToStdString()}) {
        SCOPED_TRACE(path);
        gui->Reset();
        // The answer is queued before Import, because the question comes up during the import.
        prompt.AnswerMessageBox(wxNO);  // not in the Canvases folder either: do not look for it
        qvt::test::LogCapture log;
        Import(R"({"type":"custom","texturePath":")" + path + R"(","isUsingTexture":true})", drill);
        EXPECT_TRUE(log.Contains("lies outside the document's folder and the content folders", wxLOG_Error));
        EXPECT_FALSE(gui->GetFloorBitmap().IsOk());
    }

    // The content folders are fine, wherever the drill lies.
    gui->Reset();
    Import(R"({"type":"custom","texturePath":")" + (canvases + "shared.png").ToStdString() + R"("})", drill);
    EXPECT_EQ(gui->GetFloorTexturePath(), canvases + "shared.png");
    // This folder is not one of the test's temporary ones, so the picture has to be removed by
    // hand.
    wxRemoveFile(canvases + "shared.png");
}

} // namespace
