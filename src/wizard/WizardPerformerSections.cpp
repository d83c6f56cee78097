/*
 * Lets the user put together the sections of the ensemble, each a kind of equipment with a count.
 * The handlers change the shared selections first and then call FillRows, which rebuilds the list
 * box from them, so a row's index is also the index of its section. Update looks after the other
 * half of the state, which controls may be used, from whether an ensemble file is held and whether
 * a leaf of the tree is selected. Handlers that can alter either condition call it last.
 */
#include "wizard/WizardPerformerSections.h"

#include "field/EquipmentTexture.h"
#include "field/Gui.h"
#include "performers/PerformerMetadataList.h"
#include "performertools/NewPerformers.h"
#include "tools/ToolHost.h"
#include "tools/mySkinButtons.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"
#include "wizard/EnsemblePresets.h"
#include "wizard/NewDrillWizardSelections.h"
#include "wizard/Wizard.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

namespace {

constexpr int kAddId = 0;
constexpr int kRemoveId = 1;
constexpr int kSectionCountId = 2;
// Upper bound of a single spin value, for adding and for editing a row. The rows are not added up
// against it here.
constexpr int kMostPerformers = 500;

// The tree item owns this object and deletes it with itself. The kind inside is only borrowed from
// the textures that Gui keeps, so those must outlive the tree.
class KindData : public wxTreeItemData {
public:
    explicit KindData(const EquipmentTexture* kind) : m_kind(kind) {}
    const EquipmentTexture* m_kind;
};

}  // namespace

// Creates the controls, fills the preset choice and the tree, and binds the handlers last, so that
// filling a control cannot run a handler on a half-built page.
WizardPerformerSections::WizardPerformerSections(wxWizard* parent) : myWizardPageSimple(parent, true)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(MakeTitle(_("Ensemble")), 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->Add(MakeLabel(_("Ensemble Presets:"), 235, 11, wxALIGN_RIGHT), 0, wxALL, 5);
    m_presets = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(180, -1));
    grid->Add(m_presets, 0, wxALL, 5);
    grid->Add(MakeLabel(_("Available Performers"), 235, 11, wxALIGN_CENTRE_HORIZONTAL, true), 0,
              wxLEFT | wxRIGHT | wxTOP, 5);
    grid->Add(MakeLabel(_("Current Ensemble"), 235, 11, wxALIGN_CENTRE_HORIZONTAL, true), 0,
              wxLEFT | wxRIGHT | wxTOP, 5);
    m_tree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(180, 110),
                            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxBORDER_STATIC);
    grid->Add(m_tree, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    m_list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(180, 110), 0, nullptr,
                           wxLB_SINGLE | wxBORDER_STATIC | wxLB_ALWAYS_SB);
    grid->Add(m_list, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    // Makes one spin and button pair and stores both through the references to the member
    // pointers. Spins run from 1 to kMostPerformers, so neither can ask for a section of zero
    // performers.
    auto spinRow = [this, &grid](mySpinCtrl*& spin, int spinId, myPropertiesButtonHalf*& button, int buttonId,
                                 const wxString& label) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->AddStretchSpacer(1);
        spin = new mySpinCtrl(this, spinId, "1", wxDefaultPosition, wxSize(75, 20), wxSP_ARROW_KEYS, 1,
                              kMostPerformers, 1);
        row->Add(spin, 0, wxALL, 5);
        button = new myPropertiesButtonHalf(this, buttonId, label);
        row->Add(button, 0, wxALL, 5);
        row->AddStretchSpacer(1);
        grid->Add(row, 1, wxEXPAND | wxALL, 5);
    };
    // The grid fills from left to right in two columns, which puts Add under the tree and Remove
    // under the list.
    spinRow(m_addCount, wxID_ANY, m_add, kAddId, _("Add"));
    spinRow(m_sectionCount, kSectionCountId, m_remove, kRemoveId, _("Remove"));
    // Nothing is selected in the tree yet. Update enables the button once a leaf is.
    m_add->Disable();
    // Fills the left cell of the last grid row. Without it Load would slide over to the left
    // column.
    grid->AddStretchSpacer(1);
    auto* loadRow = new wxBoxSizer(wxHORIZONTAL);
    loadRow->AddStretchSpacer(1);
    m_load = new myPropertiesButtonHalf(this, wxID_ANY, _("Load"));
    loadRow->Add(m_load, 0, wxALL, 5);
    loadRow->AddStretchSpacer(1);
    grid->Add(loadRow, 1, wxEXPAND | wxALL, 5);
    sizer->Add(grid, 1, wxEXPAND | wxALL, 5);

    SetInstructions({wxTRANSLATE("Step 3:"), wxTRANSLATE("Choose Performers to go in your Production "),
                     wxTRANSLATE("Select a Group from the list on the left to add "),
                     wxTRANSLATE("Or Choose a preset from the Drop-Down at the top")});
    AddButtonBar(sizer);
    SetSizer(sizer);
    Layout();
    FillPresetChoice();
    FillPerformerTree();

    // Spin and button events travel up from the controls to the page, so the handlers bound here
    // need an id to tell them apart: the add spin has no fixed id and does not reach OnSpinCount.
    // The controls bound directly below need no id.
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &WizardPerformerSections::OnPageChanged, this);
    Bind(wxEVT_SPINCTRL, &WizardPerformerSections::OnSpinCount, this, kSectionCountId);
    Bind(wxEVT_BUTTON, &WizardPerformerSections::OnButtonAdd, this, kAddId);
    Bind(wxEVT_BUTTON, &WizardPerformerSections::OnButtonRemove, this, kRemoveId);
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &WizardPerformerSections::OnTreeSelChanged, this);
    m_list->Bind(wxEVT_LISTBOX, &WizardPerformerSections::OnListBoxSelect, this);
    m_presets->Bind(wxEVT_CHOICE, &WizardPerformerSections::OnChoicePreset, this);
    m_load->Bind(wxEVT_BUTTON, &WizardPerformerSections::OnButtonEnsembleLoad, this);
}

