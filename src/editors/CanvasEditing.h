#pragma once
// What the canvas editor does to the field, without its window: the preset, the size, the five screen colours
// and the major and minor grid of each axis change the field state (Gui) and record the value as it was on the
// editor's own history, one step per change; the alignment of the grid and the numbering of a custom canvas are
// set unrecorded. Also the arithmetic its controls show: distances as whole feet and inches, the preset index of
// a field type, the entries of the alignment choices, and whether the field has changes its canvas file lacks.

#include "field/Gui.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <vector>

namespace qvt::edits {
class ValueHistory;
}

namespace qvt::editors {

// A distance in whole feet (rounded down) and inches (the rest times 12, rounded half away from zero, so that
// 12 inches shows for a value just below a whole foot).
struct FeetInches {
    int feet = 0;
    int inches = 0;
    bool operator==(const FeetInches& o) const { return feet == o.feet && inches == o.inches; }
};
FeetInches SplitFeetInches(float feet);
float JoinFeetInches(int feet, int inches);

// The range of a spin control: a value typed or set outside it is held to it before it reaches the field.
struct SpinRange {
    int least;
    int most;
    int Hold(int value) const { return value < least ? least : value > most ? most : value; }
};

// The preset choice: "College Football", "High School Football", "Perfect College", "Perfect HS", "Pro
// Football", "Custom" (before translation), and the field type of each.
const std::vector<const char*>& PresetLabels();
int PresetIndexOfType(int fieldType);
int TypeOfPresetIndex(int index);

// An entry of an alignment choice: its label before translation and its alignment code.
struct AlignEntry {
    const char* label;
    int code;
};
// Left, Center, Right, Custom.
const std::vector<AlignEntry>& AlignWidthEntries();
// Front, Center, Back, Custom on a custom canvas; with Front Hash and Back Hash on any other field.
std::vector<AlignEntry> AlignDepthEntries(int fieldType);
// The label of the entry that shows an alignment code (Custom for a code no entry has).
const char* AlignWidthLabel(int code);
const char* AlignDepthLabel(int code);

// The field has changes that its canvas file lacks: it is tied to a file (path not "NONE") and either the
// editor's history is not at its saved point or the file is gone. A preset or a canvas never saved is never
// asked about.
bool HasUnsavedCanvasChanges(const wxString& canvasPath, bool historySaved, bool fileExists);

// What a preset or a size change sets, undone as one: the field type, the hash offset and the size in feet.
struct FieldShape {
    int type = FIELD_COLLEGE;
    float hashOffset = 0.0f;
    float widthFeet = 0.0f;
    float depthFeet = 0.0f;
    bool operator==(const FieldShape& o) const
    {
        return type == o.type && hashOffset == o.hashOffset && widthFeet == o.widthFeet && depthFeet == o.depthFeet;
    }
};

class CanvasEditing {
public:
    enum class Axis { Width, Depth };

    CanvasEditing(Gui& gui, edits::ValueHistory& values);

    // ---- Recorded, one step each; false when nothing changed ---------------------------------------------------
    // The preset of that index of the choice: the floor image goes, and a football field comes with its own size,
    // hash offset and standard grid (and is tied to no canvas file); Custom keeps the size.
    bool ChoosePreset(int index);
    // A new width or depth in feet: the field becomes a custom canvas of that size.
    bool ChangeSize(Axis axis, float feet);
    bool ChangeColour(int code, const wxColour& colour);
    // The default screen colours of the canvas.
    bool ResetColours();
    bool ChangeMajorDistance(Axis axis, float feet);
    // The major distance that divides the axis into count parts (a count of 0 counts as 1).
    bool ChangeMajorDivisions(Axis axis, int count);
    bool ChangeMinorDivisions(Axis axis, int count);

    // ---- Unrecorded --------------------------------------------------------------------------------------------
    void SetAlignType(Axis axis, int code);
    // The grid's alignment measured from the canvas's left (front) edge, in feet; setting it makes the type Custom.
    void SetAlignFromEdge(Axis axis, float feet);
    float GetAlignFromEdge(Axis axis) const;

    // ---- What the controls show --------------------------------------------------------------------------------
    FieldShape GetShape() const;
    float GetSize(Axis axis) const;
    float GetMajorDistance(Axis axis) const;
    // The axis's size over its major distance, rounded; 1 when the distance is 0.
    int GetMajorDivisions(Axis axis) const;
    int GetMinorDivisions(Axis axis) const;

    static int GridAxisOf(Axis axis) { return axis == Axis::Width ? GRID_AXIS_WIDTH : GRID_AXIS_DEPTH; }

private:
    // Records the shape as it was and applies the new one.
    bool ChangeShape(const FieldShape& shape, const char* label);
    void ApplyShape(const FieldShape& shape);

    Gui& m_gui;
    edits::ValueHistory& m_values;
};

}  // namespace qvt::editors
