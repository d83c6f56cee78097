/*
 * Lays out the three sections of the show manager's panel and joins their controls to a
 * ShowManager, which does the actual work. Text fields, the starting-set spin and the list have
 * handlers of their own, while the buttons share OnButton, which picks the manager's call by the
 * sender. Once a button's operation returns, Done refreshes the frame and then the panel.
 * UpdateToolDisplay takes one State from the manager and spreads it over the controls. The manager
 * has to exist before the panel is built and must live as long as the panel's handlers can run,
 * since they hold a reference to it.
 */
#include "show/ToolShowManager.h"

#include "drillfile/DrillDocument.h"
#include "platform/QvtTextCtrl.h"
#include "show/PanelTexts.h"
#include "tools/DocumentHost.h"
#include "tools/PanelRows.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

#include <functional>
#include <tuple>

using qvt::show::ShowLabel;
using qvt::show::ShowManager;
using qvt::show::ShowText;
using qvt::tools::PanelRows;

namespace {

// The line break depends on the text so far, not on the position in the list: {"A", "B"} gives A,
// a break and B, while an empty first line adds no break. An empty list gives an empty string.
wxString TooltipLines(std::initializer_list<wxString> lines)
{
    wxString joined;
    for (const wxString& line : lines)
        joined += (joined.empty() ? "" : "\n") + line;
    return joined;
}

}  // namespace

// ---- The tool --------------------------------------------------------------------------------------------------

ToolPanel* ToolShowManager::CreatePanel(wxWindow* parent)
{
    // Stands in when the tool has no host. It is static so that a reference to it stays valid
    // after this call returns.
    static DocumentHost windowless;
    // Must come before the panel, whose constructor dereferences GetManager(). A second call
    // destroys the former manager, so a panel bound to that one has to be gone by then.
    m_manager = std::make_unique<ShowManager>(GetHost() ? *GetHost() : windowless);
    m_smPanel = new ToolSMPanel(parent, *this);
    m_smPanel->SetTool(this);
    SetPanel(m_smPanel);
    return m_smPanel;
}

// Any reason but a segment switch gives false. The manager's own loads count as such a switch
// because IsSwitchingSegment is true while they run.
bool ToolShowManager::Reset(ToolResetReason reason)
{
    return reason == ToolResetReason::SegmentSwitched;
}

// ---- The panel -------------------------------------------------------------------------------------------------

