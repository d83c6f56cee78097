/*
 * Runs the group tool: a side panel for choosing, creating, renaming, recolouring, splitting and
 * deleting performer groups, and the tool object that draws the chosen group's line and takes
 * clicks on it. Panel handlers hand a choice to the tool, which keeps it in m_choice; the panel
 * then reads it back through Owner() and refills its controls from it in UpdateToolDisplay.
 * Changes to the groups themselves go through qvt::edits. Split editing is shared by both sides:
 * the panel holds the m_groupEditing flag, while the tool draws segments and records splits only
 * as long as that flag is set. A refill deletes and rebuilds the tree's items, so item ids and
 * item data must not be kept across one.
 */
#include "performertools/ToolGroups.h"

#include "edits/GroupEdits.h"
#include "field/EquipmentTexture.h"
#include "field/Gui.h"
#include "foundation/ProgramServices.h"
#include "foundation/wxStringBoostSerialization.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "performertools/MemberTags.h"
#include "performertools/NewPerformers.h"
#include "platform/Prompt.h"
#include "platform/QvtTextCtrl.h"
#include "sets/Group.h"
#include "sets/Groups.h"
#include "tools/ToolSingleton.h"
#include "tools/PanelRows.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"

#include <wx/clrpicker.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/treectrl.h>
#include <wx/wupdlock.h>

#include <GL/gl.h>

#include <map>
#include <set>

using qvt::edits::GroupKind;
using qvt::performertools::GroupChoice;

namespace {

// These numbers must match the CreateSection0, CreateSection1 and CreateSection2 calls in the
// constructor, because PanelRows and EnableSection address a section by its number.
constexpr int kSelectSection = 0;
constexpr int kCreateSection = 1;
constexpr int kEditSection = 2;
constexpr float kGroupLineHeight = 0.7f;

wxString Shown(const std::string& name)
{
    return qvt::FromArchiveString(name);
}

std::string Stored(const wxString& text)
{
    return qvt::ToArchiveString(text);
}

GroupKind KindOf(bool permanent)
{
    return permanent ? GroupKind::Permanent : GroupKind::SetSpecific;
}

void Warn(const wxString& text)
{
    qvt::platform::GetPrompt().MessageBox(text, _("Quorvant"), wxOK | wxICON_EXCLAMATION | wxCENTRE);
}

// The group may be null, which is how UpdateToolDisplay calls this when nothing is chosen. The old
// rows are replaced, not added to.
void FillTags(wxListBox& list, const Group* group)
{
    list.Set(qvt::performertools::MemberTags(group));
}

// Yields null both for an invalid item and for an item without data of this type, so callers need
// a single check.
const GroupTreeItemData* DataOf(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    return item.IsOk() ? dynamic_cast<const GroupTreeItemData*>(tree.GetItemData(item)) : nullptr;
}

// The field position of a member at the group line's height; false when its performer is gone.
bool LinePoint(const Group& group, int member, VECTOR3& point)
{
    // A member can outlast its performer, so the result has to be checked before the position is
    // read.
    const std::shared_ptr<Performer> performer = group.GetPerformerAt<Performer>(member);
    if (!performer)
        return false;
    const VECTOR3 position = performer->GetCurrentPosition().GetPosition();
    // Only x and y come from the performer. The fixed height keeps the whole line level, whatever
    // the performer's own z is.
    point = VECTOR3(position.x, position.y, kGroupLineHeight);
    return true;
}

}  // namespace

// ---- Panel ----------------------------------------------------------------------------------------------------

ToolGRPanel::ToolGRPanel(wxWindow* parent) : ToolPanel(parent, true, true)
{
    // The sections have to exist before rows are put into them, and the rows before
    // LayoutSections. The controls are not filled here, since the panel has no tool yet;
    // CreatePanel does that once SetTool has been called.
    CreateSection0(_("Select"));
    CreateSection1(_("Create"));
    CreateSection2(_("Edit"));
    BuildSelectSection();
    BuildCreateSection();
    BuildEditSection();
    LayoutSections();
    Layout();
    CollapseSection1(false);
    CollapseSection2(false);

    // Binding comes last because the Build methods are what assign these control pointers.
    m_treeGroups->Bind(wxEVT_TREE_SEL_CHANGED, &ToolGRPanel::OnTreeSelChanged, this);
    m_treeGroups->Bind(wxEVT_TREE_ITEM_ACTIVATED, &ToolGRPanel::OnTreeItemActivated, this);
    m_checkShowStatic->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolGRPanel::OnCheckBoxShowGroups), nullptr, this);
    m_checkShowUser->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolGRPanel::OnCheckBoxShowGroups), nullptr, this);
    m_buttonSelectPermanent->Bind(wxEVT_BUTTON, &ToolGRPanel::OnButtonSelectPermanentGroup, this);
    // Both Delete buttons share one handler, which works out from the current selections whether a
    // permanent or a set group is meant.
    m_buttonDeletePermanent->Bind(wxEVT_BUTTON, &ToolGRPanel::OnButtonDeleteGroup, this);
    m_listSetGroups->Bind(wxEVT_LISTBOX, &ToolGRPanel::OnSetGroupChosen, this);
    m_listSetGroups->Bind(wxEVT_LISTBOX_DCLICK, &ToolGRPanel::OnListBoxSetGroupsDClick, this);
    m_buttonSelectSet->Bind(wxEVT_BUTTON, &ToolGRPanel::OnButtonSelectSetGroup, this);
    m_buttonDeleteSet->Bind(wxEVT_BUTTON, &ToolGRPanel::OnButtonDeleteGroup, this);
    m_textNewName->Bind(wxEVT_TEXT, &ToolGRPanel::OnTextNewGroupName, this);
    m_buttonCreate->Bind(wxEVT_BUTTON, &ToolGRPanel::OnButtonCreateGroup, this);
    m_buttonChangeName->Bind(wxEVT_BUTTON, &ToolGRPanel::OnButtonChangeGroupName, this);
    m_colourGroup->Bind(wxEVT_COLOURPICKER_CHANGED, &ToolGRPanel::OnColourPickerGroup, this);
    m_buttonSplit->Bind(wxEVT_BUTTON, &ToolGRPanel::OnButtonEditGroup, this);
}

