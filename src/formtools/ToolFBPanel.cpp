#include "formtools/ToolFBPanel.h"

#include "formtools/FormPanelRows.h"
#include "formtools/ToolFormBlock.h"
#include "forms/FormBlock.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/wupdlock.h>

namespace {

using qvt::formtools::kPanelMargin;
using qvt::formtools::kSpinSize;

}  // namespace

ToolFBPanel::ToolFBPanel(wxWindow* parent, ToolFormBlock& tool) : ToolPanel(parent, false, true), m_tool(tool)
{
    SetTool(&tool);
    prv_Build();
    prv_Bind();
    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

mySkinRadioButton* ToolFBPanel::prv_AddRadio(wxBoxSizer& sizer, int id, const wxString& label, bool first)
{
    auto* radio = new mySkinRadioButton(this, id, label, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
    sizer.Add(radio, 0, wxLEFT | wxRIGHT | wxTOP, kPanelMargin / 2);
    m_radios[id] = radio;
    return radio;
}

void ToolFBPanel::prv_Build()
{
    using namespace qvt::formtools;
    CreateSection0(_("Global Properties"));
    wxBoxSizer& global = *GetSectionSizer(0);
    m_dots = AddLabel(*this, global, _("Number of Dots:"));
    m_across = new mySpinCtrlFloat(this, kHorizontalInterval, wxEmptyString, wxDefaultPosition, kSpinSize,
                                   wxSP_ARROW_KEYS, 1.0f, kMostSteps, 3.0f);
    AddSpinRow(*this, global, _("Horizontal Interval:"), m_across, nullptr);
    m_along = new mySpinCtrlFloat(this, kVerticalInterval, wxEmptyString, wxDefaultPosition, kSpinSize,
                                  wxSP_ARROW_KEYS, 1.0f, kMostSteps, 3.0f);
    AddSpinRow(*this, global, _("Vertical Interval:"), m_along, nullptr);
    AddLabel(*this, global, _("Block Allignment:"));
    auto* alignment = new wxBoxSizer(wxVERTICAL);
    prv_AddRadio(*alignment, kAlignHorizontal, _("Horizontal"), true);
    prv_AddRadio(*alignment, kAlignVertical, _("Vertical"), false);
    global.Add(alignment, 0, wxLEFT, kPanelMargin);
    m_window = new mySkinCheckBox(this, kWindow, _("Window"));
    global.Add(m_window, 0, wxLEFT | wxRIGHT | wxTOP, kPanelMargin);
    AddLabel(*this, global, _("Starting From:"));
    auto* corner = new wxBoxSizer(wxVERTICAL);
    prv_AddRadio(*corner, kStartLeft, _("Left"), true);
    prv_AddRadio(*corner, kStartRight, _("Right"), false);
    prv_AddRadio(*corner, kStartTop, _("Top"), true);
    prv_AddRadio(*corner, kStartBottom, _("Bottom"), false);
    global.Add(corner, 0, wxLEFT, kPanelMargin);
    m_buttons[kCreateNewForm] = AddButton(*this, global, kCreateNewForm, _("Create New Form"));
    m_buttons[kDeleteForm] = AddButton(*this, global, kDeleteForm, _("Delete Form"));
    AddLabel(*this, global, _("Flip:"));
    m_buttons[kFlipHorizontal] = AddButton(*this, global, kFlipHorizontal, _("Horizontal"));
    m_buttons[kFlipVertical] = AddButton(*this, global, kFlipVertical, _("Vertical"));
    global.AddSpacer(kPanelMargin);

    CreateSection1(_("Segment Properties"));
    wxBoxSizer& segment = *GetSectionSizer(1);
    AddLabel(*this, segment, _("Current Segment:"));
    m_segment = new wxComboBox(this, kSegment, _("Segment"), wxDefaultPosition, wxSize(66, -1), 0, nullptr,
                               wxCB_READONLY, wxDefaultValidator, "comboBox");
    segment.Add(m_segment, 0, wxLEFT | wxRIGHT | wxTOP, kPanelMargin);
    m_buttons[kSplitSegment] = AddButton(*this, segment, kSplitSegment, _("Split Segment"));
    m_buttons[kDeleteSegment] = AddButton(*this, segment, kDeleteSegment, _("Delete Segment"));
    segment.AddSpacer(kPanelMargin);

    CreateSection2(_("Ordering"));
    wxBoxSizer& ordering = *GetSectionSizer(2);
    m_buttons[kReverseAll] = AddButton(*this, ordering, kReverseAll, _("Reverse All"));
    m_buttons[kReverseLastSelection] = AddButton(*this, ordering, kReverseLastSelection, _("Reverse Last Selection"));
    auto* order = new wxBoxSizer(wxVERTICAL);
    prv_AddRadio(*order, kZigZag, _("Zig Zag"), true);
    prv_AddRadio(*order, kWeave, _("Weave"), false);
    ordering.Add(order, 0, wxLEFT | wxTOP, kPanelMargin / 2);
    m_slider = AddSlideOrder(*this, ordering, kSlideOrder);
    ordering.AddSpacer(kPanelMargin);
}

void ToolFBPanel::prv_Bind()
{
    for (const auto& [id, button] : m_buttons)
        Bind(wxEVT_BUTTON, &ToolFBPanel::OnButton, this, id);
    Bind(wxEVT_SPINCTRL, &ToolFBPanel::OnSpinInterval, this, kHorizontalInterval);
    Bind(wxEVT_SPINCTRL, &ToolFBPanel::OnSpinInterval, this, kVerticalInterval);
    for (const auto& [id, radio] : m_radios)
        Bind(wxEVT_RADIOBUTTON, &ToolFBPanel::OnRadio, this, id);
    Bind(wxEVT_CHECKBOX, &ToolFBPanel::OnCheckBoxWindow, this, kWindow);
    Bind(wxEVT_COMBOBOX, &ToolFBPanel::OnComboSegment, this, kSegment);
    Bind(wxEVT_SLIDER, &ToolFBPanel::OnSliderSlideOrder, this, kSlideOrder);
}

myPropertiesButton* ToolFBPanel::GetButton(int id) const
{
    return qvt::formtools::ControlById(m_buttons, id);
}

mySkinRadioButton* ToolFBPanel::GetRadio(int id) const
{
    return qvt::formtools::ControlById(m_radios, id);
}

wxString ToolFBPanel::GetDotsText() const
{
    return m_dots->GetLabel();
}

void ToolFBPanel::EnableAll(bool enable)
{
    EnableSection(0, enable);
    EnableSection(1, enable);
    EnableSection(2, enable);
    m_buttons.at(kCreateNewForm)->Enable(true);
    Refresh(false);
}

void ToolFBPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker freeze(this);
    const std::optional<ToolFormBlock::Values> values = m_tool.GetValues();
    if (!values) {
        EnableAll(false);
        return;
    }
    if (!m_buttons.at(kDeleteForm)->IsEnabled())
        EnableAll(true);
    m_across->SetValue(values->intervals[0]);
    m_along->SetValue(values->intervals[1]);
    m_dots->SetLabel(wxString::Format("%s %d", _("Number of Dots:"), values->dots));
    if (static_cast<int>(m_segment->GetCount()) != values->segments) {
        m_segment->Clear();
        for (int i = 1; i <= values->segments; ++i)
            m_segment->Append(wxString::Format("%d", i));
    }
    if (values->segments > 0)
        m_segment->SetSelection(values->selectedSegment);
    m_radios.at(values->alternate ? kWeave : kZigZag)->SetValue(true);
    m_radios.at(values->alternate ? kZigZag : kWeave)->SetValue(false);
    m_window->SetValue(values->window);
    const bool vertical = values->alignment == BLOCK_VERTICAL;
    m_radios.at(kAlignVertical)->SetValue(vertical);
    m_radios.at(kAlignHorizontal)->SetValue(!vertical);
    const bool left = values->startingCorner[0] == BLOCK_LEFT;
    m_radios.at(kStartLeft)->SetValue(left);
    m_radios.at(kStartRight)->SetValue(!left);
    const bool top = values->startingCorner[1] == BLOCK_TOP;
    m_radios.at(kStartTop)->SetValue(top);
    m_radios.at(kStartBottom)->SetValue(!top);
    m_buttons.at(kReverseLastSelection)->Enable(values->dotSelection);
    if (const std::optional<int> dots = m_tool.TakeSlideOrderReset()) {
        m_slider->SetMax(*dots);
        m_slider->SetValue(0);
    }
    Refresh(false);
}

// ---- Handlers ---------------------------------------------------------------------------------------------------

void ToolFBPanel::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kCreateNewForm: m_tool.StartNewForm(); break;
    case kDeleteForm: m_tool.DeleteForm(); break;
    case kFlipHorizontal: m_tool.Flip(0); break;
    case kFlipVertical: m_tool.Flip(1); break;
    case kReverseAll: m_tool.ReverseAll(); break;
    case kReverseLastSelection: m_tool.ReverseLastSelection(); break;
    case kSplitSegment: m_tool.SplitSegment(); break;
    case kDeleteSegment: m_tool.DeleteSegment(); break;
    default: break;
    }
    UpdateToolDisplay();
}

