/*
 * Lets the user set how performer labels sit, from a panel of controls or by dragging a label on
 * the page. Panel handlers hand each edit of the drill to LabelPlacement, which reports whether
 * anything changed, and prv_Edited repaints only in that case. A drag bypasses the panel:
 * TakePageHit grabs the label, Drag moves it step by step and Release ends it. The label colour
 * and the adjust-on-forms choice bypass the placement too and go straight to GlobalSettings.
 */
#include "performertools/ToolPerformerLabel.h"

#include "field/Gui.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ProgramServices.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "tools/PanelRows.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"

#include <wx/clrpicker.h>
#include <wx/intl.h>
#include <wx/wupdlock.h>

#include <tuple>

#include <GL/gl.h>

using qvt::performertools::LabelPlacement;

// Rows go into the sections by index: 0 for labels, 1 for global, 2 for the 2D/3D options.
// Handlers are attached last, once every control exists, so nothing done while building the panel
// can run one of them.
ToolPLPanel::ToolPLPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    CreateSection0(_("Labels"));
    CreateSection1(_("Global"));
    CreateSection2(_("2D/3D Options"));
    qvt::tools::PanelRows labels(*this, 0);
    qvt::tools::PanelRows global(*this, 1);
    qvt::tools::PanelRows options(*this, 2);

    labels.Caption(_("Label Direction:"));
    m_pad.Create(this, labels.GetSizer(), kFirstDirectionId);
    m_rotation = labels.Spin(_("Rotation Value:"), kRotationId, -360, 360, 0);
    m_followForm = labels.Button(wxID_ANY, _("Follow Form"));

    labels.Caption(_("Placement:"));
    m_side1 = labels.Radio(wxID_ANY, _("Side 1"), true);
    m_side2 = labels.Radio(wxID_ANY, _("Side 2"));
    // Side 1 is only a starting value. UpdateToolDisplay does not touch the side buttons, the
    // alternate box or the rotation spin, so they keep what was last entered and do not follow the
    // selection.
    m_side1->SetValue(true);
    m_alternate = labels.Check(wxID_ANY, _("Alternate Sides"));

    labels.Caption(_("Label Length:"));
    std::tie(m_longer, m_shorter) = labels.HalfButtons(wxID_ANY, "+", wxID_ANY, "-");
    m_font = labels.Button(wxID_ANY, _("Label Font"));
    labels.Caption(_("Update All Sets:"));
    m_updateAll = labels.Button(wxID_ANY, _("Update All"));
    labels.Gap();

    global.Caption(_("Adjust Labels on Forms:"));
    m_adjustOnForms = global.Check(wxID_ANY, _("Adjust on Forms"));
    global.Gap();

    m_colour = options.Field(_("2D/3D Color (All):"),
                             new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize,
                                                    wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "colourpicker"));
    options.Gap();

    LayoutSections();
    Layout();

    // All pad buttons share one handler, which finds the direction from the id in the event.
    for (int i = 0; i < qvt::performertools::DirectionPad::kButtons; ++i)
        m_pad.GetButton(i)->Bind(wxEVT_BUTTON, &ToolPLPanel::OnButtonDirection, this);
    m_rotation->Bind(wxEVT_SPINCTRL, &ToolPLPanel::OnSpinRotation, this);
    m_followForm->Bind(wxEVT_BUTTON, &ToolPLPanel::OnButtonFollowForm, this);
    m_side1->Connect(wxEVT_RADIOBUTTON, wxCommandEventHandler(ToolPLPanel::OnRadioSide1), nullptr, this);
    m_side2->Connect(wxEVT_RADIOBUTTON, wxCommandEventHandler(ToolPLPanel::OnRadioSide2), nullptr, this);
    m_alternate->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPLPanel::OnCheckAlternateSides), nullptr, this);
    m_longer->Bind(wxEVT_BUTTON, &ToolPLPanel::OnButtonLengthPlus, this);
    m_shorter->Bind(wxEVT_BUTTON, &ToolPLPanel::OnButtonLengthMinus, this);
    m_font->Bind(wxEVT_BUTTON, &ToolPLPanel::OnButtonLabelFont, this);
    m_updateAll->Bind(wxEVT_BUTTON, &ToolPLPanel::OnButtonUpdateAll, this);
    m_adjustOnForms->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPLPanel::OnCheckAdjustOnForms), nullptr,
                             this);
    m_colour->Bind(wxEVT_COLOURPICKER_CHANGED, &ToolPLPanel::OnColourChanged, this);
}

