/*
 * Lays out the span's labels and buttons with the Rotate By spin, and turns a click of Perform
 * Switch into one SwitchSelection call. m_until keeps the end of the span between refreshes, while
 * the start is read anew from the current subset each time. A refresh also fits the spin and the
 * button to the size of the selection.
 */
#include "performertools/ToolSwitchPerformer.h"

#include "edits/PerformerEdits.h"
#include "foundation/ProgramServices.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "performertools/RangePanelControls.h"
#include "sets/DrillSetListSingleton.h"
#include "tools/PanelRows.h"
#include "tools/mySkinButtons.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <wx/intl.h>
#include <wx/wupdlock.h>

ToolSwPPanel::ToolSwPPanel(wxWindow* parent) : ToolPanel(parent, false, true), m_until(TimeRange::kStart)
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    // This must come before the first refresh, which calls Follow on m_until and reads it for the
    // label.
    m_until.Place(set, subset);

    CreateSection0(_("Global Properties"));
    wxBoxSizer& section = *GetSectionSizer(0);
    using namespace qvt::performertools;
    AddPlainLabel(*this, section, _("Swap Selection"));
    AddPlainLabel(*this, section, _("From:"));
    m_fromLabel = AddSubsetLabel(*this, section);
    AddPlainLabel(*this, section, _("Until:"));
    m_untilLabel = AddSubsetLabel(*this, section);
    AddTargetButtons(*this, section, m_until, true);

    AddPlainLabel(*this, section, _("Rotate By:"));
    // The limit of 1000 lasts only until the refresh below sets it from the selection.
    m_rotateBy = new mySpinCtrl(this, kRotateId, wxEmptyString, wxDefaultPosition, qvt::tools::PanelRows::kSpinSize,
                                0, 1, 1000, 1);
    section.Add(m_rotateBy, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 5);
    m_switch = new myPropertiesButton(this, kSwitchId, _("Perform Switch"));
    section.Add(m_switch, 0, wxALIGN_CENTRE_HORIZONTAL);
    m_switch->Bind(wxEVT_BUTTON, &ToolSwPPanel::OnButtonPerformSwitch, this);

    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

void ToolSwPPanel::UpdateToolDisplay()
{
    m_until.Follow();
    {
        // The locker lives in this inner block so that painting is released before Refresh and
        // Update, which are to draw the panel at once.
        wxWindowUpdateLocker freeze(this);
        const SetSubsetCount from = qvt::performertools::RangeTarget::CurrentSubset();
        m_fromLabel->SetLabel(qvt::performertools::SubsetLabel(from.GetSet(), from.GetSubset()));
        m_untilLabel->SetLabel(qvt::performertools::SubsetLabel(m_until.GetSet(), m_until.GetSubset()));
        const PerformerGroup* selection = PerformerListSingleton::GetInstance()->GetSelection(false);
        // A null selection counts as no members.
        const int members = selection ? selection->GetNumberOfMembers() : 0;
        // Rotating by the full count would hand every member its own drill back, so the limit is
        // one less: five members allow 1 to 4. With none or one the range shrinks to 1 alone and
        // both controls are disabled.
        const bool canSwitch = members > 1;
        m_rotateBy->SetMin(1);
        m_rotateBy->SetMax(canSwitch ? members - 1 : 1);
        // A value still out of range goes back to 1, not to the nearest limit: a 4 left from five
        // members exceeds 2, the limit for three.
        if (m_rotateBy->GetValue() > (canSwitch ? members - 1 : 1) || m_rotateBy->GetValue() < 1)
            m_rotateBy->SetValue(1);
        m_rotateBy->UpdateText();
        m_rotateBy->Enable(canSwitch);
        m_switch->Enable(canSwitch);
    }
    Refresh(false);
    Update();
}

void ToolSwPPanel::OnButtonPerformSwitch(wxCommandEvent&)
{
    // Only the end of the span is passed, and the views redraw only when SwitchSelection returns
    // true.
    if (qvt::edits::SwitchSelection(m_rotateBy->GetValue(), m_until.GetSet(), m_until.GetSubset()))
        qvt::GetProgramServices().RefreshDisplay();
}

ToolPanel* ToolSwitchPerformer::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolSwPPanel(parent);
    SetPanel(panel);
    panel->SetTool(this);
    return panel;
}
