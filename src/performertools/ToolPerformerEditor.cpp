/*
 * Edits the selected performers through a side panel and marks the current one in the field.
 * PerformerEditing holds an index into the shared selection, which can change between calls, so
 * the index is checked again at each use. A panel event calls a PerformerEditing setter, which
 * stages the performers in an EditCommit, changes them and pushes or amends the step; most
 * handlers then refresh the views through prv_Edited. UpdateToolDisplay goes the other way: it
 * normalises the index first, then fills the controls from the current performer. The tool's Draw
 * reads the same index through the panel.
 */
#include "performertools/ToolPerformerEditor.h"

#include "edits/PerformerDetailEdits.h"
#include "field/Gui.h"
#include "figures/ModelGroup.h"
#include "foundation/ProgramServices.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "platform/Prompt.h"
#include "platform/QvtTextCtrl.h"
#include "tools/PanelRows.h"
#include "tools/mySkinButtons.h"
#include "tools/myStaticText.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/treectrl.h>
#include <wx/wupdlock.h>

#include <GL/gl.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

namespace qvt::performertools {

// Asked for afresh by each method and not kept in a member, because the selection belongs to the
// singleton list and can change while the editor is open.
PerformerGroup* PerformerEditing::Selection()
{
    return PerformerListSingleton::GetInstance()->GetSelection(false);
}

// An index past the end goes back to the first member, not to the nearest one: with the index at 4
// and the selection shrunk to three members, it becomes 0.
void PerformerEditing::Normalise()
{
    const PerformerGroup* selection = Selection();
    if (!selection || selection->IsEmpty())
        m_current = -1;
    else if (m_current < 0 || m_current >= selection->GetNumberOfMembers())
        m_current = 0;
}

bool PerformerEditing::Next()
{
    const PerformerGroup* selection = Selection();
    if (!selection || selection->IsEmpty()) {
        m_current = -1;
        return false;
    }
    // With three members the index runs 0, 1, 2, 0. From -1 the first branch gives 0. An index
    // beyond the last matches neither branch and stays for Normalise to put right.
    const int last = selection->GetNumberOfMembers() - 1;
    if (m_current < last)
        ++m_current;
    else if (m_current == last)
        m_current = 0;
    return true;
}

bool PerformerEditing::Previous()
{
    const PerformerGroup* selection = Selection();
    if (!selection || selection->IsEmpty()) {
        m_current = -1;
        return false;
    }
    // With three members, 0 wraps to 2. The answer is true even if the index stays put, as with a
    // single member: it says that there is a selection to show, not that the index moved.
    if (m_current > 0)
        --m_current;
    else if (m_current == 0)
        m_current = selection->GetNumberOfMembers() - 1;
    return true;
}

// Checks the range itself instead of relying on an earlier Normalise, since the selection may have
// shrunk since. The setters use a null answer as their sign to do nothing.
std::shared_ptr<Performer> PerformerEditing::Current() const
{
    const PerformerGroup* selection = Selection();
    if (!selection || m_current < 0 || m_current >= selection->GetNumberOfMembers())
        return nullptr;
    return selection->GetPerformerAt<Performer>(m_current);
}

// Shared by the name and tag boxes, each with its own Typing, so moving from one box to the other
// never mixes their steps. The change is a plain function pointer: the callers' lambdas can't
// capture, so the text is handed through as an argument.
bool PerformerEditing::prv_EditCurrent(Typing& typing, const char* label, void (*change)(Performer&, const wxString&),
                                       const wxString& text)
{
    std::shared_ptr<Performer> current = Current();
    if (!current)
        return false;
    // Typing for another performer (reached by the arrows or chosen on the field) is an edit of its own.
    if (!typing.commit || typing.performer != current->GetName()) {
        // The label arrives untranslated, only marked for the catalogue by wxTRANSLATE, and is
        // translated here. Assigning the new commit destroys the old commit object.
        typing.commit = std::make_unique<edits::EditCommit>(wxGetTranslation(label).ToStdString());
        typing.performer = current->GetName();
    }
    // Staged before the change, as in prv_EditSelection, and again at each key: undo needs the
    // state from before the edit, so this order must stay.
    edits::StagePerformerDetails(*typing.commit, *current);
    change(*current, text);
    // Typing on extends the step of the last key while it is the newest; after another edit it is a new step.
    return typing.commit->Amend();
}

// Text equal to the present name makes no step and answers false.
bool PerformerEditing::SetName(const wxString& text)
{
    std::shared_ptr<Performer> current = Current();
    if (!current || current->GetDisplayName() == text)
        return false;
    return prv_EditCurrent(m_nameTyping, wxTRANSLATE("Performer Name"),
                           [](Performer& p, const wxString& value) { p.SetDisplayName(value); }, text);
}

bool PerformerEditing::SetTag(const wxString& text)
{
    // Tags are UTF-8 bytes, so the tag is decoded for the comparison and the text is encoded again
    // when stored.
    std::shared_ptr<Performer> current = Current();
    if (!current || wxString::FromUTF8(current->GetTag()) == text)
        return false;
    return prv_EditCurrent(m_tagTyping, wxTRANSLATE("Performer Label"),
                           [](Performer& p, const wxString& value) { p.SetTag(value.utf8_string()); }, text);
}

// The filter is called for each performer, so a caller that wants the whole selection passes one
// that returns true. The template is defined here because its callers are all in this source file.
template <class Change, class Filter>
bool PerformerEditing::prv_EditSelection(const char* label, Change change, Filter filter, bool colour)
{
    const PerformerGroup* selection = Selection();
    if (!selection)
        return false;
    edits::EditCommit commit(wxGetTranslation(label).ToStdString());
    for (int i = 0; i < selection->GetNumberOfMembers(); ++i) {
        std::shared_ptr<Performer> performer = selection->GetPerformerAt<Performer>(i);
        if (!performer || !filter(*performer))
            continue;
        // The flag must match what the change touches, since it decides which kind of state is
        // staged. SetColour is the one caller that passes true.
        if (colour)
            edits::StagePerformerColour(commit, *performer);
        else
            edits::StagePerformerDetails(commit, *performer);
        change(*performer);
    }
    // Reached even when the filter let nobody through; what Push answers is then the result.
    return commit.Push();
}

bool PerformerEditing::SetInstrument(const wxString& equipment)
{
    std::shared_ptr<Performer> current = Current();
    if (!current)
        return false;
    // Copied before the loop, so the filter compares against a fixed value. With three performers
    // of the current one's model and two of another selected, three get the equipment and two are
    // left alone.
    const wxString model = current->GetModel();
    return prv_EditSelection(wxTRANSLATE("Primary Equipment"), [&](Performer& p) { p.SetInstrument(equipment); },
                             [&](const Performer& p) { return p.GetModel() == model; });
}

bool PerformerEditing::SetChair(const wxString& chair)
{
    // A current performer is required, yet the change goes to the whole selection, whatever the
    // model.
    if (!Current())
        return false;
    return prv_EditSelection(wxTRANSLATE("Chair"), [&](Performer& p) { p.SetChair(chair); },
                             [](const Performer&) { return true; });
}

bool PerformerEditing::SetAbility(int ability)
{
    // The bounds match the six rows of kAbilities, whose row number is the stored value; a longer
    // list needs a wider range here.
    if (!Current() || ability < 0 || ability > 5)
        return false;
    return prv_EditSelection(wxTRANSLATE("Relative Ability"),
                             [&](Performer& p) { p.SetRelativeAbility(static_cast<std::int16_t>(ability)); },
                             [](const Performer&) { return true; });
}

bool PerformerEditing::SetBaseUniform(const wxString& uniform)
{
    std::shared_ptr<Performer> current = Current();
    if (!current)
        return false;
    // The name is looked up before anything is staged. One lookup is enough, because the filter
    // below admits only performers of the model it was made for. The file name is an output the
    // call demands and is not used.
    PerformerListUniforms* uniforms = PerformerListUniforms::Installed();
    wxString fileName;
    const wxString model = current->GetModel();
    if (!uniforms || uniforms->FindUniformByName(model, uniform, fileName) != PerformerListUniforms::Result::Found)
        return false;
    return prv_EditSelection(wxTRANSLATE("Base Uniform"), [&](Performer& p) { p.SetBaseUniform(uniform); },
                             [&](const Performer& p) { return p.GetModel() == model; });
}

bool PerformerEditing::SetMarker(const wxString& marker)
{
    return prv_EditSelection(wxTRANSLATE("Marker Style"), [&](Performer& p) { p.SetMarker(marker); },
                             [](const Performer&) { return true; });
}

bool PerformerEditing::SetColour(const wxColour& colour)
{
    return prv_EditSelection(wxTRANSLATE("Marker Color"), [&](Performer& p) { p.SetColour(colour); },
                             [](const Performer&) { return true; }, true);
}

}  // namespace qvt::performertools

