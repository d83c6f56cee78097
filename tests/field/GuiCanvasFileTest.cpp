// Canvas files: the version-11 record written and read back, hand-made older versions, and failures that must
// leave both the field and the file on disk as they were.

#include "field/BullPen.h"
#include "field/CanvasGridNumbering.h"
#include "field/FieldTestSupport.h"
#include "forms/FormLine.h"
#include "foundation/BoostArchive.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "support/PerformerLookupFake.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

// Writes, reads and damages canvas files and checks what that does to the field state, the disk
// and the questions put to the user. A canvas file is the field state's own archive record, so the
// same record made in memory serves as a fingerprint: two equal texts mean that nothing stored
// differs. Tests queue answers on the scripted prompt before a call that may ask, then look at the
// questions in order. Bull-pen rows refer to performers by name, so a lookup must be in place
// while such rows are filled or loaded.
const std::string kFixtures = std::string(QUORVANT_TEST_FIXTURES) + "/field/";

// Binary mode keeps each byte as it is on disk. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before the next step reads it.
void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The whole field state as its archive record, to compare states.
std::string Fingerprint(const Gui& gui)
{
    std::ostringstream out;
    {
        // The inner block ends the archive first, because its destructor still writes to the
        // stream.
        qvt::TextOArchive ar(out);
        ar << gui;
    }
    return out.str();
}

// An opaque image in one colour; the tests look at its size and path, not at its pixels.
wxImage Picture(int w, int h)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), 20, 120, 40);
    return image;
}

// Adds one performer, named 7, and a lookup that finds it and answers null for other names.
// MakeRichCanvas fills the field with values that differ from the defaults, for comparison after a
// round trip.
class GuiCanvasFileTest : public qvt::test::FieldTest {
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        // Performers on bull-pen rows are looked up by number.
        m_performer = std::make_shared<Performer>();
        m_performer->SetName("7");
        // The lambda reaches the performer through this, so the lookup may not outlive the
        // fixture.
        m_lookup = std::make_unique<qvt::test::ScopedPerformerLookup>(
            [this](const std::string& name) -> std::shared_ptr<GroupableObject> {
                return name == "7" ? m_performer : nullptr;
            });
    }
    void TearDown() override
    {
        // Taken away before the base class destroys the field state, in the reverse order of
        // SetUp.
        m_lookup.reset();
        FieldTest::TearDown();
    }

    // A custom canvas with everything a canvas file holds set away from its defaults.
    void MakeRichCanvas(const std::string& floorImage)
    {
        MakeCustom(400, 200, 10.0f, 4);
        // MakeCustom gave both axes the same grid. The depth now gets 5 ft and 2 divisions against
        // 10 ft and 4 in the width, so that swapped axes would show.
        gui->SetGridDistanceBetweenMajorLines(5.0f, GRID_AXIS_DEPTH);
        gui->SerGridDivisionsBetweenMajorLines(2, GRID_AXIS_DEPTH);
        gui->SetGridAlignWidthCustom(35.0f, true);
        gui->SetGridAlignDepthType(ALIGN_DEPTH_CENTRE, true);
        gui->GetGridNumbering().GetSide(CanvasGridNumbering::kDepth) = CanvasGridNumberingSide(1, true, 50, 5, false);
        gui->GetGridNumbering().GetSide(CanvasGridNumbering::kWidth) = CanvasGridNumberingSide(0, false, 2, 3, true);
        gui->SetColour(COLOUR_CANVAS, wxColour(200, 10, 10));
        gui->SetColour(COLOUR_PRINT_STEP, wxColour(1, 2, 3, 128));
        gui->GetPaperColours().fieldNumbersColor.Set(0.5f, 0.25f, 0.125f, 1.0f);
        gui->SetSnapType(SNAP_QUARTER_STEP);
        gui->SetLineWidth(8);
        gui->SetMarbleVariant(2);
        // A fatal assertion needs a function that returns void, and it leaves only this helper:
        // the calling test would carry on.
        ASSERT_TRUE(gui->LoadFloorTexture(floorImage));
        gui->SetUsingTexture(true);

        auto row = std::make_shared<FormLine>();
        // The row runs along y = 10.75, beyond the half depth of 10, so it stands off the field.
        // Its ends are 0.5625 apart.
        row->SetPoint(VECTOR2(-20.0f, 10.75f), 0);
        row->SetPoint(VECTOR2(-19.4375f, 10.75f), 1);
        // The dots must exist before one can be given a performer; the check below guards the
        // access to dot 0.
        row->SetNumberOfDots(2);
        ASSERT_EQ(row->GetDotCount(), 2);
        row->GetDot(0)->SetPerformerName("7");
        row->UpdateWidgets(true);
        gui->GetBullPen()->AddForm(row);
        // Gives the row the name that the test expects again after loading.
        gui->GetBullPen()->prv_RenameForms();
    }

    std::shared_ptr<Performer> m_performer;
    std::unique_ptr<qvt::test::ScopedPerformerLookup> m_lookup;
};

