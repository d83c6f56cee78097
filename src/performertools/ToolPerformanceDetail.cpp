/*
 * Shows the body angles, step timing, holds, actions, equipment and uniform of the first selected
 * performer at the current moment, and turns the user's choices into edits made through
 * PerformanceDetail. A control's handler works out a value, calls one Apply or Set function and
 * ends in prv_Edited, which reads everything back from the performer and redraws the program's
 * display. The tool owns a rotate handle on the field beside the panel: a drag goes Press, Drag,
 * Release, with Drag feeding m_turn and refreshing the panel. Panel and handle meet in
 * UpdateToolDisplay, which moves the handle to the performer but leaves its angle alone. The
 * tools' time range is shared state, so the tool notes its settings when it starts and puts them
 * back when it ends.
 */
#include "performertools/ToolPerformanceDetail.h"

#include "foundation/ProgramServices.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "performertools/ToolRangeTarget.h"
#include "platform/Prompt.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CEMarchingTechnique.h"
#include "sets/DrillSetListSingleton.h"
#include "tools/PanelRows.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/wupdlock.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

using qvt::performertools::DirectionPad;
using qvt::performertools::PerformanceAction;
using qvt::performertools::PerformanceDetail;

namespace {

// Around each radio button of a column, and around the column.
constexpr int kRadioBorder = 5;

// Stands for the whole selection wherever the panel shows a value. Null both when there is no
// selection and when it is empty, so callers need only one test.
std::shared_ptr<Performer> FirstSelectedPerformer()
{
    const PerformerGroup* selection = PerformerListSingleton::GetInstance()->GetSelection(false);
    return selection && !selection->IsEmpty() ? selection->GetPerformerAt<Performer>(0) : nullptr;
}

// A radio button in a column of its group, each with a border all round.
mySkinRadioButton* AddRadio(wxWindow* parent, wxSizer& column, int id, const wxString& label, bool first)
{
    auto* radio = new mySkinRadioButton(parent, id, label, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
    column.Add(radio, 0, wxALL, kRadioBorder);
    return radio;
}

// A column of radio buttons added centred to the section; proportion 1 gives it the section's spare height.
wxBoxSizer& AddRadioColumn(wxSizer& section, int proportion)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    section.Add(column, proportion, wxALIGN_CENTRE_HORIZONTAL | wxALL, kRadioBorder);
    return *column;
}

// A spin from 0 to maximum that wraps round at both ends.
mySpinCtrl* WrappingSpin(wxWindow* parent, int id, int maximum)
{
    return new mySpinCtrl(parent, id, wxEmptyString, wxDefaultPosition, qvt::tools::PanelRows::kSpinSize, wxSP_ARROW_KEYS | wxSP_WRAP,
                          0, maximum, 0);
}

// A direction pad under its caption and its Rotation Value spin below it; the spin.
mySpinCtrl* AddFacing(ToolPanel* parent, wxSizer& section, const wxString& caption,
                      qvt::performertools::DirectionPad& pad, int firstPadId, int spinId)
{
    // The rows helper and the pad both append to the same sizer, so the order of these calls is
    // the order on screen: caption, pad, second caption, spin.
    qvt::tools::PanelRows rows(*parent, section);
    rows.Caption(caption);
    pad.Create(parent, section, firstPadId);
    rows.Caption(_("Rotation Value:"));
    return rows.Centred(WrappingSpin(parent, spinId, 359));
}

// An action list of that height with its Apply button below it; the list.
wxListBox* AddActions(ToolPanel* parent, wxSizer& section, int height, myPropertiesButtonHalf*& apply)
{
    qvt::tools::PanelRows rows(*parent, section);
    rows.Caption(_("Actions:"));
    auto* list = rows.Centred(new wxListBox(parent, wxID_ANY, wxDefaultPosition, wxSize(qvt::tools::PanelRows::kFieldWidth, height), 0,
                                                 nullptr, wxLB_SINGLE));
    apply = rows.Centred(new myPropertiesButtonHalf(parent, wxID_ANY, _("Apply")));
    return list;
}

// Selects the row whose text matches, ignoring case; none when no row has it.
template <class Control>
void SelectText(Control& control, const wxString& text)
{
    // An empty text clears the selection directly instead of being searched for, so it can never
    // land on a row with an empty label.
    control.SetSelection(text.empty() ? wxNOT_FOUND : control.FindString(text, false));
}

// The row chosen in a list or choice of that many rows; -1 when none is.
int ChosenRow(const wxControlWithItems& control, size_t rows)
{
    const int row = control.GetSelection();
    // The bound matters because callers use the result as an index into the vector kept beside the
    // control. With 3 rows, 0 to 2 pass and anything else gives -1.
    return row != wxNOT_FOUND && row < static_cast<int>(rows) ? row : -1;
}

// Whether a performer is selected for the handler's edit; logged when none is.
bool HasSelectionFor(const char* handler)
{
    if (FirstSelectedPerformer())
        return true;
    wxLogError("ToolPDPanel::%s: No selection.", handler);
    return false;
}

int NearestDegree(float degrees)
{
    // Rounds rather than cuts off: 89.6 shows as 90, where a plain cast would give 89.
    return static_cast<int>(std::lround(degrees));
}

}  // namespace