void ToolFBPanel::OnSpinInterval(wxCommandEvent&)
{
    m_tool.SetIntervals(m_across->GetValue(), m_along->GetValue());
    UpdateToolDisplay();
}

void ToolFBPanel::OnRadio(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kAlignHorizontal: m_tool.SetAlignment(BLOCK_HORIZONTAL); break;
    case kAlignVertical: m_tool.SetAlignment(BLOCK_VERTICAL); break;
    case kStartLeft: m_tool.SetStartingCorner(0, BLOCK_LEFT); break;
    case kStartRight: m_tool.SetStartingCorner(0, BLOCK_RIGHT); break;
    case kStartTop: m_tool.SetStartingCorner(1, BLOCK_TOP); break;
    case kStartBottom: m_tool.SetStartingCorner(1, BLOCK_BOTTOM); break;
    case kWeave: m_tool.SetAlternate(true); break;
    case kZigZag: m_tool.SetAlternate(false); break;
    default: break;
    }
    UpdateToolDisplay();
}

void ToolFBPanel::OnCheckBoxWindow(wxCommandEvent&)
{
    m_tool.SetWindow(m_window->GetValue());
    UpdateToolDisplay();
}

void ToolFBPanel::OnComboSegment(wxCommandEvent&)
{
    m_tool.SelectSegment(m_segment->GetSelection());
    UpdateToolDisplay();
}

void ToolFBPanel::OnSliderSlideOrder(wxCommandEvent&)
{
    m_tool.SlideOrder(m_slider->GetValue());
}
