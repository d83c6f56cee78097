/*
 * Lets the user edit the drill's canvas: size, colours, floor image, grid alignment, divisions and
 * numbering. The tool switches the view mode when its panel is made and again when it is
 * destroyed; the panel does the rest. A typical handler reads the spins by id, passes the value to
 * m_editing or m_gui, marks the drill unsaved through FieldChanged and refreshes the controls, so
 * the field and not the controls holds the truth. The panel's own history serves undo and the
 * question about unsaved canvas changes, while the drill's history gets only the unsaved mark.
 */
#include "editors/ToolCanvasEditor.h"

#include "edits/History.h"
#include "edits/ValueEdits.h"
#include "field/CanvasGridNumbering.h"
#include "foundation/Misc.h"
#include "platform/Prompt.h"
#include "tools/PanelRows.h"
#include "tools/ToolHost.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"
#include "views/DrillPanel.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filename.h>
#include <wx/toplevel.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/utils.h>

namespace qvt::editors {

using Axis = CanvasEditing::Axis;

namespace {

constexpr int kCanvasEditorView = 703;
constexpr int kTopView = 702;
// A feet spin and its inches spin side by side within the panel's content.
constexpr int kFeetWidth = 72;
constexpr int kInchesWidth = 52;

// Width takes slot 0 and Depth slot 1 of the per-axis radio button arrays, m_byMeasurement and
// m_byDivisions.
int AxisIndex(Axis axis)
{
    return axis == Axis::Width ? 0 : 1;
}

// Labels marked with wxTRANSLATE stay in their source language until wxGetTranslation looks them
// up here, so the words follow the locale in use when the panel is built.
wxArrayString Translated(const std::vector<const char*>& labels)
{
    wxArrayString all;
    for (const char* label : labels)
        all.Add(wxGetTranslation(label));
    return all;
}

}  // namespace

// ---- The tool ------------------------------------------------------------------------------------------------------

ToolCanvasEditor::~ToolCanvasEditor()
{
    // Leaving the editor always returns to the top view.
    if (ToolHost* host = GetHost(); host && !m_shuttingDown)
        host->SetViewMode(kTopView, false);
}

bool ToolCanvasEditor::Reset(ToolResetReason reason)
{
    auto* panel = dynamic_cast<ToolCEPanel*>(GetPanel());
    if (reason == ToolResetReason::Shutdown) {
        // Set before anything is closed, because the destructor reads it to decide whether the
        // view mode is still to be changed.
        m_shuttingDown = true;
        if (panel)
            panel->CloseQuietly();
        return true;
    }
    // Any other reset leaves the panel open over the field that is there now: the recorded steps
    // are dropped, so none of them can be undone into it, and the controls are filled again.
    if (panel) {
        panel->GetHistory().Clear();
        panel->UpdateToolDisplay();
    }
    return true;
}

ToolPanel* ToolCanvasEditor::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolCEPanel(parent);
    SetPanel(panel);
    panel->SetTool(this);
    if (ToolHost* host = GetHost())
        host->SetViewMode(kCanvasEditorView, false);
    return panel;
}

// ---- Building the panel --------------------------------------------------------------------------------------------

ToolCEPanel::ToolCEPanel(wxWindow* parent)
    : ToolPanelEditor(parent), m_editing(*m_gui, GetValues()), m_numbering(&m_gui->GetGridNumbering())
{
    // The sections must exist first, because the Build methods add their rows by section index, 0
    // to 3.
    CreateSection0(_("Presets"));
    CreateSection1(_("Size and Color"));
    CreateSection2(_("Grid"));
    CreateSection3(_("Numbering"));
    BuildPresets();
    BuildSizeAndColour();
    BuildGrid();
    BuildNumbering();
    LayoutSections();
    Layout();
    // The refresh writes to controls of all four sections, so it needs every Build method done.
    // The handlers are bound after it, so none of them can run on a half-filled panel.
    UpdateToolDisplay();
    Bindings();
}

ToolCEPanel::~ToolCEPanel() = default;

// Files the control and its range under the id. ReadFeetInches, ShowFeetInches and the spin
// handlers look both up there, so an id has to pass through here before any of them uses it.
mySpinCtrl* ToolCEPanel::MakeSpin(int id, int least, int most, int value, int width)
{
    auto* spin = new mySpinCtrl(this, id, wxEmptyString, wxDefaultPosition,
                                wxSize(width, qvt::tools::PanelRows::kSpinSize.GetHeight()), wxSP_ARROW_KEYS, least,
                                most, value);
    m_spins[id] = spin;
    m_ranges[id] = {least, most};
    return spin;
}