ToolSMPanel::ToolSMPanel(wxWindow* parent, ToolShowManager& tool) : ToolPanel(parent, true, true), m_tool(tool)
{
    const wxSize field(PanelRows::kFieldWidth, 20);
    CreateSection0(_("Show"));
    {
        PanelRows rows(*this, 0);
        rows.Caption(_("Find .Qvt File:"));
        // Kept in no member, so this button is later found and recognised by its id, unlike the
        // others, which OnButton compares by pointer.
        myPropertiesButton* find = rows.Button(kFindQvt, _("Find .Qvt"));
        find->SetToolTip(TooltipLines({_("Find a new .Qvt file for this Show."),
                                _("This is useful if you have transferred drl files between computers "),
                                _("and need to link the drl file back with the corrisponding Qvt file.")}));
        m_showTitle = rows.Field(_("Show Title:"), new QvtTextCtrl(this, kShowTitle, wxString(), wxDefaultPosition,
                                                                    field, wxTE_PROCESS_ENTER));
        m_showTitle->SetToolTip(_("Enter the name of your show here"));
        m_unit = rows.Field(_("Performing Unit:"),
                            new QvtTextCtrl(this, kPerformingUnit, wxString(), wxDefaultPosition, field,
                                            wxTE_PROCESS_ENTER));
        m_unit->SetToolTip(_("Which group is this being written for?"));
        // Has no wxTE_PROCESS_ENTER: in this multi-line field Enter starts a new line, which
        // reaches the manager as an ordinary text change.
        m_notes = rows.Field(_("Notes:"), new wxTextCtrl(this, kNotes, wxString(), wxDefaultPosition,
                                                         wxSize(PanelRows::kFieldWidth, 150),
                                                         wxTE_MULTILINE | wxTE_WORDWRAP));
        // This "1", like "Never" and the loaded number below, is what the panel shows until
        // UpdateToolDisplay gets a valid State.
        m_count = rows.Value(_("# of Productions in Show:"), "1");
        m_count->SetToolTip(_("This shows how many productions there are in this show"));
        rows.Caption(_("Last Saved On:"));
        m_saved = rows.CentredCaption(_("Never"));
        m_saved->SetToolTip(_("This Production was last saved on:"));
        rows.Gap();
    }
    CreateSection1(_("Production Order"));
    {
        PanelRows rows(*this, 1);
        m_loaded = rows.Value(_("Current Loaded Production:"), "1");
        m_loaded->SetToolTip(_("This is the number of the currently loaded Production"));
        rows.Caption(_("Change the order of") + "\n" + _("current productions:"));
        m_list = rows.Centred(new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(PanelRows::kFieldWidth, 120),
                                            0, nullptr, wxLB_SINGLE));
        rows.Caption(_("Move Selected Production:"));
        std::tie(m_up, m_down) = rows.HalfButtons(wxID_ANY, _("Up"), wxID_ANY, _("Down"));
        rows.Caption(_("Load Production from File:"));
        m_load = rows.Centred(new myPropertiesButtonHalf(this, kLoad, _("Load")));
        m_add = rows.Button(kAdd, _("Add Production"));
        m_add->SetToolTip(TooltipLines({_("Add a Production after current one."),
                                 _("The final set of this Production becomes the first set of the new Production")}));
        m_addExternal = rows.Button(kAddExternal, _("Add External Prod."));
        m_addExternal->SetToolTip(TooltipLines({_("Add an existing production into this show."),
                                         _("Use at your own risk.  Not all functions may work as expected.")}));
        m_prefix = rows.Button(kPrefix, _("Prefix Production"));
        m_prefix->SetToolTip(
            TooltipLines({_("Add a new Production before the current one."),
                   _("The last set of the new Production will be copied from the first set of current Production.")}));
        m_delete = rows.Button(kDelete, _("Delete Production"));
        m_delete->SetToolTip(_("Delete the current Production"));
        rows.Gap();
    }
    CreateSection2(_("Production"));
    {
        PanelRows rows(*this, 2);
        m_name = rows.Field(_("Production Name:"),
                            new QvtTextCtrl(this, kName, wxString(), wxDefaultPosition, field, wxTE_PROCESS_ENTER));
        m_name->SetToolTip(_("Edit the name of the current Production"));
        m_writer = rows.Field(_("Drill Writer:"),
                              new QvtTextCtrl(this, kWriter, wxString(), wxDefaultPosition, field, wxTE_PROCESS_ENTER));
        m_writer->SetToolTip(_("Enter your name here"));
        m_startingSet = rows.Spin(_("Starting Set:"), kStartingSet, 0, 1000, 1);
        m_startingSet->SetToolTip(_("Set the number of the first set.  All sets will count up from here."));
        rows.Caption(_("Ensemble:") + "\n" + _("(Performer Metadata)"));
        std::tie(m_ensembleLoad, m_ensembleSave) = rows.HalfButtons(wxID_ANY, _("Load"), wxID_ANY, _("Save"));
        m_ensembleLoad->SetToolTip(_("Load existing ensemble data to replace all current performers"));
        m_ensembleSave->SetToolTip(_("Save the current ensemble (performer metadata)."));
        // Read-only and without a write handler: the music changes only through the Load and Clear
        // buttons, and the text follows from the State.
        m_music = rows.Field(_("Music:"), new wxTextCtrl(this, kMusic, wxString(), wxDefaultPosition, field,
                                                         wxTE_READONLY));
        m_music->SetToolTip(_("The music file you currently have open"));
        std::tie(m_musicLoad, m_musicClear) = rows.HalfButtons(kMusicLoad, _("Load"), kMusicClear, _("Clear"));
        m_musicLoad->SetToolTip(_("Load a new piece of music to go with this Production"));
        m_musicClear->SetToolTip(_("Clear the current music selection"));
        m_updateFirst = rows.Button(kUpdateFirst, _("Update First Set"));
        m_updateFirst->SetToolTip(
            TooltipLines({_("Copy last set of previous Production"),
                          _("and paste it into the first set of current Production")}));
        m_updateLast = rows.Button(kUpdateLast, _("Update Last Set"));
        m_updateLast->SetToolTip(
            TooltipLines({_("Copy first set of next Production"),
                          _("and paste it into the last set of current Production")}));
        rows.Gap();
    }
    LayoutSections();
    Layout();
    // Fills the fields before any handler is bound, so the first filling cannot be written back
    // into the manager as if the user had typed it.
    UpdateToolDisplay();

    ShowManager& manager = *m_tool.GetManager();
    Bind(wxEVT_CLOSE_WINDOW, &ToolSMPanel::OnClose, this);
    // Each keystroke writes the field through; Enter writes it again, which changes nothing.
    const auto onText = [](wxTextCtrl* text, std::function<void(const wxString&)> write) {
        // The handler keeps its own copies of the control pointer and of write, because it runs
        // long after the constructor has returned.
        const auto handler = [text, write](wxCommandEvent&) { write(text->GetValue()); };
        text->Bind(wxEVT_TEXT, handler);
        if (text->HasFlag(wxTE_PROCESS_ENTER))
            text->Bind(wxEVT_TEXT_ENTER, handler);
    };
    onText(m_showTitle, [&manager](const wxString& text) { manager.SetShowTitle(text); });
    onText(m_unit, [&manager](const wxString& text) { manager.SetPerformingUnit(text); });
    onText(m_notes, [&manager](const wxString& text) { manager.SetNotes(text); });
    onText(m_writer, [&manager](const wxString& text) { manager.SetWriter(text); });
    // The panel is read again only if the manager answers true; the four text fields above write
    // through without a refresh.
    onText(m_name, [this, &manager](const wxString& text) {
        if (manager.SetProductionTitle(text))
            UpdateToolDisplay();
    });
    // Uses Done rather than a refresh of the panel alone, so the frame's display is brought up to
    // date with the new numbering too.
    m_startingSet->Bind(wxEVT_SPINCTRL, [this, &manager](wxCommandEvent&) {
        manager.SetStartingSet(m_startingSet->GetValue());
        Done();
    });
    // A new selection concerns the panel alone, so the frame is not refreshed.
    m_list->Bind(wxEVT_LISTBOX, [this, &manager](wxCommandEvent& event) {
        manager.Select(event.GetSelection());
        UpdateToolDisplay();
    });
    // The element type is spelled out because the list mixes two button classes, from which a
    // plain braced list could not deduce a common pointer type.
    for (wxWindow* button : std::initializer_list<wxWindow*>{m_up, m_down, m_load, m_add, m_addExternal, m_prefix,
                                                             m_delete, m_ensembleLoad, m_ensembleSave, m_musicLoad,
                                                             m_musicClear, m_updateFirst, m_updateLast})
        button->Bind(wxEVT_BUTTON, &ToolSMPanel::OnButton, this);
    FindWindow(kFindQvt)->Bind(wxEVT_BUTTON, &ToolSMPanel::OnButton, this);
}

