/*
 * Mirrors a block tool's values in wx controls and passes changes back to it. prv_Build makes the
 * rows and files the radio buttons in m_radios by id; prv_Bind, GetRadio and UpdateToolDisplay all
 * rely on that map. Each handler makes one call on m_tool and then runs UpdateToolDisplay, which
 * reads the values afresh, so a value the tool adjusted or refused shows at once. Without values
 * the display stops after greying the sections.
 */
#include "formtools/ToolFBPanel.h"

#include "formtools/FormLocks.h"
#include "formtools/ToolFormBlock.h"
#include "forms/FormBlock.h"
#include "tools/PanelRows.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/wupdlock.h>

// The binding loop runs over m_radios, so the build has to be complete before it.
ToolFBPanel::ToolFBPanel(wxWindow* parent, ToolFormBlock& tool) : FormToolPanel(parent, tool), m_tool(tool)
{
    prv_Build();
    prv_Bind();
    FinishBuilding();
}

// With first set the button opens a new group, and the next one added without it joins that group.
// The two buttons of a pair must therefore be added one after the other.
mySkinRadioButton* ToolFBPanel::prv_AddRadio(qvt::tools::PanelRows& rows, int id, const wxString& label, bool first)
{
    mySkinRadioButton* radio = rows.Radio(id, label, first);
    m_radios[id] = radio;
    return radio;
}

void ToolFBPanel::prv_Build()
{
    using qvt::formtools::kMostSteps;
    CreateSection0(_("Global Properties"));
    qvt::tools::PanelRows global(*this, 0);
    m_dots = global.Caption(_("Number of Dots:"));
    m_across = global.SpinFloat(_("Horizontal Interval:"), kHorizontalInterval, 1.0f, kMostSteps, 3.0f);
    m_along = global.SpinFloat(_("Vertical Interval:"), kVerticalInterval, 1.0f, kMostSteps, 3.0f);
    global.Caption(_("Block Allignment:"));
    prv_AddRadio(global, kAlignHorizontal, _("Horizontal"), true);
    prv_AddRadio(global, kAlignVertical, _("Vertical"), false);
    m_window = global.Check(kWindow, _("Window"));
    global.Caption(_("Starting From:"));
    prv_AddRadio(global, kStartLeft, _("Left"), true);
    prv_AddRadio(global, kStartRight, _("Right"), false);
    prv_AddRadio(global, kStartTop, _("Top"), true);
    prv_AddRadio(global, kStartBottom, _("Bottom"), false);
    AddFormButton(global, kCreateNewForm, _("Create New Form"));
    AddFormButton(global, kDeleteForm, _("Delete Form"));
    global.Caption(_("Flip:"));
    AddFormButton(global, kFlipHorizontal, _("Horizontal"));
    AddFormButton(global, kFlipVertical, _("Vertical"));
    global.Gap();

    CreateSection1(_("Segment Properties"));
    qvt::tools::PanelRows segment(*this, 1);
    m_segment = segment.Field(_("Current Segment:"),
                              new wxComboBox(this, kSegment, _("Segment"), wxDefaultPosition, wxSize(66, -1), 0,
                                             nullptr, wxCB_READONLY, wxDefaultValidator, "comboBox"));
    AddFormButton(segment, kSplitSegment, _("Split Segment"));
    AddFormButton(segment, kDeleteSegment, _("Delete Segment"));
    segment.Gap();

    CreateSection2(_("Ordering"));
    qvt::tools::PanelRows ordering(*this, 2);
    AddFormButton(ordering, kReverseAll, _("Reverse All"));
    AddFormButton(ordering, kReverseLastSelection, _("Reverse Last Selection"));
    prv_AddRadio(ordering, kZigZag, _("Zig Zag"), true);
    prv_AddRadio(ordering, kWeave, _("Weave"), false);
    AddSlideOrder(ordering);
    ordering.Gap();
}

void ToolFBPanel::prv_Bind()
{
    // Id 16 is both kHorizontalInterval and kStartLeft. The event type keeps them apart: spins
    // arrive as wxEVT_SPINCTRL, radio buttons as wxEVT_RADIOBUTTON. Finding a control by its
    // window id alone would be ambiguous here.
    Bind(wxEVT_SPINCTRL, &ToolFBPanel::OnSpinInterval, this, kHorizontalInterval);
    Bind(wxEVT_SPINCTRL, &ToolFBPanel::OnSpinInterval, this, kVerticalInterval);
    for (const auto& [id, radio] : m_radios)
        Bind(wxEVT_RADIOBUTTON, &ToolFBPanel::OnRadio, this, id);
    Bind(wxEVT_CHECKBOX, &ToolFBPanel::OnCheckBoxWindow, this, kWindow);
    Bind(wxEVT_COMBOBOX, &ToolFBPanel::OnComboSegment, this, kSegment);
}

mySkinRadioButton* ToolFBPanel::GetRadio(int id) const
{
    return qvt::tools::ControlById(m_radios, id);
}

wxString ToolFBPanel::GetDotsText() const
{
    // Gives the whole caption and not just the count, for instance "Number of Dots: 12" in an
    // untranslated display.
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
    // A grey delete button marks sections greyed by an earlier update without a block, so they are
    // enabled only on the way back from that state and not at every refresh.
    if (!GetButton(kDeleteForm)->IsEnabled())
        EnableSections(true);
    m_across->SetValue(values->intervals[0]);
    m_along->SetValue(values->intervals[1]);
    m_dots->SetLabel(wxString::Format("%s %d", _("Number of Dots:"), values->dots));
    ShowNumbers(*m_segment, values->segments);
    // With no segments the list is empty and there is no index to select.
    if (values->segments > 0)
        m_segment->SetSelection(values->selectedSegment);
    // Both buttons of a pair are written out, one on and one off, so the display doesn't depend on
    // the group clearing the other. The at() lookups throw if prv_Build didn't add that radio
    // button.
    m_radios.at(values->alternate ? kWeave : kZigZag)->SetValue(true);
    m_radios.at(values->alternate ? kZigZag : kWeave)->SetValue(false);
    m_window->SetValue(values->window);
    // Any alignment other than BLOCK_VERTICAL shows as horizontal; the corner tests below work the
    // same way, with right and bottom as the fallback.
    const bool vertical = values->alignment == BLOCK_VERTICAL;
    m_radios.at(kAlignVertical)->SetValue(vertical);
    m_radios.at(kAlignHorizontal)->SetValue(!vertical);
    // Index 0 of the starting corner is the left or right side, index 1 the top or bottom. OnRadio
    // uses the same indexes.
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
    // Only the two segment buttons are dealt with here; for any other id, create and delete
    // included, false hands the press back to the caller.
    switch (id) {
    case kSplitSegment: m_tool.SplitSegment(); return true;
    case kDeleteSegment: m_tool.DeleteSegment(); return true;
    default: return false;
    }
}

void ToolFBPanel::OnSpinInterval(wxCommandEvent&)
{
    // Either spin leads here and both values are sent, across first, matching intervals[0] and
    // intervals[1] in UpdateToolDisplay.
    m_tool.SetIntervals(m_across->GetValue(), m_along->GetValue());
    UpdateToolDisplay();
}

void ToolFBPanel::OnRadio(wxCommandEvent& event)
{
    // One handler serves all four pairs. A corner button changes only its own side: Top sets index
    // 1 and leaves left or right alone.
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
    // The selection counts from 0 and is -1 when nothing is chosen; it is passed on as it is.
    m_tool.SelectSegment(m_segment->GetSelection());
    UpdateToolDisplay();
}
