#include "performertools/ToolNewPerformer.h"

#include "drillfile/DrillDocument.h"
#include "drillfile/EnsembleFile.h"
#include "field/EquipmentTexture.h"
#include "field/Gui.h"
#include "performers/Performer.h"
#include "performertools/NewPerformers.h"
#include "performertools/PanelLayout.h"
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

using qvt::performertools::AddCaption;
using qvt::performertools::AddInput;
using qvt::performertools::kPanelBorder;

ToolNPPanel::ToolNPPanel(wxWindow* parent) : ToolPanel(parent, true, true)
{
    CreateSection0(_("Add Performers"));
    wxBoxSizer& section = *GetSectionSizer(0);
    auto caption = [this, &section](const wxString& text) { AddCaption(this, section, text); };

    caption(_("Performer Type:"));
    m_tree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(132, 170),
                            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT, wxDefaultValidator, "treeCtrl");
    // Small type, near the captions', so that the names fit the narrow tree.
    wxFont font = GetFont();
    font.SetPixelSize(wxSize(0, 11));
    m_tree->SetFont(font);
    AddInput(section, m_tree);
    caption(_("Amount:"));
    m_amount = new mySpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(66, 20), wxSP_ARROW_KEYS, 1,
                              NewPerformers::kMaxAmount, 1);
    AddInput(section, m_amount);
    m_add = new myPropertiesButtonHalf(this, wxID_ANY, _("Add"));
    m_add->Enable(false);
    section.Add(m_add, 0, wxTOP | wxBOTTOM | wxALIGN_CENTER_HORIZONTAL, kPanelBorder);
    caption(_("Ensemble:") + "\n" + _("(Performer Metadata)"));
    m_load = new myPropertiesButtonHalf(this, wxID_ANY, _("Load"));
    m_load->SetToolTip(_("Load existing ensemble data to add to current production."));
    section.Add(m_load, 0, wxTOP | wxBOTTOM | wxALIGN_CENTER_HORIZONTAL, kPanelBorder);

    PopulatePerformerTypeTree();
    LayoutSections();
    UpdateToolDisplay();
    Layout();

    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &ToolNPPanel::OnTreePerformerTypeSelChanged, this);
    m_add->Bind(wxEVT_BUTTON, &ToolNPPanel::OnButtonAdd, this);
    m_load->Bind(wxEVT_BUTTON, &ToolNPPanel::OnButtonEnsembleLoad, this);
}

void ToolNPPanel::PopulatePerformerTypeTree()
{
    std::vector<const EquipmentRecord*> records;
    for (const std::unique_ptr<EquipmentTexture>& texture : Gui::GetInstance()->GetEquipmentTextures())
        records.push_back(texture.get());
    const wxTreeItemId root = m_tree->AddRoot(_("All"));
    for (const PerformerTypeTree::Category& category : PerformerTypeTree::Build(records).categories) {
        const wxTreeItemId categoryItem = m_tree->AppendItem(root, wxGetTranslation(category.name));
        for (const PerformerTypeTree::Group& group : category.groups) {
            const wxTreeItemId groupItem = m_tree->AppendItem(categoryItem, wxGetTranslation(group.name));
            for (const EquipmentRecord* type : group.types)
                m_tree->AppendItem(groupItem, NewPerformers::DisplayName(type->name), -1, -1,
                                   new EquipmentTextureData(*type));
        }
    }
}

const EquipmentRecord* ToolNPPanel::GetSelectedType() const
{
    const wxTreeItemId item = m_tree->GetSelection();
    if (!item.IsOk() || m_tree->ItemHasChildren(item))
        return nullptr;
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
    const EquipmentRecord* type = GetSelectedType();
    if (!type) {
        wxLogWarning("ToolNPPanel::OnButtonAdd tree selection is not Ok.");
        return;
    }
    if (!NewPerformers::AddOfType(*type, m_amount->GetValue()).empty())
        wxLogStatus("ToolNPPanel::OnButtonAdd - Successfully Created Performers");
}

void ToolNPPanel::OnButtonEnsembleLoad(wxCommandEvent&)
{
    const wxString prefix = "ToolNPPanel::OnButtonEnsembleLoad: ";
    wxLogDebug(prefix);
    const std::unique_ptr<qvt::drillfile::PerformerMetadataList> ensemble =
        DrillDocument::GetInstance()->AskForEnsemble();
    if (!ensemble) {
        wxLogError(prefix + "Unable to load ensemble file.");
        return;
    }
    wxBusyCursor busy;
    const int added = NewPerformers::AddEnsemble(*ensemble);
    if (added > 0)
        wxLogStatus(prefix + "Successfully Created Performers");
    else
        wxLogStatus(prefix + "The ensemble holds no musician or guard member; no performer was created");
}

ToolPanel* ToolNewPerformer::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolNPPanel(parent);
    SetPanel(panel);
    panel->SetTool(this);
    return panel;
}