// Runs before the wxWindow base destroys the child controls, so the pointers are still good here.
// Each Disconnect has to name the same event, function and sink as its Connect, or wxWidgets finds
// nothing to remove.
ToolPLPanel::~ToolPLPanel()
{
    m_side1->Disconnect(wxEVT_RADIOBUTTON, wxCommandEventHandler(ToolPLPanel::OnRadioSide1), nullptr, this);
    m_side2->Disconnect(wxEVT_RADIOBUTTON, wxCommandEventHandler(ToolPLPanel::OnRadioSide2), nullptr, this);
    m_alternate->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPLPanel::OnCheckAlternateSides), nullptr,
                            this);
    m_adjustOnForms->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPLPanel::OnCheckAdjustOnForms), nullptr,
                                this);
}

void ToolPLPanel::UpdateToolDisplay()
{
    {
        // Painting is held until this block ends, so the changed controls appear together; the
        // Refresh comes after the lock is gone.
        wxWindowUpdateLocker freeze(this);
        const GlobalSettings& settings = *GlobalSettings::GetInstance();
        m_adjustOnForms->SetValue(settings.GetAdjustLabelsOnForms());
        const VECTOR4 colour = settings.GetLabelColour();
        // Components are expected in 0 to 1 and are cut, not rounded: 0.5 gives 127.5 and so 127.
        // A value outside that range would not fit an unsigned char. The picker is always given an
        // opaque colour.
        m_colour->SetColour(wxColour(static_cast<unsigned char>(colour[0] * 255.0f),
                                     static_cast<unsigned char>(colour[1] * 255.0f),
                                     static_cast<unsigned char>(colour[2] * 255.0f), 255));
        // Only the first section depends on a selection; the two sections of program-wide settings
        // stay usable without one.
        EnableSection(0, PerformerListSingleton::GetInstance()->GetSelection(false) != nullptr);
    }
    Refresh(false);
}

// Common end of the drill edits: an edit that reports no change costs no repaint.
void ToolPLPanel::prv_Edited(bool changed)
{
    if (changed)
        qvt::GetProgramServices().RefreshDisplay();
}

void ToolPLPanel::OnButtonDirection(wxCommandEvent& event)
{
    // An id that is not one of the pad's gives a negative index and is ignored.
    const int index = m_pad.IndexOf(event.GetId());
    if (index < 0)
        return;
    const double angle = qvt::performertools::DirectionPad::AngleAt(index);
    // The spin holds whole degrees, so it shows the angle without its fraction, while the
    // placement below gets the angle uncut.
    m_rotation->SetValue(static_cast<int>(angle));
    prv_Edited(m_placement.ApplyAngle(angle));
}

void ToolPLPanel::OnSpinRotation(wxSpinEvent&)
{
    // Turning the spin on and on is one step.
    prv_Edited(m_placement.ApplyAngle(m_rotation->GetValue(), true));
}

void ToolPLPanel::OnButtonFollowForm(wxCommandEvent&)
{
    prv_Edited(m_placement.FollowForm());
}

// wxWidgets sends a radio event for the button that becomes chosen, so each of the two handlers
// can pass a fixed side.
void ToolPLPanel::OnRadioSide1(wxCommandEvent&)
{
    prv_Edited(m_placement.ChooseSide(true));
}

void ToolPLPanel::OnRadioSide2(wxCommandEvent&)
{
    prv_Edited(m_placement.ChooseSide(false));
}

void ToolPLPanel::OnCheckAlternateSides(wxCommandEvent&)
{
    // The box's value is not passed on. The placement flips its own state, so the box and that
    // state must start out in step.
    prv_Edited(m_placement.ToggleAlternate());
}

void ToolPLPanel::OnButtonLengthPlus(wxCommandEvent&)
{
    // With a label tool attached, the tool makes the edit and repaints. A panel without one gets
    // null from the cast and makes the same edit itself, repainting through prv_Edited.
    if (auto* tool = dynamic_cast<ToolPerformerLabel*>(GetTool()))
        tool->ChangeLabelLength(LabelPlacement::kLengthStep);
    else
        prv_Edited(LabelPlacement::ChangeLength(LabelPlacement::kLengthStep));
}