// One length spread over two spins. The inches stop at 11, since twelve would be the next foot,
// and only the feet range differs from row to row.
void ToolCEPanel::FeetInchesRow(qvt::tools::PanelRows& rows, const wxString& caption, int feetId, int feetLeast,
                                int feetMost, int feetValue, int inchesId)
{
    mySpinCtrl* feet = MakeSpin(feetId, feetLeast, feetMost, feetValue, kFeetWidth);
    mySpinCtrl* inches = MakeSpin(inchesId, 0, 11, 0, kInchesWidth);
    rows.Field(caption, feet, inches);
}

void ToolCEPanel::BuildPresets()
{
    qvt::tools::PanelRows rows(*this, 0);
    // The entries must keep the order of PresetLabels: OnPreset passes the bare index to
    // ChoosePreset, and the refresh selects by the index from PresetIndexOfType.
    m_preset = rows.Choice(_("Choose Preset:"), kPreset, Translated(PresetLabels()));
    m_preset->SetSelection(0);
    rows.Button(kLoadCanvas, _("Load Custom Canvas"));
    rows.Button(kSaveCanvas, _("Save Custom Canvas"));
    rows.Caption(_("Image Map:"));
    m_useImage = rows.Check(kUseImage, _("Use Image Map"));
    rows.HalfButtons(kClearImage, _("Clear"), kLoadImage, _("Load"));
    // Empty until UpdateToolDisplay puts in the file name of the floor texture, without its
    // folder.
    m_imageName = rows.Caption(wxEmptyString);
    rows.Gap();
}

void ToolCEPanel::BuildSizeAndColour()
{
    qvt::tools::PanelRows rows(*this, 1);
    FeetInchesRow(rows, _("Canvas Width (ft/in):"), kWidthFeet, 0, 1000, 360, kWidthInches);
    FeetInchesRow(rows, _("Canvas Depth (ft/in):"), kDepthFeet, 0, 1000, 160, kDepthInches);
    rows.CentredCaption(_("2D/3D Mode"));
    rows.Button(kResetColours, _("Reset Colors"));
    // The labels and the colour codes do not run parallel by name: the yardline picker edits
    // COLOUR_MAJOR, the major grid picker COLOUR_MINOR and the minor grid picker COLOUR_STEP.
    // Match a picker to its code by this table, not by its label.
    const struct {
        int id;
        int code;
        const char* label;
    } pickers[] = {{kCanvasColour, COLOUR_CANVAS, wxTRANSLATE("Canvas Color:")},
                   {kYardlineColour, COLOUR_MAJOR, wxTRANSLATE("Yardline Color:")},
                   {kHashColour, COLOUR_HASHES, wxTRANSLATE("Hash Color:")},
                   {kMajorColour, COLOUR_MINOR, wxTRANSLATE("Major Grid Color:")},
                   {kMinorColour, COLOUR_STEP, wxTRANSLATE("Minor Grid Color:")}};
    for (const auto& picker : pickers) {
        // Black is only a starting value; the refresh at the end of the constructor sets the
        // field's colour through the pair stored in m_colours.
        auto* control = new wxColourPickerCtrl(this, picker.id, *wxBLACK, wxDefaultPosition, wxSize(60, 24),
                                               wxCLRP_DEFAULT_STYLE);
        rows.Field(wxGetTranslation(picker.label), control);
        m_colours.emplace_back(picker.code, control);
    }
    rows.Gap();
}

void ToolCEPanel::BuildGrid()
{
    qvt::tools::PanelRows rows(*this, 2);
    m_alignWidth = rows.Choice(_("Align Grid Width (ft/in):"), kAlignWidth, wxArrayString());
    // The feet go down to -100 here, while the canvas size spins stop at 0, so an alignment can be
    // given as a negative distance from the edge.
    FeetInchesRow(rows, wxEmptyString, kAlignWidthFeet, -100, 1000, 0, kAlignWidthInches);
    m_alignDepth = rows.Choice(_("Align Grid Depth (ft/in):"), kAlignDepth, wxArrayString());
    FeetInchesRow(rows, wxEmptyString, kAlignDepthFeet, -100, 1000, 0, kAlignDepthInches);
    // Both choices were made empty above and get their entries here, so this has to follow their
    // creation.
    FillAlignChoices();
    BuildGridAxis(Axis::Width);
    BuildGridAxis(Axis::Depth);
    rows.Gap();
}

