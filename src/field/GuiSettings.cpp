// The field state's setters: field type and size, grid alignment, grid distances and divisions, snapping and
// the selection shape. Each keeps the derived values consistent (the alignment offsets follow the field size
// and hash position) and rebuilds grid and field where a drawing depends on the value.

#include "field/Gui.h"

#include "foundation/ProgramServices.h"

#include <wx/log.h>

namespace {

// The sizes are in feet and SetFieldSize converts them, but hashOffset is already in field units
// of ten feet and is copied as it stands: 2.0 puts a hash 20 feet from the centre line.
struct StandardField {
    int code;
    float widthFeet;
    float depthFeet;
    float hashOffset;
};

// SetFieldType uses the row it finds here directly, so a code that its switch accepts, other than
// FIELD_CUSTOM, must have a row in this table.
const StandardField kStandardFields[] = {
    {FIELD_COLLEGE, 360.0f, 160.0f, 2.0f},
    {FIELD_HIGH_SCHOOL, 360.0f, 160.0f, 2.666f},
    {FIELD_PERFECT_COLLEGE, 360.0f, 157.5f, 1.875f},
    {FIELD_PERFECT_HIGH_SCHOOL, 360.0f, 157.5f, 2.625f},
    {FIELD_390_BY_195, 390.0f, 195.0f, 2.55f},
    {FIELD_PROFESSIONAL, 360.0f, 160.0f, 0.925f},
};

// Returns a pointer into the static table, valid for the whole run, or null for a code without a
// row, such as FIELD_CUSTOM.
const StandardField* FindStandardField(int code)
{
    for (const StandardField& field : kStandardFields)
        if (field.code == code)
            return &field;
    return nullptr;
}

struct FieldTypeName {
    int code;
    const char* name;
};

// Both name lookups read this one table, so a listed code survives the trip to its name and back.
// The strings are matched exactly, case included.
const FieldTypeName kFieldTypeNames[] = {
    {FIELD_COLLEGE, "collegeFootball"},
    {FIELD_HIGH_SCHOOL, "highSchoolFootball"},
    {FIELD_PERFECT_COLLEGE, "perfectCollegeFootball"},
    {FIELD_PERFECT_HIGH_SCHOOL, "perfectHighSchoolFootball"},
    {FIELD_PROFESSIONAL, "NFLFootball"},
};

// The axis index (0 width, 1 depth) of an axis code; -1 for other codes.
int AxisIndex(int axis)
{
    if (axis == GRID_AXIS_WIDTH)
        return 0;
    if (axis == GRID_AXIS_DEPTH)
        return 1;
    return -1;
}

} // namespace

// A code without a row gives "custom", which GetFieldTypeFromName in turn reads as FIELD_CUSTOM
// because no row bears that name.
wxString Gui::GetFieldTypeName() const
{
    for (const FieldTypeName& entry : kFieldTypeNames)
        if (entry.code == fieldType)
            return entry.name;
    return "custom";
}

int Gui::GetFieldTypeFromName(const wxString& name)
{
    for (const FieldTypeName& entry : kFieldTypeNames)
        if (name == entry.name)
            return entry.code;
    return FIELD_CUSTOM;
}

