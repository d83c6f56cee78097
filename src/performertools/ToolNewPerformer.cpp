/*
 * Fills a tree once from the loaded equipment list and turns the user's choices into calls on
 * NewPerformers. Each leaf carries its own equipment record, and GetSelectedType is the one place
 * that reads it back, both for enabling Add and for adding. Load takes another route: it asks the
 * drill document for an ensemble and hands that over whole. The panel itself stores no result;
 * outcomes go to the log.
 */
#include "performertools/ToolNewPerformer.h"

#include "drillfile/DrillDocument.h"
#include "performers/PerformerMetadataList.h"
#include "field/EquipmentTexture.h"
#include "field/Gui.h"
#include "performers/Performer.h"
#include "performertools/NewPerformers.h"
#include "tools/PanelRows.h"
#include "tools/mySkinButtons.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

using qvt::performertools::NewPerformers;
using qvt::performertools::PerformerTypeTree;

// The tree is filled and the layout done before the handlers are bound, so nothing that happens
// while building reaches them.
ToolNPPanel::ToolNPPanel(wxWindow* parent) : ToolPanel(parent, true, true)
{
    using qvt::tools::PanelRows;
    CreateSection0(_("Add Performers"));
    PanelRows rows(*this, 0);
    m_tree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(PanelRows::kFieldWidth, 170),
                            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT, wxDefaultValidator, "treeCtrl");
    rows.Field(_("Performer Type:"), m_tree);
    m_amount = rows.Spin(_("Amount:"), wxID_ANY, 1, NewPerformers::kMaxAmount, 1);
    m_add = rows.Centred(new myPropertiesButtonHalf(this, wxID_ANY, _("Add")));
    // Nothing is selected yet, so Add starts disabled; OnTreePerformerTypeSelChanged enables it
    // once a type is picked.
    m_add->Enable(false);
    rows.Caption(_("Ensemble:") + "\n" + _("(Performer Metadata)"));
    m_load = rows.Centred(new myPropertiesButtonHalf(this, wxID_ANY, _("Load")));
    m_load->SetToolTip(_("Load existing ensemble data to add to current production."));
    rows.Gap();

    PopulatePerformerTypeTree();
    LayoutSections();
    UpdateToolDisplay();
    Layout();

    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &ToolNPPanel::OnTreePerformerTypeSelChanged, this);
    m_add->Bind(wxEVT_BUTTON, &ToolNPPanel::OnButtonAdd, this);
    m_load->Bind(wxEVT_BUTTON, &ToolNPPanel::OnButtonEnsembleLoad, this);
}

// Turns the flat equipment list into three visible levels. The root is hidden by wxTR_HIDE_ROOT,
// so the categories appear as the top rows.
void ToolNPPanel::PopulatePerformerTypeTree()
{
    std::vector<const EquipmentRecord*> records;
    // These pointers are only borrowed from the textures for the grouping below; the leaves take
    // copies.
    for (const std::unique_ptr<EquipmentTexture>& texture : Gui::GetInstance()->GetEquipmentTextures())
        records.push_back(texture.get());
    const wxTreeItemId root = m_tree->AddRoot(_("All"));
    for (const PerformerTypeTree::Category& category : PerformerTypeTree::Build(records).categories) {
        const wxTreeItemId categoryItem = m_tree->AppendItem(root, wxGetTranslation(category.name));
        for (const PerformerTypeTree::Group& group : category.groups) {
            const wxTreeItemId groupItem = m_tree->AppendItem(categoryItem, wxGetTranslation(group.name));
            // Only leaves get item data, which the tree owns and deletes with the item.
            // GetSelectedType relies on headings having none.
            for (const EquipmentRecord* type : group.types)
                m_tree->AppendItem(groupItem, NewPerformers::DisplayName(type->name), -1, -1,
                                   new EquipmentTextureData(*type));
        }
    }
}

// The returned record lives inside the leaf's data, so the pointer is good only as long as that
// leaf exists.
const EquipmentRecord* ToolNPPanel::GetSelectedType() const
{
    const wxTreeItemId item = m_tree->GetSelection();
    if (!item.IsOk() || m_tree->ItemHasChildren(item))
        return nullptr;
    // An item without data gives null here, since dynamic_cast passes a null pointer through.
    const auto* data = dynamic_cast<const EquipmentTextureData*>(m_tree->GetItemData(item));
    return data ? &data->GetRecord() : nullptr;
}

void ToolNPPanel::OnTreePerformerTypeSelChanged(wxTreeEvent&)
{
    m_add->Enable(GetSelectedType() != nullptr);
    m_add->Refresh();
}

void ToolNPPanel::OnButtonAdd(wxCommandEvent&)
{
    wxBusyCursor busy;
    // The selection is read again at the click instead of being remembered from the last selection
    // event.
    const EquipmentRecord* type = GetSelectedType();
    if (!type) {
        wxLogWarning("ToolNPPanel::OnButtonAdd tree selection is not Ok.");
        return;
    }
    // AddOfType returns what it made; an empty result is left without a status message.
    if (!NewPerformers::AddOfType(*type, m_amount->GetValue()).empty())
        wxLogStatus("ToolNPPanel::OnButtonAdd - Successfully Created Performers");
}

void ToolNPPanel::OnButtonEnsembleLoad(wxCommandEvent&)
{
    const wxString prefix = "ToolNPPanel::OnButtonEnsembleLoad: ";
    wxLogDebug(prefix);
    const std::unique_ptr<PerformerMetadataList> ensemble =
        DrillDocument::GetInstance()->AskForEnsemble();
    if (!ensemble) {
        wxLogError(prefix + "Unable to load ensemble file.");
        return;
    }
    // Set only once the ensemble is in hand; the busy cursor then lasts to the end of the
    // function.
    wxBusyCursor busy;
    const int added = NewPerformers::AddEnsemble(*ensemble);
    if (added > 0)
        wxLogStatus(prefix + "Successfully Created Performers");
    else
        wxLogStatus(prefix + "The ensemble holds no musician or guard member; no performer was created");
}

// The panel is a child window of the parent, which destroys it; the tool only keeps a pointer.
ToolPanel* ToolNewPerformer::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolNPPanel(parent);
    SetPanel(panel);
    panel->SetTool(this);
    return panel;
}
