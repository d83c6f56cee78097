/*
 * Turns the canvas controls' choices (preset, size, colours, grid spacing, alignment) into changes
 * of the field state in Gui, and reads that state back in the controls' terms. Shape, colour and
 * grid changes are each described as a getter and a setter and passed to ValueHistory's Change
 * under a label; alignment and the floor image go straight to Gui. The tables at the top tie list
 * positions and labels to type and alignment codes. No canvas value is cached here, so every read
 * asks Gui afresh.
 */
#include "editors/CanvasEditing.h"

#include "edits/ValueEdits.h"

#include <wx/intl.h>

#include <cmath>

namespace qvt::editors {

// Rounds down, not toward zero, so the inches are counted upward from the lower foot even below
// zero: -0.5 splits into -1 foot and 6 inches, which JoinFeetInches turns back into -0.5.
FeetInches SplitFeetInches(float feet)
{
    FeetInches split;
    split.feet = static_cast<int>(std::floor(feet));
    split.inches = static_cast<int>(std::lround((feet - static_cast<float>(split.feet)) * 12.0f));
    return split;
}

float JoinFeetInches(int feet, int inches)
{
    return static_cast<float>(inches) / 12.0f + static_cast<float>(feet);
}

namespace {

// The label is only marked for translation by wxTRANSLATE, so whoever shows it must still
// translate it.
struct Preset {
    const char* label;
    int type;
};

const std::vector<Preset>& Presets()
{
    // The order is the list position used by PresetLabels, PresetIndexOfType and
    // TypeOfPresetIndex. Custom must stay last, because PresetIndexOfType falls back to the last
    // entry.
    static const std::vector<Preset> presets = {
        {wxTRANSLATE("College Football"), FIELD_COLLEGE},
        {wxTRANSLATE("High School Football"), FIELD_HIGH_SCHOOL},
        {wxTRANSLATE("Perfect College"), FIELD_PERFECT_COLLEGE},
        {wxTRANSLATE("Perfect HS"), FIELD_PERFECT_HIGH_SCHOOL},
        {wxTRANSLATE("Pro Football"), FIELD_PROFESSIONAL},
        {wxTRANSLATE("Custom"), FIELD_CUSTOM},
    };
    return presets;
}

// Returns a string literal and not a pointer into the entries, so the label outlives a temporary
// list such as the one AlignDepthLabel passes.
const char* LabelOf(const std::vector<AlignEntry>& entries, int code)
{
    for (const AlignEntry& entry : entries)
        if (entry.code == code)
            return entry.label;
    return wxTRANSLATE("Custom");
}

}  // namespace

const std::vector<const char*>& PresetLabels()
{
    // Built once, on first use, from the same table that the index functions search, so a label's
    // position can be given to TypeOfPresetIndex as it is.
    static const std::vector<const char*> labels = [] {
        std::vector<const char*> all;
        for (const Preset& preset : Presets())
            all.push_back(preset.label);
        return all;
    }();
    return labels;
}

int PresetIndexOfType(int fieldType)
{
    const std::vector<Preset>& presets = Presets();
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].type == fieldType)
            return static_cast<int>(i);
    // 422 and any other type show as Custom.
    return static_cast<int>(presets.size()) - 1;
}

int TypeOfPresetIndex(int index)
{
    const std::vector<Preset>& presets = Presets();
    // An index outside the table, such as -1 for no selection, gives the custom type.
    return index >= 0 && index < static_cast<int>(presets.size()) ? presets[index].type : FIELD_CUSTOM;
}

const std::vector<AlignEntry>& AlignWidthEntries()
{
    static const std::vector<AlignEntry> entries = {{wxTRANSLATE("Left"), ALIGN_WIDTH_LEFT},
                                                    {wxTRANSLATE("Center"), ALIGN_WIDTH_CENTRE},
                                                    {wxTRANSLATE("Right"), ALIGN_WIDTH_RIGHT},
                                                    {wxTRANSLATE("Custom"), ALIGN_WIDTH_CUSTOM}};
    return entries;
}

std::vector<AlignEntry> AlignDepthEntries(int fieldType)
{
    // A custom canvas has no hashes to align to; the codes stay those of the football fields.
    if (fieldType == FIELD_CUSTOM)
        return {{wxTRANSLATE("Front"), ALIGN_DEPTH_FRONT_SIDELINE},
                {wxTRANSLATE("Center"), ALIGN_DEPTH_CENTRE},
                {wxTRANSLATE("Back"), ALIGN_DEPTH_BACK_SIDELINE},
                {wxTRANSLATE("Custom"), ALIGN_DEPTH_CUSTOM}};
    return {{wxTRANSLATE("Front"), ALIGN_DEPTH_FRONT_SIDELINE}, {wxTRANSLATE("Front Hash"), ALIGN_DEPTH_FRONT_HASH},
            {wxTRANSLATE("Center"), ALIGN_DEPTH_CENTRE},        {wxTRANSLATE("Back Hash"), ALIGN_DEPTH_BACK_HASH},
            {wxTRANSLATE("Back"), ALIGN_DEPTH_BACK_SIDELINE},   {wxTRANSLATE("Custom"), ALIGN_DEPTH_CUSTOM}};
}

