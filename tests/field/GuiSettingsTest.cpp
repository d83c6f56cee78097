// The field state's defaults, reset and setters.

#include "field/BullPen.h"
#include "field/CanvasGridIterator.h"
#include "field/CanvasGridNumbering.h"
#include "field/FieldTestSupport.h"
#include "forms/Form.h"
#include "forms/FormClone.h"
#include "foundation/Bezier.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ProgramServices.h"
#include "setdata/CEEquipmentChange.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

namespace {

// Checks the field state as a store of settings whose values depend on each other: field type and
// size drive the alignment offsets, and these with the grid distances drive the grid iterators.
// The tests change one setting and read back the derived ones, then look at what Reset restores or
// keeps. Later tests reach the same state from outside, through the display settings, the program
// services, count events and forms. Some destroy the instance midway, after which `gui` must not
// be used, and check what callers get without it.
class GuiSettingsTest : public qvt::test::FieldTest {};

// Construction and InitializeGL are two stages. The first leaves enough for grid arithmetic, the
// second fills in the field type, colours and fonts.
TEST_F(GuiSettingsTest, ConstructionValuesThenWorkingDefaults)
{
    // The fixture's instance goes first, so that GetInstance builds a new one on which
    // InitializeGL has not yet been called from here.
    Gui::DestroyInstance();
    Gui* fresh = Gui::GetInstance();
    EXPECT_EQ(fresh->GetGridAlignWidthType(), ALIGN_WIDTH_CENTRE);
    EXPECT_EQ(fresh->GetGridAlignDepthType(), ALIGN_DEPTH_FRONT_SIDELINE);
    // The type already says front sideline, but the offset is still 0; it becomes -8 only with
    // InitializeGL.
    EXPECT_EQ(fresh->GetGridAlignDepth(), 0.0f);
    EXPECT_EQ(fresh->GetSelectionType(), SELECTION_RECT);
    EXPECT_EQ(fresh->GetMarbleVariant(), 1);
    EXPECT_NE(fresh->GetBullPen(), nullptr);
    EXPECT_EQ(fresh->GetFontLarge(), nullptr);
    // The grid is usable before any canvas or view exists: snapping and clone offsets divide by it.
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_EQ(fresh->GetGridDistanceBetweenMajorLines(axis), 7.5f);
        EXPECT_EQ(fresh->GetGridDivisionsBetweenMajorLines(axis), 4);
        EXPECT_GT(fresh->GetGridMinorDistance(axis), 0.0f);
    }

    // From here on the values are those of a college field: 360 by 160 ft gives half sizes of 18
    // and 8 units.
    fresh->InitializeGL();
    EXPECT_EQ(fresh->GetFieldType(), FIELD_COLLEGE);
    EXPECT_EQ(fresh->GetHalfSize(), VECTOR2(18.0f, 8.0f));
    EXPECT_EQ(fresh->GetHashOffset(), 2.0f);
    EXPECT_EQ(fresh->GetGridAlignWidth(), 0.0f);
    EXPECT_EQ(fresh->GetGridAlignDepth(), -8.0f);
    EXPECT_EQ(fresh->GetGridAlignWidthType(), ALIGN_WIDTH_CENTRE);
    EXPECT_EQ(fresh->GetGridDistanceBetweenMajorLines(0), 7.5f);
    EXPECT_EQ(fresh->GetGridDivisionsBetweenMajorLines(1), 4);
    EXPECT_EQ(fresh->GetSnapType(), SNAP_ONE_STEP);
    EXPECT_TRUE(fresh->IsSnapToGrid());
    EXPECT_EQ(fresh->GetCanvasFilePath(), "NONE");
    EXPECT_EQ(fresh->GetLightingType(), LIGHTING_ON);
    EXPECT_EQ(fresh->GetLineWidth(), 12);
    EXPECT_EQ(fresh->GetGridType(), 600);
    ASSERT_NE(fresh->GetFontLarge(), nullptr);
    EXPECT_EQ(fresh->GetFontLarge()->GetWeight(), wxFONTWEIGHT_BOLD);

