/*
 * Shows the current selection as a list of tags and passes each button press or slider move to
 * SelectionOrder, which does the reordering. One index ties the parts together: a row of the
 * button table, a slot of m_buttons and a value of Operation are the same number. After a change
 * the panel reads the selection back from the performer list instead of patching its own rows, so
 * UpdateToolDisplay is the common end of the handlers.
 */
#include "performertools/ToolOrdering.h"

#include "foundation/ProgramServices.h"
#include "foundation/wxStringBoostSerialization.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "performertools/MemberTags.h"
#include "platform/QvtTextCtrl.h"
#include "tools/PanelRows.h"
#include "tools/mySkinButtons.h"

#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/wupdlock.h>

using qvt::performertools::SelectionOrder;

namespace {

// The label is stored untranslated: wxTRANSLATE only marks it for the catalogue, and the
// constructor looks it up at run time. The flag chooses the half-width button class.
struct OrderButton {
    const char* label;
    bool half;
};

// In the order of SelectionOrder::Operation.
constexpr OrderButton kOrderButtons[] = {
    {wxTRANSLATE("Move Up"), true},
    {wxTRANSLATE("Move Down"), true},
    {wxTRANSLATE("Remove"), true},
    {wxTRANSLATE("Sort by Form"), false},
    {wxTRANSLATE("Sort Horizontal"), false},
    {wxTRANSLATE("Sort Vertical"), false},
    {wxTRANSLATE("Reverse Order"), false},
    {wxTRANSLATE("A-B Straight"), false},
    {wxTRANSLATE("A-B Loop"), false},
};
// The first three table entries act on the chosen row, so FillList enables them; the rest need
// only a selection. Reordering the table would break this split as well as the match with
// Operation.
constexpr int kRowButtons = 3;

}  // namespace

ToolOPanel::ToolOPanel(wxWindow* parent) : ToolPanel(parent, true, true)
{
    using qvt::tools::PanelRows;
    CreateSection0(_("Selection Order"));
    PanelRows rows(*this, 0);
    m_groupName = rows.Field(_("Group Name:"), new QvtTextCtrl(this, wxID_ANY, _("if any"), wxDefaultPosition,
                                                              wxSize(PanelRows::kFieldWidth, 20), wxTE_READONLY,
                                                              wxDefaultValidator, "text"));
    m_list = rows.Field(_("Current Selection:"),
                        new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(PanelRows::kFieldWidth, 120), 0,
                                      nullptr, wxLB_SINGLE, wxDefaultValidator, "listBox"));
    rows.Caption(_("Sort and Edit Order:"));
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const wxString label = wxGetTranslation(kOrderButtons[i].label);
        // The cast gives both branches of the conditional a common pointer type; the two button
        // classes would not convert to each other.
        myPropertiesButtonBase* button =
            kOrderButtons[i].half ? static_cast<myPropertiesButtonBase*>(new myPropertiesButtonHalf(this, wxID_ANY, label))
                                  : new myPropertiesButton(this, wxID_ANY, label);
        m_buttons[i] = rows.Centred(button);
    }
    m_slider = rows.Slider(_("Slide Order:"), wxID_ANY, 0, 100);
    rows.Gap();

    LayoutSections();
    UpdateToolDisplay();
    Layout();

    m_list->Bind(wxEVT_LISTBOX, &ToolOPanel::OnListBoxSelection, this);
    // The index is captured by value, so each button keeps its own operation after the loop has
    // ended.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { OnButton(static_cast<Operation>(i)); });
    m_slider->Bind(wxEVT_SLIDER, &ToolOPanel::OnSliderSlideOrder, this);
}

ToolOPanel::~ToolOPanel()
{
    m_list->Unbind(wxEVT_LISTBOX, &ToolOPanel::OnListBoxSelection, this);
}

void ToolOPanel::UpdateToolDisplay()
{
    {
        // The inner block ends the freeze before Refresh and Update run, so the finished panel is
        // painted in one go.
        wxWindowUpdateLocker freeze(this);
        PerformerListSingleton* list = PerformerListSingleton::GetInstance();
        const PerformerGroup* selection = list->GetSelection(false);
        // ChangeValue sends no text event, unlike SetValue.
        m_groupName->ChangeValue(qvt::FromArchiveString(list->GetGroupName()));
        if (selection) {
            for (size_t i = kRowButtons; i < m_buttons.size(); ++i)
                m_buttons[i]->Enable();
            const int members = selection->GetNumberOfMembers();
            const int value = m_slider->GetValue();
            // The slider runs up to the number of members. A position beyond the new maximum falls
            // back to 0: with 5 members, 8 becomes 0 while 3 stays 3.
            m_slider->SetMax(members);
            m_slider->SetValue(members < value ? 0 : value);
            FillList(*selection);
        } else {
            m_list->Clear();
            for (myPropertiesButtonBase* button : m_buttons)
                button->Disable();
        }
    }
    Refresh(false);
    Update();
}

// Set clears the list's selection, so the chosen tag is remembered first and looked up afterwards.
// The highlight thus follows a performer to its new row, and pressing Move Up repeatedly keeps
// moving the same one. If the tag is gone, no row is chosen and the row buttons go off.
void ToolOPanel::FillList(const PerformerGroup& selection)
{
    const wxString chosen = m_list->GetStringSelection();
    const wxArrayString tags = qvt::performertools::MemberTags(&selection);
    m_list->Set(tags);
    const int row = chosen.empty() ? wxNOT_FOUND : m_list->FindString(chosen, true);
    if (row != wxNOT_FOUND)
        m_list->SetSelection(row);
    const bool hasRow = row != wxNOT_FOUND;
    GetButton(Operation::MoveUp)->Enable(hasRow && row > 0);
    // With 5 tags, row 4 is the last and cannot move down. The cast keeps the subtraction signed.
    GetButton(Operation::MoveDown)->Enable(hasRow && row < static_cast<int>(tags.size()) - 1);
    GetButton(Operation::Remove)->Enable(hasRow);
}

// The row buttons depend on the chosen row, and FillList, reached through the full update, is what
// sets them.
void ToolOPanel::OnListBoxSelection(wxCommandEvent&)
{
    UpdateToolDisplay();
}

void ToolOPanel::OnButton(Operation operation)
{
    // With no row chosen, the list passes wxNOT_FOUND as the row.
    const bool changed = SelectionOrder::Apply(operation, m_list->GetSelection());
    // Reverse updates the panel and the field even when Apply reports no change.
    if (changed || operation == Operation::Reverse) {
        UpdateToolDisplay();
        qvt::GetProgramServices().RefreshDisplay();
    }
}

void ToolOPanel::OnSliderSlideOrder(wxCommandEvent&)
{
    // Sliding goes through the panel's own m_order, and a move that changes nothing causes no
    // redraw.
    if (m_order.Slide(m_slider->GetValue())) {
        qvt::GetProgramServices().RefreshDisplay();
        UpdateToolDisplay();
    }
}

ToolPanel* ToolOrdering::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolOPanel(parent);
    SetPanel(panel);
    panel->SetTool(this);
    return panel;
}