// Called once for each axis; every call opens the rows of section 2 again and adds its block below
// what is already there.
void ToolCEPanel::BuildGridAxis(Axis axis)
{
    const bool width = axis == Axis::Width;
    qvt::tools::PanelRows rows(*this, 2);
    rows.Gap();
    rows.Centred(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxSize(qvt::tools::PanelRows::kFieldWidth, 1)));
    rows.Caption(width ? _("Major Width Divisions:") : _("Major Depth Divisions:"));
    const int index = AxisIndex(axis);
    m_byMeasurement[index] =
        rows.Radio(width ? kWidthByMeasurement : kDepthByMeasurement, _("By Measurement (ft/in)"), true);
    m_byMeasurement[index]->SetValue(true);
    FeetInchesRow(rows, wxEmptyString, width ? kMajorWidthFeet : kMajorDepthFeet, 1, 1000, 15,
                  width ? kMajorWidthInches : kMajorDepthInches);
    m_byDivisions[index] = rows.Radio(width ? kWidthByDivisions : kDepthByDivisions, _("By # of Divisions"));
    rows.Field(wxEmptyString,
               MakeSpin(width ? kMajorWidthDivisions : kMajorDepthDivisions, 1, 100, 1, kFeetWidth));
    rows.Field(width ? _("Minor Width Divisions:") : _("Minor Depth Divisions:"),
               MakeSpin(width ? kMinorWidth : kMinorDepth, 1, 100, 1, kFeetWidth));
    // Starts the axis in measurement mode, with the divisions spin disabled. It touches both radio
    // buttons and all three major spins, so it must come after they are made.
    EnableMeasurement(axis, true);
}

void ToolCEPanel::BuildNumbering()
{
    qvt::tools::PanelRows rows(*this, 3);
    rows.Caption(_("Show Options For:"));
    // One under the other, as the panel's other choices: side by side the longer words of some languages
    // ("Voorkant", "Zijkant") did not fit the pane and were cut in two.
    m_front = rows.Radio(kFront, _("Front"), true);
    m_side = rows.Radio(kSide, _("Side"));
    m_front->SetValue(true);
    rows.Gap();
    rows.Centred(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxSize(qvt::tools::PanelRows::kFieldWidth, 1)));
    m_numberingType =
      rows.Choice(_("Type:"), kNumberingType, Translated({wxTRANSLATE("Letters"), wxTRANSLATE("Numbers")}));
    m_numberingType->SetSelection(0);
    rows.Caption(_("Centered:"));
    m_centred = rows.Check(kCentred, _("Centered"));

    // These rows get a sizer of their own so that ShowNumberValueControls can show or hide them
    // together; they are shown for numbers and hidden for letters.
    m_valueGroup = new wxBoxSizer(wxVERTICAL);
    qvt::tools::PanelRows values(*this, *m_valueGroup);
    values.Field(_("Starting Value:"), MakeSpin(kNumberingStart, 0, 100, 0, kFeetWidth));
    values.Field(_("Increment:"), MakeSpin(kNumberingIncrement, 1, 100, 1, kFeetWidth));
    values.Caption(_("Asc or Desc:"));
    m_ascending = values.Radio(kAscending, _("Ascending"), true);
    m_ascending->SetValue(true);
    m_descending = values.Radio(kDescending, _("Decesnding"));
    rows.GetSizer().Add(m_valueGroup, 0, wxEXPAND);
    rows.Gap();
}

// Where Bind is given two ids, the handler gets every id from the first to the last. The order in
// which the ids are declared therefore matters: an id inserted between kDepthFeet and
// kWidthInches, for example, would have its spin events sent to OnSpinSize too.
void ToolCEPanel::Bindings()
{
    Bind(wxEVT_CLOSE_WINDOW, &ToolCEPanel::OnClose, this);
    Bind(wxEVT_CHOICE, &ToolCEPanel::OnPreset, this, kPreset);
    Bind(wxEVT_BUTTON, &ToolCEPanel::OnLoadCanvas, this, kLoadCanvas);
    Bind(wxEVT_BUTTON, &ToolCEPanel::OnSaveCanvas, this, kSaveCanvas);
    Bind(wxEVT_CHECKBOX, &ToolCEPanel::OnUseImage, this, kUseImage);
    Bind(wxEVT_BUTTON, &ToolCEPanel::OnClearImage, this, kClearImage);
    Bind(wxEVT_BUTTON, &ToolCEPanel::OnLoadImage, this, kLoadImage);
    Bind(wxEVT_SPINCTRL, &ToolCEPanel::OnSpinSize, this, kDepthFeet, kWidthInches);
    Bind(wxEVT_COLOURPICKER_CHANGED, &ToolCEPanel::OnColour, this, kCanvasColour, kMinorColour);
    Bind(wxEVT_BUTTON, &ToolCEPanel::OnResetColours, this, kResetColours);
    Bind(wxEVT_CHOICE, &ToolCEPanel::OnAlignChoice, this, kAlignWidth, kAlignDepth);
    Bind(wxEVT_SPINCTRL, &ToolCEPanel::OnSpinAlign, this, kAlignDepthFeet, kAlignWidthInches);
    Bind(wxEVT_RADIOBUTTON, &ToolCEPanel::OnRadioDivisions, this, kWidthByMeasurement, kDepthByDivisions);
    Bind(wxEVT_SPINCTRL, &ToolCEPanel::OnSpinMajorDistance, this, kMajorDepthFeet, kMajorDepthInches);
    Bind(wxEVT_SPINCTRL, &ToolCEPanel::OnSpinMajorDistance, this, kMajorWidthFeet, kMajorWidthInches);
    Bind(wxEVT_SPINCTRL, &ToolCEPanel::OnSpinMajorDivisions, this, kMajorDepthDivisions);
    Bind(wxEVT_SPINCTRL, &ToolCEPanel::OnSpinMajorDivisions, this, kMajorWidthDivisions);
    Bind(wxEVT_SPINCTRL, &ToolCEPanel::OnSpinMinor, this, kMinorDepth, kMinorWidth);
    Bind(wxEVT_RADIOBUTTON, &ToolCEPanel::OnRadioNumberingSide, this, kFront, kSide);
    Bind(wxEVT_CHOICE, &ToolCEPanel::OnNumberingChanged, this, kNumberingType);
    Bind(wxEVT_CHECKBOX, &ToolCEPanel::OnNumberingChanged, this, kCentred);
    Bind(wxEVT_RADIOBUTTON, &ToolCEPanel::OnNumberingChanged, this, kAscending, kDescending);
    Bind(wxEVT_SPINCTRL, &ToolCEPanel::OnSpinNumbering, this, kNumberingStart, kNumberingIncrement);
}

