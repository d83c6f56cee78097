/*
 * Builds the flag panel on top of EquipmentPanel and passes its input to a FlagEditor, which holds
 * the flag being edited. Handlers send a control's value to the editor and then redraw the views;
 * where the flag may end up with something other than what was entered, the controls are also
 * reread from it through RefreshLook. The preview wraps the editor's Dress and Undress around its
 * drawing and moves the figure's animation on as it is redrawn.
 */
#include "editors/ToolFlagEditor.h"

#include "editors/EditorPreview.h"
#include "editors/FlagEditor.h"
#include "field/Gui.h"
#include "figures/ModelGroup.h"
#include "tools/PanelRows.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <GL/gl.h>

using qvt::editors::FlagEditor;
using qvt::tools::PanelRows;

namespace {

EquipmentPanel::Texts FlagTexts()
{
    EquipmentPanel::Texts texts;
    texts.general = _("General");
    texts.list = _("Flags:");
    texts.name = _("Flag Name:");
    texts.creator = _("Flag Creator:");
    texts.prompt = "* " + _("Please set the") + "\n" + _("Name and Creator") + "\n" + _("of the Flag");
    texts.warning = _("Warning: That Flag") + "\n" + _("Name already exists,") + "\n" + _("please change");
    texts.question = _("Warning:") + "\n" + _("Changes to this Flag have not been saved,") + "\n" +
                     _("would you like to save the changes now?");
    texts.deletion = _("If you continue this Flag will be permanently Deleted.") + "\n" + _("Do you wish to continue?");
    texts.importTitle = _("Choose a Flag to Import");
    texts.importWildcard = _("Flag (*.flag)|*.flag|All Files (*.*)|*.*");
    texts.exportTitle = _("Choose a Directory to Export this Flag");
    return texts;
}

// Straight from the front-left corner, far enough back that the spinning flag stays in view over the figure.
const VECTOR3 kFlagViewpoint(-0.75f, -0.75f, 0.75f);

}  // namespace

// The pictures are read from the file list, and members are initialised in the order the class
// declares them, so m_shapeFiles has to be declared before m_shapePictures. Both lists must keep
// the same order, because a picture's index is used as a row of the shape choice.
ToolFEPanel::ToolFEPanel(wxWindow* parent)
    : EquipmentPanel(parent, FlagTexts(), "Sally", "Flag", kFlagViewpoint),
      m_shapeFiles(qvt::editors::FlagShapeFiles()),
      m_shapePictures(qvt::editors::ReadFlagShapes(m_shapeFiles))
{
    // Sally holds the flag in the middle of its spin.
    if (GetPreview().MakeCurrent()) {
        Gui& gui = *Gui::GetInstance();
        // The animation is started first, then moved to time 1.0, and the update that follows adds
        // only 0.001, so the pose stays close to the chosen moment.
        gui.PlayEquipmentAnimation("Spin", 0.0f);
        gui.SetAnimationTime(1.0f);
        gui.UpdateCurrentModelAnimation(0.001f, qvt::figures::kBothHalves);
        gui.SetUniformByName("Sally", GetPreview().GetInstance(), "Quorvant");
    }
    // The editor writes its steps into the panel's history, and its callbacks capture this panel;
    // the destructor therefore clears the history and then drops the editor.
    m_editor = std::make_unique<FlagEditor>(
      Gui::GetInstance(), GetPreview().GetInstance(), GetHistory(), [this](const wxString& text) { Tell(text); },
      [this](const wxImage& banner) { GetPreview().SetBanner(banner); });

    // The controls have to exist before the default flag is shown and the panel finished, since
    // RefreshLook writes to them without checking for null.
    BuildGeneral();
    BuildEditFlag();
    BuildEditPole();
    m_editor->ShowDefault();
    FinishBuilding();
}

ToolFEPanel::~ToolFEPanel()
{
    // The history's steps point into the editor's flag: they go first.
    GetHistory().Clear();
    m_editor.reset();
}