    // Canvas, paper and print keep separate colour sets, so each is checked for itself.
    const CanvasColourSet& canvas = fresh->GetCanvasColours();
    const CanvasColourSet& paper = fresh->GetPaperColours();
    const CanvasColourSet& print = fresh->GetPrintColours();
    EXPECT_EQ(canvas.canvasColor, VECTOR4(0.45f, 0.5f, 0.12f, 1.0f));
    EXPECT_EQ(canvas.stepColor, VECTOR4(0.176f, 0.36f, 0.094f, 1.0f));
    EXPECT_EQ(paper.canvasColor, VECTOR4(1.0f, 0.957f, 0.902f, 1.0f));
    EXPECT_EQ(paper.majorColor, VECTOR4(0.594f, 0.614f, 0.661f, 1.0f));
    EXPECT_EQ(print.majorColor, VECTOR4(110 / 255.0f, 110 / 255.0f, 110 / 255.0f, 1.0f));
    EXPECT_EQ(print.stepColor, VECTOR4(170 / 255.0f, 170 / 255.0f, 170 / 255.0f, 1.0f));
    // Slots that no default fills.
    EXPECT_EQ(canvas.fieldNumbersColor, VECTOR4());
    EXPECT_EQ(paper.fieldNumbersColor, VECTOR4());
    EXPECT_EQ(print.canvasColor, VECTOR4());
    EXPECT_EQ(print.hashColor, VECTOR4());
}

// Reset is not the same as a new instance: what the user set for alignment types and numbering
// outlives it, and so does the bull pen object.
TEST_F(GuiSettingsTest, ResetRestoresTheDefaultsButKeepsAlignmentTypesNumberingAndBullPen)
{
    // Move the settings away from their defaults first; otherwise a Reset that did nothing would
    // pass.
    MakeCustom(400, 200, 10.0f, 5);
    gui->SetSnapType(SNAP_NONE);
    gui->SetLightingType(LIGHTING_OFF);
    gui->SetCanvasFilePath("/somewhere/field.cnv");
    gui->SetGridAlignWidthType(ALIGN_WIDTH_LEFT, true);
    gui->GetGridNumbering().GetSide(CanvasGridNumbering::kDepth).startingValue = 7;
    gui->SetColour(COLOUR_CANVAS, VECTOR4(1, 0, 0, 1));
    // Kept to compare addresses after the reset: the same object must remain, not an equal one.
    BullPen* pen = gui->GetBullPen();

    gui->Reset();
    EXPECT_EQ(gui->GetFieldType(), FIELD_COLLEGE);
    EXPECT_EQ(gui->GetHalfSize(), VECTOR2(18.0f, 8.0f));
    EXPECT_EQ(gui->GetGridDistanceBetweenMajorLines(1), 7.5f);
    EXPECT_EQ(gui->GetSnapType(), SNAP_ONE_STEP);
    EXPECT_EQ(gui->GetLightingType(), LIGHTING_ON);
    EXPECT_EQ(gui->GetCanvasFilePath(), "NONE");
    EXPECT_FALSE(gui->IsUsingTexture());
    EXPECT_TRUE(gui->GetFloorTexturePath().empty());
    EXPECT_EQ(gui->GetCanvasColours().canvasColor, VECTOR4(0.45f, 0.5f, 0.12f, 1.0f));

    EXPECT_EQ(gui->GetGridAlignWidthType(), ALIGN_WIDTH_LEFT);
    // The type survives but its offset is worked out again for the restored field: the left edge
    // was at -20 on the 400 ft canvas and is at -18 on the 360 ft one.
    EXPECT_EQ(gui->GetGridAlignWidth(), -18.0f);
    EXPECT_EQ(gui->GetGridNumbering().GetSide(CanvasGridNumbering::kDepth).startingValue, 7);
    EXPECT_EQ(gui->GetBullPen(), pen);
}

