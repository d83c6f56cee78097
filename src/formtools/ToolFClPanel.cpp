/*
 * Puts a clone tool's numbers into wx controls and sends edits back to the tool. A handler that
 * changes the clone calls m_tool and then UpdateToolDisplay, which rereads the values and rewrites
 * the controls. The one piece of state kept here is m_dotIndex, the chosen point:
 * OnChoiceCurrentDot stores it, OnButtonDeleteDot uses it, and UpdateToolDisplay brings it back
 * into range when the number of points falls.
 */
#include "formtools/ToolFClPanel.h"

#include "formtools/ToolFormClone.h"
#include "tools/PanelRows.h"
#include "tools/mySkinButtons.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/wupdlock.h>

#include <algorithm>

ToolFClPanel::ToolFClPanel(wxWindow* parent, ToolFormClone& tool) : FormToolPanel(parent, tool), m_tool(tool)
{
    // Controls come before bindings: prv_Bind calls Bind on m_dot, m_addDots and m_deleteDot,
    // which are null until prv_Build has made them.
    prv_Build();
    prv_Bind();
    FinishBuilding();
}

void ToolFClPanel::prv_Build()
{
    CreateSection0(_("Create"));
    qvt::tools::PanelRows create(*this, 0);
    m_dots = create.Caption(_("Number of Dots:"));
    m_clones = create.Spin(_("Number of Clones:"), kNumberOfClones, 1, ToolFormClone::kMostClones, 1);
    create.Caption(_("Offset (paces):"));
    const int most = ToolFormClone::kMostPaces;
    const char* axes[2] = {"x - ", "y - "};
    for (int i = 0; i < 2; ++i) {
        // Entry 0 is the x offset and entry 1 the y offset, the same indexes the tool's SetOffset
        // takes. The range runs evenly either side of 0, from -most to most.
        m_offset[i] = new mySpinCtrl(this, i == 0 ? kOffsetX : kOffsetY, wxEmptyString, wxDefaultPosition,
                                     qvt::tools::PanelRows::kSpinSize, wxSP_ARROW_KEYS, -most, most, 0);
        create.Field(wxEmptyString, new myStaticText(this, wxID_ANY, axes[i]), m_offset[i]);
    }
    m_rotation = create.SpinFloat(_("Rotational Offset:"), kRotationalOffset, -360.0f, 360.0f, 0.0f);
    AddFormButton(create, kCreateNewForm, _("Finish Setting Points"));
    AddFormButton(create, kDeleteForm, _("Delete Form"));
    create.Gap();

    CreateSection1(_("Dots"));
    qvt::tools::PanelRows dots(*this, 1);
    m_dot = dots.Field(_("Current Dot:"), new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(66, -1), 0, nullptr,
                                                       0, wxDefaultValidator, "choice"));
    m_addDots = dots.Button(wxID_ANY, _("Add New Dots"));
    m_deleteDot = dots.Button(wxID_ANY, _("Delete Dot"));
    dots.Gap();

    CreateSection2(_("Ordering"));
    qvt::tools::PanelRows ordering(*this, 2);
    AddFormButton(ordering, kReverseAll, _("Reverse All"));
    AddFormButton(ordering, kReverseLastSelection, _("Reverse Last Selection"));
    AddSlideOrder(ordering);
    ordering.Gap();
}

void ToolFClPanel::prv_Bind()
{
    Bind(wxEVT_SPINCTRL, &ToolFClPanel::OnSpinNumberOfClones, this, kNumberOfClones);
    Bind(wxEVT_SPINCTRL, &ToolFClPanel::OnSpinOffset, this, kOffsetX);
    Bind(wxEVT_SPINCTRL, &ToolFClPanel::OnSpinOffset, this, kOffsetY);
    Bind(wxEVT_SPINCTRL, &ToolFClPanel::OnSpinRotationalOffset, this, kRotationalOffset);
    // The controls without ids of their own, on the controls themselves.
    m_dot->Bind(wxEVT_CHOICE, &ToolFClPanel::OnChoiceCurrentDot, this);
    m_addDots->Bind(wxEVT_BUTTON, &ToolFClPanel::OnButtonAddNewDots, this);
    m_deleteDot->Bind(wxEVT_BUTTON, &ToolFClPanel::OnButtonDeleteDot, this);
}