// Entry i is the code of radio button i in m_facing, so this order must match the labels in
// prv_BuildUpperBody. OnRadioFacingType goes from button to code and prv_ShowFacingAndStyle from
// code to button, both by index.
const std::array<int, ToolPDPanel::kFacingTypes> ToolPDPanel::kFacingCodes = {
    FACING_NONE, FACING_DOT, FACING_DOT_REVERSE, FACING_SIDE1, FACING_SIDE2};

// Read once per panel, into m_holds by the constructor. Changing it affects panels made
// afterwards; one already open keeps the layout it was built with.
bool ToolPDPanel::s_holdsShown = false;

// The sections must exist before the build functions ask for their sizers, and all controls must
// exist before prv_Bind reaches them. Starting m_lastMoment at the current moment keeps the first
// refresh from collapsing the range, unless the moment has moved by then.
ToolPDPanel::ToolPDPanel(wxWindow* parent, ToolPerformanceDetail& tool)
    : ToolPanel(parent, false, true), m_owner(tool),
      m_lastMoment(DrillSetListSingleton::GetInstance()->GetCurrentSetSubsetCount()), m_holds(s_holdsShown)
{
    CreateSection0(_("Upper Body"));
    CreateSection1(_("Lower Body"));
    CreateSection2(_("Equip and Uniform"));
    prv_BuildUpperBody();
    prv_BuildLowerBody();
    prv_BuildEquipment();
    LayoutSections();
    Layout();
    prv_Bind(true);
}

// Unbinds while the child controls are still there, as the base window destroys them only after
// this body. Events they might send while going down then no longer reach handlers of a
// half-destroyed panel.
ToolPDPanel::~ToolPDPanel()
{
    prv_Bind(false);
}

void ToolPDPanel::prv_BuildUpperBody()
{
    using namespace qvt::performertools;
    wxBoxSizer& section = *GetSectionSizer(0);
    qvt::tools::PanelRows rows(*this, section);
    m_upperRotation = AddFacing(this, section, _("Body Facing:"), m_upperPad, kFirstUpperFacingId, kUpperRotationId);
    rows.Caption(_("Facing Type:"));
    wxBoxSizer& facing = AddRadioColumn(section, 0);
    // wxTRANSLATE only marks the strings for the catalogue; the lookup happens in the loop below
    // through wxGetTranslation, so the labels follow the language in use when the panel is built.
    const char* const labels[kFacingTypes] = {wxTRANSLATE("Directional"), wxTRANSLATE("Follow Path Fw"),
                                              wxTRANSLATE("Follow Path Bk"), wxTRANSLATE("Perpendicular R"),
                                              wxTRANSLATE("Perpendicular L")};
    // Only the first button carries wxRB_GROUP, which makes the five exclude one another.
    for (int i = 0; i < kFacingTypes; ++i)
        m_facing[static_cast<size_t>(i)] = AddRadio(this, facing, wxID_ANY, wxGetTranslation(labels[i]), i == 0);
    m_facing[0]->SetValue(true);
    m_upperActions = AddActions(this, section, 55, m_applyUpper);
}