namespace {

// A leaf of the equipment tree: the record it stands for.
class EditorEquipmentItem : public wxTreeItemData {
public:
    explicit EditorEquipmentItem(const EquipmentTexture* record) : m_record(record) {}
    const EquipmentTexture* GetRecord() const { return m_record; }

private:
    // Not owned. The tree deletes this item data together with its leaf, while the record stays
    // with the equipment list and must outlive the leaf.
    const EquipmentTexture* m_record;
};

// The chairs as the drill keeps them (in every language), and the relative abilities by their number; the lists
// show their translations.
const char* const kChairs[] = {wxTRANSLATE("Soloist"), wxTRANSLATE("1st"), wxTRANSLATE("2nd"), wxTRANSLATE("3rd"),
                               wxTRANSLATE("4th")};
// The row number is the ability stored in the performer, so reordering these texts would change
// the meaning of existing values.
const char* const kAbilities[] = {wxTRANSLATE("0 - Unknown"), wxTRANSLATE("1 - New"),  wxTRANSLATE("2 - Lacking"),
                                  wxTRANSLATE("3 - Average"), wxTRANSLATE("4 - Good"), wxTRANSLATE("5 - Strong")};

// Translates when called, not when the arrays are initialised, so the language in force at the
// time the panel is built applies.
template <std::size_t N>
wxArrayString Translated(const char* const (&texts)[N])
{
    wxArrayString items;
    for (const char* text : texts)
        items.Add(wxGetTranslation(text));
    return items;
}

// The row of the chair the drill keeps; wxNOT_FOUND for a chair the list does not offer.
int ChairRow(const wxString& chair)
{
    // Compares with the untranslated text, case included: "2nd" gives row 2, while "2ND" gives
    // wxNOT_FOUND.
    for (std::size_t row = 0; row < std::size(kChairs); ++row)
        if (chair == kChairs[row])
            return static_cast<int>(row);
    return wxNOT_FOUND;
}

}  // namespace