void ToolFEPanel::BuildEditFlag()
{
    CreateSection1(_("Edit Flag"));
    PanelRows rows(*this, 1);
    wxArrayString shapes;
    // The label is the bare file name, translated: a file "shapes/Square.png" would appear as
    // "Square". One label is added per file, in order, so OnChoiceShape can use the row as an
    // index into m_shapeFiles.
    for (const wxString& file : m_shapeFiles)
        shapes.Add(wxGetTranslation(wxFileName(file).GetName()));
    m_shape = rows.Choice(_("Flag Shape:"), kShape, shapes);
    const auto load = rows.Button(kLoadTexture, _("Load Texture"));
    const auto remove = rows.Button(kRemoveTexture, _("Remove Texture"));
    m_scaleYSlider = rows.Slider(_("Texture Vertical Scale:"), kScaleVerticalSlider, 100, 200);
    m_scaleY = rows.Spin(wxString(), kScaleVertical, 0, 200, 100);
    m_scaleXSlider = rows.Slider(_("Texture Horizontal Scale:"), kScaleHorizontalSlider, 100, 200);
    m_scaleX = rows.Spin(wxString(), kScaleHorizontal, 0, 200, 100);
    rows.Caption(_("Change Color:"));
    m_overlay = rows.Check(kOverlay, _("Color Overlay"));
    m_colour = rows.Centred(new wxColourPickerCtrl(this, kColour, *wxBLACK));
    m_opacity = rows.Slider(_("Flag Opacity:"), kOpacity, 255, 255);
    // EnableLook walks this list, so a look control left out of it would stay usable while the
    // others are disabled. The overlay box is not in it and is switched separately there.
    m_lookControls = {m_shape, load, remove, m_scaleYSlider, m_scaleY, m_scaleXSlider, m_scaleX, m_colour, m_opacity};

    m_shape->Bind(wxEVT_CHOICE, &ToolFEPanel::OnChoiceShape, this);
    load->Bind(wxEVT_BUTTON, &ToolFEPanel::OnButtonLoadTexture, this);
    remove->Bind(wxEVT_BUTTON, &ToolFEPanel::OnButtonRemoveTexture, this);
    // The first argument selects the horizontal scale, the second says that the slider was moved.
    // The slider's value is taken from the event, the spin's from the control itself.
    m_scaleYSlider->Bind(wxEVT_SLIDER, [this](wxCommandEvent& event) { ChangeScale(false, true, event.GetInt()); });
    m_scaleY->Bind(wxEVT_SPINCTRL, [this](wxCommandEvent&) { ChangeScale(false, false, m_scaleY->GetValue()); });
    m_scaleXSlider->Bind(wxEVT_SLIDER, [this](wxCommandEvent& event) { ChangeScale(true, true, event.GetInt()); });
    m_scaleX->Bind(wxEVT_SPINCTRL, [this](wxCommandEvent&) { ChangeScale(true, false, m_scaleX->GetValue()); });
    m_overlay->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolFEPanel::OnCheckColourOverlay), nullptr, this);
    m_colour->Bind(wxEVT_COLOURPICKER_CHANGED, &ToolFEPanel::OnColourPickerFlag, this);
    m_opacity->Bind(wxEVT_SLIDER, &ToolFEPanel::OnSliderOpacity, this);
}

void ToolFEPanel::BuildEditPole()
{
    CreateSection2(_("Edit Pole"));
    PanelRows rows(*this, 2);
    rows.Caption(_("Change Color:"));
    m_poleColour = rows.Centred(new wxColourPickerCtrl(this, kPoleColour, *wxBLACK));
    m_poleColour->Bind(wxEVT_COLOURPICKER_CHANGED, &ToolFEPanel::OnColourPickerPole, this);
}

qvt::editors::EquipmentEditor& ToolFEPanel::Editor()
{
    return *m_editor;
}

void ToolFEPanel::RefreshLook()
{
    const Flag& flag = m_editor->GetFlag();
    // The shape the flag has (none of the list's: no entry), also after an undo or another flag shown.
    m_shape->SetSelection(qvt::editors::FlagShapeIndex(flag.GetShape(), m_shapePictures));
    // One converted value goes to both the slider and the spin of an axis, which keeps the pair in
    // step whichever of them was used.
    const int x = qvt::editors::ScaleControlValue(flag.GetScaleX());
    const int y = qvt::editors::ScaleControlValue(flag.GetScaleY());
    m_scaleXSlider->SetValue(x);
    m_scaleX->SetValue(x);
    m_scaleYSlider->SetValue(y);
    m_scaleY->SetValue(y);
    m_colour->SetColour(flag.GetColour());
    m_overlay->SetValue(flag.IsColourOverlay());
    m_opacity->SetValue(flag.GetOpacity());
    m_poleColour->SetColour(flag.GetPoleColour());
}