ToolGRPanel::~ToolGRPanel()
{
    // The flag is cleared before the mode changes, so that if the change comes back through
    // ToolModeChosen, EndGroupEditing returns at once and does not refill a panel that is being
    // destroyed.
    if (m_groupEditing) {
        m_groupEditing = false;
        ToolSingleton::GetInstance()->SetToolMode(TOOL_MODE_PERFORMER);
    }
    // The tree's items go before the panel: no selection event may reach a half-destroyed panel.
    m_treeGroups->Unbind(wxEVT_TREE_SEL_CHANGED, &ToolGRPanel::OnTreeSelChanged, this);
    m_treeGroups->Unbind(wxEVT_TREE_ITEM_ACTIVATED, &ToolGRPanel::OnTreeItemActivated, this);
    m_listSetGroups->Unbind(wxEVT_LISTBOX, &ToolGRPanel::OnSetGroupChosen, this);
}

void ToolGRPanel::BuildSelectSection()
{
    using qvt::tools::PanelRows;
    PanelRows rows(*this, kSelectSection);
    const int width = PanelRows::kFieldWidth;
    // The root is hidden, so the headings look like top-level entries. With wxTR_SINGLE there is
    // at most one selected item, which GetSelection relies on.
    m_treeGroups = rows.Field(_("Permanent Groups:"),
                              new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(width, 200),
                                             wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE,
                                             wxDefaultValidator, "treeCtrl"));
    // In the panel's own type, like the captions around it.
    m_treeGroups->SetFont(GetFont());
    m_checkShowStatic = rows.Check(wxID_ANY, _("Show Static Groups"));
    // Both boxes start checked, so the first fill shows instrument groups and user groups alike.
    // SetValue sends no checkbox event.
    m_checkShowStatic->SetValue(true);
    m_checkShowUser = rows.Check(wxID_ANY, _("Show User Groups"));
    m_checkShowUser->SetValue(true);
    m_buttonSelectPermanent = rows.Button(wxID_ANY, _("Select Group"));
    m_buttonDeletePermanent = rows.Button(wxID_ANY, _("Delete Group"));
    // Stays off until OnTreeSelChanged sees a user group selected.
    m_buttonDeletePermanent->Disable();

    m_listSetGroups = rows.Field(_("Current Set Groups:"),
                                 new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(width, 120), 0, nullptr,
                                               wxLB_SINGLE, wxDefaultValidator, "listBox"));
    m_buttonSelectSet = rows.Button(wxID_ANY, _("Select Group"));
    m_buttonDeleteSet = rows.Button(wxID_ANY, _("Delete Group"));
    rows.Gap();
}

void ToolGRPanel::BuildCreateSection()
{
    using qvt::tools::PanelRows;
    PanelRows rows(*this, kCreateSection);
    const int width = PanelRows::kFieldWidth;
    m_listSelection = rows.Field(_("Current Selection:"),
                                 new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(width, 120), 0, nullptr,
                                               wxLB_SINGLE, wxDefaultValidator, "listBox"));
    m_textNewName = rows.Field(_("Name of New Group:"), new QvtTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                                                     wxSize(width, 20), 0, wxDefaultValidator, "text"));
    rows.Caption(_("Group Type:"));
    m_radioPermanent = rows.Radio(wxID_ANY, _("Permanent"), true);
    m_radioPermanent->SetValue(true);
    m_radioSetSpecific = rows.Radio(wxID_ANY, _("Set Specific"));
    m_buttonCreate = rows.Button(wxID_ANY, _("Create New Group"));
    // Stays off until OnTextNewGroupName finds a name that is neither empty nor taken.
    m_buttonCreate->Disable();
    rows.Gap();
}