const char* AlignWidthLabel(int code)
{
    return LabelOf(AlignWidthEntries(), code);
}

const char* AlignDepthLabel(int code)
{
    // The football list holds the custom canvas's codes with the same labels, plus the two hashes,
    // so it can name a code for either kind of field.
    return LabelOf(AlignDepthEntries(FIELD_COLLEGE), code);
}

bool HasUnsavedCanvasChanges(const wxString& canvasPath, bool historySaved, bool fileExists)
{
    // A canvas path of "NONE" never counts as unsaved. With any other path, a missing file counts
    // even when the history is saved.
    return canvasPath != "NONE" && (!historySaved || !fileExists);
}

// ---- The editing ---------------------------------------------------------------------------------------------------

CanvasEditing::CanvasEditing(Gui& gui, edits::ValueHistory& values) : m_gui(gui), m_values(values) {}

FieldShape CanvasEditing::GetShape() const
{
    return {m_gui.GetFieldType(), m_gui.GetHashOffset(), m_gui.GetCanvasWidthFeet(), m_gui.GetCanvasDepthFeet()};
}

void CanvasEditing::ApplyShape(const FieldShape& shape)
{
    // A football field brings its own size and hash offset (and, reset, its standard grid); a custom canvas
    // takes the recorded ones. The display lists are compiled once, at the end.
    Gui::ListRebuildHold hold(m_gui);
    // For a football type the recorded hash offset and size are ignored; they matter only in the
    // custom branch below.
    m_gui.SetFieldType(shape.type, true);
    if (shape.type == FIELD_CUSTOM) {
        m_gui.SetHashOffset(shape.hashOffset);
        m_gui.SetFieldSize(shape.widthFeet, shape.depthFeet);
    }
}

bool CanvasEditing::ChangeShape(const FieldShape& shape, const char* label)
{
    // Both lambdas capture this, so a kept copy of the setting must not be used after this object
    // is gone.
    const edits::Setting<FieldShape> setting{[this] { return GetShape(); },
                                             [this](const FieldShape& value) { ApplyShape(value); }};
    return m_values.Change(label, setting, shape);
}

bool CanvasEditing::ChoosePreset(int index)
{
    // The floor image goes with any preset, unrecorded, as the image's own buttons change it.
    m_gui.ClearFloorTexture();
    m_gui.SetUsingTexture(false);
    // Starting from the current shape means that choosing Custom on a football field keeps its
    // present size and hash offset.
    FieldShape shape = GetShape();
    shape.type = TypeOfPresetIndex(index);
    return ChangeShape(shape, "Canvas Preset");
}

bool CanvasEditing::ChangeSize(Axis axis, float feet)
{
    FieldShape shape = GetShape();
    // The type has to become custom, since ApplyShape would ignore the new size for a football
    // type. Setting the width to 200 on a field 360 by 160 gives a custom canvas of 200 by 160
    // with the same hash offset.
    shape.type = FIELD_CUSTOM;
    (axis == Axis::Width ? shape.widthFeet : shape.depthFeet) = feet;
    return ChangeShape(shape, "Canvas Size");
}

namespace {

// Points into the set passed in, or is null for a code that has no colour there.
VECTOR4* ScreenColour(CanvasColourSet& colours, int code)
{
    switch (code) {
    case COLOUR_CANVAS: return &colours.canvasColor;
    case COLOUR_MAJOR: return &colours.majorColor;
    case COLOUR_HASHES: return &colours.hashColor;
    case COLOUR_MINOR: return &colours.minorColor;
    case COLOUR_STEP: return &colours.stepColor;
    default: return nullptr;
    }
}

}  // namespace

bool CanvasEditing::ChangeColour(int code, const wxColour& colour)
{
    // Refusing an unknown code here lets the getter below dereference the pointer without testing
    // it.
    if (!ScreenColour(m_gui.GetCanvasColours(), code))
        return false;
    const edits::Setting<VECTOR4> setting{[this, code] { return *ScreenColour(m_gui.GetCanvasColours(), code); },
                                          [this, code](const VECTOR4& value) { m_gui.SetColour(code, value); }};
    // Channels go from 0-255 to 0-1, so 51 becomes 0.2. The picked colour's own alpha is dropped
    // and the result is opaque.
    const VECTOR4 picked(colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f, 1.0f);
    return m_values.Change("Canvas Colour", setting, picked);
}