// Half sizes are feet divided by 20, so 390 by 195 gives 19.5 and 9.75. The front sideline
// alignment has to follow the new depth each time.
TEST_F(GuiSettingsTest, FieldTypesSetTheirSizeAndHashOffset)
{
    const struct {
        int code;
        float halfWidth, halfDepth, hash;
        const char* name;
    } cases[] = {
        {FIELD_COLLEGE, 18.0f, 8.0f, 2.0f, "collegeFootball"},
        {FIELD_HIGH_SCHOOL, 18.0f, 8.0f, 2.666f, "highSchoolFootball"},
        {FIELD_PERFECT_COLLEGE, 18.0f, 7.875f, 1.875f, "perfectCollegeFootball"},
        {FIELD_PERFECT_HIGH_SCHOOL, 18.0f, 7.875f, 2.625f, "perfectHighSchoolFootball"},
        {FIELD_390_BY_195, 19.5f, 9.75f, 2.55f, "custom"},
        {FIELD_PROFESSIONAL, 18.0f, 8.0f, 0.925f, "NFLFootball"},
    };
    for (const auto& c : cases) {
        // Start each case from a canvas unlike all the expected ones, so that no value can be left
        // over from the case before.
        MakeCustom(400, 200, 10.0f, 5);
        gui->SetFieldType(c.code, true);
        EXPECT_FLOAT_EQ(gui->GetHalfSize().x, c.halfWidth) << c.code;
        EXPECT_FLOAT_EQ(gui->GetHalfSize().y, c.halfDepth) << c.code;
        EXPECT_FLOAT_EQ(gui->GetHashOffset(), c.hash) << c.code;
        EXPECT_FLOAT_EQ(gui->GetGridAlignDepth(), -c.halfDepth) << c.code;
        EXPECT_EQ(gui->GetFieldTypeName(), c.name);
        // Only the standard types with reset bring back the standard grid.
        EXPECT_EQ(gui->GetGridDistanceBetweenMajorLines(0), c.code == FIELD_390_BY_195 ? 10.0f : 7.5f) << c.code;
    }

    qvt::test::LogCapture log;
    // A known field first: the unknown code 430 is stored as the type, but the size stays the
    // college one.
    gui->SetFieldType(FIELD_COLLEGE, true);
    gui->SetFieldType(430, true);
    EXPECT_TRUE(log.Contains("Gui::SetFieldType DEFAULTED, INVALID TYPE", wxLOG_Warning));
    EXPECT_EQ(gui->GetFieldType(), 430);
    EXPECT_EQ(gui->GetHalfSize(), VECTOR2(18.0f, 8.0f));
    EXPECT_EQ(gui->GetFieldTypeName(), "custom");
}

// Sizes and distances go in as feet; half sizes and offsets come out in field units.
TEST_F(GuiSettingsTest, SizeAndGridSettersKeepDerivedValues)
{
    // A negative size leaves that axis alone. The 100 ft depth halves to 5 units, and the front
    // sideline offset moves along with it.
    gui->SetFieldSize(-1.0f, 100.0f);
    EXPECT_EQ(gui->GetHalfSize(), VECTOR2(18.0f, 5.0f));
    EXPECT_EQ(gui->GetGridAlignDepth(), -5.0f);

    // The distance is the field's extent divided by the count, 100 / 10 = 10 ft for the depth. A
    // count of zero does not divide: the whole 360 ft width becomes one interval.
    gui->SetGridDistanceBetweenMajorLinesByDivisions(0, GRID_AXIS_WIDTH);
    EXPECT_EQ(gui->GetGridDistanceBetweenMajorLines(0), 360.0f);
    gui->SetGridDistanceBetweenMajorLinesByDivisions(10, GRID_AXIS_DEPTH);
    EXPECT_EQ(gui->GetGridDistanceBetweenMajorLines(1), 10.0f);

    // A code that is no axis must change neither axis, so both are read back below.
    gui->SetGridDistanceBetweenMajorLines(3.0f, 18);  // not an axis
    gui->SerGridDivisionsBetweenMajorLines(9, 15);
    EXPECT_EQ(gui->GetGridDistanceBetweenMajorLines(0), 360.0f);
    EXPECT_EQ(gui->GetWidthGridDivisions(), 4);
    EXPECT_EQ(gui->GetDepthGridDivisions(), 4);

    // The grid is recomputed by every setter.
    gui->SetGridDistanceBetweenMajorLines(15.0f, GRID_AXIS_WIDTH);
    // The iterator works in field units: 15 ft are 1.5.
    EXPECT_FLOAT_EQ(gui->GetGridIteratorWidth()->GetMajorStep(), 1.5f);
}