void ToolGRPanel::BuildEditSection()
{
    using qvt::tools::PanelRows;
    PanelRows rows(*this, kEditSection);
    const int width = PanelRows::kFieldWidth;
    m_textGroupName = rows.Field(_("Group Name:"), new QvtTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                                                  wxSize(width, 20), 0, wxDefaultValidator, "text"));
    m_buttonChangeName = rows.Button(wxID_ANY, _("Change Group Name"));
    m_colourGroup = rows.Field(_("Group Color:"),
                               new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize,
                                                      wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "colourpicker"));
    m_listMembers = rows.Field(_("Performers in Group:"),
                               new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(width, 120), 0, nullptr,
                                             wxLB_SINGLE, wxDefaultValidator, "listBox"));
    m_buttonSplit = rows.Button(wxID_ANY, _("Split Group Line"));
    rows.Gap();
}

// Dereferences the tool unchecked, so it may only be used once SetTool has been called. The cast
// relies on the panel belonging to a ToolGroups, as CreatePanel arranges.
ToolGroups& ToolGRPanel::Owner() const
{
    return *static_cast<ToolGroups*>(GetTool());
}

// Brings the whole panel in line with the performer selection and the tool's choice. It rebuilds
// the tree, so callers must not use tree items or their data obtained before the call.
void ToolGRPanel::UpdateToolDisplay()
{
    if (!GetTool())
        return;
    {
        wxWindowUpdateLocker freeze(this);
        FillTags(*m_listSelection, PerformerListSingleton::GetInstance()->GetSelection(false));
        PopulateGroups();
        Group* current = Owner().GetCurrentGroup();
        // A temporary choice can be shown and selected, but its name, colour and line are not open
        // to editing.
        const bool editable = current && !Owner().GetChoice().IsTemporary();
        EnableSection(kEditSection, editable);
        if (current) {
            // ChangeValue, unlike SetValue, sends no text event, so a refill is not mistaken for
            // typing.
            m_textGroupName->ChangeValue(Shown(current->GetName()));
            const VECTOR4 colour = current->GetColor();
            // Group colours run from 0 to 1 and wxColour channels from 0 to 255. The cast drops
            // the fraction: 0.5 gives 127.5 and so 127.
            m_colourGroup->SetColour(wxColour(static_cast<unsigned char>(colour[0] * 255),
                                              static_cast<unsigned char>(colour[1] * 255),
                                              static_cast<unsigned char>(colour[2] * 255), 255));
        } else {
            m_textGroupName->ChangeValue(wxEmptyString);
            m_colourGroup->SetColour(*wxWHITE);
        }
        FillTags(*m_listMembers, current);
        m_buttonSplit->SetLabel(m_groupEditing ? _("Finish Split") : _("Split Group Line"));
        // While editing is on, the button stays enabled even if the choice is no longer editable;
        // otherwise the user could not leave the mode from here.
        m_buttonSplit->Enable(editable || m_groupEditing);
    }
    Refresh(false);
    Update();
}

// ---- Filling --------------------------------------------------------------------------------------------------

void ToolGRPanel::PopulateGroups()
{
    // What the user had open and chosen stays so across the refill.
    std::set<std::string> expanded;
    // Kept as a name and not as an item id, because DeleteAllItems below makes the old ids
    // useless.
    std::string chosen;
    // A branch and a leaf may carry the same name. Remembering which of the two was selected lets
    // FindTreeItem return to the right one.
    bool chosenLeaf = true;
    // On the first fill there is no root yet and so nothing to remember.
    if (m_treeGroups->GetRootItem().IsOk()) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId heading = m_treeGroups->GetFirstChild(m_treeGroups->GetRootItem(), cookie);
             heading.IsOk(); heading = m_treeGroups->GetNextChild(m_treeGroups->GetRootItem(), cookie)) {
            if (m_treeGroups->IsExpanded(heading))
                expanded.insert(DataOf(*m_treeGroups, heading)->GetName());
            // Headings and their direct children are the only levels looked at, since items deeper
            // than that are leaves and cannot be expanded. The inner walk needs a cookie of its
            // own, or it would disturb the outer one.
            wxTreeItemIdValue inner;
            for (wxTreeItemId sub = m_treeGroups->GetFirstChild(heading, inner); sub.IsOk();
                 sub = m_treeGroups->GetNextChild(heading, inner))
                if (m_treeGroups->IsExpanded(sub))
                    expanded.insert(DataOf(*m_treeGroups, sub)->GetName());
        }
        if (const GroupTreeItemData* data = DataOf(*m_treeGroups, m_treeGroups->GetSelection())) {
            chosen = data->GetName();
            chosenLeaf = !m_treeGroups->ItemHasChildren(m_treeGroups->GetSelection());
        }
    }
    // Tells OnTreeSelChanged that selection events now come from the refill and not from the user,
    // so it leaves the set list's selection alone.
    m_filling = true;
    m_treeGroups->DeleteAllItems();
    // Each item gets a data object, which the tree owns and deletes with the item. The data holds
    // the untranslated name, so lookups do not depend on the label shown.
    const wxTreeItemId root = m_treeGroups->AddRoot(_("All"), -1, -1, new GroupTreeItemData(GroupTreeItemData::kStatic, "All"));
    if (m_checkShowStatic->GetValue())
        PopulateStaticGroups(root);
    if (m_checkShowUser->GetValue()) {
        // The heading itself is marked kStatic. Only the groups under it are kUser, and only those
        // can be deleted.
        const wxTreeItemId user =
            m_treeGroups->AppendItem(root, _("User"), -1, -1, new GroupTreeItemData(GroupTreeItemData::kStatic, "User"));
        for (const std::string& name : GroupChoice::UserGroupNames())
            m_treeGroups->AppendItem(user, Shown(name), -1, -1, new GroupTreeItemData(GroupTreeItemData::kUser, name));
    }
    // Branches that no longer exist, for instance because a box was unchecked, are simply not
    // found and are skipped.
    for (const std::string& name : expanded)
        if (const wxTreeItemId item = FindTreeItem(name, false); item.IsOk())
            m_treeGroups->Expand(item);
    if (const wxTreeItemId item = chosen.empty() ? wxTreeItemId() : FindTreeItem(chosen, chosenLeaf); item.IsOk())
        m_treeGroups->SelectItem(item);
    // Done before the flag is cleared, so that the set list is refilled under the same protection
    // as the tree.
    PopulateSetGroups();
    m_filling = false;
}