// Stores the code first, since the skybox choice and the depth alignment below both read
// fieldType. A custom canvas keeps its present size and just rebuilds; a standard field takes its
// row's hash offset and size, so FIELD_COLLEGE ends with half sizes 18 and 8. The reset flag
// matters for the five football codes, where it also drops the floor image and restores the
// default grid spacing.
void Gui::SetFieldType(int code, bool reset)
{
    const int oldCode = fieldType;
    fieldType = code;
    bool rebuildSkybox = false;

    switch (code) {
    case FIELD_CUSTOM:
        if (oldCode != FIELD_CUSTOM) {
            // A custom canvas has no hashes to align on, so the grid goes to the front sideline.
            // No rebuild is asked for here because the custom branch below builds grid and field
            // once.
            SetGridAlignDepthType(ALIGN_DEPTH_FRONT_SIDELINE, false);
            rebuildSkybox = true;
        }
        break;
    case FIELD_COLLEGE:
    case FIELD_HIGH_SCHOOL:
    case FIELD_PERFECT_COLLEGE:
    case FIELD_PERFECT_HIGH_SCHOOL:
    case FIELD_PROFESSIONAL:
        if (reset) {
            SetUsingTexture(false);
            floorTexturePath.clear();
            canvasFilePath = "NONE";
            gridDistanceBetweenMajorLines[0] = gridDistanceBetweenMajorLines[1] = 7.5f;
            gridDivisionsBetweenMajorLines[0] = gridDivisionsBetweenMajorLines[1] = 4;
        }
        // The skybox folder depends on whether the field is custom, not on which football field it
        // is, so a change between two football fields needs no new images.
        rebuildSkybox = oldCode == FIELD_CUSTOM;
        break;
    case FIELD_390_BY_195:
        break;
    default:
        wxLogWarning("Gui::SetFieldType DEFAULTED, INVALID TYPE");
        return;
    }

    // The custom canvas stands in a hall; the football fields in the open.
    if (rebuildSkybox)
        CreateSkyboxTextures();

    if (code == FIELD_CUSTOM) {
        CreateGrid();
        CreateField();
        return;
    }
    const StandardField* field = FindStandardField(code);
    // Must come before SetFieldSize, which works out a depth alignment on a hash from this value
    // and then draws with it.
    hashOffset = field->hashOffset;
    SetFieldSize(field->widthFeet, field->depthFeet);
}

// Passing -1 for a side leaves that side unchanged. The factor 0.05 halves the size and turns feet
// into units of ten feet: 360 feet gives 18. Both alignments are worked out again before the
// rebuild, because an edge or sideline alignment moves with the size.
void Gui::SetFieldSize(float widthFeet, float depthFeet)
{
    if (widthFeet != -1.0f)
        halfSize[0] = widthFeet * 0.05f;
    if (depthFeet != -1.0f)
        halfSize[1] = depthFeet * 0.05f;
    prv_CalculateGridAlignX();
    prv_CalculateGridAlignY();
    CreateGrid();
    CreateField();
}

// The offset is measured from the field's centre in field units. ALIGN_WIDTH_CUSTOM falls to the
// default, so an offset set by SetGridAlignWidthCustom survives a change of size.
void Gui::prv_CalculateGridAlignX()
{
    switch (gridAlignWidthType) {
    case ALIGN_WIDTH_LEFT: gridAlignWidth = -halfSize[0]; break;
    case ALIGN_WIDTH_CENTRE: gridAlignWidth = 0.0f; break;
    case ALIGN_WIDTH_RIGHT: gridAlignWidth = halfSize[0]; break;
    default: break;
    }
}

// May change the type as well as the offset: a hash alignment on a custom canvas is replaced by
// the front sideline before the offset is chosen. A custom offset is left alone by the default
// case.
void Gui::prv_CalculateGridAlignY()
{
    if (fieldType == FIELD_CUSTOM &&
        (gridAlignDepthType == ALIGN_DEPTH_FRONT_HASH || gridAlignDepthType == ALIGN_DEPTH_BACK_HASH)) {
        wxLogWarning("Gui::prv_CalculateGridAlignY: Custom canvas cannot have depth grid alignment on a hash.");
        gridAlignDepthType = ALIGN_DEPTH_FRONT_SIDELINE;
    }
    switch (gridAlignDepthType) {
    case ALIGN_DEPTH_FRONT_SIDELINE: gridAlignDepth = -halfSize[1]; break;
    case ALIGN_DEPTH_FRONT_HASH: gridAlignDepth = -hashOffset; break;
    case ALIGN_DEPTH_CENTRE: gridAlignDepth = 0.0f; break;
    case ALIGN_DEPTH_BACK_HASH: gridAlignDepth = hashOffset; break;
    case ALIGN_DEPTH_BACK_SIDELINE: gridAlignDepth = halfSize[1]; break;
    default: break;
    }
}