// Finds the picker by colour code, not by control id; null when no picker edits that code.
wxColourPickerCtrl* ToolCEPanel::GetColourPicker(int code) const
{
    for (const auto& [colourCode, picker] : m_colours)
        if (colourCode == code)
            return picker;
    return nullptr;
}

// ---- Refreshing ----------------------------------------------------------------------------------------------------

float ToolCEPanel::ReadFeetInches(int feetId, int inchesId) const
{
    // The spins hold what the user types or steps to their ranges, but a value shown from the field is set as it
    // is and may stand outside (a distance shown beyond the range): it is held here before it reaches the field.
    // The inches may show 12 for a value just below a whole foot, which reads back as that foot.
    const SpinRange inches{0, 12};
    // A width shown as 1200 ft 3 in, for instance, is read as 1000 ft 3 in, because MakeSpin
    // recorded 0 to 1000 for that feet spin.
    return JoinFeetInches(m_ranges[feetId].Hold(m_spins[feetId]->GetValue()),
                          inches.Hold(m_spins[inchesId]->GetValue()));
}

// The counterpart of ReadFeetInches: 360.5 feet is shown as 360 and 6. The recorded ranges are not
// applied on this way.
void ToolCEPanel::ShowFeetInches(int feetId, int inchesId, float feet)
{
    const FeetInches split = SplitFeetInches(feet);
    m_spins[feetId]->SetValue(split.feet);
    m_spins[inchesId]->SetValue(split.inches);
}

// Writes the field's state into the controls, so a value that an edit adjusted or refused shows as
// the field has it. The choices between measurement and divisions and between front and side are
// left as they are, being the panel's own state and not the field's. Freeze and Thaw must stay
// paired, or the panel would stop repainting.
void ToolCEPanel::UpdateToolDisplay()
{
    Freeze();
    m_preset->SetSelection(PresetIndexOfType(m_gui->GetFieldType()));
    ShowFeetInches(kWidthFeet, kWidthInches, m_gui->GetCanvasWidthFeet());
    ShowFeetInches(kDepthFeet, kDepthInches, m_gui->GetCanvasDepthFeet());
    FillAlignChoices();
    UpdateGridControls();
    m_useImage->SetValue(m_gui->IsUsingTexture());
    m_imageName->SetLabel(wxFileName(m_gui->GetFloorTexturePath()).GetFullName());
    for (const auto& [code, picker] : m_colours)
        picker->SetColour(m_gui->GetColour(code));
    // Numbering is open to editing for a custom field only; for other field types the section is
    // disabled but still filled in below.
    EnableSection(3, m_gui->GetFieldType() == FIELD_CUSTOM);
    UpdateNumbering();
    Thaw();
    Refresh();
    // The constructor comes through here before CreatePanel has called SetTool, so there may be no
    // tool and no host yet.
    if (ToolHost* host = m_tool ? m_tool->GetHost() : nullptr)
        if (DrillPanel* page = host->GetDrillPage())
            page->ClearDrawFunctions();
}