// Places the drill's instruments under the categories of the equipment list. An instrument leaves
// the unplaced map only when it gets a leaf, and whatever is left at the end goes under "Other".
void ToolGRPanel::PopulateStaticGroups(const wxTreeItemId& root)
{
    using qvt::performertools::PerformerTypeTree;
    // The instruments in use, by their names in lower case: a drill may spell an instrument otherwise than the
    // equipment list ("Trumpet", "trumpet").
    std::map<wxString, std::string> unplaced;
    // The groups belong to this local pointer and are gone when the method returns, so only their
    // names are copied out.
    const std::unique_ptr<::Groups> instruments = PerformerListSingleton::GetInstance()->CreateInstrumentGroups();
    for (const Group* instrument : instruments->GetGroups())
        if (!instrument->GetName().empty())
            unplaced.emplace(wxString(instrument->GetName()).Lower(), instrument->GetName());
    std::map<const EquipmentRecord*, std::string> instrumentOf;
    std::vector<const EquipmentRecord*> records;
    for (const std::unique_ptr<EquipmentTexture>& texture : Gui::GetInstance()->GetEquipmentTextures()) {
        // A null texture is given the end iterator and so is skipped like one whose instrument is
        // not in use.
        const auto used = texture ? unplaced.find(texture->name.Lower()) : unplaced.end();
        if (used == unplaced.end())
            continue;
        records.push_back(texture.get());
        // Keeps the drill's spelling next to the equipment record. If the record says "Trumpet"
        // and the drill says "trumpet", the leaf's label comes from "Trumpet" but its data holds
        // "trumpet", the name by which the group is later chosen.
        instrumentOf[texture.get()] = used->second;
    }
    // The data takes the untranslated name while the label is translated, so expanded branches are
    // found again by a name that is independent of the language.
    auto data = [](const wxString& name) { return new GroupTreeItemData(GroupTreeItemData::kStatic, name.ToStdString()); };
    for (const PerformerTypeTree::Category& category : PerformerTypeTree::Build(records).categories) {
        const wxTreeItemId heading = m_treeGroups->AppendItem(root, wxGetTranslation(category.name), -1, -1,
                                                              data(category.name));
        for (const PerformerTypeTree::Group& group : category.groups) {
            const wxTreeItemId sub = m_treeGroups->AppendItem(heading, wxGetTranslation(group.name), -1, -1,
                                                              data(group.name));
            for (const EquipmentRecord* type : group.types) {
                const std::string& instrument = instrumentOf[type];
                m_treeGroups->AppendItem(sub, qvt::performertools::NewPerformers::DisplayName(type->name), -1, -1,
                                         new GroupTreeItemData(GroupTreeItemData::kStatic, instrument));
                // Erased here and not when the record was matched: an instrument whose record
                // finds no place in the type tree must still turn up under "Other". Erasing a
                // second time, when two records share an instrument, does nothing.
                unplaced.erase(wxString(instrument).Lower());
            }
        }
    }
    // Instruments that the equipment list does not name still make groups of their own.
    if (unplaced.empty())
        return;
    const wxTreeItemId other = m_treeGroups->AppendItem(root, _("Other"), -1, -1, data("Other"));
    for (const auto& [lower, instrument] : unplaced)
        m_treeGroups->AppendItem(other, Shown(instrument), -1, -1,
                                 new GroupTreeItemData(GroupTreeItemData::kStatic, instrument));
}