// Asking for the present type returns before anything is worked out or rebuilt, even with rebuild
// set. Pass false when the caller rebuilds afterwards, to avoid building twice.
void Gui::SetGridAlignWidthType(int type, bool rebuild)
{
    if (type == gridAlignWidthType) {
        wxLogStatus("Gui::SetGridAlignWidthType: type not changing (%i).", type);
        return;
    }
    gridAlignWidthType = type;
    prv_CalculateGridAlignX();
    if (rebuild) {
        CreateGrid();
        CreateField();
    }
}

void Gui::SetGridAlignDepthType(int type, bool rebuild)
{
    if (type == gridAlignDepthType) {
        wxLogStatus("Gui::SetGridAlignDepthType: type not changing (%i).", type);
        return;
    }
    gridAlignDepthType = type;
    // On a custom canvas this can turn a hash type just stored into the front sideline, so
    // gridAlignDepthType may differ from the argument afterwards.
    prv_CalculateGridAlignY();
    if (rebuild) {
        CreateGrid();
        CreateField();
    }
}

// The distance counts from the centre, negative towards the left edge; 15 feet becomes 1.5 units.
// Storing the custom type keeps prv_CalculateGridAlignX from overwriting the offset later.
void Gui::SetGridAlignWidthCustom(float feet, bool rebuild)
{
    gridAlignWidth = feet * 0.1f;
    gridAlignWidthType = ALIGN_WIDTH_CUSTOM;
    if (rebuild) {
        CreateGrid();
        CreateField();
    }
}

void Gui::SetGridAlignDepthCustom(float feet, bool rebuild)
{
    gridAlignDepth = feet * 0.1f;
    gridAlignDepthType = ALIGN_DEPTH_CUSTOM;
    if (rebuild) {
        CreateGrid();
        CreateField();
    }
}

// The distance stays in feet, unlike the alignment offsets. An unknown axis code changes no value,
// though grid and field are still rebuilt.
void Gui::SetGridDistanceBetweenMajorLines(float feet, int axis)
{
    const int index = AxisIndex(axis);
    if (index >= 0)
        gridDistanceBetweenMajorLines[index] = feet;
    CreateGrid();
    CreateField();
}

void Gui::SetGridDistanceBetweenMajorLinesByDivisions(int count, int axis)
{
    const int index = AxisIndex(axis);
    // Half size times 20 is the full side in feet, so a half size of 18 with 48 divisions gives
    // 360 / 48 = 7.5 feet. A count of 0 is taken as 1 to avoid dividing by zero.
    if (index >= 0)
        gridDistanceBetweenMajorLines[index] = halfSize[index] * 20.0f / static_cast<float>(count == 0 ? 1 : count);
    CreateGrid();
    CreateField();
}

void Gui::SerGridDivisionsBetweenMajorLines(int count, int axis)
{
    const int index = AxisIndex(axis);
    if (index >= 0)
        gridDivisionsBetweenMajorLines[index] = count;
    CreateGrid();
    CreateField();
}

// Relies on the snap codes running without a gap from SNAP_ONE_STEP to SNAP_NONE; a code outside
// that range leaves the present snapping in place.
void Gui::SetSnapType(int code)
{
    if (code >= SNAP_ONE_STEP && code <= SNAP_NONE)
        snapType = code;
}

void Gui::SetSelectionType(int code)
{
    selectionType = code;
    if (code != SELECTION_RECT && code != SELECTION_LASSO && code != SELECTION_PROXIMITY) {
        wxLogError("Gui::SetSelectionType: Switch Defaulted");
        return;
    }
    // Reached just for the three known shapes; with another code the present selection object
    // stays.
    selection = qvt::GetProgramServices().CreateSelection(code);
}