ToolSMPanel::~ToolSMPanel() = default;

// Vetoes only while the manager is busy. A close that cannot be vetoed goes through even then, and
// Skip hands an accepted one on to the default handling.
void ToolSMPanel::OnClose(wxCloseEvent& event)
{
    // A new production is half made while the save dialog at its end is open.
    if (m_tool.GetManager()->IsBusy() && event.CanVeto()) {
        event.Veto();
        return;
    }
    event.Skip();
}

// The panel is refreshed even when there is no frame.
void ToolSMPanel::Done()
{
    if (ToolFrame* frame = ToolSingleton::GetInstance()->GetFrame())
        frame->RefreshDisplay();
    UpdateToolDisplay();
}

// Compares the sender's pointer, because Up, Down and the two ensemble buttons are made with
// wxID_ANY and have no fixed id to test. A new button needs a branch here as well as a place in
// the constructor's list of bindings.
void ToolSMPanel::OnButton(wxCommandEvent& event)
{
    ShowManager& manager = *m_tool.GetManager();
    wxObject* source = event.GetEventObject();
    if (source == m_up)
        manager.MoveUp();
    else if (source == m_down)
        manager.MoveDown();
    else if (source == m_load)
        manager.LoadSelected();
    else if (source == m_add)
        manager.AddProduction();
    else if (source == m_addExternal)
        manager.AddExternal();
    else if (source == m_prefix)
        manager.PrefixProduction();
    else if (source == m_delete)
        manager.DeleteSelected();
    else if (source == m_ensembleLoad)
        manager.LoadEnsemble();
    else if (source == m_ensembleSave)
        manager.SaveEnsemble();
    else if (source == m_musicLoad)
        manager.LoadMusic();
    else if (source == m_musicClear)
        manager.ClearMusic();
    else if (source == m_updateFirst)
        manager.UpdateFirstSet();
    else if (source == m_updateLast)
        manager.UpdateLastSet();
    else if (event.GetId() == kFindQvt)
        manager.Relink();
    // Runs whatever the operation did, since the manager's results are not looked at here; after
    // one that changed nothing, the same State is simply shown again.
    Done();
}