void ToolGRPanel::PopulateSetGroups()
{
    // Read before Set, which drops the selection along with the old rows.
    const wxString chosen = m_listSetGroups->GetStringSelection();
    wxArrayString rows;
    for (const std::string& name : GroupChoice::SetGroupRows())
        rows.Add(Shown(name));
    m_listSetGroups->Set(rows);
    // If the row is gone, nothing is selected. Selecting from code sends no list event, so
    // OnSetGroupChosen does not run.
    if (!chosen.empty())
        m_listSetGroups->SetStringSelection(chosen);
}

// Searches depth first and returns the first match in display order, or an invalid id if there is
// none. With leaf true only items without children match, with leaf false only items that have
// some.
wxTreeItemId ToolGRPanel::FindTreeItem(const std::string& name, bool leaf) const
{
    std::vector<wxTreeItemId> pending;
    if (m_treeGroups->GetRootItem().IsOk())
        pending.push_back(m_treeGroups->GetRootItem());
    while (!pending.empty()) {
        const wxTreeItemId item = pending.back();
        pending.pop_back();
        const GroupTreeItemData* data = DataOf(*m_treeGroups, item);
        // The hidden root is passed over because it can be neither selected nor expanded by the
        // user. Its data is named "All", so without this test a branch search for that name would
        // stop at the root.
        if (data && data->GetName() == name && item != m_treeGroups->GetRootItem() &&
            m_treeGroups->ItemHasChildren(item) != leaf)
            return item;
        wxTreeItemIdValue cookie;
        std::vector<wxTreeItemId> children;
        for (wxTreeItemId child = m_treeGroups->GetFirstChild(item, cookie); child.IsOk();
             child = m_treeGroups->GetNextChild(item, cookie))
            children.push_back(child);
        // Children go on the stack in reverse, so the first child is popped first. For children A,
        // B, C the stack receives C, B, A, and A with everything below it is visited before B.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return wxTreeItemId();
}

// Gathers the names of the leaves below an item, in display order. Headings in between add nothing
// themselves; an item without children adds its own name.
void ToolGRPanel::CollectBranchNames(const wxTreeItemId& item, std::vector<std::string>& names) const
{
    if (!item.IsOk())
        return;
    if (!m_treeGroups->ItemHasChildren(item)) {
        if (const GroupTreeItemData* data = DataOf(*m_treeGroups, item))
            names.push_back(data->GetName());
        return;
    }
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_treeGroups->GetFirstChild(item, cookie); child.IsOk();
         child = m_treeGroups->GetNextChild(item, cookie))
        CollectBranchNames(child, names);
}

// ---- Choosing -------------------------------------------------------------------------------------------------

void ToolGRPanel::EnablePermanentButtons(bool enableDelete, bool enableSelect)
{
    m_buttonDeletePermanent->Enable(enableDelete);
    m_buttonSelectPermanent->Enable(enableSelect);
}

void ToolGRPanel::EnableSetButtons(bool enableDelete, bool enableSelect)
{
    m_buttonDeleteSet->Enable(enableDelete);
    m_buttonSelectSet->Enable(enableSelect);
}

void ToolGRPanel::OnTreeSelChanged(wxTreeEvent&)
{
    const GroupTreeItemData* data = DataOf(*m_treeGroups, m_treeGroups->GetSelection());
    if (!data) {
        EnablePermanentButtons(false, false);
        return;
    }
    // Tree and set list share one selection: picking in the tree clears the list. During a refill
    // the list's row has to survive, hence the flag.
    if (!m_filling)
        m_listSetGroups->SetSelection(wxNOT_FOUND);
    EnableSetButtons(false, false);
    // Instrument groups and headings can be selected but not deleted.
    EnablePermanentButtons(data->GetGroupType() == GroupTreeItemData::kUser, true);
}

void ToolGRPanel::OnSetGroupChosen(wxCommandEvent&)
{
    const wxString text = m_listSetGroups->GetStringSelection();
    // Guards the row just clicked: a selection event caused by UnselectAll must not make
    // OnTreeSelChanged clear the list.
    m_filling = true;
    m_treeGroups->UnselectAll();
    m_filling = false;
    EnablePermanentButtons(false, false);
    if (text.empty())
        EnableSetButtons(false, false);
    else
        EnableSetButtons(!GroupChoice::IsAForm(Stored(text)), true);
}

void ToolGRPanel::OnTreeItemActivated(wxTreeEvent& event)
{
    SelectGroupPermanent(event.GetItem());
}

void ToolGRPanel::OnListBoxSetGroupsDClick(wxCommandEvent& event)
{
    // Run first so that the tree is deselected and the buttons fit the row before the group is
    // chosen.
    OnSetGroupChosen(event);
    SelectGroupSetSpecific(Stored(m_listSetGroups->GetStringSelection()));
}

