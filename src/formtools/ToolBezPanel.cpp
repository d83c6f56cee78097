#include "formtools/ToolBezPanel.h"

#include "formtools/FormPanelRows.h"
#include "formtools/ToolFormBezier.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/wupdlock.h>

namespace {

using qvt::formtools::FormLock;
using qvt::formtools::kPanelMargin;
using qvt::formtools::kSpinSize;

}  // namespace

ToolBezPanel::ToolBezPanel(wxWindow* parent, ToolFormBezier& tool) : ToolPanel(parent, false, true), m_tool(tool)
{
    SetTool(&tool);
    prv_Build();
    prv_Bind();
    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

void ToolBezPanel::prv_Build()
{
    using namespace qvt::formtools;
    CreateSection0(_("Global Properties"));
    wxBoxSizer& global = *GetSectionSizer(0);
    m_dots = new mySpinCtrl(this, kNumberOfDots, wxEmptyString, wxDefaultPosition, kSpinSize, wxSP_ARROW_KEYS, 1,
                            kMostDots, 1);
    m_locks[kLockNumberOfDots] = new myLockCheck(this, kLockNumberOfDots);
    AddSpinRow(*this, global, _("Number of Dots:"), m_dots, m_locks[kLockNumberOfDots]);
    m_interval = new mySpinCtrlFloat(this, kInterval, wxEmptyString, wxDefaultPosition, kSpinSize, wxSP_ARROW_KEYS,
                                     1.0f, kMostSteps, 1.0f);
    m_locks[kLockInterval] = new myLockCheck(this, kLockInterval);
    AddSpinRow(*this, global, _("Interval Paces:"), m_interval, m_locks[kLockInterval]);
    m_autoAdjust = new mySkinCheckBox(this, kAutoAdjust, _("Auto Adjust"));
    m_autoAdjust->SetValue(true);
    global.Add(m_autoAdjust, 0, wxLEFT | wxRIGHT | wxTOP, kPanelMargin);
    m_buttons[kCreateNewForm] = AddButton(*this, global, kCreateNewForm, _("Create New Form"));
    m_buttons[kCreateNewForm]->SetHighlighted(true);
    m_hint = new myStaticText(this, wxID_ANY, _("You are in Form Creation mode -\nClick in main panel\nto add points"));
    wxFont bold = m_hint->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    m_hint->SetFont(bold);
    global.Add(m_hint, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kPanelMargin);
    m_buttons[kDeleteForm] = AddButton(*this, global, kDeleteForm, _("Delete Form"));
    AddLabel(*this, global, _("Flip:"));
    m_buttons[kFlipHorizontal] = AddButton(*this, global, kFlipHorizontal, _("Horizontal"));
    m_buttons[kFlipVertical] = AddButton(*this, global, kFlipVertical, _("Vertical"));
    global.AddSpacer(kPanelMargin);

    prv_BuildSegmentSection();

    CreateSection2(_("Ordering"));
    wxBoxSizer& ordering = *GetSectionSizer(2);
    m_buttons[kReverseAll] = AddButton(*this, ordering, kReverseAll, _("Reverse All"));
    m_buttons[kReverseLastSelection] = AddButton(*this, ordering, kReverseLastSelection, _("Reverse Last Selection"));
    m_buttons[kExpandToFit] = AddButton(*this, ordering, kExpandToFit, _("Expand to Fit"));
    m_slider = AddSlideOrder(*this, ordering, kSlideOrder);
    ordering.AddSpacer(kPanelMargin);
}

void ToolBezPanel::prv_BuildSegmentSection()
{
    using namespace qvt::formtools;
    CreateSection1(_("Segment Properties"));
    wxBoxSizer& segment = *GetSectionSizer(1);
    auto* column = new wxBoxSizer(wxVERTICAL);
    AddLabel(*this, *column, _("Current Segment:"));
    m_segment = new wxComboBox(this, kSegment, _("Segment"), wxDefaultPosition, wxSize(66, -1), 0, nullptr,
                               wxCB_READONLY);
    column->Add(m_segment, 0, wxLEFT | wxRIGHT | wxTOP, kPanelMargin);
    auto* types = new wxBoxSizer(wxHORIZONTAL);
    m_line = new mySkinRadioButton(this, kSegmentLine, _(" Line"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_curve = new mySkinRadioButton(this, kSegmentCurve, _(" Curve"));
    types->Add(m_line, 0, wxRIGHT, kPanelMargin);
    types->Add(m_curve, 0);
    column->Add(types, 0, wxLEFT | wxRIGHT | wxTOP, kPanelMargin);
    m_buttons[kSetToAllSegments] = AddButton(*this, *column, kSetToAllSegments, _("Set to All Segments"));
    m_buttons[kSplitSegment] = AddButton(*this, *column, kSplitSegment, _("Split Segment"));
    m_buttons[kDeleteSegment] = AddButton(*this, *column, kDeleteSegment, _("Delete Segment"));
    column->AddSpacer(kPanelMargin);
    segment.Add(column, 0, wxEXPAND);
}

void ToolBezPanel::prv_Bind()
{
    for (const auto& [id, button] : m_buttons)
        Bind(wxEVT_BUTTON, &ToolBezPanel::OnButton, this, id);
    for (const auto& [id, lock] : m_locks)
        Bind(wxEVT_CHECKBOX, &ToolBezPanel::OnCheckLock, this, id);
    Bind(wxEVT_CHECKBOX, &ToolBezPanel::OnCheckAutoAdjust, this, kAutoAdjust);
    Bind(wxEVT_SPINCTRL, &ToolBezPanel::OnSpinNumDots, this, kNumberOfDots);
    Bind(wxEVT_SPINCTRL, &ToolBezPanel::OnSpinInterval, this, kInterval);
    Bind(wxEVT_RADIOBUTTON, &ToolBezPanel::OnRadioSegmentType, this, kSegmentLine);
    Bind(wxEVT_RADIOBUTTON, &ToolBezPanel::OnRadioSegmentType, this, kSegmentCurve);
    Bind(wxEVT_COMBOBOX, &ToolBezPanel::OnComboSegment, this, kSegment);
    Bind(wxEVT_SLIDER, &ToolBezPanel::OnSliderOrder, this, kSlideOrder);
}

myPropertiesButton* ToolBezPanel::GetButton(int id) const
{
    return qvt::formtools::ControlById(m_buttons, id);
}

bool ToolBezPanel::IsHintShown() const
{
    return m_hint->IsShown();
}

void ToolBezPanel::EnableControls(bool enable)
{
    EnableSection(0, enable);
    EnableSection(1, enable);
    EnableSection(2, enable);
    Refresh(false);
}

void ToolBezPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker freeze(this);
    const bool creating = m_tool.IsCreating();
    const bool finishable = m_tool.IsFinishable();
    m_buttons.at(kDeleteForm)->SetLabel(creating ? _("Cancel") : _("Delete Form"));
    m_buttons.at(kCreateNewForm)->SetLabel(finishable ? _("Finish Setting Points") : _("Create New Form"));
    m_buttons.at(kCreateNewForm)->SetHighlighted(finishable || !m_tool.GetCurrentForm());
    m_hint->Show(creating);
    const std::optional<ToolFormDots::Values> values = m_tool.GetValues();
    if (!values) {
        EnableControls(false);
        m_buttons.at(kCreateNewForm)->Enable(true);
        // A curve begun can still be cancelled.
        m_buttons.at(kDeleteForm)->Enable(creating);
        m_hint->Enable(true);
        Layout();
        return;
    }
    EnableControls(true);
    m_dots->SetValue(values->dots);
    m_interval->SetValue(values->interval);
    m_locks.at(kLockNumberOfDots)->SetValue(values->locks.numberOfDots);
    m_locks.at(kLockInterval)->SetValue(values->locks.interval);
    m_buttons.at(kReverseLastSelection)->Enable(values->dotSelection);
    prv_ShowSegments();
    if (const std::optional<int> dots = m_tool.TakeSlideOrderReset()) {
        m_slider->SetMax(*dots);
        m_slider->SetValue(0);
    }
    Layout();
    Refresh(false);
}

void ToolBezPanel::prv_ShowSegments()
{
    const std::optional<ToolFormBezier::Segments> segments = m_tool.GetSegments();
    if (!segments)
        return;
    if (static_cast<int>(m_segment->GetCount()) != segments->count) {
        m_segment->Clear();
        for (int i = 1; i <= segments->count; ++i)
            m_segment->Append(wxString::Format("%d", i));
    }
    m_segment->SetSelection(segments->selected);
    if (segments->type == kSegmentLine || segments->type == kSegmentCurve) {
        m_line->SetValue(segments->type == kSegmentLine);
        m_curve->SetValue(segments->type == kSegmentCurve);
    }
    m_autoAdjust->SetValue(segments->autoAdjust);
}

// ---- Handlers ---------------------------------------------------------------------------------------------------

void ToolBezPanel::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kCreateNewForm: m_tool.CreateOrFinish(); break;
    case kDeleteForm: m_tool.DeleteOrCancel(); break;
    case kFlipHorizontal: m_tool.Flip(0); break;
    case kFlipVertical: m_tool.Flip(1); break;
    case kExpandToFit: m_tool.ExpandToFit(); break;
    case kReverseAll: m_tool.ReverseAll(); break;
    case kReverseLastSelection: m_tool.ReverseLastSelection(); break;
    case kDeleteSegment: m_tool.DeleteSegment(); break;
    case kSplitSegment: m_tool.SplitSegment(); break;
    case kSetToAllSegments: m_tool.SetAllSegmentsToSelectedType(); break;
    default: break;
    }
    UpdateToolDisplay();
}