TEST_F(GuiSettingsTest, AlignmentTypesFollowTheFieldAndCustomOffsets)
{
    // The front sideline comes last because it is the default: set after the back sideline, it has
    // to bring the offset back from 8 to -8.
    const std::pair<int, float> depthTypes[] = {{ALIGN_DEPTH_FRONT_HASH, -2.0f}, {ALIGN_DEPTH_CENTRE, 0.0f},
                                                {ALIGN_DEPTH_BACK_HASH, 2.0f}, {ALIGN_DEPTH_BACK_SIDELINE, 8.0f},
                                                {ALIGN_DEPTH_FRONT_SIDELINE, -8.0f}};
    for (const auto& [type, offset] : depthTypes) {
        gui->SetGridAlignDepthType(type, true);
        EXPECT_EQ(gui->GetGridAlignDepth(), offset) << type;
    }
    gui->SetGridAlignWidthType(ALIGN_WIDTH_RIGHT, true);
    EXPECT_EQ(gui->GetGridAlignWidth(), 18.0f);

    qvt::test::LogCapture log;
    // Setting the type already in force changes nothing and only leaves a status message.
    gui->SetGridAlignWidthType(ALIGN_WIDTH_RIGHT, true);
    EXPECT_TRUE(log.Contains("Gui::SetGridAlignWidthType: type not changing (2).", wxLOG_Status));

    // The custom offset is given in feet, 30 for 3 units, and setting it switches the type to
    // custom as well.
    gui->SetGridAlignWidthCustom(30.0f, true);
    EXPECT_EQ(gui->GetGridAlignWidthType(), ALIGN_WIDTH_CUSTOM);
    EXPECT_FLOAT_EQ(gui->GetGridAlignWidth(), 3.0f);
    gui->SetFieldSize(300.0f, -1.0f);
    EXPECT_FLOAT_EQ(gui->GetGridAlignWidth(), 3.0f);  // a custom offset stays
}

// The skybox depends on the field type and on the canvas texture chosen in the display settings,
// so both routes are tried.
TEST_F(GuiSettingsTest, TheSkyboxFollowsTheCanvasKind)
{
    gui->SetFieldType(FIELD_CUSTOM, false);
    EXPECT_EQ(gui->GetSkyboxFolder(), "IndoorBox/");
    gui->SetFieldType(FIELD_390_BY_195, false);
    EXPECT_EQ(gui->GetSkyboxFolder(), "IndoorBox/");  // 422 keeps the custom canvas's skybox
    gui->SetFieldType(FIELD_CUSTOM, false);
    gui->SetFieldType(FIELD_COLLEGE, false);
    EXPECT_EQ(gui->GetSkyboxFolder(), "GrassBox/");

    // The display settings reach the field state through the services it installs.
    DisplaySettings* settings = GetCurrentDisplaySettings();
    settings->SetCanvasTexture(CANVAS_TEXTURE_PAPER);
    EXPECT_EQ(gui->GetSkyboxFolder(), "PaperBox/");
    settings->SetCanvasTexture(CANVAS_TEXTURE_FIELD);
    EXPECT_EQ(gui->GetSkyboxFolder(), "GrassBox/");

    // The settings pointer was fetched before this and is used after it, so the settings have to
    // outlive the field state and cope with its absence.
    Gui::DestroyInstance();
    settings->SetCanvasTexture(CANVAS_TEXTURE_FIELD);  // nothing to rebuild, no crash
}

TEST_F(GuiSettingsTest, SelectionShapesComeFromTheToolFramework)
{
    qvt::test::LogCapture log;
    // No selection type has this code; it ends in the default branch, which logs an error.
    gui->SetSelectionType(1153);
    EXPECT_TRUE(log.Contains("Gui::SetSelectionType: Switch Defaulted", wxLOG_Error));

    // The shapes themselves belong to the tool framework; a token stands for one here.
    struct Tools : qvt::ProgramServices {
        std::vector<int> made;
        // Records the requested type and hands out a pointer that is not null but must never be
        // dereferenced. The token is static, so the deleter does nothing; a normal delete would
        // free memory that was never allocated.
        std::shared_ptr<Selection> CreateSelection(int type) override
        {
            static char token;
            made.push_back(type);
            return std::shared_ptr<Selection>(reinterpret_cast<Selection*>(&token), [](Selection*) {});
        }
    } tools;
    {
        qvt::ScopedProgramServices installed(tools);
        gui->SetSelectionType(SELECTION_LASSO);
        gui->SetSelectionType(SELECTION_PROXIMITY);
    }
    EXPECT_EQ(tools.made, (std::vector<int>{SELECTION_LASSO, SELECTION_PROXIMITY}));
    EXPECT_EQ(gui->GetSelectionType(), SELECTION_PROXIMITY);
    EXPECT_NE(gui->GetSelection(), nullptr);
}

