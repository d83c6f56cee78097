#pragma once
// The canvas editor: the field or floor the drill is designed on. Its panel picks a football preset or a custom
// canvas, loads and saves canvas files, lays an image over the floor, and sets the size, the five screen colours,
// the grid's alignment and spacing and the numbering of a custom canvas's grid. Preset, size, colour and grid
// changes are steps of the editor's own history (CanvasEditing), undone there while the editor is open and gone
// with it; the rest is set unrecorded. The editor shows the field in its own top view (703) and leaves the top
// view (702) behind when it closes.
//
// A field tied to a canvas file with changes the file lacks asks whether to save them before the editor closes,
// before a preset replaces it and before another canvas is loaded: Yes saves, No keeps the changes unsaved (and,
// as the editor closes, lets go of the file, so that the drill keeps the field itself), Cancel keeps the editor.

#include "editors/CanvasEditing.h"
#include "tools/Tool.h"
#include "tools/ToolPanelEditor.h"

#include <memory>
#include <vector>

class CanvasGridNumbering;
class CanvasGridNumberingSide;
class myStaticText;
class mySkinCheckBox;
class mySkinRadioButton;
class mySpinCtrl;
class wxChoice;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxSizer;
class wxSpinEvent;

namespace qvt::tools {
class PanelRows;
}

namespace qvt::editors {

class ToolCanvasEditor : public Tool {
public:
    ToolCanvasEditor() = default;
    ~ToolCanvasEditor() override;
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // The editor stays open over a new drill, its history emptied: the field it changed is gone. As the program
    // closes it asks nothing and leaves the views alone, which may be gone already.
    bool Reset(ToolResetReason reason) override;

private:
    bool m_shuttingDown = false;
};

class ToolCEPanel : public ToolPanelEditor {
public:
    // The spin controls, by window id.
    enum SpinId {
        kDepthFeet = 0, kDepthInches, kWidthFeet, kWidthInches,
        kMajorDepthFeet, kMajorDepthInches, kMajorDepthDivisions,
        kMajorWidthFeet, kMajorWidthInches, kMajorWidthDivisions,
        kMinorDepth, kMinorWidth,
        kAlignDepthFeet, kAlignDepthInches, kAlignWidthFeet, kAlignWidthInches,
        kNumberingStart, kNumberingIncrement, kSpinCount
    };
    // The other controls; clear of the spins' ids and of the section headers' (0 to 3).
    enum ControlId {
        kPreset = 200, kLoadCanvas, kSaveCanvas, kUseImage, kClearImage, kLoadImage,
        kResetColours, kCanvasColour, kYardlineColour, kHashColour, kMajorColour, kMinorColour,
        kAlignWidth, kAlignDepth, kWidthByMeasurement, kWidthByDivisions, kDepthByMeasurement, kDepthByDivisions,
        kFront, kSide, kNumberingType, kCentred, kAscending, kDescending
    };

    explicit ToolCEPanel(wxWindow* parent);
    ~ToolCEPanel() override;
    void UpdateToolDisplay() override;

    CanvasEditing& GetEditing() { return m_editing; }
    mySpinCtrl* GetSpin(SpinId id) const { return m_spins[id]; }
    wxColourPickerCtrl* GetColourPicker(int code) const;
    wxChoice* GetPresetChoice() const { return m_preset; }