void ToolPDPanel::prv_BuildLowerBody()
{
    using namespace qvt::performertools;
    wxBoxSizer& section = *GetSectionSizer(1);
    qvt::tools::PanelRows rows(*this, section);
    m_lowerRotation = AddFacing(this, section, _("Lower Facing:"), m_lowerPad, kFirstLowerFacingId, kLowerRotationId);
    // The two hold spins are created only here, so code that touches them has to test m_holds
    // first, as prv_Bind and prv_ShowHolds do. Their handlers need no test because they are bound
    // under the same condition.
    if (m_holds) {
        rows.Caption(_("Stepoff Count"));
        m_stepoffCount = rows.Centred(WrappingSpin(this, kStepoffCountId, 8));
        rows.Caption(_("Ending Hold Length"));
        m_endingHoldLength = rows.Centred(WrappingSpin(this, kEndingHoldLengthId, 8));
    }
    rows.Caption(_("Step Timing"));
    wxBoxSizer& timing = AddRadioColumn(section, 1);
    const char* const timings[kStepTimings] = {wxTRANSLATE("Half Time"),   wxTRANSLATE("3 over 4"),
                                               wxTRANSLATE("Normal Time"), wxTRANSLATE("3 over 2"),
                                               wxTRANSLATE("Double Time"), wxTRANSLATE("Other")};
    // The ids run on from kFirstStepTimingId in label order. The display and the handler convert
    // between id and index by that offset, so a new timing in the middle shifts the meaning of
    // those after it.
    for (int i = 0; i < kStepTimings; ++i)
        m_stepTiming[static_cast<size_t>(i)] =
            AddRadio(this, timing, kFirstStepTimingId + i, wxGetTranslation(timings[i]), i == 0);
    // Index 2 is "Normal Time", which agrees with the starting value 1.0 of the spin below.
    m_stepTiming[2]->SetValue(true);
    // Unlike the whole-number spins this one has no wrap style, so stepping past 3.0 does not jump
    // to 0.25.
    m_stepTimingOther = rows.Centred(new mySpinCtrlFloat(this, kStepTimingOtherId, wxEmptyString,
                                                              wxDefaultPosition, qvt::tools::PanelRows::kSpinSize, wxSP_ARROW_KEYS,
                                                              0.25f, 3.0f, 1.0f));
    rows.Caption(_("Marching Style:"));
    wxBoxSizer& style = AddRadioColumn(section, 0);
    // The marching codes double as window ids. Passing true starts a new radio group; without it
    // these two would join the step timing buttons, and choosing a style would clear the timing.
    m_marching[0] = AddRadio(this, style, MARCH_STRAIGHT_LEG, _("Glide Step"), true);
    m_marching[1] = AddRadio(this, style, MARCH_CRAB, _("Crabbing"), false);
    m_marching[0]->SetValue(true);
    m_lowerActions = AddActions(this, section, 156, m_applyLower);
}

void ToolPDPanel::prv_BuildEquipment()
{
    using namespace qvt::performertools;
    wxBoxSizer& section = *GetSectionSizer(2);
    qvt::tools::PanelRows rows(*this, section);
    const wxSize size(qvt::tools::PanelRows::kFieldWidth, -1);
    rows.Caption(_("Change Equipment:"));
    m_equipment = rows.Centred(new wxChoice(this, wxID_ANY, wxDefaultPosition, size));
    rows.Caption(_("Change Uniform:"));
    m_uniform = rows.Centred(new wxChoice(this, wxID_ANY, wxDefaultPosition, size));
    // The caption is kept because prv_FillLists switches it between drum and flag.
    m_equipmentTextureLabel = rows.Caption(_("Change Drum:"));
    m_equipmentTexture = rows.Centred(new wxChoice(this, wxID_ANY, wxDefaultPosition, size));
}