wxString ToolFClPanel::GetDotsText() const
{
    return m_dots->GetLabel();
}

void ToolFClPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker freeze(this);
    const bool creating = m_tool.IsCreating();
    // Label and highlight are set before the values are asked for, so the button reads correctly
    // even when there is no clone and the function returns early.
    GetCreateButton()->SetLabel(creating ? _("Finish Setting Points") : _("Create New Form"));
    GetCreateButton()->SetHighlighted(creating);
    const std::optional<ToolFormClone::Values> values = m_tool.GetValues();
    if (!values) {
        EnableSections(false);
        return;
    }
    // The delete button stands for the sections as a whole: if it is grey, an earlier update found
    // no clone, and they are enabled again now that there is one.
    if (!GetDeleteButton()->IsEnabled())
        EnableSections(true);
    m_dots->SetLabel(wxString::Format("%s %d", _("Number of Dots:"), values->dots));
    m_clones->SetValue(values->clones);
    m_offset[0]->SetValue(values->offset[0]);
    m_offset[1]->SetValue(values->offset[1]);
    m_rotation->SetValue(values->rotation);
    ResetSlideOrder();
    ShowNumbers(*m_dot, values->points);
    // Deleting the last point leaves the index one too high. With 5 points and index 4, one
    // deletion gives 4 points, 4 >= 4 holds and the choice returns to the first point; index 2
    // would have stayed.
    if (m_dotIndex >= values->points)
        m_dotIndex = 0;
    if (values->points > 0)
        m_dot->SetSelection(m_dotIndex);
    // More points only once the points being set are finished.
    m_addDots->Enable(!creating);
    Refresh(false);
}

// ---- Handlers ---------------------------------------------------------------------------------------------------

bool ToolFClPanel::PressOwnButton(int id)
{
    // Only create/finish belongs to this panel; false leaves the other buttons, such as delete, to
    // the caller.
    if (id != kCreateNewForm)
        return false;
    m_tool.CreateOrFinish();
    return true;
}

void ToolFClPanel::OnButtonAddNewDots(wxCommandEvent&)
{
    m_tool.AddNewDots();
    UpdateToolDisplay();
}

void ToolFClPanel::OnButtonDeleteDot(wxCommandEvent&)
{
    // The index goes to the tool before the display is updated, as the update may move m_dotIndex
    // to 0.
    m_tool.DeleteDot(m_dotIndex);
    UpdateToolDisplay();
}

void ToolFClPanel::OnChoiceCurrentDot(wxCommandEvent&)
{
    // GetSelection gives -1 when nothing is chosen, which becomes 0, so the index is never
    // negative. The tool isn't told: the choice matters only when a point is deleted.
    m_dotIndex = std::max(0, m_dot->GetSelection());
}

void ToolFClPanel::OnSpinNumberOfClones(wxCommandEvent&)
{
    m_tool.SetNumberOfClones(m_clones->GetValue());
    UpdateToolDisplay();
}

void ToolFClPanel::OnSpinOffset(wxCommandEvent& event)
{
    // Only the two offset spins are bound here, so an id other than kOffsetX means y. Just the
    // axis that changed is sent.
    const int index = event.GetId() == kOffsetX ? 0 : 1;
    m_tool.SetOffset(index, m_offset[index]->GetValue());
    UpdateToolDisplay();
}

void ToolFClPanel::OnSpinRotationalOffset(wxCommandEvent&)
{
    m_tool.SetRotationalOffset(m_rotation->GetValue());
    UpdateToolDisplay();
}