void ToolFEPanel::EnableLook(bool look)
{
    for (wxWindow* control : m_lookControls)
        control->Enable(look);
    m_overlay->Enable(look);
    // The pole's colour can be changed while a name is typed.
}

void ToolFEPanel::DrawPreview(unsigned int renderMode)
{
    // The editor's two steps are handed over as callbacks, so the preview decides when the figure
    // is dressed and undressed within its drawing.
    GetPreview().Draw(renderMode, [this] { m_editor->Dress(); }, [this] { m_editor->Undress(); });
    // The animation advances in the render pass only, so a pick pass does not move the flag. The
    // step is a fixed 0.001 per draw, which ties the speed of the spin to how often the view is
    // redrawn, not to the clock.
    if (renderMode == GL_RENDER && GetPreview().MakeCurrent())
        Gui::GetInstance()->UpdateCurrentModelAnimation(0.001f, qvt::figures::kBothHalves);
}

// Serves all four scale controls. Moving the vertical slider to 150 arrives as (false, true, 150):
// the editor gets the vertical axis, 150 and the slider's address, and RefreshLook then brings the
// spin into line.
void ToolFEPanel::ChangeScale(bool horizontal, bool fromSlider, int value)
{
    mySkinSliderHorz* slider = horizontal ? m_scaleXSlider : m_scaleYSlider;
    mySpinCtrl* spin = horizontal ? m_scaleX : m_scaleY;
    // The address tells the editor which control the change came from. Both branches are cast
    // because the two control classes give the conditional no common pointer type.
    m_editor->SetScale(horizontal ? FlagEditor::Axis::Horizontal : FlagEditor::Axis::Vertical, value,
                       fromSlider ? static_cast<const void*>(slider) : static_cast<const void*>(spin));
    // Both controls show the scale the flag took (0 is none it can take: it keeps 1.0).
    RefreshLook();
    RefreshViews();
}

void ToolFEPanel::OnChoiceShape(wxCommandEvent& event)
{
    const int row = event.GetSelection();
    // Rejects -1, sent when nothing is selected, and rows past the list. The refresh below still
    // runs, so the choice returns to the shape the flag really has.
    if (row >= 0 && row < static_cast<int>(m_shapeFiles.size())) {
        // GL calls act on whichever context is current, so the view is made current before the
        // shape is loaded.
        MakeViewCurrent();
        m_editor->LoadShape(m_shapeFiles[static_cast<std::size_t>(row)]);
    }
    RefreshLook();
    RefreshViews();
}

void ToolFEPanel::OnButtonLoadTexture(wxCommandEvent&)
{
    const wxString path = ChoosePicture();
    // An empty path leaves the flag's texture alone; the refresh below happens regardless.
    if (!path.empty())
        m_editor->LoadTexture(path);
    UpdateToolDisplay();
    RefreshViews();
}

void ToolFEPanel::OnButtonRemoveTexture(wxCommandEvent&)
{
    MakeViewCurrent();
    m_editor->RemoveTexture();
    UpdateToolDisplay();
    RefreshViews();
}

void ToolFEPanel::OnCheckColourOverlay(wxCommandEvent&)
{
    // The box has already toggled when the event arrives, so its value is the new setting and the
    // panel needs no refresh.
    m_editor->SetColourOverlay(m_overlay->GetValue());
    RefreshViews();
}

void ToolFEPanel::OnColourPickerFlag(wxColourPickerEvent& event)
{
    m_editor->SetColour(event.GetColour());
    UpdateToolDisplay();
    RefreshViews();
}

void ToolFEPanel::OnSliderOpacity(wxCommandEvent& event)
{
    // The slider is passed along as the source of the change, as in ChangeScale. It already shows
    // the new value, so only the views are refreshed.
    m_editor->SetOpacity(event.GetInt(), m_opacity);
    RefreshViews();
}

void ToolFEPanel::OnColourPickerPole(wxColourPickerEvent& event)
{
    // This can run while EnableLook has the flag's own controls disabled, since the pole picker is
    // not among them.
    m_editor->SetPoleColour(event.GetColour());
    UpdateToolDisplay();
    RefreshViews();
}

ToolPanel* ToolFlagEditor::CreatePanel(wxWindow* parent)
{
    // The factory captures parent by value, so it holds its own copy of the pointer whenever Open
    // calls it.
    return Open<ToolFEPanel>([parent] { return new ToolFEPanel(parent); });
}