void ToolGRPanel::OnButtonSelectPermanentGroup(wxCommandEvent&)
{
    SelectGroupPermanent(m_treeGroups->GetSelection());
}

void ToolGRPanel::OnButtonSelectSetGroup(wxCommandEvent&)
{
    if (m_listSetGroups->GetSelection() != wxNOT_FOUND)
        SelectGroupSetSpecific(Stored(m_listSetGroups->GetStringSelection()));
}

void ToolGRPanel::SelectGroupPermanent(const wxTreeItemId& item)
{
    const GroupTreeItemData* data = DataOf(*m_treeGroups, item);
    if (!data)
        return;
    // A branch stands for the groups of all leaves below it, so their union is chosen as a copy. A
    // leaf is chosen directly by its stored name.
    if (m_treeGroups->ItemHasChildren(item)) {
        std::vector<std::string> names;
        CollectBranchNames(item, names);
        Owner().SetCurrentGroupCopy(*GroupChoice::Union(names));
    } else {
        Owner().SetCurrentGroup(data->GetName(), true);
    }
    // The name may not lead to a group, so the result is tested before SelectCurrentGroup, which
    // uses the group unchecked. That method also refills the tree, after which item and data are
    // no longer valid.
    if (Owner().HasCurrentGroup())
        SelectCurrentGroup();
    else
        wxLogDebug("Trying to set empty Group!");
    qvt::GetProgramServices().RefreshDisplay();
}

void ToolGRPanel::SelectGroupSetSpecific(const std::string& name)
{
    if (name.empty())
        return;
    Owner().SetCurrentGroup(name, false);
    if (Owner().HasCurrentGroup())
        SelectCurrentGroup();
    qvt::GetProgramServices().RefreshDisplay();
}

// Carries the tool's choice over to the performer list. The caller must have made sure that there
// is a current group, since its name is read without a check.
void ToolGRPanel::SelectCurrentGroup()
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    const Group* current = Owner().GetCurrentGroup();
    list->SelectGroup(current, true);
    list->SetGroupName(current->GetName());
    list->UpdateSelectionWidgets(true, true);
    list->ShowSelectedCount();
    UpdateToolDisplay();
}

void ToolGRPanel::OnCheckBoxShowGroups(wxCommandEvent&)
{
    UpdateToolDisplay();
    qvt::GetProgramServices().RefreshDisplay();
}

// ---- Changing -------------------------------------------------------------------------------------------------

void ToolGRPanel::OnTextNewGroupName(wxCommandEvent&)
{
    const wxString name = m_textNewName->GetValue();
    // Runs on each change of the text, so the button follows the name as it is typed.
    m_buttonCreate->Enable(!name.empty() && !qvt::edits::IsGroupNameTaken(Stored(name)));
    Refresh(false);
}

void ToolGRPanel::OnButtonCreateGroup(wxCommandEvent&)
{
    const wxString text = m_textNewName->GetValue();
    // The handler checks again for itself, because the button's state follows only the text and
    // says nothing about whether performers are selected.
    if (!PerformerListSingleton::GetInstance()->GetSelection(false) || text.empty()) {
        Warn(_("You must create a name for this Group"));
        qvt::GetProgramServices().RefreshDisplay();
        return;
    }
    const std::string name = Stored(text);
    if (qvt::edits::IsGroupNameTaken(name)) {
        Warn(_("A group already existis with that name, please choose another one."));
        return;
    }
    const bool permanent = m_radioPermanent->GetValue();
    // Channels run from 0 to 254 and are divided by 255, so the brightest value is 254 / 255,
    // about 0.996. A new group is therefore never pure white.
    std::uniform_int_distribution<int> channel(0, 254);
    const VECTOR4 colour(channel(m_colours) / 255.0f, channel(m_colours) / 255.0f, channel(m_colours) / 255.0f, 1.0f);
    if (qvt::edits::CreateGroupFromSelection(name, KindOf(permanent), colour)) {
        // The new group becomes the current one at once, ready for the Edit section. On failure
        // the typed name is left in place.
        Owner().SetCurrentGroup(name, permanent);
        m_textNewName->SetValue(wxEmptyString);
        m_buttonCreate->Disable();
    } else {
        wxLogError("ToolGRPanel::OnBUttonCreateGroup copying to group %s from selection failed.", text);
    }
    qvt::GetProgramServices().RefreshDisplay();
}

void ToolGRPanel::OnButtonChangeGroupName(wxCommandEvent&)
{
    const wxString text = m_textGroupName->GetValue();
    Group* current = Owner().GetCurrentGroup();
    if (!current || text.empty())
        return;
    const std::string name = Stored(text);
    // Keeping the present name is allowed; without the first test the group's own name would count
    // as taken.
    if (name != current->GetName() && qvt::edits::IsGroupNameTaken(name)) {
        Warn(_("A group already existis with that name, please choose another one."));
        // Puts the real name back, so the field does not go on showing one that was refused.
        m_textGroupName->ChangeValue(Shown(current->GetName()));
        return;
    }
    qvt::edits::RenameGroup(*current, name);
    UpdateToolDisplay();
}

