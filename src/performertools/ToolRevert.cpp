/*
 * Sends the selection back to its places in another subset, chosen with the target buttons or on
 * the timeline. RevertTarget holds the range and the decision whether a revert is possible; the
 * panel only shows them. Every refresh first calls Follow, then fills in the button and the label
 * from the range. A successful revert repaints and switches to the default tool.
 */
#include "performertools/ToolRevert.h"

#include "edits/PerformerEdits.h"
#include "foundation/ProgramServices.h"
#include "performerlist/PerformerListSingleton.h"
#include "performertools/RangePanelControls.h"
#include "sets/DrillSetListSingleton.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/myStaticText.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

namespace qvt::performertools {

// The end is pinned, so the target is the start of the range. It is preset to the current subset;
// if there is no earlier one it stays there, and CanRevert is false until the user moves it.
RevertTarget::RevertTarget() : m_range(TimeRange::kEnd)
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    int targetSet = set;
    int targetSubset = subset;
    DrillSetListSingleton::GetInstance()->GetPreviousSubset(set, subset, targetSet, targetSubset);
    m_range.Place(targetSet, targetSubset);
}

bool RevertTarget::CanRevert() const
{
    return PerformerListSingleton::GetInstance()->GetSelection(false) && !m_range.IsOnCurrentSubset();
}

bool RevertTarget::Perform(bool stepThrough)
{
    // Tested again here because Perform does not rely on the caller having asked CanRevert.
    if (m_range.IsOnCurrentSubset()) {
        wxLogDebug("ToolRPanel::OnButtonRevertOk: Begin and end set are the same, not reverting");
        return false;
    }
    return edits::RevertSelection(m_range.GetSet(), m_range.GetSubset(), stepThrough);
}

}  // namespace qvt::performertools

ToolRPanel::ToolRPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    CreateSection0(_("Global Properties"));
    wxBoxSizer& section = *GetSectionSizer(0);

    using namespace qvt::performertools;
    AddPlainLabel(*this, section, _("Revert Selection to:"));
    m_targetLabel = AddSubsetLabel(*this, section);
    // The buttons work on the range inside m_target, which was constructed and placed before this
    // body began.
    AddTargetButtons(*this, section, m_target.Range(), false);

    AddPlainLabel(*this, section, _("Revert Type:"));
    auto* types = new wxBoxSizer(wxVERTICAL);
    // wxRB_GROUP on the first button starts the group and the second joins it, so choosing one
    // clears the other. Step Through is the initial choice.
    m_skipOver = new mySkinRadioButton(this, kSkipOverId, _("Skip Over"), wxDefaultPosition, wxDefaultSize,
                                       wxRB_GROUP);
    types->Add(m_skipOver, 0, wxALL, 5);
    m_stepThrough = new mySkinRadioButton(this, kStepThroughId, _("Step Through"));
    types->Add(m_stepThrough, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    m_stepThrough->SetValue(true);
    section.Add(types, 0, wxALIGN_CENTRE_HORIZONTAL);

    m_revert = new myPropertiesButton(this, kRevertId, _("Perform Revert"));
    section.Add(m_revert, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 5);

    m_revert->Bind(wxEVT_BUTTON, &ToolRPanel::OnButtonRevertOk, this);

    LayoutSections();
    Layout();
    // Has to come last, as it uses the revert button and the target label created above.
    UpdateToolDisplay();
}

void ToolRPanel::UpdateToolDisplay()
{
    // A moved end refreshes the open tool through the timeline; the fill below is the same either way.
    m_target.Range().Follow();
    {
        wxWindowUpdateLocker freeze(this);
        // Enabled anew at every refresh, since the selection, the current subset and the target
        // can all change while the panel is open.
        m_revert->Enable(m_target.CanRevert());
        m_targetLabel->SetLabel(
            qvt::performertools::SubsetLabel(m_target.Range().GetSet(), m_target.Range().GetSubset()));
    }
    Refresh(false);
}

void ToolRPanel::OnButtonRevertOk(wxCommandEvent&)
{
    wxBusyCursor busy;
    // A revert that was not done leaves the tool open, so that another target can be chosen.
    if (!m_target.Perform(m_stepThrough->GetValue()))
        return;
    qvt::GetProgramServices().RefreshDisplay();
    ToolSingleton::GetInstance()->PostSetTool(TOOL_DEFAULT);
}

ToolPanel* ToolRevert::CreatePanel(wxWindow* parent)
{
    // The panel's constructor has already filled in the display, so no refresh follows here.
    auto* panel = new ToolRPanel(parent);
    SetPanel(panel);
    panel->SetTool(this);
    return panel;
}