// The width entries are added once and stay. The depth entries depend on the field type, and their
// list is filled again when the number of entries changes; m_depthEntries then keeps the entries
// behind the labels, for OnAlignChoice. Filling clears the selection, so UpdateGridControls has to
// follow.
void ToolCEPanel::FillAlignChoices()
{
    if (m_alignWidth->IsEmpty())
        for (const AlignEntry& entry : AlignWidthEntries())
            m_alignWidth->Append(wxGetTranslation(entry.label));
    std::vector<AlignEntry> depth = AlignDepthEntries(m_gui->GetFieldType());
    if (depth.size() != m_depthEntries.size()) {
        m_alignDepth->Clear();
        for (const AlignEntry& entry : depth)
            m_alignDepth->Append(wxGetTranslation(entry.label));
        m_depthEntries = std::move(depth);
    }
}

void ToolCEPanel::UpdateGridControls()
{
    // The selection is made by translated text, so the label has to be looked up just as it was
    // when FillAlignChoices appended it.
    m_alignWidth->SetStringSelection(wxGetTranslation(AlignWidthLabel(m_gui->GetGridAlignWidthType())));
    m_alignDepth->SetStringSelection(wxGetTranslation(AlignDepthLabel(m_gui->GetGridAlignDepthType())));
    ShowFeetInches(kAlignWidthFeet, kAlignWidthInches, m_editing.GetAlignFromEdge(Axis::Width));
    ShowFeetInches(kAlignDepthFeet, kAlignDepthInches, m_editing.GetAlignFromEdge(Axis::Depth));
    // Distance and number of divisions are both refreshed, the disabled one included, so the other
    // input is already up to date when the user switches the radio button.
    ShowFeetInches(kMajorWidthFeet, kMajorWidthInches, m_editing.GetMajorDistance(Axis::Width));
    m_spins[kMajorWidthDivisions]->SetValue(m_editing.GetMajorDivisions(Axis::Width));
    ShowFeetInches(kMajorDepthFeet, kMajorDepthInches, m_editing.GetMajorDistance(Axis::Depth));
    m_spins[kMajorDepthDivisions]->SetValue(m_editing.GetMajorDivisions(Axis::Depth));
    m_spins[kMinorWidth]->SetValue(m_editing.GetMinorDivisions(Axis::Width));
    m_spins[kMinorDepth]->SetValue(m_editing.GetMinorDivisions(Axis::Depth));
}

// A reference into the field's own numbering: what the numbering handlers assign through it is in
// the field at once.
CanvasGridNumberingSide& ToolCEPanel::ShownNumbering()
{
    return m_numbering->GetSide(m_numberingSide);
}

void ToolCEPanel::UpdateNumbering()
{
    const CanvasGridNumberingSide& shown = ShownNumbering();
    m_numberingType->SetSelection(shown.IsNumbers() ? 1 : 0);
    m_centred->SetValue(shown.center);
    ShowNumberValueControls(shown.IsNumbers());
    // For letters the hidden spins and radio buttons keep what they last showed.
    if (!shown.IsNumbers())
        return;
    m_spins[kNumberingStart]->SetValue(shown.startingValue);
    m_spins[kNumberingIncrement]->SetValue(shown.increment);
    m_ascending->SetValue(shown.ascending);
    m_descending->SetValue(!shown.ascending);
}

void ToolCEPanel::ShowNumberValueControls(bool show)
{
    // Nothing to do when the rows are already in the wanted state, which spares a new layout on
    // each refresh.
    if (m_valueGroup->AreAnyItemsShown() == show)
        return;
    // Taken before the rows change the height of the content and put back after Layout, so that
    // the panel stays scrolled where the user had it.
    const int offset = GetScrollOffset();
    m_valueGroup->ShowItems(show);
    Layout();
    ScrollContent(offset);
}

// Sets both radio buttons and enables just one input, either the feet and inches pair or the
// divisions spin. The major spin handlers check the same state through IsByMeasurement.
void ToolCEPanel::EnableMeasurement(Axis axis, bool byMeasurement)
{
    const bool width = axis == Axis::Width;
    const int index = AxisIndex(axis);
    m_byMeasurement[index]->SetValue(byMeasurement);
    m_byDivisions[index]->SetValue(!byMeasurement);
    m_spins[width ? kMajorWidthFeet : kMajorDepthFeet]->Enable(byMeasurement);
    m_spins[width ? kMajorWidthInches : kMajorDepthInches]->Enable(byMeasurement);
    m_spins[width ? kMajorWidthDivisions : kMajorDepthDivisions]->Enable(!byMeasurement);
}

bool ToolCEPanel::IsByMeasurement(Axis axis) const
{
    return m_byMeasurement[AxisIndex(axis)]->GetValue();
}