void ToolPLPanel::OnButtonLengthMinus(wxCommandEvent&)
{
    // Same two routes as the plus button, with the step negated.
    if (auto* tool = dynamic_cast<ToolPerformerLabel*>(GetTool()))
        tool->ChangeLabelLength(-LabelPlacement::kLengthStep);
    else
        prv_Edited(LabelPlacement::ChangeLength(-LabelPlacement::kLengthStep));
}

void ToolPLPanel::OnButtonLabelFont(wxCommandEvent&)
{
    // No result comes back from the font choice, so the views are repainted whatever the user did.
    qvt::performertools::ChooseLabelFont(this);
    qvt::GetProgramServices().RefreshDisplay();
}

void ToolPLPanel::OnButtonUpdateAll(wxCommandEvent&)
{
    prv_Edited(LabelPlacement::UpdateAllSets());
}

// Saved at once, unlike the colour, and without asking for a repaint.
void ToolPLPanel::OnCheckAdjustOnForms(wxCommandEvent&)
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    settings->SetAdjustLabelsOnForms(m_adjustOnForms->GetValue());
    settings->Save();
}

void ToolPLPanel::OnColourChanged(wxColourPickerEvent& event)
{
    // Channels of 0 to 255 become 0 to 1, the reverse of UpdateToolDisplay: 51 is stored as 0.2.
    // Alpha is stored as 1 whatever was picked.
    const wxColour picked = event.GetColour();
    // Kept with the next save of the settings.
    GlobalSettings::GetInstance()->SetLabelColour(
        VECTOR4(picked.Red() / 255.0f, picked.Green() / 255.0f, picked.Blue() / 255.0f, 1.0f));
    qvt::GetProgramServices().RefreshDisplay();
}

// ---- The tool ------------------------------------------------------------------------------------------------

ToolPanel* ToolPerformerLabel::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolPLPanel(parent);
    SetPanel(panel);
    // The length buttons find their tool through this link, so it is made before the panel is
    // handed out.
    panel->SetTool(this);
    panel->UpdateToolDisplay();
    qvt::GetProgramServices().RefreshDisplay();
    return panel;
}

void ToolPerformerLabel::GrabLabel(const std::shared_ptr<Performer>& performer)
{
    // The drag starts from the list's mouse point, not from the hit, which brings only the
    // performer. The panel is refreshed if there is one, as its first section depends on the
    // selection.
    m_drag.Grab(performer, PerformerListSingleton::GetInstance()->GetMousePoint());
    if (m_panel)
        m_panel->UpdateToolDisplay();
}

bool ToolPerformerLabel::TakePageHit(const qvt::views::ToolHit& hit)
{
    // Returning false declines the press: it was not on a label, or the hit carries no performer.
    if (hit.kind != qvt::views::ToolHit::Kind::Label || !hit.performer)
        return false;
    GrabLabel(hit.performer);
    return true;
}

void ToolPerformerLabel::Drag(const qvt::views::ToolPointer& pointer)
{
    m_drag.Step(pointer.field);
}

void ToolPerformerLabel::Release(const qvt::views::ToolPointer&)
{
    // Repaints only if the drag reports a change when it ends.
    if (m_drag.Release())
        qvt::GetProgramServices().RefreshDisplay();
}

bool ToolPerformerLabel::Reset(ToolResetReason)
{
    // Forget, not Release, ends the drag here, so its outcome is not handled as a finished edit.
    m_drag.Forget();
    return true;
}

bool ToolPerformerLabel::ChangeLabelLength(float delta)
{
    // Works on the selection without needing the panel. False means that no label changed and
    // nothing was repainted.
    if (!LabelPlacement::ChangeLength(delta))
        return false;
    qvt::GetProgramServices().RefreshDisplay();
    return true;
}

void ToolPerformerLabel::Draw(unsigned int renderMode)
{
    const std::shared_ptr<Performer>& grabbed = m_drag.GetGrabbed();
    // Other render modes, such as GL selection, skip the diamond, so it cannot be picked in place
    // of what lies under it.
    if (renderMode != GL_RENDER || !grabbed)
        return;
    const VECTOR3 at = grabbed->GetCurrentPosition().GetPosition();
    glColor3f(1.0f, 1.0f, 1.0f);
    // The translation is kept inside this push and pop, so later drawing is not shifted to the
    // performer.
    glPushMatrix();
    glTranslatef(at.x, at.y, at.z);
    Gui::GetInstance()->DrawHighlightDiamond();
    glPopMatrix();
}