bool CanvasEditing::ResetColours()
{
    // The defaults are the field state's own: reset, read and put back, then changed as one recorded step; the
    // display lists are compiled once, at the end.
    Gui::ListRebuildHold hold(m_gui);
    CanvasColourSet& live = m_gui.GetCanvasColours();
    const CanvasColourSet before = live;
    m_gui.ResetCanvasColours();
    const CanvasColourSet defaults = live;
    // The old colours must be back before Change runs, or the getter would report the defaults as
    // the current value. Since live is a reference, this assignment writes into Gui's own set.
    live = before;
    const edits::Setting<CanvasColourSet> setting{[this] { return m_gui.GetCanvasColours(); },
                                                  [this](const CanvasColourSet& value) {
                                                      // Assigning the set draws nothing by itself, so the
                                                      // grid and the field are rebuilt after it.
                                                      m_gui.GetCanvasColours() = value;
                                                      m_gui.CreateGrid();
                                                      m_gui.CreateField();
                                                  }};
    return m_values.Change("Reset Colors", setting, defaults);
}

bool CanvasEditing::ChangeMajorDistance(Axis axis, float feet)
{
    // Gui's getter takes 0 or 1 for the axis while its setter takes the code from GridAxisOf,
    // hence two values for one axis.
    const int index = axis == Axis::Width ? 0 : 1;
    const int gridAxis = GridAxisOf(axis);
    const edits::Setting<float> setting{
        [this, index] { return m_gui.GetGridDistanceBetweenMajorLines(index); },
        [this, gridAxis](const float& value) { m_gui.SetGridDistanceBetweenMajorLines(value, gridAxis); }};
    return m_values.Change("Major Grid", setting, feet);
}

bool CanvasEditing::ChangeMajorDivisions(Axis axis, int count)
{
    // The count is stored as a distance: 4 divisions of 160 feet become 40 feet. A count of zero
    // or less is treated as 1, which avoids dividing by zero.
    return ChangeMajorDistance(axis, GetSize(axis) / static_cast<float>(count <= 0 ? 1 : count));
}

bool CanvasEditing::ChangeMinorDivisions(Axis axis, int count)
{
    const int gridAxis = GridAxisOf(axis);
    const edits::Setting<int> setting{
        [this, axis] { return GetMinorDivisions(axis); },
        [this, gridAxis](const int& value) { m_gui.SerGridDivisionsBetweenMajorLines(value, gridAxis); }};
    return m_values.Change("Minor Grid", setting, count);
}

void CanvasEditing::SetAlignType(Axis axis, int code)
{
    // Set directly on Gui, with no step passed to m_values.
    if (axis == Axis::Width)
        m_gui.SetGridAlignWidthType(code, true);
    else
        m_gui.SetGridAlignDepthType(code, true);
}

void CanvasEditing::SetAlignFromEdge(Axis axis, float feet)
{
    // Gui takes the offset from the centre: 60 feet from the edge of a 160-foot side is 60 - 80 =
    // -20. The canvas size at the time of the call is used.
    const float fromCentre = feet - GetSize(axis) / 2.0f;
    if (axis == Axis::Width)
        m_gui.SetGridAlignWidthCustom(fromCentre, true);
    else
        m_gui.SetGridAlignDepthCustom(fromCentre, true);
}

float CanvasEditing::GetAlignFromEdge(Axis axis) const
{
    const float offsetUnits = axis == Axis::Width ? m_gui.GetGridAlignWidth() : m_gui.GetGridAlignDepth();
    // Gui answers in units of ten feet, so on a 160-foot side an offset of -2 reads as -20 + 80 =
    // 60 feet from the edge.
    return offsetUnits * 10.0f + GetSize(axis) / 2.0f;
}

float CanvasEditing::GetSize(Axis axis) const
{
    return axis == Axis::Width ? m_gui.GetCanvasWidthFeet() : m_gui.GetCanvasDepthFeet();
}

float CanvasEditing::GetMajorDistance(Axis axis) const
{
    return m_gui.GetGridDistanceBetweenMajorLines(axis == Axis::Width ? 0 : 1);
}

int CanvasEditing::GetMajorDivisions(Axis axis) const
{
    const float distance = GetMajorDistance(axis);
    // Rounded to the nearest whole count, as the distance need not divide the side evenly: 160 /
    // 22.5 is about 7.1 and gives 7. A zero distance answers 1 instead of dividing by it.
    return distance == 0.0f ? 1 : static_cast<int>(std::lround(GetSize(axis) / distance));
}

int CanvasEditing::GetMinorDivisions(Axis axis) const
{
    return axis == Axis::Width ? m_gui.GetWidthGridDivisions() : m_gui.GetDepthGridDivisions();
}

}  // namespace qvt::editors