// One list serves both directions because Unbind finds a handler only when event type, method and
// object are the same as in Bind. A control linked here is therefore released by the destructor
// without further code.
void ToolPDPanel::prv_Bind(bool bind)
{
    auto link = [bind](auto* control, auto type, auto handler, ToolPDPanel* panel) {
        if (bind)
            control->Bind(type, handler, panel);
        else
            control->Unbind(type, handler, panel);
    };
    link(m_equipment, wxEVT_CHOICE, &ToolPDPanel::OnChoiceEquipment, this);
    link(m_uniform, wxEVT_CHOICE, &ToolPDPanel::OnChoiceUniform, this);
    link(m_equipmentTexture, wxEVT_CHOICE, &ToolPDPanel::OnChoiceEquipmentTexture, this);
    for (int i = 0; i < DirectionPad::kButtons; ++i) {
        link(m_upperPad.GetButton(i), wxEVT_BUTTON, &ToolPDPanel::OnButtonUpperFacing, this);
        link(m_lowerPad.GetButton(i), wxEVT_BUTTON, &ToolPDPanel::OnButtonLowerFacing, this);
    }
    for (mySkinRadioButton* radio : m_facing)
        link(radio->GetControl(), wxEVT_RADIOBUTTON, &ToolPDPanel::OnRadioFacingType, this);
    for (mySkinRadioButton* radio : m_marching)
        link(radio->GetControl(), wxEVT_RADIOBUTTON, &ToolPDPanel::OnRadioMarchingStyle, this);
    for (mySkinRadioButton* radio : m_stepTiming)
        link(radio->GetControl(), wxEVT_RADIOBUTTON, &ToolPDPanel::OnRadioStepTiming, this);
    // A double click and the Apply button share a handler per list. That works because the handler
    // looks at the list's selection and ignores the event itself.
    link(m_upperActions, wxEVT_LISTBOX_DCLICK, &ToolPDPanel::OnListBoxUpperAction, this);
    link(m_lowerActions, wxEVT_LISTBOX_DCLICK, &ToolPDPanel::OnListBoxLowerAction, this);
    link(m_applyUpper, wxEVT_BUTTON, &ToolPDPanel::OnListBoxUpperAction, this);
    link(m_applyLower, wxEVT_BUTTON, &ToolPDPanel::OnListBoxLowerAction, this);
    link(m_upperRotation, wxEVT_SPINCTRL, &ToolPDPanel::OnSpinUpperRotation, this);
    link(m_lowerRotation, wxEVT_SPINCTRL, &ToolPDPanel::OnSpinLowerRotation, this);
    link(m_stepTimingOther, wxEVT_SPINCTRL, &ToolPDPanel::OnSpinStepTimingOther, this);
    if (m_holds) {
        link(m_stepoffCount, wxEVT_SPINCTRL, &ToolPDPanel::OnSpinStepoffCount, this);
        link(m_endingHoldLength, wxEVT_SPINCTRL, &ToolPDPanel::OnSpinEndingHoldLength, this);
    }
}

// ---- Refresh --------------------------------------------------------------------------------------------------

void ToolPDPanel::UpdateToolDisplay()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    {
        // Holds back repainting while many controls change, which avoids flicker. The inner block
        // ends the lock before Refresh, so the finished panel is painted in one go.
        wxWindowUpdateLocker freeze(this);
        const std::shared_ptr<Performer> first = FirstSelectedPerformer();
        int subset = 0;
        const int set = sets->GetCurrentSet(&subset);
        const int count = sets->GetCurrentCount();
        // Without a performer the sections are disabled, yet the functions below still run: each
        // accepts null and shows neutral values, so nothing of the previous selection remains.
        for (int section = 0; section < 3; ++section)
            EnableSection(section, first != nullptr);
        prv_ShowAngles(first.get(), set, count);
        prv_ShowStepTiming(first.get(), set, subset);
        prv_ShowHolds(first.get(), set, subset);
        prv_ShowFacingAndStyle(first.get(), set, count);
        prv_FillLists(first.get());
    }
    Refresh(true);
    // False keeps the handle's angle. Drag calls this refresh after every move, and a reset here
    // would throw the handle back to 0 under the pointer.
    m_owner.PlaceRotateWidget(false);
    // The range follows the moment: a range widened on the timeline holds until the moment moves.
    const SetSubsetCount now = sets->GetCurrentSetSubsetCount();
    if (now != m_lastMoment) {
        m_lastMoment = now;
        PerformanceDetail::CollapseRange();
    }
}