// A count of 12 gives "12", two spaces and the display name. A section without equipment passes an
// empty name on to DisplayName instead of following a null pointer.
wxString WizardPerformerSections::RowText(const NewDrillWizardSection& section)
{
    const wxString name = section.equipment ? section.equipment->name : wxString();
    return wxString::Format("%d  ", section.count) + qvt::performertools::NewPerformers::DisplayName(name);
}

void WizardPerformerSections::FillPresetChoice()
{
    m_presets->Clear();
    // OnChoicePreset finds a preset again by the text shown here, not by its position, so this
    // text and FindByLabel have to agree.
    for (const EnsemblePreset& preset : EnsemblePresets::All())
        m_presets->Append(preset.sections.empty() ? EnsemblePresets::NoneLabel() : preset.Label());
    // Selecting from code sends no choice event, so the sections stay as they are.
    m_presets->SetSelection(0);
}

// Builds three levels under the hidden root: categories, groups and types. Only the types carry a
// KindData, which is how SelectedKind tells them from the rest.
void WizardPerformerSections::FillPerformerTree()
{
    using qvt::performertools::PerformerTypeTree;
    m_tree->DeleteAllItems();
    const wxTreeItemId root = m_tree->AddRoot(_("All"));
    std::vector<const EquipmentRecord*> records;
    for (const std::unique_ptr<EquipmentTexture>& kind : Gui::GetInstance()->GetEquipmentTextures())
        records.push_back(kind.get());
    for (const PerformerTypeTree::Category& category : PerformerTypeTree::Build(records).categories) {
        const wxTreeItemId categoryItem = m_tree->AppendItem(root, wxGetTranslation(category.name));
        for (const PerformerTypeTree::Group& group : category.groups) {
            const wxTreeItemId groupItem = m_tree->AppendItem(categoryItem, wxGetTranslation(group.name));
            // The cast back to EquipmentTexture holds because the records given to Build all came
            // from the texture list above. A record from any other source would break it.
            for (const EquipmentRecord* type : group.types)
                m_tree->AppendItem(groupItem, qvt::performertools::NewPerformers::DisplayName(type->name), -1, -1,
                                   new KindData(static_cast<const EquipmentTexture*>(type)));
        }
    }
}

// Rebuilds the whole list, then selects the given row if it exists. With three sections, 2 selects
// the last row, while 3 or wxNOT_FOUND leaves nothing selected and the spin unchanged.
void WizardPerformerSections::FillRows(int selected)
{
    const NewDrillWizardSelections& selections = GetSelections();
    m_list->Clear();
    for (int i = 0; i < selections.GetSectionCount(); ++i)
        m_list->Append(RowText(*selections.GetSection(i)));
    if (selected >= 0 && selected < static_cast<int>(m_list->GetCount())) {
        m_list->SetSelection(selected);
        // The row's count beside it, as a click on the row shows it: the spin's next step starts from there.
        m_sectionCount->SetValue(selections.GetSection(selected)->count);
    }
}

