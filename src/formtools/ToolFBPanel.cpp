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

ToolFBPanel::ToolFBPanel(wxWindow* parent, ToolFormBlock& tool) : FormToolPanel(parent, tool), m_tool(tool)
{
    prv_Build();
    prv_Bind();
    FinishBuilding();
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
    AddFormButton(global, kCreateNewForm, _("Create New Form"));
    AddFormButton(global, kDeleteForm, _("Delete Form"));
    AddLabel(*this, global, _("Flip:"));
    AddFormButton(global, kFlipHorizontal, _("Horizontal"));
    AddFormButton(global, kFlipVertical, _("Vertical"));
    global.AddSpacer(kPanelMargin);

    CreateSection1(_("Segment Properties"));
    wxBoxSizer& segment = *GetSectionSizer(1);
    AddLabel(*this, segment, _("Current Segment:"));
    m_segment = new wxComboBox(this, kSegment, _("Segment"), wxDefaultPosition, wxSize(66, -1), 0, nullptr,
                               wxCB_READONLY, wxDefaultValidator, "comboBox");
    segment.Add(m_segment, 0, wxLEFT | wxRIGHT | wxTOP, kPanelMargin);
    AddFormButton(segment, kSplitSegment, _("Split Segment"));
    AddFormButton(segment, kDeleteSegment, _("Delete Segment"));
    segment.AddSpacer(kPanelMargin);

    CreateSection2(_("Ordering"));
    wxBoxSizer& ordering = *GetSectionSizer(2);
    AddFormButton(ordering, kReverseAll, _("Reverse All"));
    AddFormButton(ordering, kReverseLastSelection, _("Reverse Last Selection"));
    auto* order = new wxBoxSizer(wxVERTICAL);
    prv_AddRadio(*order, kZigZag, _("Zig Zag"), true);
    prv_AddRadio(*order, kWeave, _("Weave"), false);
    ordering.Add(order, 0, wxLEFT | wxTOP, kPanelMargin / 2);
    AddSlideOrder(ordering);
    ordering.AddSpacer(kPanelMargin);
}

void ToolFBPanel::prv_Bind()
{
    Bind(wxEVT_SPINCTRL, &ToolFBPanel::OnSpinInterval, this, kHorizontalInterval);
    Bind(wxEVT_SPINCTRL, &ToolFBPanel::OnSpinInterval, this, kVerticalInterval);
    for (const auto& [id, radio] : m_radios)
        Bind(wxEVT_RADIOBUTTON, &ToolFBPanel::OnRadio, this, id);
    Bind(wxEVT_CHECKBOX, &ToolFBPanel::OnCheckBoxWindow, this, kWindow);
    Bind(wxEVT_COMBOBOX, &ToolFBPanel::OnComboSegment, this, kSegment);
}

mySkinRadioButton* ToolFBPanel::GetRadio(int id) const
{
    return qvt::formtools::ControlById(m_radios, id);
}

wxString ToolFBPanel::GetDotsText() const
{
    return m_dots->GetLabel();
}

void ToolFBPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker freeze(this);
    const std::optional<ToolFormBlock::Values> values = m_tool.GetValues();
    if (!values) {
        EnableSections(false);
        return;
    }
    if (!GetButton(kDeleteForm)->IsEnabled())
        EnableSections(true);
    m_across->SetValue(values->intervals[0]);
    m_along->SetValue(values->intervals[1]);
    m_dots->SetLabel(wxString::Format("%s %d", _("Number of Dots:"), values->dots));
    ShowNumbers(*m_segment, values->segments);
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
    GetButton(kReverseLastSelection)->Enable(values->dotSelection);
    ResetSlideOrder();
    Refresh(false);
}

// ---- Handlers ---------------------------------------------------------------------------------------------------

bool ToolFBPanel::PressOwnButton(int id)
{
    switch (id) {
    case kSplitSegment: m_tool.SplitSegment(); return true;
    case kDeleteSegment: m_tool.DeleteSegment(); return true;
    default: return false;
    }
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