void ToolGRPanel::OnColourPickerGroup(wxColourPickerEvent& event)
{
    Group* current = Owner().GetCurrentGroup();
    if (!current) {
        wxLogError("ToolGRPanel::OnColourPickerGroup: No group selected");
        return;
    }
    const wxColour colour = event.GetColour();
    // Converts channels from 0 to 255 into 0 to 1, so 51 becomes 0.2. Alpha is fixed at 1,
    // whatever the picker reports.
    qvt::edits::RecolourGroup(*current, VECTOR4(colour.Red() / 255.0f, colour.Green() / 255.0f,
                                                colour.Blue() / 255.0f, 1.0f));
    qvt::GetProgramServices().RefreshDisplay();
}

void ToolGRPanel::OnButtonDeleteGroup(wxCommandEvent&)
{
    std::string name;
    bool permanent = true;
    const wxTreeItemId item = m_treeGroups->GetSelection();
    const GroupTreeItemData* data = DataOf(*m_treeGroups, item);
    // A selected leaf in the tree takes precedence. With a heading selected the set list is looked
    // at instead, and if that has no selection the name stays empty and nothing is deleted.
    if (data && !m_treeGroups->ItemHasChildren(item)) {
        // An instrument's group is the drill's own doing: it goes only with its performers.
        if (data->GetGroupType() != GroupTreeItemData::kUser)
            return;
        name = data->GetName();
    } else if (m_listSetGroups->GetSelection() != wxNOT_FOUND) {
        name = Stored(m_listSetGroups->GetStringSelection());
        permanent = false;
        // A form is deleted with the form tools, not here.
        if (GroupChoice::IsAForm(name))
            return;
    }
    if (name.empty())
        return;
    // The tool lets go of the group before it is deleted, so that the choice does not go on
    // referring to it. The name is a local copy and outlives any refill of the tree this causes.
    if (Group* current = Owner().GetCurrentGroup(); current && current->GetName() == name)
        Owner().SetCurrentGroup(std::string(), true);
    qvt::edits::DeleteGroup(name, KindOf(permanent));
    UpdateToolDisplay();
    qvt::GetProgramServices().RefreshDisplay();
}

void ToolGRPanel::OnButtonEditGroup(wxCommandEvent&)
{
    ToggleGroupEditing();
}

void ToolGRPanel::ToggleGroupEditing()
{
    // Entering the mode needs a current group, but leaving it does not, so the user cannot get
    // stuck in it.
    if (!m_groupEditing && !Owner().HasCurrentGroup())
        return;
    if (!m_groupEditing) {
        ToolSingleton::GetInstance()->SetToolMode(TOOL_MODE_GROUP);
        m_groupEditing = true;
        // Starts with no splits marked, whatever an earlier round left behind.
        Owner().GetChoice().ClearSplits();
    } else {
        ToolSingleton::GetInstance()->SetToolMode(TOOL_MODE_PERFORMER);
        m_groupEditing = false;
        Owner().GetChoice().SplitCurrent();
    }
    UpdateToolDisplay();
    qvt::GetProgramServices().RefreshDisplay();
}

// Leaves editing and drops the marked splits. It does not touch the tool mode, which is the
// caller's business: ToolModeChosen is called with a mode already picked, and Reset sets one
// afterwards. Does nothing when editing is off.
void ToolGRPanel::EndGroupEditing()
{
    if (!m_groupEditing)
        return;
    m_groupEditing = false;
    Owner().GetChoice().ClearSplits();
    UpdateToolDisplay();
}

// ---- Tool -----------------------------------------------------------------------------------------------------

ToolPanel* ToolGroups::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolGRPanel(parent);
    SetPanel(panel);
    // Must come before UpdateToolDisplay, which returns without filling anything while the panel
    // has no tool.
    panel->SetTool(this);
    panel->UpdateToolDisplay();
    return panel;
}

ToolGRPanel* ToolGroups::Panel() const
{
    return static_cast<ToolGRPanel*>(GetPanel());
}

// Also false while there is no panel, so callers may use Panel() freely once this has returned
// true.
bool ToolGroups::IsEditing() const
{
    return Panel() && Panel()->IsGroupEditing();
}

// Chooses by name and kind, then brings the display up to date. Callers pass an empty name to drop
// the choice. Whether a group was found has to be asked afterwards with HasCurrentGroup.
void ToolGroups::SetCurrentGroup(const std::string& name, bool permanent)
{
    m_choice.Choose(name, KindOf(permanent));
    UpdateToolDisplay();
}

void ToolGroups::SetCurrentGroupCopy(const Group& group)
{
    m_choice.ChooseCopy(group);
    UpdateToolDisplay();
}