void ToolPDPanel::prv_ShowAngles(const Performer* first, int set, int count)
{
    m_upperRotation->SetValue(first ? NearestDegree(PerformanceDetail::UpperAngleAt(*first, set, count)) : 0);
    m_lowerRotation->SetValue(first ? NearestDegree(PerformanceDetail::LowerAngleAt(*first, set, count)) : 0);
    m_upperRotation->UpdateText();
    m_lowerRotation->UpdateText();
}

void ToolPDPanel::prv_ShowStepTiming(const Performer* first, int set, int subset)
{
    const float multiplier = first ? first->GetStepMultiplier(set, subset) : 1.0f;
    m_stepTimingOther->SetValue(multiplier);
    m_stepTimingOther->UpdateText();
    // StepTimingChoice answers with a button id, so the offset is taken off to get an index:
    // kFirstStepTimingId + 2 selects index 2, "Normal Time".
    const int choice = PerformanceDetail::StepTimingChoice(multiplier);
    for (size_t i = 0; i < m_stepTiming.size(); ++i)
        m_stepTiming[i]->SetValue(static_cast<int>(i) == choice - kFirstStepTimingId);
}

void ToolPDPanel::prv_ShowHolds(const Performer* first, int set, int subset)
{
    if (!m_holds)
        return;
    const int counts = DrillSetListSingleton::GetInstance()->GetCountsForSubset(set, subset);
    auto show = [&](mySpinCtrl* spin, int hold) {
        // A negative hold, also passed when there is no performer, means there is nothing to edit:
        // the spin shows 0 but is disabled, which tells it apart from a real hold of 0.
        const bool shown = first && hold >= 0;
        spin->SetValue(shown ? hold : 0);
        // A hold has to leave at least one count of the subset: with 8 counts the maximum is 7.
        // The lower bound of 0 covers a subset that reports no counts.
        if (shown)
            spin->SetMax(std::max(0, counts - 1));
        spin->Enable(shown);
        spin->UpdateText();
    };
    show(m_stepoffCount, first ? first->GetSubholdStart(set, subset) : -1);
    show(m_endingHoldLength, first ? first->GetSubholdEnd(set, subset) : -1);
}

void ToolPDPanel::prv_ShowFacingAndStyle(const Performer* first, int set, int count)
{
    m_facingType = first ? PerformanceDetail::FacingTypeAt(*first, set, count) : FACING_NONE;
    m_marchingStyle = first ? PerformanceDetail::MarchingStyleAt(*first, set) : MARCH_STRAIGHT_LEG;
    // A code missing from kFacingCodes falls back to button 0, "Directional". Only the display
    // falls back: m_facingType keeps the real code, and the next angle edit passes that on.
    size_t shown = 0;
    for (size_t i = 0; i < m_facing.size(); ++i)
        if (kFacingCodes[i] == m_facingType)
            shown = i;
    for (size_t i = 0; i < m_facing.size(); ++i)
        m_facing[i]->SetValue(i == shown);
    // Every style other than MARCH_CRAB shows as "Glide Step", so exactly one of the two buttons
    // is on.
    m_marching[0]->SetValue(m_marchingStyle != MARCH_CRAB);
    m_marching[1]->SetValue(m_marchingStyle == MARCH_CRAB);
}