const EquipmentTexture* WizardPerformerSections::SelectedKind() const
{
    const wxTreeItemId item = m_tree->GetSelection();
    // Stops at categories and groups that have children. A group with no types gets past this
    // test, but it has no KindData, so the cast below still ends in null.
    if (!item.IsOk() || m_tree->HasChildren(item))
        return nullptr;
    const auto* data = dynamic_cast<const KindData*>(m_tree->GetItemData(item));
    return data ? data->m_kind : nullptr;
}

void WizardPerformerSections::Update()
{
    const bool editable = !GetSelections().HasEnsemble();
    m_tree->Enable(editable);
    m_addCount->Enable(editable);
    m_sectionCount->Enable(editable);
    m_remove->Enable(editable);
    // Add needs both an unlocked list and a leaf to add, so this depends on the tree's selection
    // as well. That is why OnTreeSelChanged calls Update.
    m_add->Enable(editable && SelectedKind() != nullptr);
    Refresh();
}

void WizardPerformerSections::OnPageChanged(wxWizardEvent&)
{
    // The old selection is read before FillRows clears the list, so coming back to the page keeps
    // the same row highlighted if its index still exists.
    FillRows(m_list->GetSelection());
}

void WizardPerformerSections::OnButtonAdd(wxCommandEvent&)
{
    if (const EquipmentTexture* kind = SelectedKind()) {
        GetSelections().AddSectionOf(*kind, m_addCount->GetValue());
        // Selects the last row, so that the count spin and Remove act on it at once.
        FillRows(GetSelections().GetSectionCount() - 1);
    }
}

void WizardPerformerSections::OnButtonRemove(wxCommandEvent&)
{
    const int selected = m_list->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    GetSelections().RemoveSection(selected);
    // Leaves no row selected. The rows below the removed one move up by one, so keeping the index
    // would let a second click remove a neighbour the user never chose.
    FillRows(wxNOT_FOUND);
}

void WizardPerformerSections::OnListBoxSelect(wxCommandEvent&)
{
    // The null check covers a list without a selection as well as an index that has no section.
    if (const NewDrillWizardSection* section = GetSelections().GetSection(m_list->GetSelection()))
        m_sectionCount->SetValue(section->count);
}

void WizardPerformerSections::OnSpinCount(wxSpinEvent&)
{
    const int selected = m_list->GetSelection();
    if (NewDrillWizardSection* section = GetSelections().GetSection(selected)) {
        // Writes straight into the section held by the selections, so there is nothing to store
        // when the page is left.
        section->count = m_sectionCount->GetValue();
        // Replaces only this row's text, so the list keeps its selection and scroll position while
        // the user steps the spin.
        m_list->SetString(static_cast<unsigned>(selected), RowText(*section));
    }
}

void WizardPerformerSections::OnTreeSelChanged(wxTreeEvent&)
{
    Update();
}

void WizardPerformerSections::OnChoicePreset(wxCommandEvent&)
{
    // The sections are replaced before FillRows reads them. Update follows because the choice can
    // change whether the list is locked.
    GetSelections().UsePreset(EnsemblePresets::FindByLabel(m_presets->GetStringSelection()));
    FillRows(wxNOT_FOUND);
    Update();
}

void WizardPerformerSections::OnButtonEnsembleLoad(wxCommandEvent&)
{
    wxLogDebug("WizardPerformerSections::OnButtonEnsembleLoad");
    NewDrillWizardSelections& selections = GetSelections();
    // Null means the load failed. On success the sections are replaced from the ensemble before
    // FillRows runs, since the list is drawn from the selections alone, and the final Update then
    // locks the controls.
    const PerformerMetadataList* ensemble = selections.LoadEnsemble(GetWizard().GetHost().GetDocument());
    if (!ensemble) {
        ShowMessage(_("Failed to load ensemble"));
        // The file held before is gone with the failed load: the list is the user's to edit again.
        Update();
        return;
    }
    ensemble->Log();
    selections.UseEnsembleSections();
    ShowMessage(_("Ensemble loaded successfully!") + "\n\n" +
                _("Performers can be added and removed when the wizard is complete"));
    FillRows(wxNOT_FOUND);
    Update();
}