// Redraws the views but leaves the controls alone, which is enough when the control that was used
// already shows the new value.
void ToolCEPanel::RefreshViews()
{
    if (ToolHost* host = m_tool ? m_tool->GetHost() : nullptr)
        host->RefreshDisplay();
}

void ToolCEPanel::RefreshAll()
{
    UpdateToolDisplay();
    RefreshViews();
}

// Handlers pass on what the edit returned, so an edit that reports no change leaves the drill's
// saved state alone.
void ToolCEPanel::FieldChanged(bool changed)
{
    if (changed)
        edits::History::OfDrill().MarkUnsaved();
}

bool ToolCEPanel::Undo()
{
    // Undoing changes the field too, so the drill becomes unsaved. CanUndo must be asked before
    // the step is taken: afterwards it speaks of the next step, and undoing the last one would
    // leave the drill unmarked.
    FieldChanged(CanUndo());
    return ToolPanelEditor::Undo();
}

bool ToolCEPanel::Redo()
{
    // Asked before the step for the same reason as in Undo.
    FieldChanged(CanRedo());
    return ToolPanelEditor::Redo();
}

// ---- Canvas files and the question ---------------------------------------------------------------------------------

bool ToolCEPanel::HasUnsavedChanges()
{
    const wxString& path = m_gui->GetCanvasFilePath();
    // The path "NONE" stands for no canvas file, as OnClose sets it, so the disk is not searched
    // for a file of that name.
    return HasUnsavedCanvasChanges(path, GetHistory().IsSaved(),
                                   path != "NONE" && wxFileExists(path));
}

// True lets the caller go on: there was nothing to ask, or the user said yes or no. Cancelling
// gives false, and the caller must then leave the field alone. The answer is written only for yes
// and no, so the caller's own starting value survives when no question came up or it was
// cancelled.
bool ToolCEPanel::PromptSaveChanges(int* answer)
{
    if (!HasUnsavedChanges())
        return true;
    const int said = platform::GetPrompt().MessageBox(
        _("Warning: Some changes have not been saved,") + "\n" + _("would you like to save them now?"),
        wxGetTranslation("Quorvant Drill Designer"), wxYES_NO | wxCANCEL | wxICON_WARNING | wxCENTRE | wxSTAY_ON_TOP);
    if (answer && (said == wxYES || said == wxNO))
        *answer = said;
    if (said == wxYES) {
        SaveCanvas();
        return true;
    }
    if (said == wxNO) {
        // The present state counts as saved from here on, although no file is written; the changes
        // stay in the field.
        GetHistory().MarkSaved();
        return true;
    }
    return false;
}

bool ToolCEPanel::SaveCanvas()
{
    wxBusyCursor busy;
    // A save that fails has told the user why (Gui::SaveField); the history stays unsaved so that the question
    // comes again.
    const bool saved = m_gui->SaveFieldFromDialog(GetParent());
    if (saved)
        GetHistory().MarkSaved();
    UpdateToolDisplay();
    return saved;
}

bool ToolCEPanel::LoadCanvas()
{
    // Asked before the file dialog opens, so cancelling the question leaves field, history and
    // controls untouched.
    if (!PromptSaveChanges())
        return false;
    bool loaded = false;
    {
        // The busy cursor lasts until the end of its scope, so the block limits it to the dialog
        // and the load.
        wxBusyCursor busy;
        loaded = m_gui->LoadFieldFromDialog(GetParent());
    }
    if (loaded) {
        // The loaded canvas is the saved state of the editor: nothing to undo into, nothing unsaved; the drill
        // has another field.
        GetHistory().Clear();
        FieldChanged();
    }
    RefreshAll();
    return loaded;
}

void ToolCEPanel::OnClose(wxCloseEvent& event)
{
    // A quiet close asks nothing and keeps the canvas path as it is.
    if (m_quiet) {
        event.Skip();
        return;
    }
    int answer = 0;
    // A forced close cannot be vetoed. If the user cancels the question then, the panel closes all
    // the same, and answer is still 0, so the canvas path below is kept.
    if (!PromptSaveChanges(&answer) && event.CanVeto()) {
        event.Veto();
        return;
    }
    // Answered No: the field no longer stands for its canvas file, so the drill keeps the field itself.
    if (answer == wxNO) {
        m_gui->SetCanvasFilePath("NONE");
        FieldChanged();
    }
    event.Skip();
}

// ---- Presets, image and size ---------------------------------------------------------------------------------------

void ToolCEPanel::OnPreset(wxCommandEvent& event)
{
    // Only a custom canvas can be tied to a canvas file whose changes a preset would drop.
    if (m_gui->GetFieldType() == FIELD_CUSTOM && !PromptSaveChanges())
        return;
    // Read before ChoosePreset runs, so that it tells of the field as it was. A field that showed
    // an image counts as changed even when ChoosePreset returns false, and ChoosePreset stands
    // left of the || so that it runs in either case.
    const bool hadImage = m_gui->IsUsingTexture();
    FieldChanged(m_editing.ChoosePreset(event.GetSelection()) || hadImage);
    RefreshAll();
}