// Draws the current group's line, segment by segment, while it is being split. Each segment is
// drawn under its own pick name, so that Press can tell which one was hit.
void ToolGroups::Draw(unsigned int)
{
    const Group* group = m_choice.Current();
    if (!group || m_choice.IsTemporary() || !IsEditing())
        return;
    const VECTOR4 colour = group->GetColor();
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
    glPushMatrix();
    glLoadIdentity();
    // The line doubles in width under the pointer; Hover sets the flag and asks for the redraw.
    glLineWidth(m_groupHover ? 8.0f : 4.0f);
    glPushName(kPickSegments);
    // A placeholder for the segment number: glLoadName replaces the top of the name stack, so an
    // entry has to be there first.
    glPushName(0);
    VECTOR3 from;
    bool hasFrom = LinePoint(*group, 0, from);
    // Segment i joins members i and i + 1, so 4 members give segments 0, 1 and 2. A group with
    // fewer than two members draws nothing.
    for (int i = 0; i + 1 < group->GetNumberOfMembers(); ++i) {
        VECTOR3 to;
        const bool hasTo = LinePoint(*group, i + 1, to);
        // A missing performer removes the segments on both sides of it: with member 1 of 4 gone,
        // only segment 2 is drawn. Segments marked as split are left out too, which shows the gap.
        // The numbers of the others do not shift.
        if (hasFrom && hasTo && !m_choice.IsSplit(i)) {
            // OpenGL does not allow glLoadName between glBegin and glEnd, so each segment is a
            // strip of its own.
            glLoadName(static_cast<GLuint>(i));
            glBegin(GL_LINE_STRIP);
            glVertex3f(from.x, from.y, from.z);
            glVertex3f(to.x, to.y, to.z);
            glEnd();
        }
        from = to;
        hasFrom = hasTo;
    }
    // Two names and one matrix were pushed, and as many are popped, so the caller's stacks are
    // left as they were.
    glPopName();
    glPopName();
    glPopMatrix();
}

bool ToolGroups::Press(const qvt::views::ToolPointer& pointer)
{
    using Kind = qvt::views::ToolHit::Kind;
    const qvt::views::ToolHit& hit = pointer.hit;
    if (!IsEditing()) {
        // Outside editing, a press on empty field in form mode drops the current group. The press
        // is still reported as not handled.
        if (hit.kind == Kind::None && qvt::GetProgramServices().GetToolMode() == TOOL_MODE_FORM)
            SetCurrentGroup(std::string(), true);
        return false;
    }
    const Group* current = m_choice.Current();
    // These are the names pushed in Draw: kPickSegments arrives as the part, and the segment
    // number is the first entry of the handle.
    if (hit.kind == Kind::ToolHandle && hit.part == static_cast<int>(kPickSegments) && !hit.handle.empty()) {
        if (current)
            m_choice.AddSplit(hit.handle.front());
        return true;
    }
    if (hit.kind != Kind::GroupLine)
        return false;
    // A group line of editing mode: list (0 the drill's, 1 the subset's), group, segment.
    const ::Groups* list = qvt::edits::GroupListOf(hit.part == 0 ? GroupKind::Permanent : GroupKind::SetSpecific);
    // Without a list of that kind the vector is empty, and the range test on hit.index below then
    // fails.
    const std::vector<Group*> groups = list ? list->GetGroups() : std::vector<Group*>();
    // The index is tested before it is used, and the group found must be the current one. A press
    // on another group's line marks no split but still counts as handled.
    if (current && !hit.handle.empty() && hit.index >= 0 && hit.index < static_cast<int>(groups.size()) &&
        groups[static_cast<size_t>(hit.index)] == current)
        m_choice.AddSplit(hit.handle.front());
    return true;
}

void ToolGroups::Hover(const qvt::views::ToolPointer& pointer)
{
    using Kind = qvt::views::ToolHit::Kind;
    const qvt::views::ToolHit& hit = pointer.hit;
    const bool over = IsEditing() && (hit.kind == Kind::GroupLine || (hit.kind == Kind::ToolHandle &&
                                                                        hit.part == static_cast<int>(kPickSegments)));
    // Redraws only when the pointer enters or leaves a line, not on each movement.
    if (over == m_groupHover)
        return;
    m_groupHover = over;
    qvt::GetProgramServices().RefreshDisplay();
}

bool ToolGroups::Reset(ToolResetReason)
{
    m_choice.Release();
    m_groupHover = false;
    if (IsEditing()) {
        // Editing is ended before the mode is set, so that a resulting ToolModeChosen finds
        // nothing left to end.
        Panel()->EndGroupEditing();
        ToolSingleton::GetInstance()->SetToolMode(TOOL_MODE_PERFORMER);
    }
    return true;
}

// Choosing another mode elsewhere ends split editing, so the panel's flag does not outlast group
// mode. Group mode itself is let through, since ToggleGroupEditing sets it on the way in.
void ToolGroups::ToolModeChosen(int mode)
{
    if (mode != TOOL_MODE_GROUP && Panel())
        Panel()->EndGroupEditing();
}