ToolPEPanel::ToolPEPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    CreateSection0(_("Individual"));
    CreateSection1(_("All Selected"));
    using qvt::tools::PanelRows;
    PanelRows individual(*this, 0);
    PanelRows selected(*this, 1);
    const int width = PanelRows::kFieldWidth;
    // A choice of the items, its first chosen.
    const auto choice = [&selected](const wxString& caption, const wxArrayString& items) {
        wxChoice* made = selected.Choice(caption, wxID_ANY, items);
        // The uniform and marker choices start without items, and then there is no row 0 to
        // choose.
        if (!items.empty())
            made->SetSelection(0);
        return made;
    };

    // The controls are children of this panel, so wxWidgets destroys them with it; the members are
    // plain pointers and must not be deleted.
    m_name = individual.Field(_("Performer Name:"),
                              new QvtTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, 20)));
    m_tag = individual.Field(_("Performer Label:"),
                             new QvtTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, 20)));
    auto [previous, next] = individual.HalfButtons(wxID_ANY, "<-", wxID_ANY, "->");
    individual.Gap();

    m_equipment = selected.Field(_("Primary Equipment:"), new QvtTextCtrl(this, wxID_ANY, _("Show Prime Eq Here"),
                                                                          wxDefaultPosition, wxSize(width, 20)));
    // For display only: equipment is changed through the tree and the Change button.
    m_equipment->Disable();
    m_tree = selected.Centred(new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(width, 160),
                                             wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE));
    // In the panel's own type, like the captions around it.
    m_tree->SetFont(GetFont());
    m_change = selected.Centred(new myPropertiesButtonHalf(this, wxID_ANY, _("Change")));
    m_chair = choice(_("Chair:"), Translated(kChairs));
    m_ability = choice(_("Relative Ability:"), Translated(kAbilities));
    m_uniform = choice(_("Base Uniform:"), wxArrayString());
    m_marker = choice(_("Marker Style:"), wxArrayString());
    m_colour = selected.Field(_("Marker Color:"), new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK));
    selected.Gap();

    // Must come before UpdateToolDisplay, which looks up the performer's marker in this list.
    // Unlike the uniforms and the equipment tree, the markers are not refilled at later refreshes.
    FillMarkerStyles();
    LayoutSections();
    Layout();
    UpdateToolDisplay();

    // Handlers are bound after the first fill, so that filling the controls, which selects a tree
    // item, does not run them on a panel still being built.
    m_name->Bind(wxEVT_TEXT, &ToolPEPanel::OnTextName, this);
    m_tag->Bind(wxEVT_TEXT, &ToolPEPanel::OnTextLabel, this);
    previous->Bind(wxEVT_BUTTON, &ToolPEPanel::OnButtonPrevious, this);
    next->Bind(wxEVT_BUTTON, &ToolPEPanel::OnButtonNext, this);
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &ToolPEPanel::OnTreeEquipmentSelChanged, this);
    m_change->Bind(wxEVT_BUTTON, &ToolPEPanel::OnButtonPrimaryEquipment, this);
    m_chair->Bind(wxEVT_CHOICE, &ToolPEPanel::OnChoiceChair, this);
    m_ability->Bind(wxEVT_CHOICE, &ToolPEPanel::OnChoiceRelativeAbility, this);
    m_uniform->Bind(wxEVT_CHOICE, &ToolPEPanel::OnChoiceBaseUniform, this);
    m_marker->Bind(wxEVT_CHOICE, &ToolPEPanel::OnChoiceMarkerStyle, this);
    m_colour->Bind(wxEVT_COLOURPICKER_CHANGED, &ToolPEPanel::OnColourPickerMarker, this);
}