void ToolBezPanel::OnCheckLock(wxCommandEvent& event)
{
    m_tool.ClickLock(static_cast<FormLock>(event.GetId()));
    UpdateToolDisplay();
}

void ToolBezPanel::OnCheckAutoAdjust(wxCommandEvent&)
{
    m_tool.SetAutoAdjust(m_autoAdjust->GetValue());
    UpdateToolDisplay();
}

void ToolBezPanel::OnSpinNumDots(wxCommandEvent&)
{
    m_tool.SetNumberOfDots(m_dots->GetValue(), m_interval->GetValue());
    UpdateToolDisplay();
}

void ToolBezPanel::OnSpinInterval(wxCommandEvent&)
{
    m_tool.SetInterval(m_interval->GetValue(), m_dots->GetValue());
    UpdateToolDisplay();
}

void ToolBezPanel::OnRadioSegmentType(wxCommandEvent& event)
{
    m_tool.SetSegmentType(event.GetId());
    UpdateToolDisplay();
}

void ToolBezPanel::OnComboSegment(wxCommandEvent&)
{
    m_tool.SelectSegment(m_segment->GetSelection());
    UpdateToolDisplay();
}

void ToolBezPanel::OnSliderOrder(wxCommandEvent&)
{
    m_tool.SlideOrder(m_slider->GetValue());
}