// Lookups by name and id, then the same data reached by code that does not hold `gui`, with and
// without an instance.
TEST_F(GuiSettingsTest, EquipmentLookupsAndTheServicesOtherPartsReach)
{
    // The ids decide the model: 1001 and 1002 go to James and 2001 to Sally, while 2000 falls to
    // neither. Their mixed order shows that a filtered list keeps the order of the full one.
    const std::pair<int, const char*> entries[] = {{1001, "Snare"}, {2000, "Neither"}, {2001, "Flag"}, {1002, "Bass"}};
    gui->GetEquipmentTextures().clear();  // in place of the list the build drew
    for (const auto& [id, name] : entries) {
        auto entry = std::make_unique<EquipmentTexture>();
        entry->id = id;
        entry->name = name;
        // The list takes ownership of the entry; the filtered lists below hold plain pointers into
        // it.
        gui->GetEquipmentTextures().push_back(std::move(entry));
    }
    EXPECT_EQ(gui->GetEquipmentTextureId("Flag"), 2001);
    // Names are matched with their case. A miss gives 0 for an id, "None" for a name and null for
    // an entry.
    EXPECT_EQ(gui->GetEquipmentTextureId("flag"), 0);
    EXPECT_EQ(gui->GetEquipmentTextureName(1002), "Bass");
    EXPECT_EQ(gui->GetEquipmentTextureName(5), "None");
    EXPECT_EQ(gui->GetEquipmentTexture(7), nullptr);
    auto names = [](const std::vector<EquipmentTexture*>& list) {
        std::vector<wxString> result;
        for (const EquipmentTexture* entry : list)
            result.push_back(entry->name);
        return result;
    };
    EXPECT_EQ(names(gui->GetEquipmentTexturesForModel("James")), (std::vector<wxString>{"Snare", "Bass"}));
    EXPECT_EQ(names(gui->GetEquipmentTexturesForModel("Sally")), (std::vector<wxString>{"Flag"}));
    EXPECT_TRUE(gui->GetEquipmentTexturesForModel("Bob").empty());

    // Count events and forms reach this field state while it exists.
    EXPECT_EQ(CEEquipmentChange::EquipmentTextureId("Snare"), 1001);
    EXPECT_EQ(CEEquipmentChange::EquipmentTextureName(2001), "Flag");
    EXPECT_EQ(Form::SnapToGrid(VECTOR3(0.28f, -8.0f, 1.0f)), VECTOR3(0.1875f, -8.0f, 0.0f));
    // A clone's offset is counted in the field's minor grid divisions: 8 of 15 / 4 feet here.
    gui->SetGridDistanceBetweenMajorLines(15.0f, GRID_AXIS_WIDTH);
    // Each copy has two nodes, so node 2 is the first node of the second copy. That node started
    // at x = 0, so its x is the clone offset itself: 8 * 3.75 ft = 30 ft, or 3 units.
    const auto secondCopyX = [] {
        FormClone clone;
        clone.AddNode(VECTOR3(0, 0, 0));
        clone.AddNode(VECTOR3(0.5f, 0, 0));
        clone.FinishCreation();
        clone.SetPivot(VECTOR2(0, 0));
        clone.SetNumberOfClones(2);
        return clone.GetClonedShape()->GetNode(2)->position.x;
    };
    EXPECT_FLOAT_EQ(secondCopyX(), 3.0f);
    // From here `gui` dangles. Callers fall back to fixed answers: no texture, an unsnapped
    // position with its height kept, and a clone offset of 8 * 1.875 = 15 ft.
    Gui::DestroyInstance();
    EXPECT_EQ(CEEquipmentChange::EquipmentTextureId("Snare"), 0);
    EXPECT_EQ(CEEquipmentChange::EquipmentTextureName(2001), "None");
    EXPECT_EQ(Form::SnapToGrid(VECTOR3(0.28f, -8.0f, 1.0f)), VECTOR3(0.28f, -8.0f, 1.0f));
    EXPECT_FLOAT_EQ(secondCopyX(), 1.5f) << "without a field state: 1.875 feet";
}

} // namespace