    // The unsaved-changes question, asked only when the field has changes its canvas file lacks; false when the
    // user cancels. answer, when given, receives wxYES or wxNO when the question was asked.
    bool PromptSaveChanges(int* answer = nullptr);
    bool HasUnsavedChanges();
    // Saves the field to a canvas file the user names; false, and the history still unsaved, when the dialog was
    // cancelled or the file could not be written.
    bool SaveCanvas();
    // Loads a canvas file the user chooses, after the question; the history is emptied after a load.
    bool LoadCanvas();
    // The program closes: the panel's close asks nothing.
    void CloseQuietly() { m_quiet = true; }
    // The editor's own undo and redo change the field as its other edits do.
    bool Undo() override;
    bool Redo() override;

private:
    void BuildPresets();
    void BuildSizeAndColour();
    void BuildGrid();
    void BuildGridAxis(CanvasEditing::Axis axis);
    void BuildNumbering();
    mySpinCtrl* MakeSpin(int id, int least, int most, int value, int width);
    // A feet spin with its inches spin beside it, under the caption.
    void FeetInchesRow(qvt::tools::PanelRows& rows, const wxString& caption, int feetId, int feetLeast,
                       int feetMost, int feetValue, int inchesId);
    void Bindings();

    // Both spins of a pair, held to their ranges, as feet.
    float ReadFeetInches(int feetId, int inchesId) const;
    void ShowFeetInches(int feetId, int inchesId, float feet);
    void RefreshAll();
    void FillAlignChoices();
    void UpdateGridControls();
    void UpdateNumbering();
    void ShowNumberValueControls(bool show);
    void EnableMeasurement(CanvasEditing::Axis axis, bool byMeasurement);
    bool IsByMeasurement(CanvasEditing::Axis axis) const;
    void RefreshViews();
    // The drill keeps its field (a .drlx always, a .drl unless it names a canvas file): a change of the field is
    // a change of the drill, asked about when it closes. Nothing when changed is false.
    static void FieldChanged(bool changed = true);
    CanvasGridNumberingSide& ShownNumbering();

    void OnClose(wxCloseEvent& event);
    void OnPreset(wxCommandEvent& event);
    void OnLoadCanvas(wxCommandEvent&) { LoadCanvas(); }
    void OnSaveCanvas(wxCommandEvent&) { SaveCanvas(); }
    void OnUseImage(wxCommandEvent& event);
    void OnLoadImage(wxCommandEvent& event);
    void OnClearImage(wxCommandEvent& event);
    void OnSpinSize(wxSpinEvent& event);
    void OnColour(wxColourPickerEvent& event);
    void OnResetColours(wxCommandEvent& event);
    void OnAlignChoice(wxCommandEvent& event);
    void OnSpinAlign(wxSpinEvent& event);
    void OnRadioDivisions(wxCommandEvent& event);
    void OnSpinMajorDistance(wxSpinEvent& event);
    void OnSpinMajorDivisions(wxSpinEvent& event);
    void OnSpinMinor(wxSpinEvent& event);
    void OnRadioNumberingSide(wxCommandEvent& event);
    void OnNumberingChanged(wxCommandEvent& event);
    void OnSpinNumbering(wxSpinEvent& event);

    CanvasEditing m_editing;
    CanvasGridNumbering* m_numbering;
    int m_numberingSide = 1;
    bool m_quiet = false;
    mySpinCtrl* m_spins[kSpinCount] = {};
    SpinRange m_ranges[kSpinCount] = {};
    wxChoice* m_preset = nullptr;
    wxChoice* m_alignWidth = nullptr;
    wxChoice* m_alignDepth = nullptr;
    std::vector<AlignEntry> m_depthEntries;
    mySkinCheckBox* m_useImage = nullptr;
    myStaticText* m_imageName = nullptr;
    std::vector<std::pair<int, wxColourPickerCtrl*>> m_colours;
    mySkinRadioButton* m_byMeasurement[2] = {};
    mySkinRadioButton* m_byDivisions[2] = {};
    mySkinRadioButton* m_front = nullptr;
    mySkinRadioButton* m_side = nullptr;
    wxChoice* m_numberingType = nullptr;
    mySkinCheckBox* m_centred = nullptr;
    mySkinRadioButton* m_ascending = nullptr;
    mySkinRadioButton* m_descending = nullptr;
    wxSizer* m_valueGroup = nullptr;
};

}  // namespace qvt::editors