// Switches the image on or off and leaves its path alone, unlike OnClearImage, so the name stays
// on the panel.
void ToolCEPanel::OnUseImage(wxCommandEvent&)
{
    m_gui->SetUsingTexture(m_useImage->GetValue());
    FieldChanged();
    RefreshViews();
}

void ToolCEPanel::OnLoadImage(wxCommandEvent&)
{
    const wxString path = platform::GetPrompt().OpenFile(_("Choose an Image to Open"), misc::GetCanvasesDir(true),
                                                         wxEmptyString,
                                                         _("Image Files") + " " + wxImage::GetImageExtWildcard());
    // An empty path means that no file was chosen; the field is left alone and only the refresh
    // follows.
    if (!path.empty()) {
        // The floor texture is made in the 3D view's context.
        if (ToolHost* host = m_tool ? m_tool->GetHost() : nullptr)
            if (PanelMain* main = host->GetPanelMain())
                if (GL_Window* canvas = main->GetGLWindow())
                    canvas->SetCurrentContext();
        // If the picture does not load, the path is not replaced, the field is not rebuilt and the
        // drill is not marked. If it does, the image is switched on at once, even when the check
        // box was off.
        if (m_gui->LoadFloorTexture(path)) {
            // A picture from outside the content folders would be refused when the drill is opened again.
            m_gui->SetFloorTexturePath(misc::KeepWhereDrillsRead(path, misc::GetCanvasesDir(false)));
            m_gui->CreateField();
            m_gui->SetUsingTexture(true);
            FieldChanged();
        }
    }
    RefreshAll();
}

void ToolCEPanel::OnClearImage(wxCommandEvent&)
{
    // Decided before the calls below clear both signs of an image. A path alone is enough, as an
    // image that is switched off still has one; with neither, the drill stays unmarked.
    FieldChanged(m_gui->IsUsingTexture() || !m_gui->GetFloorTexturePath().empty());
    m_gui->ClearFloorTexture();
    m_gui->SetUsingTexture(false);
    m_gui->CreateField();
    RefreshAll();
}

// The id only tells the axis. Both spins of the pair are read whichever one moved, since together
// they make one length.
void ToolCEPanel::OnSpinSize(wxSpinEvent& event)
{
    const bool width = event.GetId() == kWidthFeet || event.GetId() == kWidthInches;
    if (width)
        FieldChanged(m_editing.ChangeSize(Axis::Width, ReadFeetInches(kWidthFeet, kWidthInches)));
    else
        FieldChanged(m_editing.ChangeSize(Axis::Depth, ReadFeetInches(kDepthFeet, kDepthInches)));
    RefreshAll();
}

// ---- Colours -------------------------------------------------------------------------------------------------------

void ToolCEPanel::OnColour(wxColourPickerEvent& event)
{
    // The event carries a control id while the edit needs a colour code, so the pair in m_colours
    // translates between them.
    for (const auto& [code, picker] : m_colours)
        if (picker->GetId() == event.GetId())
            FieldChanged(m_editing.ChangeColour(code, event.GetColour()));
    RefreshViews();
}

void ToolCEPanel::OnResetColours(wxCommandEvent&)
{
    FieldChanged(m_editing.ResetColours());
    // The pickers still show the old colours after a reset, so the controls are refreshed here as
    // well, not just the views.
    RefreshAll();
}

// ---- Grid ----------------------------------------------------------------------------------------------------------

void ToolCEPanel::OnAlignChoice(wxCommandEvent& event)
{
    // The selection is -1 when nothing is chosen, hence the lower bound. The depth index is looked
    // up in m_depthEntries, the list its control was filled from, so that index and label belong
    // together.
    const int selected = event.GetSelection();
    if (event.GetId() == kAlignWidth) {
        if (selected >= 0 && selected < static_cast<int>(AlignWidthEntries().size())) {
            m_editing.SetAlignType(Axis::Width, AlignWidthEntries()[selected].code);
            FieldChanged();
        }
    } else if (selected >= 0 && selected < static_cast<int>(m_depthEntries.size())) {
        m_editing.SetAlignType(Axis::Depth, m_depthEntries[selected].code);
        FieldChanged();
    }
    RefreshAll();
}