void ToolPDPanel::prv_FillLists(const Performer* first)
{
    // Refills a list and its row vector together, in the same order, because the action handlers
    // use the list's row as an index into the vector. The selection is carried over by text, not
    // by number, since the fresh rows may be others or stand elsewhere; it is dropped when the
    // text is gone.
    auto fillList = [](wxListBox& list, std::vector<PerformanceAction>& rows, std::vector<PerformanceAction> fresh) {
        const int selected = list.GetSelection();
        const wxString kept = selected != wxNOT_FOUND ? list.GetString(static_cast<unsigned>(selected)) : wxString();
        list.Clear();
        rows = std::move(fresh);
        for (const PerformanceAction& row : rows)
            list.Append(row.text);
        SelectText(list, kept);
    };
    fillList(*m_upperActions, m_upperRows, first ? PerformanceDetail::UpperActions(*first) : std::vector<PerformanceAction>());
    fillList(*m_lowerActions, m_lowerRows, first ? PerformanceDetail::LowerActions(*first) : std::vector<PerformanceAction>());

    // Everything is emptied before the test for a performer, so an empty selection leaves no
    // choices behind and no rows that a handler could still apply.
    m_equipment->Clear();
    m_equipmentRows.clear();
    m_uniform->Clear();
    m_equipmentTexture->Clear();
    if (!first)
        return;
    m_equipmentRows = PerformanceDetail::EquipmentChoices(*first);
    for (const auto& row : m_equipmentRows)
        m_equipment->Append(row.text);
    // The name is translated before the search because the match is made against the text on
    // display.
    SelectText(*m_equipment, wxGetTranslation(PerformanceDetail::CurrentEquipmentName(*first)));

    for (const wxString& name : PerformanceDetail::UniformNames(*first))
        m_uniform->Append(name);
    SelectText(*m_uniform, PerformanceDetail::CurrentUniform(*first));

    // EquipmentTextureNames sets isDrum while it collects the names, so the caption can be chosen
    // only after the loop.
    bool isDrum = false;
    for (const wxString& name : PerformanceDetail::EquipmentTextureNames(*first, isDrum))
        m_equipmentTexture->Append(name);
    if (first->GetModel() == "James" || first->GetModel() == "Sally")
        m_equipmentTextureLabel->SetLabel(isDrum ? _("Change Drum:") : _("Change Flag:"));
    SelectText(*m_equipmentTexture, PerformanceDetail::CurrentEquipmentTexture(*first));
}

// ---- Edits ------------------------------------------------------------------------------------------------------

void ToolPDPanel::prv_Edited()
{
    // Reading back from the performer makes the controls show what was actually stored, not what
    // was typed or clicked. Handlers call this last, after their edit.
    UpdateToolDisplay();
    qvt::GetProgramServices().RefreshDisplay();
}

void ToolPDPanel::prv_ApplyUpperBodyAngle(float degrees)
{
    // The facing type travels with the angle, so m_facingType must already hold the wanted type.
    // The handle is turned before prv_Edited because the refresh there does not touch its angle,
    // and the redraw should show the new one.
    PerformanceDetail::ApplyUpperBodyAngle(degrees, m_facingType);
    // The handle shows the angle, also with nothing selected.
    m_owner.GetRotateWidget().SetAngle(degrees);
    prv_Edited();
}

void ToolPDPanel::OnButtonUpperFacing(wxCommandEvent& event)
{
    prv_ApplyUpperBodyAngle(static_cast<float>(DirectionPad::AngleAt(m_upperPad.IndexOf(event.GetId()))));
}

void ToolPDPanel::OnSpinUpperRotation(wxSpinEvent&)
{
    prv_ApplyUpperBodyAngle(static_cast<float>(m_upperRotation->GetValue()));
}

void ToolPDPanel::OnRadioFacingType(wxCommandEvent& event)
{
    // Starting from the current type means an event from an unknown control counts as no change.
    int code = m_facingType;
    for (size_t i = 0; i < m_facing.size(); ++i)
        if (m_facing[i]->GetControl() == event.GetEventObject())
            code = kFacingCodes[i];
    // Choosing the type already in force makes no edit; the refresh just sets the buttons right
    // again.
    if (code == m_facingType) {
        UpdateToolDisplay();
        return;
    }
    m_facingType = code;
    // There is no separate edit for the type: the angle in the spin is applied again with the new
    // type. It is the rounded angle, so a performer at 44.6 degrees is set to 45.
    prv_ApplyUpperBodyAngle(static_cast<float>(m_upperRotation->GetValue()));
}

void ToolPDPanel::OnListBoxUpperAction(wxCommandEvent&)
{
    // With nothing chosen, as when Apply is pressed on an untouched list, the handler leaves
    // without an edit.
    const int row = ChosenRow(*m_upperActions, m_upperRows.size());
    if (row < 0)
        return;
    PerformanceDetail::ApplyUpperAction(m_upperRows[static_cast<size_t>(row)]);
    prv_Edited();
}

void ToolPDPanel::OnButtonLowerFacing(wxCommandEvent& event)
{
    PerformanceDetail::ApplyLowerBodyAngle(static_cast<float>(DirectionPad::AngleAt(m_lowerPad.IndexOf(event.GetId()))));
    prv_Edited();
}