ToolPEPanel::~ToolPEPanel()
{
    // The tree's items go before the panel: no selection event may reach a half-destroyed panel.
    m_tree->Unbind(wxEVT_TREE_SEL_CHANGED, &ToolPEPanel::OnTreeEquipmentSelChanged, this);
}

void ToolPEPanel::FillMarkerStyles()
{
    m_marker->Clear();
    // The rows are the marker names themselves, untranslated, because OnChoiceMarkerStyle stores
    // the chosen row's text as the marker.
    for (const auto& entry : Gui::GetInstance()->GetPerformerMarkers())
        m_marker->Append(entry.first);
}

void ToolPEPanel::FillBaseUniforms()
{
    // The uniforms of the first selected performer's figure, with the one it wears chosen.
    m_uniform->Clear();
    const std::shared_ptr<Performer> current = m_editing.Current();
    // The model is checked with HasModelGroup before its group is fetched; a performer whose model
    // is not known gets an empty list.
    ModelGroup* figure = current && Gui::GetInstance()->HasModelGroup(current->GetModel())
                           ? Gui::GetInstance()->GetModelGroup(current->GetModel())
                           : nullptr;
    if (!figure)
        return;
    for (const wxString& name : figure->GetUniformNames())
        m_uniform->Append(name);
    m_uniform->SetStringSelection(current->GetBaseUniform());
}