TEST_F(GuiCanvasFileTest, CustomCanvasRoundTripsThroughAVersion11File)
{
    qvt::test::TempDir dir;
    // The image must be on disk before MakeRichCanvas loads it as the floor.
    Picture(300, 200).SaveFile(dir.File("floor.png"), wxBITMAP_TYPE_PNG);
    MakeRichCanvas(dir.File("floor.png"));
    const std::string saved = Fingerprint(*gui);

    ASSERT_TRUE(gui->SaveField(dir.File("field.cnv")));
    EXPECT_EQ(gui->GetCanvasFilePath(), dir.File("field.cnv"));
    const std::string file = ReadFile(dir.File("field.cnv"));
    // A match of rfind at position 0 tests the beginning of the text: the archive header, class
    // version 11, and the half size 20 by 10 of a 400 x 200 ft canvas.
    EXPECT_EQ(file.rfind("22 serialization::archive 20 0 11 2 2.000000000e+01 1.000000000e+01 ", 0), 0u) << file;
    EXPECT_EQ(file, saved);

    // A fresh field state reads back every value.
    Gui::DestroyInstance();
    // A new instance, so that nothing left in memory can pass for a value read from the file.
    gui = Gui::GetInstance();
    gui->Reset();
    ASSERT_TRUE(gui->LoadField(dir.File("field.cnv"), nullptr));
    EXPECT_EQ(Fingerprint(*gui), saved);
    EXPECT_EQ(gui->GetFieldType(), FIELD_CUSTOM);
    EXPECT_EQ(gui->GetHalfSize(), VECTOR2(20.0f, 10.0f));
    // The 35 ft set earlier are stored in units of ten feet.
    EXPECT_FLOAT_EQ(gui->GetGridAlignWidth(), 3.5f);
    EXPECT_EQ(gui->GetGridAlignDepthType(), ALIGN_DEPTH_CENTRE);
    EXPECT_EQ(gui->GetGridNumbering().GetSide(CanvasGridNumbering::kDepth), CanvasGridNumberingSide(1, true, 50, 5, false));
    EXPECT_EQ(gui->GetColour(COLOUR_PRINT_STEP), wxColour(1, 2, 3, 128));
    EXPECT_TRUE(gui->IsUsingTexture());
    EXPECT_EQ(gui->GetFloorTexturePath(), dir.File("floor.png"));
    EXPECT_EQ(gui->GetFloorBitmap().GetSize(), wxSize(300, 200));
    EXPECT_EQ(gui->GetCanvasFilePath(), "NONE");  // the record is embedded in drills from now on

    ASSERT_EQ(gui->GetBullPen()->GetNumberOfForms(), 1);
    const FormLine& row = *gui->GetBullPen()->GetForms()[0];
    EXPECT_EQ(row.GetName(), "BullPen 0 Set 1 Subset 0");
    EXPECT_EQ(row.GetPoint(1), VECTOR2(-19.4375f, 10.75f));
    EXPECT_EQ(row.GetDotIndexOfPerformer("7"), 0);
    // The white area under the rows stands where the file put them (it stood at the field's centre).
    const PointExtents& area = gui->GetBullPen()->GetExtents();
    // An empty area has no outermost points to compare.
    ASSERT_FALSE(area.IsEmpty());
    EXPECT_FLOAT_EQ(area.GetLeftmost().x, -20.0f);
    EXPECT_FLOAT_EQ(area.GetRightmost().x, -19.4375f);
    EXPECT_FLOAT_EQ(area.GetLowest().y, 10.75f);
}