void ToolSMPanel::UpdateToolDisplay()
{
    // During a load the controls keep their old contents, so a half-loaded show is not displayed.
    // For loads started by a button, Done catches up once the call has returned.
    ShowManager* manager = m_tool.GetManager();
    if (!manager || manager->IsLoading())
        return;
    // The show may have changed under the panel (a drill loaded, a show relinked): the row stays inside it.
    manager->Select(manager->GetSelected());
    // One snapshot serves all the controls below, so they cannot disagree with each other.
    const ShowManager::State state = manager->GetState();
    if (!state.valid)
        return;
    wxWindowUpdateLocker freeze(this);
    // These edit the loaded production, so they are greyed while another row is selected: with
    // production 1 loaded and row 3 chosen, its name can be read but not changed.
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_name, m_writer, m_startingSet, m_musicLoad,
                                                              m_musicClear})
        control->Enable(state.selectedIsLoaded);
    ShowText(m_showTitle, state.showTitle);
    ShowText(m_unit, state.performingUnit);
    ShowText(m_notes, state.notes);
    ShowLabel(m_count, wxString::Format("%i", state.productionCount));
    ShowLabel(m_saved, state.lastSaved);
    ShowLabel(m_loaded, wxString::Format("%i", state.loadedNumber));
    m_load->Enable(state.canLoad);

    wxArrayString rows;
    for (const wxString& row : state.rows)
        rows.Add(row);
    // Replacing the rows drops the list's selection and scroll position, so it is done only when a
    // text differs. The selection is set afterwards for the same reason; SetSelection sends no
    // event, so the list's handler is not called again.
    if (m_list->GetStrings() != rows)
        m_list->Set(rows);
    m_list->SetSelection(state.selected);
    m_up->Enable(state.canUp);
    m_down->Enable(state.canDown);
    m_delete->Enable(state.canDelete);

    ShowText(m_name, state.title);
    ShowText(m_writer, state.writer);
    // The spin's own handler ends up here through Done. If the manager took over the 5 just
    // entered, the values agree and the control is not touched during the entry; otherwise it
    // shows the manager's number.
    if (m_startingSet->GetValue() != state.startingSet)
        m_startingSet->SetValue(state.startingSet);
    ShowText(m_music, state.music);
    m_updateFirst->Enable(state.canUpdateFirst);
    m_updateLast->Enable(state.canUpdateLast);
    Refresh();
}