void ToolPDPanel::OnSpinLowerRotation(wxSpinEvent&)
{
    PerformanceDetail::ApplyLowerBodyAngle(static_cast<float>(m_lowerRotation->GetValue()));
    prv_Edited();
}

void ToolPDPanel::OnSpinStepoffCount(wxSpinEvent&)
{
    PerformanceDetail::SetStepoffCount(m_stepoffCount->GetValue());
    prv_Edited();
}

void ToolPDPanel::OnSpinEndingHoldLength(wxSpinEvent&)
{
    PerformanceDetail::SetEndingHoldLength(m_endingHoldLength->GetValue());
    prv_Edited();
}

void ToolPDPanel::OnRadioStepTiming(wxCommandEvent& event)
{
    // The buttons are set by hand because "Other" returns below without a refresh, and the click
    // has to stay visible.
    for (mySkinRadioButton* radio : m_stepTiming)
        radio->SetValue(radio->GetControl() == event.GetEventObject());
    int choice = 0;
    for (size_t i = 0; i < m_stepTiming.size(); ++i)
        if (m_stepTiming[i]->GetControl() == event.GetEventObject())
            choice = kFirstStepTimingId + static_cast<int>(i);
    // A multiplier of zero or less marks a choice without a value of its own. Refreshing in that
    // case would pick the button from the stored multiplier again and undo the user's click.
    const float multiplier = PerformanceDetail::StepTimingMultiplier(choice);
    // wxTRANSLATE("Other") waits for the value spin.
    if (multiplier <= 0.0f)
        return;
    PerformanceDetail::ApplyStepTiming(multiplier);
    prv_Edited();
}

void ToolPDPanel::OnSpinStepTimingOther(wxSpinEvent&)
{
    // The refresh that follows chooses the radio button from the stored multiplier, so a value
    // entered here can also move the selection among the timing buttons.
    PerformanceDetail::ApplyStepTiming(m_stepTimingOther->GetValue());
    prv_Edited();
}

void ToolPDPanel::OnRadioMarchingStyle(wxCommandEvent& event)
{
    const int style = m_marching[1]->GetControl() == event.GetEventObject() ? MARCH_CRAB : MARCH_STRAIGHT_LEG;
    m_marchingStyle = style;
    PerformanceDetail::ApplyMarchingStyle(style);
    prv_Edited();
}

void ToolPDPanel::OnListBoxLowerAction(wxCommandEvent&)
{
    const int row = ChosenRow(*m_lowerActions, m_lowerRows.size());
    if (row < 0)
        return;
    PerformanceDetail::ApplyLowerAction(m_lowerRows[static_cast<size_t>(row)]);
    prv_Edited();
}

void ToolPDPanel::OnChoiceEquipment(wxCommandEvent&)
{
    const int row = ChosenRow(*m_equipment, m_equipmentRows.size());
    // The selection is tested first, so its absence is logged even when no row is chosen either.
    if (!HasSelectionFor("OnChoiceEquipment") || row < 0)
        return;
    PerformanceDetail::ApplyEquipment(m_equipmentRows[static_cast<size_t>(row)].id);
    prv_Edited();
}

void ToolPDPanel::OnChoiceUniform(wxCommandEvent&)
{
    // Uniforms have no row vector beside them, so the control's own count is the bound and the
    // text of the row is what gets applied.
    const int row = ChosenRow(*m_uniform, m_uniform->GetCount());
    if (row < 0)
        return;
    if (PerformanceDetail::ApplyUniform(m_uniform->GetString(static_cast<unsigned>(row))) ==
        PerformanceDetail::UniformResult::NotFound) {
        qvt::platform::GetPrompt().MessageBox(_("The Uniform you have selected could not be found"), _("Quorvant"),
                                              wxOK | wxICON_EXCLAMATION);
        // Puts the choice back on the uniform the performer has. prv_Edited is skipped, so the
        // rest of the display is not redrawn.
        UpdateToolDisplay();
        return;
    }
    prv_Edited();
}

void ToolPDPanel::OnChoiceEquipmentTexture(wxCommandEvent&)
{
    const int row = ChosenRow(*m_equipmentTexture, m_equipmentTexture->GetCount());
    if (!HasSelectionFor("OnChoiceEquipmentTexture") || row < 0)
        return;
    PerformanceDetail::ApplyEquipmentTexture(m_equipmentTexture->GetString(static_cast<unsigned>(row)));
    prv_Edited();
}