// Builds two levels of headings with the equipment as leaves below. Only leaves carry item data,
// which is how UpdateChangeButton and OnButtonPrimaryEquipment tell them from headings.
void ToolPEPanel::FillEquipmentTree(const Performer* current)
{
    // This also deletes the leaves' item data, so a pointer taken from GetItemData does not
    // survive a call to this method.
    m_tree->DeleteAllItems();
    // The box shows what the current performer holds: its equipment as the tree names it, or the name as the drill
    // spells it when no equipment has that name; the hint only without a performer.
    m_equipment->ChangeValue(current ? current->GetInstrument() : _("Show Prime Eq Here"));
    if (!current)
        return;
    bool shown = false;
    // The tree has the wxTR_HIDE_ROOT style, so this item is never seen and the first level looks
    // like the top.
    const wxTreeItemId root = m_tree->AddRoot(_("All"));
    std::vector<std::pair<wxString, wxTreeItemId>> firstLevel;
    // The equipment names placed under each second-level name, so that a repeated record gives one leaf.
    std::map<wxString, std::set<wxString>> placed;
    std::map<wxString, wxTreeItemId> secondLevel;
    for (EquipmentTexture* record : Gui::GetInstance()->GetEquipmentTexturesForModel(current->GetModel())) {
        // First-level headings are matched by their translated text, so two roots with the same
        // translation share one heading.
        const wxString first = wxGetTranslation(record->firstRoot);
        auto found = std::find_if(firstLevel.begin(), firstLevel.end(),
                                  [&](const auto& item) { return item.first == first; });
        const wxTreeItemId firstItem =
            found != firstLevel.end() ? found->second
                                      : firstLevel.emplace_back(first, m_tree->AppendItem(root, first)).second;
        // Second-level headings are matched by untranslated name across the whole tree: one
        // heading per name, under the first-level heading it was first met with.
        auto second = secondLevel.find(record->secondRoot);
        if (second == secondLevel.end())
            second = secondLevel
                         .emplace(record->secondRoot, m_tree->AppendItem(firstItem, wxGetTranslation(record->secondRoot)))
                         .first;
        if (!placed[record->secondRoot].insert(record->name).second)
            continue;
        const wxString leafText = wxGetTranslation(record->name);
        // The tree takes ownership of the item data; the two -1 arguments mean no images.
        const wxTreeItemId leaf = m_tree->AppendItem(second->second, leafText, -1, -1, new EditorEquipmentItem(record));
        // A drill may spell an instrument otherwise than the equipment list ("Trumpet", "trumpet").
        if (!shown && record->name.IsSameAs(current->GetInstrument(), false)) {
            // Only the first match is selected: if the same equipment name also sits under another
            // second-level heading, that later leaf does not take the selection over.
            shown = true;
            m_equipment->ChangeValue(leafText);
            // Once the handlers are bound this raises a selection event, which is harmless to the
            // drill because its handler only updates the Change button.
            m_tree->SelectItem(leaf);
        }
    }
}

void ToolPEPanel::UpdateChangeButton()
{
    const wxTreeItemId item = m_tree->GetSelection();
    m_change->Enable(item.IsOk() && !m_tree->ItemHasChildren(item) && m_tree->GetItemData(item));
    m_change->Refresh(false);
}

void ToolPEPanel::UpdateToolDisplay()
{
    {
        // The inner block ends the freeze before Refresh below, so the repaint is asked for on a
        // thawed window.
        wxWindowUpdateLocker freeze(this);
        // Comes first, because Current answers null for an index the selection no longer covers.
        m_editing.Normalise();
        std::shared_ptr<Performer> current = m_editing.Current();
        EnableSection(0, current != nullptr);
        EnableSection(1, current != nullptr);
        if (current) {
            // Shown without a change event: showing a name never writes it back.
            m_name->ChangeValue(current->GetDisplayName());
            m_tag->ChangeValue(wxString::FromUTF8(current->GetTag()));
            // A value the lists do not offer (a guard without a chair) leaves its choice empty, never showing
            // the value of the performer shown before.
            m_chair->SetSelection(ChairRow(current->GetChair()));
            // A stored ability doubles as its row: 3 selects the fourth row, while -1 or 6 selects
            // none.
            const int ability = current->GetRelativeAbility();
            m_ability->SetSelection(ability >= 0 && ability < static_cast<int>(m_ability->GetCount()) ? ability
                                                                                                     : wxNOT_FOUND);
            m_marker->SetSelection(m_marker->FindString(current->GetMarker(), true));
            m_colour->SetColour(current->GetColour());
        }
        FillBaseUniforms();
        FillEquipmentTree(current.get());
        UpdateChangeButton();
    }
    Refresh(false);
}

// Handlers pass false when their own control already shows the new value. For the label box this
// also avoids rewriting the text and rebuilding the equipment tree at each key typed.
void ToolPEPanel::prv_Edited(bool refreshPanel)
{
    if (refreshPanel)
        UpdateToolDisplay();
    qvt::GetProgramServices().RefreshDisplay();
}