TEST_F(GuiCanvasFileTest, OlderVersionsLoadAsTheirTablesSay)
{
    const VECTOR4 red(1, 0, 0, 1), blue(0, 0, 1, 1), grey64(64 / 255.0f, 64 / 255.0f, 64 / 255.0f, 1);
    const VECTOR4 grey140(140 / 255.0f, 140 / 255.0f, 140 / 255.0f, 1);
    // One file per row with the values that must result. The print colour of the field numbers
    // stays at grey 140 up to canvas-v3 and comes out as 64 from canvas-v5 on; the numbering start
    // and line width leave 0 and 12 with canvas-v9. Where replacesBullPen is false, the bull pen
    // that was there before the load must remain.
    const struct {
        const char* file;
        VECTOR2 halfSize;
        float hash;
        int fieldType;
        VECTOR4 printFieldNumbers;
        bool replacesBullPen;
        int widthType;
        float widthOffset;
        int depthType;
        float depthOffset;
        int numberingStart;
        int lineWidth;
    } cases[] = {
        {"canvas-v0.cnv", {20, 10}, 2.5f, FIELD_CUSTOM, grey140, false, 1, 0.0f, 0, -10.0f, 0, 12},
        // A standard type sets its own size and hash offset, whatever the file holds.
        {"canvas-v1.cnv", {18, 8}, 2.0f, FIELD_COLLEGE, grey140, false, 1, 0.0f, 0, -8.0f, 0, 12},
        {"canvas-v2.cnv", {20, 10}, 2.5f, FIELD_CUSTOM, grey140, true, 1, 0.0f, 0, -10.0f, 0, 12},
        {"canvas-v3.cnv", {20, 10}, 2.5f, FIELD_CUSTOM, grey140, true, 1, 0.0f, 0, -10.0f, 0, 12},
        {"canvas-v5.cnv", {20, 10}, 2.5f, FIELD_CUSTOM, grey64, true, 0, -20.0f, 0, -10.0f, 0, 12},
        {"canvas-v6.cnv", {20, 10}, 2.5f, FIELD_CUSTOM, grey64, true, 1, 0.0f, 0, -10.0f, 0, 12},
        {"canvas-v9.cnv", {20, 10}, 2.5f, FIELD_CUSTOM, grey64, true, 1, 0.0f, 3, 2.5f, 50, 9},
        {"canvas-v10.cnv", {20, 10}, 2.5f, FIELD_CUSTOM, grey64, true, 3, 0.35f, 0, -10.0f, 50, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Gui::DestroyInstance();
        gui = Gui::GetInstance();
        gui->Reset();
        // A type that the load did not set would still be centre afterwards. The rows that expect
        // 0 therefore show that the load itself chose the front sideline.
        gui->SetGridAlignDepthType(ALIGN_DEPTH_CENTRE, true);  // alignment types survive the reset of a load
        // Kept for its address alone: the load may replace the bull pen, so this pointer must not
        // be followed afterwards.
        const BullPen* before = gui->GetBullPen();

        ASSERT_TRUE(gui->LoadField(kFixtures + c.file, nullptr));
        EXPECT_EQ(gui->GetHalfSize(), c.halfSize);
        EXPECT_FLOAT_EQ(gui->GetHashOffset(), c.hash);
        EXPECT_EQ(gui->GetFieldType(), c.fieldType);
        // The checks without a table column hold for all eight files.
        EXPECT_EQ(gui->GetSnapType(), SNAP_HALF_STEP);
        EXPECT_EQ(gui->GetGridDivisionsBetweenMajorLines(0), 5);
        EXPECT_EQ(gui->GetGridDistanceBetweenMajorLines(1), 5.0f);
        EXPECT_EQ(gui->GetCanvasColours().majorColor, red);
        EXPECT_EQ(gui->GetCanvasColours().hashColor, blue);
        EXPECT_EQ(gui->GetPrintColours().majorColor, red);
        EXPECT_EQ(gui->GetPrintColours().stepColor, blue);
        EXPECT_EQ(gui->GetPrintColours().fieldNumbersColor, c.printFieldNumbers);
        EXPECT_EQ(gui->GetBullPen() != before, c.replacesBullPen);
        EXPECT_EQ(gui->GetGridAlignWidthType(), c.widthType);
        EXPECT_FLOAT_EQ(gui->GetGridAlignWidth(), c.widthOffset);
        EXPECT_EQ(gui->GetGridAlignDepthType(), c.depthType);
        EXPECT_FLOAT_EQ(gui->GetGridAlignDepth(), c.depthOffset);
        EXPECT_EQ(gui->GetGridNumbering().GetSide(CanvasGridNumbering::kDepth).startingValue, c.numberingStart);
        EXPECT_EQ(gui->GetLineWidth(), c.lineWidth);
    }

    // The version 9 file aligns a custom canvas's depth grid on a hash; the next size change corrects that.
    qvt::test::LogCapture log;
    gui->Reset();
    ASSERT_TRUE(gui->LoadField(kFixtures + "canvas-v9.cnv", nullptr));
    gui->SetFieldSize(-1.0f, 180.0f);
    EXPECT_TRUE(log.Contains("Gui::prv_CalculateGridAlignY: Custom canvas cannot have depth grid alignment on a hash.",
                             wxLOG_Warning));
    EXPECT_EQ(gui->GetGridAlignDepthType(), ALIGN_DEPTH_FRONT_SIDELINE);
    // A depth of 180 ft has a half depth of 9, so the front sideline lies at -9.
    EXPECT_FLOAT_EQ(gui->GetGridAlignDepth(), -9.0f);
}

TEST_F(GuiCanvasFileTest, AFileThatCannotBeReadLeavesTheFieldAsItWas)
{
    qvt::test::TempDir dir;
    MakeCustom(300, 150, 7.5f, 4);
    ASSERT_TRUE(gui->SaveField(dir.File("good.cnv")));
    const std::string good = ReadFile(dir.File("good.cnv"));
    // The field now differs from the good file in type and colour. A load that applied part of a
    // record before failing would change the fingerprint taken below.
    gui->SetFieldType(FIELD_HIGH_SCHOOL, true);
    gui->SetColour(COLOUR_MAJOR, wxColour(0, 0, 255));
    const std::string before = Fingerprint(*gui);

    std::string newer = good;
    // The first match is the class version right after the header. The replacement has the same
    // length of six characters, so the rest of the record stays as it was.
    newer.replace(newer.find(" 0 11 "), 6, " 0 12 ");
    std::string newerLibrary = good;
    // Raises the archive library's own version, which is rejected with the same message as a newer
    // class version.
    newerLibrary.replace(newerLibrary.find("archive 20 "), 11, "archive 21 ");
    const wxString damaged =
        "Could not load the canvas file. It is not the right type or it is corrupt. " + dir.Path() + "/%s\nError code ";
    const wxString newerVersion = "The file you are trying to open is from a newer version of Quorvant.\nTo open this "
                                  "file you must update to a newer version.\n";
    const struct {
        const char* name;
        std::string text;
        wxString message;  // how it starts; %s stands for the file's name
    } cases[] = {
        {"truncated.cnv", good.substr(0, good.size() / 2), damaged},
        {"newer.cnv", newer, newerVersion},
        {"newer-library.cnv", newerLibrary, newerVersion},
        {"text.cnv", "this is not a canvas", damaged},
        {"empty.cnv", "", damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir.File(c.name), c.text);
        // A new prompt for each file hides the fixture's for this pass, so exactly one question
        // can be expected each time.
        qvt::platform::ScriptedPrompt answers;
        qvt::platform::ScopedPrompt scoped(answers);
        qvt::test::LogCapture log;
        EXPECT_FALSE(gui->LoadField(dir.File(c.name), nullptr));
        EXPECT_EQ(Fingerprint(*gui), before);
        ASSERT_EQ(answers.Questions().size(), 1u);
        EXPECT_EQ(answers.Questions()[0].caption, "Quorvant Error");
        EXPECT_TRUE(answers.Questions()[0].message.StartsWith(wxString::Format(c.message, c.name)))
            << answers.Questions()[0].message;
        EXPECT_TRUE(log.Contains("Gui::LoadField EXCEPTION CAUGHT WHILE LOADING, errorcode=", wxLOG_Error));
    }

    // Not found, and the user declines to look for it.
    prompt.AnswerMessageBox(wxNO);
    EXPECT_FALSE(gui->LoadField(dir.File("missing.cnv"), nullptr));
    EXPECT_EQ(gui->GetCanvasFilePath(), "NONE");
    EXPECT_EQ(gui->GetFieldType(), FIELD_HIGH_SCHOOL);
}

TEST_F(GuiCanvasFileTest, AFloorImageOutsideTheCanvasFolderAndContentFoldersIsRefused)
{
    // Two separate folders, so the image is not beside the canvas that names it.
    qvt::test::TempDir images, canvases;
    Picture(64, 64).SaveFile(images.File("private.png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(gui->LoadFloorTexture(images.File("private.png")));
    gui->SetUsingTexture(true);
    ASSERT_TRUE(gui->SaveField(canvases.File("moved.cnv")));

    gui->Reset();
    prompt.AnswerMessageBox(wxNO);  // the image is not in the Canvases folder either; do not look for it
    qvt::test::LogCapture log;
    // A refused floor image does not fail the load: the canvas opens without a floor picture.
    ASSERT_TRUE(gui->LoadField(canvases.File("moved.cnv"), nullptr));
    EXPECT_TRUE(log.Contains("the floor image path " + images.File("private.png") + " lies outside", wxLOG_Error));
    EXPECT_FALSE(gui->GetFloorBitmap().IsOk());
    EXPECT_TRUE(gui->GetFloorTexturePath().empty() || gui->GetFloorTexturePath() == images.File("private.png"));
    ASSERT_EQ(prompt.Questions().size(), 1u);
    // The user is shown the bare file name in quotes, while the log gets the full path.
    EXPECT_TRUE(prompt.Questions()[0].message.Contains("\"private.png\""));
}

// Lists folders and hidden files too, as wxDir does by default, but not the dot entries. A
// temporary file with a leading dot would therefore be counted.
std::vector<wxString> FilesIn(const std::string& folder)
{
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
        names.push_back(name);
    return names;
}

TEST_F(GuiCanvasFileTest, AFailedSaveSaysSoAndLeavesTheOldFile)
{
    qvt::test::TempDir dir;
    ASSERT_TRUE(gui->SaveField(dir.File("old.cnv")));
    const std::string old = ReadFile(dir.File("old.cnv"));
    // Changes the field, so an old file that had been overwritten after all would no longer match
    // its saved text.
    MakeCustom(300, 150, 7.5f, 4);

    // The target is a folder: the finished file cannot replace it.
    wxFileName::Mkdir(dir.File("folder.cnv"));
    EXPECT_FALSE(gui->SaveField(dir.File("folder.cnv")));
    // A failed save must not take over the new path.
    EXPECT_EQ(gui->GetCanvasFilePath(), dir.File("old.cnv"));
    ASSERT_EQ(prompt.Questions().size(), 1u);
    EXPECT_EQ(prompt.Questions()[0].message, "Could not save the canvas file " + dir.File("folder.cnv"));
    // The two entries are old.cnv and the folder itself.
    EXPECT_EQ(FilesIn(dir.Path()).size(), 2u);  // no temporary file left behind

    // The parent folder is missing, and saving does not create it.
    EXPECT_FALSE(gui->SaveField(dir.File("no/such/folder/x.cnv")));

    // The old file itself cannot be replaced (immutable, where the file system allows that flag).
    const int fd = open(dir.File("old.cnv").c_str(), O_RDONLY);
    int flags = 0;
    // Each step runs only if the one before it succeeded. The comma adds the flag to those just
    // read and then writes them back, so the file's other flags are preserved. Setting it usually
    // needs special rights, and without them immutable is false.
    const bool immutable = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                           (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (immutable) {
        // A check that does not end the test, because the flag must be cleared in any case: an
        // immutable file cannot be deleted along with the temporary folder.
        EXPECT_FALSE(gui->SaveField(dir.File("old.cnv")));
        flags &= ~FS_IMMUTABLE_FL;
        ioctl(fd, FS_IOC_SETFLAGS, &flags);
        EXPECT_EQ(ReadFile(dir.File("old.cnv")), old);
        EXPECT_EQ(FilesIn(dir.Path()).size(), 2u);
    }
    if (fd >= 0)
        close(fd);
    // Skipped only at the end, after the checks that need no immutable file have run and the
    // descriptor is closed.
    if (!immutable)
        GTEST_SKIP() << "the file system cannot make a file immutable here";
}

TEST_F(GuiCanvasFileTest, DialogsNameTheCanvasAndAddItsExtension)
{
    qvt::test::TempDir dir;
    // Answers are used up in the order they are queued, one for each dialog.
    prompt.AnswerFileDialog(dir.File("plain"));
    prompt.AnswerFileDialog(dir.File("upper.CNV"));
    prompt.AnswerFileDialog("");
    EXPECT_TRUE(gui->SaveFieldFromDialog(nullptr));
    EXPECT_TRUE(gui->SaveFieldFromDialog(nullptr));
    EXPECT_FALSE(gui->SaveFieldFromDialog(nullptr));
    EXPECT_TRUE(wxFileExists(dir.File("plain.cnv")));
    // The extension is compared with regard to case, so upper.CNV gets a second one.
    EXPECT_TRUE(wxFileExists(dir.File("upper.CNV.cnv")));
    EXPECT_EQ(prompt.Questions()[0].message, "Save Field As");
    EXPECT_EQ(prompt.Questions()[0].wildcard, "Quorvant Field (*.cnv)|*.cnv|All Files (*.*)|*.*");

    // The saved files hold the college field. Switching to another type first makes the load
    // visible in the check below.
    gui->SetFieldType(FIELD_PROFESSIONAL, true);
    prompt.AnswerFileDialog(dir.File("plain.cnv"));
    EXPECT_TRUE(gui->LoadFieldFromDialog(nullptr));
    EXPECT_EQ(gui->GetFieldType(), FIELD_COLLEGE);
    // Index 3, because the three save dialogs came before it.
    EXPECT_EQ(prompt.Questions()[3].message, "Choose a Canvas to open");
    EXPECT_FALSE(gui->LoadFieldFromDialog(nullptr));  // cancelled
}

// The save dialog asked about replacing only the name typed: a canvas file that only the added ".cnv" names is
// asked about before it is replaced, and No keeps it.
TEST_F(GuiCanvasFileTest, ACanvasThatOnlyTheAddedExtensionNamesIsAskedAbout)
{
    qvt::test::TempDir dir;
    // Text that no save would write, so it shows plainly whether the file was replaced.
    WriteFile(dir.File("home.cnv"), "old");
    prompt.AnswerFileDialog(dir.File("home"));
    prompt.AnswerMessageBox(wxNO);
    EXPECT_FALSE(gui->SaveFieldFromDialog(nullptr));
    EXPECT_EQ(ReadFile(dir.File("home.cnv")), "old");
    // The first question is the file dialog and the second the request to confirm.
    ASSERT_EQ(prompt.Questions().size(), 2u);
    EXPECT_NE(prompt.Questions()[1].message.Find("\"home.cnv\" already exists"), wxNOT_FOUND);

    prompt.AnswerFileDialog(dir.File("home"));
    prompt.AnswerMessageBox(wxYES);
    EXPECT_TRUE(gui->SaveFieldFromDialog(nullptr));
    EXPECT_NE(ReadFile(dir.File("home.cnv")), "old");
    // The second attempt asks both questions again: the earlier No is not remembered.
    EXPECT_EQ(prompt.Questions().size(), 4u);
}

} // namespace