// ---- The tool ---------------------------------------------------------------------------------------------------

ToolPerformanceDetail::ToolPerformanceDetail() : Tool(false)
{
    PlaceRotateWidget(true);
    TimeRange& range = qvt::performertools::ToolRange();
    // Both settings are read before the range is collapsed, so the destructor restores the state
    // from before this tool touched it.
    m_rangeWasSnapped = range.GetSnapToSets();
    m_rangeWasLocked = range.IsLocked();
    PerformanceDetail::CollapseRange();
}

ToolPerformanceDetail::~ToolPerformanceDetail()
{
    // Undoes the hiding done in CreatePanel, so the selection's own widgets return once this
    // tool's handle is gone.
    PerformerListSingleton::GetInstance()->SetShowSelectionWidgets(true);
    TimeRange& range = qvt::performertools::ToolRange();
    range.SetSnapToSets(m_rangeWasSnapped);
    range.SetLocked(m_rangeWasLocked);
}

ToolPanel* ToolPerformanceDetail::CreatePanel(wxWindow* parent)
{
    // The parent window owns the panel. The tool and the panel are linked to each other before the
    // first refresh, which fills the controls and moves the handle to the performer.
    auto* panel = new ToolPDPanel(parent, *this);
    SetPanel(panel);
    panel->SetTool(this);
    PerformerListSingleton::GetInstance()->SetShowSelectionWidgets(false);
    panel->UpdateToolDisplay();
    return panel;
}

void ToolPerformanceDetail::PlaceRotateWidget(bool resetAngle)
{
    const std::shared_ptr<Performer> first = FirstSelectedPerformer();
    // Without a performer the handle is parked at the origin, where it stays unseen because Draw
    // skips it in that case.
    m_widget.SetCenter(first ? first->GetCurrentPosition().GetPosition() : VECTOR3(0, 0, 0));
    if (resetAngle)
        m_widget.SetAngle(0.0);
}

void ToolPerformanceDetail::Draw(unsigned int renderMode)
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    if (list->IsPlaying() || !FirstSelectedPerformer())
        return;
    // The name on the OpenGL name stack is what a hit on the handle reports in selection mode.
    // Press compares against the same kPickName, and the pop keeps the stack balanced for whatever
    // is drawn next.
    glPushName(kPickName);
    m_widget.DrawGL(renderMode, true);
    glPopName();
}

bool ToolPerformanceDetail::Press(const qvt::views::ToolPointer& pointer)
{
    return pointer.hit.kind == qvt::views::ToolHit::Kind::ToolHandle &&
           pointer.hit.part == static_cast<int>(kPickName);
}

void ToolPerformanceDetail::Drag(const qvt::views::ToolPointer& pointer)
{
    const VECTOR3& point = pointer.field;
    if (!FirstSelectedPerformer())
        return;
    // The pivot turns the arm as well: either one aims the bodies at the pointer.
    m_widget.MoveHandle(point, 904);
    // Brings the angle into 0 up to but not including 360. The inner fmod keeps the sign, so
    // adding 360 lifts negatives and the outer fmod removes a full turn: -90 becomes 270, 725
    // becomes 5, and 360 becomes 0.
    const double angle = std::fmod(std::fmod(m_widget.GetAngle(), 360.0) + 360.0, 360.0);
    // Called for every move of the drag, with Release ending the turn. It comes before the panel
    // refresh so that the spins read the new angle.
    m_turn.Turn(static_cast<float>(angle));
    if (m_panel)
        m_panel->UpdateToolDisplay();
    qvt::GetProgramServices().RefreshDisplay();
}

void ToolPerformanceDetail::Release(const qvt::views::ToolPointer&)
{
    m_turn.End();
}

bool ToolPerformanceDetail::Reset(ToolResetReason)
{
    // Forget is used instead of End because a reset drops the turn in progress. The handle goes
    // back to 0 before the refresh, which would otherwise keep its old angle; m_panel is tested
    // because a reset can come before a panel exists.
    m_turn.Forget();
    PlaceRotateWidget(true);
    if (m_panel)
        m_panel->UpdateToolDisplay();
    return true;
}