void ToolPEPanel::OnButtonPrevious(wxCommandEvent&)
{
    // Stepping edits nothing, but the diamond moves to another performer, so the views are redrawn
    // as well as the panel.
    if (m_editing.Previous())
        prv_Edited(true);
}

void ToolPEPanel::OnButtonNext(wxCommandEvent&)
{
    if (m_editing.Next())
        prv_Edited(true);
}

void ToolPEPanel::OnTextName(wxCommandEvent&)
{
    m_editing.SetName(m_name->GetValue());
}

void ToolPEPanel::OnTextLabel(wxCommandEvent&)
{
    if (m_editing.SetTag(m_tag->GetValue()))
        prv_Edited(false);
}

void ToolPEPanel::OnTreeEquipmentSelChanged(wxTreeEvent&)
{
    // Choosing in the tree changes no performer; that waits for the Change button.
    UpdateChangeButton();
}

void ToolPEPanel::OnButtonPrimaryEquipment(wxCommandEvent&)
{
    const wxTreeItemId item = m_tree->GetSelection();
    // Null when nothing is chosen, and also for a heading, which has no item data.
    const auto* data = item.IsOk() ? dynamic_cast<EditorEquipmentItem*>(m_tree->GetItemData(item)) : nullptr;
    if (!data || !data->GetRecord()) {
        wxLogWarning("ToolPEPanel::OnButtonPrimaryEquipment: no equipment chosen");
        return;
    }
    // The record's untranslated name is stored, not the leaf's text. The refresh rebuilds the tree
    // and deletes the item data, so data must not be used after it.
    if (m_editing.SetInstrument(data->GetRecord()->name))
        UpdateToolDisplay();
}

void ToolPEPanel::OnChoiceChair(wxCommandEvent& event)
{
    const int row = event.GetSelection();
    // Stored by row from kChairs, because the event's own text is the translation: row 1 stores
    // "1st" in every language.
    if (row >= 0 && row < static_cast<int>(std::size(kChairs)))
        m_editing.SetChair(kChairs[row]);
}

void ToolPEPanel::OnChoiceRelativeAbility(wxCommandEvent& event)
{
    if (m_editing.SetAbility(event.GetInt()))
        prv_Edited(false);
}

void ToolPEPanel::OnChoiceBaseUniform(wxCommandEvent& event)
{
    // Leaves quietly without a performer, so the message below is not shown when there is nobody
    // to dress.
    if (!m_editing.Current())
        return;
    if (m_editing.SetBaseUniform(event.GetString())) {
        prv_Edited(false);
        return;
    }
    qvt::platform::GetPrompt().MessageBox(_("The Uniform you have selected could not be found"), _("Quorvant"),
                                          wxOK | wxICON_EXCLAMATION);
}

void ToolPEPanel::OnChoiceMarkerStyle(wxCommandEvent& event)
{
    if (m_editing.SetMarker(event.GetString()))
        prv_Edited(false);
}

void ToolPEPanel::OnColourPickerMarker(wxColourPickerEvent& event)
{
    if (m_editing.SetColour(event.GetColour()))
        prv_Edited(true);
}

ToolPanel* ToolPerformerEditor::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolPEPanel(parent);
    SetPanel(panel);
    panel->SetTool(this);
    return panel;
}

void ToolPerformerEditor::Draw(unsigned int renderMode)
{
    // Drawing the diamond in a selection pass could make it a pick hit. Without a panel there is
    // no editing state to read.
    if (renderMode != GL_RENDER || !m_panel)
        return;
    // The cast relies on CreatePanel, which hands SetPanel nothing but a ToolPEPanel.
    std::shared_ptr<Performer> current = static_cast<ToolPEPanel*>(m_panel)->GetEditing().Current();
    if (!current)
        return;
    const VECTOR3 at = current->GetCurrentPosition().GetPosition();
    glColor3f(1.0f, 1.0f, 1.0f);
    // The push and pop keep the translation from reaching whatever is drawn next. They do not
    // restore the colour, which stays as last set.
    glPushMatrix();
    glTranslatef(at.x, at.y, at.z);
    Gui::GetInstance()->DrawHighlightDiamond();
    glPopMatrix();
}