void ToolCEPanel::OnSpinAlign(wxSpinEvent& event)
{
    if (event.GetId() == kAlignWidthFeet || event.GetId() == kAlignWidthInches)
        m_editing.SetAlignFromEdge(Axis::Width, ReadFeetInches(kAlignWidthFeet, kAlignWidthInches));
    else
        m_editing.SetAlignFromEdge(Axis::Depth, ReadFeetInches(kAlignDepthFeet, kAlignDepthInches));
    // SetAlignFromEdge is not asked whether anything changed, so each event marks the drill,
    // unlike a change of size.
    FieldChanged();
    RefreshAll();
}

void ToolCEPanel::OnRadioDivisions(wxCommandEvent& event)
{
    const int id = event.GetId();
    const Axis axis = id == kWidthByMeasurement || id == kWidthByDivisions ? Axis::Width : Axis::Depth;
    const bool measurementRadio = id == kWidthByMeasurement || id == kDepthByMeasurement;
    // The event tells whether its radio button went on or off. By measurement going on gives true
    // == true, so measurement; by divisions going on gives false == true, so divisions; by
    // divisions going off gives false == false, so measurement again. Only the inputs are switched
    // here, the field's grid stays as it is.
    EnableMeasurement(axis, measurementRadio == (event.GetInt() != 0));
    Refresh();
}

void ToolCEPanel::OnSpinMajorDistance(wxSpinEvent& event)
{
    const Axis axis = event.GetId() == kMajorWidthFeet || event.GetId() == kMajorWidthInches ? Axis::Width
                                                                                              : Axis::Depth;
    // Only the input that the radio button has enabled may write to the grid; OnSpinMajorDivisions
    // makes the opposite check.
    if (!IsByMeasurement(axis))
        return;
    const bool width = axis == Axis::Width;
    FieldChanged(m_editing.ChangeMajorDistance(axis, ReadFeetInches(width ? kMajorWidthFeet : kMajorDepthFeet,
                                                                    width ? kMajorWidthInches : kMajorDepthInches)));
    RefreshAll();
}

void ToolCEPanel::OnSpinMajorDivisions(wxSpinEvent& event)
{
    const int id = event.GetId();
    const Axis axis = id == kMajorWidthDivisions ? Axis::Width : Axis::Depth;
    if (IsByMeasurement(axis))
        return;
    // The recorded range is 1 to 100, so a shown count of 120 goes in as 100 and a count of 0 does
    // not reach the edit.
    FieldChanged(m_editing.ChangeMajorDivisions(axis, m_ranges[id].Hold(m_spins[id]->GetValue())));
    RefreshAll();
}

// Minor divisions are given as a count only, so there is no mode to check first.
void ToolCEPanel::OnSpinMinor(wxSpinEvent& event)
{
    const int id = event.GetId();
    FieldChanged(m_editing.ChangeMinorDivisions(id == kMinorWidth ? Axis::Width : Axis::Depth,
                                                m_ranges[id].Hold(m_spins[id]->GetValue())));
    RefreshAll();
}

// ---- Numbering (unrecorded) ----------------------------------------------------------------------------------------

void ToolCEPanel::OnRadioNumberingSide(wxCommandEvent&)
{
    wxLogStatus("ToolCEPanel::OnRadioNumberingSide: side value = %s, Front value = %s",
                m_side->GetValue() ? "True" : "False", m_front->GetValue() ? "True" : "False");
    // Front stands for the numbering along the width and Side for that along the depth. Only the
    // side being shown changes, so the drill is not marked.
    m_numberingSide = m_side->GetValue() ? CanvasGridNumbering::kDepth : CanvasGridNumbering::kWidth;
    UpdateToolDisplay();
}

void ToolCEPanel::OnNumberingChanged(wxCommandEvent&)
{
    CanvasGridNumberingSide& shown = ShownNumbering();
    // Index 1 is Numbers, as in the order BuildNumbering gave the entries; anything else, no
    // selection included, is taken as letters.
    shown.type = m_numberingType->GetSelection() == 1 ? GRID_NUMBERING_NUMBERS : GRID_NUMBERING_LETTERS;
    shown.center = m_centred->GetValue();
    shown.ascending = m_ascending->GetValue();
    FieldChanged();
    // The numbering was written straight into the field, not through m_editing, so the grid and
    // the field are rebuilt here by hand.
    m_gui->CreateGrid();
    m_gui->CreateField();
    RefreshAll();
}

void ToolCEPanel::OnSpinNumbering(wxSpinEvent& event)
{
    const int id = event.GetId();
    // A reference, so that the assignment below lands in the field's numbering. The ranges differ:
    // the start may be 0, while the increment is held to at least 1.
    int& value = id == kNumberingStart ? ShownNumbering().startingValue : ShownNumbering().increment;
    value = m_ranges[id].Hold(m_spins[id]->GetValue());
    FieldChanged();
    m_gui->CreateGrid();
    m_gui->CreateField();
    RefreshAll();
}

}  // namespace qvt::editors
