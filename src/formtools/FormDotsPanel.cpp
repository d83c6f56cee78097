/*
 * Builds the controls that the given Rows ask for and passes their events to the tool.
 * UpdateToolDisplay copies the tool's values back into the controls; the spin handlers call it
 * themselves only when the tool's setter returns false. A feet or sides spin that Rows leaves out
 * stays null, so code that touches one tests the pointer first.
 */
#include "formtools/FormDotsPanel.h"

#include "formtools/ToolFormDots.h"
#include "tools/PanelRows.h"
#include "tools/mySkinButtons.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <wx/intl.h>
#include <wx/wupdlock.h>

namespace {

using qvt::formtools::FormLock;
using qvt::formtools::kMostDots;
using qvt::formtools::kMostSteps;

constexpr int kMostSides = 80;
constexpr float kMostFeet = 1000.0f;

}  // namespace

FormDotsPanel::FormDotsPanel(wxWindow* parent, ToolFormDots& tool, const Rows& rows)
    : ToolPanel(parent, false, true), m_tool(tool), m_rows(rows)
{
    SetTool(&tool);

    CreateSection0(_("Global Properties"));
    qvt::tools::PanelRows global(*this, 0);
    // The box is made before the spin because the spin's row takes it as an argument.
    m_locks[kLockNumberOfDots] = new myLockCheck(this, kLockNumberOfDots);
    m_dots = global.Spin(_("Number of Dots:"), kNumberOfDots, rows.leastDots, kMostDots, 1,
                         m_locks[kLockNumberOfDots]);
    m_locks[kLockInterval] = new myLockCheck(this, kLockInterval);
    m_interval = global.SpinFloat(_("Interval Paces:"), kInterval, 1.0f, kMostSteps, 3.0f, m_locks[kLockInterval]);
    // Without a label m_feet stays null and m_locks gets no feet entry. UpdateToolDisplay
    // therefore tests m_feet before it calls at() for that lock, which would throw.
    if (rows.feetLabel) {
        m_locks[kLockFeet] = new myLockCheck(this, kLockFeet);
        m_feet = global.SpinFloat(wxGetTranslation(rows.feetLabel), kFeet, 0.0f, kMostFeet, 0.0f, m_locks[kLockFeet]);
    }
    if (rows.leastSides > 0)
        m_sides = global.Spin(_("Number of Sides:"), kNumberOfSides, rows.leastSides, kMostSides, 45);
    prv_AddButton(global, kCreateNewForm, _("Create New Form"));
    prv_AddButton(global, kDeleteForm, _("Delete Form"));
    global.Caption(_("Flip:"));
    prv_AddButton(global, rows.flipHorizontalId, _("Horizontal"));
    prv_AddButton(global, rows.flipVerticalId, _("Vertical"));
    global.Gap();

    CreateSection1(_("Ordering"));
    qvt::tools::PanelRows ordering(*this, 1);
    prv_AddButton(ordering, kReverseAll, _("Reverse All"));
    prv_AddButton(ordering, kReverseLastSelection, _("Reverse Last Selection"));
    prv_AddButton(ordering, kExpandToFit, _("Expand to Fit"));
    // The maximum of 100 holds only until the tool hands over a dot count in UpdateToolDisplay.
    m_slider = ordering.Slider(_("Slide Order:"), kSlideOrder, 0, 100);
    ordering.Gap();

    // Comes after all controls are made: prv_Bind walks the finished m_locks, and
    // UpdateToolDisplay reads controls of both sections.
    prv_Bind();
    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

// Keeps the button under its id, which is how the enabling code and GetButton find it.
myPropertiesButton* FormDotsPanel::prv_AddButton(qvt::tools::PanelRows& rows, int id, const wxString& label)
{
    myPropertiesButton* button = rows.Button(id, label);
    m_buttons[id] = button;
    return button;
}

// Binds by id and not by control, so the feet and sides events are bound even on a panel without
// those spins.
void FormDotsPanel::prv_Bind()
{
    Bind(wxEVT_BUTTON, &FormDotsPanel::OnButtonCreateNewForm, this, kCreateNewForm);
    Bind(wxEVT_BUTTON, &FormDotsPanel::OnButtonDeleteForm, this, kDeleteForm);
    // The flip ids differ by tool, so these must be the same Rows values that the constructor gave
    // the buttons.
    Bind(wxEVT_BUTTON, &FormDotsPanel::OnButtonFlipHorizontal, this, m_rows.flipHorizontalId);
    Bind(wxEVT_BUTTON, &FormDotsPanel::OnButtonFlipVertical, this, m_rows.flipVerticalId);
    Bind(wxEVT_BUTTON, &FormDotsPanel::OnButtonReverseAll, this, kReverseAll);
    Bind(wxEVT_BUTTON, &FormDotsPanel::OnButtonReverseLastSelection, this, kReverseLastSelection);
    Bind(wxEVT_BUTTON, &FormDotsPanel::OnButtonExpandToFit, this, kExpandToFit);
    for (const auto& [id, lock] : m_locks)
        Bind(wxEVT_CHECKBOX, &FormDotsPanel::OnCheckLock, this, id);
    Bind(wxEVT_SPINCTRL, &FormDotsPanel::OnSpinNumberOfDots, this, kNumberOfDots);
    Bind(wxEVT_SPINCTRL, &FormDotsPanel::OnSpinInterval, this, kInterval);
    Bind(wxEVT_SPINCTRL, &FormDotsPanel::OnSpinFeet, this, kFeet);
    Bind(wxEVT_SPINCTRL, &FormDotsPanel::OnSpinNumberOfSides, this, kNumberOfSides);
    Bind(wxEVT_SLIDER, &FormDotsPanel::OnSliderSlideOrder, this, kSlideOrder);
}

// FormLock and the kLock ids take their values from the same FORM_LOCK constants, so the cast
// gives the key in m_locks.
myLockCheck* FormDotsPanel::GetLock(FormLock lock) const
{
    return qvt::tools::ControlById(m_locks, static_cast<int>(lock));
}

wxWindow* FormDotsPanel::GetButton(int id) const
{
    return qvt::tools::ControlById(m_buttons, id);
}

void FormDotsPanel::EnableControls(bool enable)
{
    EnableSection(0, enable);
    EnableSection(1, enable);
    // Must follow the section calls, which grey this button with the rest; without it a panel that
    // has no form could not start one.
    m_buttons.at(kCreateNewForm)->Enable(true);
    Refresh(false);
}

void FormDotsPanel::UpdateToolDisplay()
{
    // Holds back repainting until the function returns, so the separate value changes appear
    // together.
    wxWindowUpdateLocker freeze(this);
    const std::optional<ToolFormDots::Values> values = m_tool.GetValues();
    if (!values) {
        EnableControls(false);
        return;
    }
    // Delete Form stands for the whole panel here: EnableControls greys it when there is no form,
    // so finding it greyed means the sections have to be enabled again.
    if (!m_buttons.at(kDeleteForm)->IsEnabled())
        EnableControls(true);
    m_dots->SetValue(values->dots);
    m_interval->SetValue(values->interval);
    if (m_feet)
        m_feet->SetValue(values->feet);
    if (m_sides)
        m_sides->SetValue(values->sides);
    m_locks.at(kLockNumberOfDots)->SetValue(values->locks.numberOfDots);
    m_locks.at(kLockInterval)->SetValue(values->locks.interval);
    if (m_feet)
        m_locks.at(kLockFeet)->SetValue(values->locks.length);
    // Set after EnableControls, which would otherwise leave the button enabled with no selection
    // of dots.
    m_buttons.at(kReverseLastSelection)->Enable(values->dotSelection);
    // The slider goes back only when the tool hands over a count: 48 dots make the maximum 48 and
    // the position 0. Other refreshes leave it where the user dragged it.
    if (const std::optional<int> dots = m_tool.TakeSlideOrderReset()) {
        m_slider->SetMax(*dots);
        m_slider->SetValue(0);
    }
    Refresh(false);
}

// ---- Handlers ---------------------------------------------------------------------------------------------------

void FormDotsPanel::OnButtonCreateNewForm(wxCommandEvent&)
{
    m_tool.StartNewForm();
}

void FormDotsPanel::OnButtonDeleteForm(wxCommandEvent&)
{
    m_tool.DeleteForm();
}

void FormDotsPanel::OnButtonFlipHorizontal(wxCommandEvent&)
{
    // The argument picks the direction: 0 for horizontal, 1 for vertical.
    m_tool.Flip(0);
}

void FormDotsPanel::OnButtonFlipVertical(wxCommandEvent&)
{
    m_tool.Flip(1);
}

void FormDotsPanel::OnButtonReverseAll(wxCommandEvent&)
{
    m_tool.ReverseAll();
}

void FormDotsPanel::OnButtonReverseLastSelection(wxCommandEvent&)
{
    m_tool.ReverseLastSelection();
}

void FormDotsPanel::OnButtonExpandToFit(wxCommandEvent&)
{
    m_tool.ExpandToFit();
}

void FormDotsPanel::OnCheckLock(wxCommandEvent& event)
{
    // The tool refreshes the panel, which shows the locks as the form holds them (a refused click undone).
    m_tool.ClickLock(static_cast<FormLock>(event.GetId()));
}

void FormDotsPanel::OnSpinNumberOfDots(wxCommandEvent&)
{
    // The interval on screen goes along with the new count. If the tool returns false, the refresh
    // replaces the typed number with the tool's own.
    if (!m_tool.SetNumberOfDots(m_dots->GetValue(), m_interval->GetValue()))
        UpdateToolDisplay();
}

void FormDotsPanel::OnSpinInterval(wxCommandEvent&)
{
    // The arguments are the other way round from SetNumberOfDots: the changed value comes first in
    // both.
    if (!m_tool.SetInterval(m_interval->GetValue(), m_dots->GetValue()))
        UpdateToolDisplay();
}

void FormDotsPanel::OnSpinFeet(wxCommandEvent&)
{
    // With no feet spin the test stops at the pointer, so neither the tool nor the display is
    // touched.
    if (m_feet && !m_tool.SetFeet(m_feet->GetValue()))
        UpdateToolDisplay();
}

void FormDotsPanel::OnSpinNumberOfSides(wxCommandEvent&)
{
    if (m_sides && !m_tool.SetNumberOfSides(m_sides->GetValue()))
        UpdateToolDisplay();
}

void FormDotsPanel::OnSliderSlideOrder(wxCommandEvent&)
{
    // Sends the slider's position, not the distance moved since the last event.
    m_tool.SlideOrder(m_slider->GetValue());
}
