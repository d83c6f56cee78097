/*
 * Builds the controls of the docked panel and gives nearly all of them a handler that passes the
 * control's value to a static SetProperties call. Apart from the notes, every handler ends in
 * AfterEdit, which redraws the views if the drill changed and then refills the whole panel. The
 * refill takes a single SetPropertiesState from SetProperties::Read and copies it into the
 * controls, so whatever the user entered gives way to what the drill now holds. The panel keeps no
 * copy of that data between refreshes.
 */
#include "performertools/ToolSetProperties.h"

#include "performertools/SetProperties.h"
#include "sets/PerformerFocus.h"
#include "tools/PanelRows.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <tuple>

using qvt::performertools::SetProperties;
using qvt::performertools::SetPropertiesState;


ToolSPPanel::ToolSPPanel(wxWindow* parent) : ToolPanel(parent, true, true)
{
    using qvt::tools::PanelRows;
    CreateSection0(_("Set "));
    PanelRows rows(*this, 0);
    // Makes a text box of the common field width with the panel as its parent. Style 0 gives a
    // one-line box; the notes pass the multiline flags and a height of 200.
    auto text = [&](long style, int height) {
        return rows.Centred(new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition,
                                           wxSize(PanelRows::kFieldWidth, height), style));
    };

    m_setLabel = rows.Value(_("Current Set:"), "x");
    std::tie(m_previous, m_next) = rows.HalfButtons(wxID_ANY, "<-", wxID_ANY, "->");

    wxArrayString letters;
    // Entry 0 is A and entry 25 is Z, so the letterIndex that a refresh selects counts from A as
    // 0.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        letters.Add(wxString(letter));
    m_letter = rows.Choice(_("Rehearsal Mark Starting Letter:"), wxID_ANY, letters);
    m_rehearsal = rows.Check(wxID_ANY, _("Rehearsal Mark: "));
    rows.Caption(_("Override:"));
    m_override = text(0, 20);
    m_measuresCaption = rows.Caption(_("Measures:"));
    m_measures = text(0, 20);

    rows.Caption(_("Halt:") + "\n" + _("Enable this option to") + "\n" + _("keep this subset from printing."));
    m_halt = rows.Check(wxID_ANY, _("Halt"));

    // Both spins take their limits from SetProperties, so the ranges have one definition. The 1
    // and 120 are replaced by the drill's own numbers in the refresh below.
    m_counts = rows.Spin(_("Counts:"), kCountsId, SetProperties::kMinCounts, SetProperties::kMaxCounts, 1);
    m_tempo = rows.Spin(_("Tempo:"), kTempoId, SetProperties::kMinTempo, SetProperties::kMaxTempo, 120);

    rows.Caption(_("Set Type:"));
    m_setRadio = rows.Radio(wxID_ANY, _("Set "), true);
    m_subsetRadio = rows.Radio(wxID_ANY, _("Subset"));
    m_setRadio->SetValue(true);

    // Both focus lists start empty; ShowFocus fills them at the first refresh.
    m_focus1 = rows.Choice(_("Primary Focus:"), wxID_ANY, {});
    m_focus2 = rows.Choice(_("Secondary Focus:"), wxID_ANY, {});
    rows.Caption(_("Notes:"));
    m_notes = text(wxTE_MULTILINE | wxTE_WORDWRAP, 200);

    m_delete = rows.Button(kDeleteSetId, _("Delete Set"));
    m_delete->SetToolTip(_("Delete current Set or Subset"));
    rows.Gap();

    LayoutSections();
    Layout();
    // Every control the refresh touches must exist by now, since it uses the pointers without
    // testing them.
    UpdateToolDisplay();

    // The handlers are attached after the first refresh, so nothing done to the controls during
    // construction can reach SetProperties.
    m_previous->Bind(wxEVT_BUTTON, &ToolSPPanel::OnButtonPreviousSubset, this);
    m_next->Bind(wxEVT_BUTTON, &ToolSPPanel::OnButtonNextSubset, this);
    m_letter->Bind(wxEVT_CHOICE, &ToolSPPanel::OnChoiceRehearsalLetter, this);
    m_rehearsal->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolSPPanel::OnCheckRehearsalMark), nullptr, this);
    m_override->Bind(wxEVT_TEXT, &ToolSPPanel::OnTextRehearsalOverride, this);
    m_measures->Bind(wxEVT_TEXT, &ToolSPPanel::OnTextMeasures, this);
    m_halt->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolSPPanel::OnCheckHalt), nullptr, this);
    m_counts->Bind(wxEVT_SPINCTRL, &ToolSPPanel::OnSpinCounts, this);
    m_tempo->Bind(wxEVT_SPINCTRL, &ToolSPPanel::OnSpinTempo, this);
    m_setRadio->Connect(wxEVT_RADIOBUTTON, wxCommandEventHandler(ToolSPPanel::OnRadioSet), nullptr, this);
    m_subsetRadio->Connect(wxEVT_RADIOBUTTON, wxCommandEventHandler(ToolSPPanel::OnRadioSubset), nullptr, this);
    m_focus1->Bind(wxEVT_CHOICE, &ToolSPPanel::OnChoicePrimaryFocus, this);
    m_focus2->Bind(wxEVT_CHOICE, &ToolSPPanel::OnChoiceSecondaryFocus, this);
    m_notes->Bind(wxEVT_TEXT, &ToolSPPanel::OnTextNotes, this);
    ForwardClickToParentLater(m_delete);
}

ToolSPPanel::~ToolSPPanel()
{
    // wxWindow deletes the child controls in its own destructor, when the ToolSPPanel part is
    // already gone, so these four connections are cut while the handlers' object is still whole.
    // Disconnect finds a connection by event, handler and sink, so each call must match its
    // Connect in the constructor.
    m_rehearsal->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolSPPanel::OnCheckRehearsalMark), nullptr, this);
    m_halt->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolSPPanel::OnCheckHalt), nullptr, this);
    m_setRadio->Disconnect(wxEVT_RADIOBUTTON, wxCommandEventHandler(ToolSPPanel::OnRadioSet), nullptr, this);
    m_subsetRadio->Disconnect(wxEVT_RADIOBUTTON, wxCommandEventHandler(ToolSPPanel::OnRadioSubset), nullptr, this);
}

// ---- Edits --------------------------------------------------------------------------------------------------

void ToolSPPanel::AfterEdit(bool changed, bool redraw)
{
    if (changed && redraw) {
        // The frame may be absent, so it is tested before the redraw.
        if (ToolFrame* frame = ToolSingleton::GetInstance()->GetFrame())
            frame->RefreshDisplay();
    }
    // The panel is refilled even when nothing changed: a control whose edit had no effect must
    // show the drill's value again.
    UpdateToolDisplay();
}

// A step is passed on as a change whether or not the position moved, so the views redraw after
// every click.
void ToolSPPanel::OnButtonPreviousSubset(wxCommandEvent&)
{
    SetProperties::StepSubset(false);
    AfterEdit(true, true);
}

void ToolSPPanel::OnButtonNextSubset(wxCommandEvent&)
{
    SetProperties::StepSubset(true);
    AfterEdit(true, true);
}

// The control sends a wxSpinEvent, which derives from wxCommandEvent, so Bind accepts this base
// parameter. The number is read from the control itself.
void ToolSPPanel::OnSpinCounts(wxCommandEvent&)
{
    AfterEdit(SetProperties::SetCounts(m_counts->GetValue()), true);
}

void ToolSPPanel::OnSpinTempo(wxCommandEvent&)
{
    AfterEdit(SetProperties::SetTempo(m_tempo->GetValue()), true);
}

void ToolSPPanel::OnRadioSet(wxCommandEvent&)
{
    // The button is already selected when this runs. If MakeSet changes nothing, the refresh
    // selects the one that fits state.isSet again.
    AfterEdit(SetProperties::MakeSet(), true);
}

void ToolSPPanel::OnRadioSubset(wxCommandEvent&)
{
    AfterEdit(SetProperties::MakeSubset(), true);
}

void ToolSPPanel::OnCheckHalt(wxCommandEvent& event)
{
    AfterEdit(SetProperties::SetHalt(event.IsChecked()), true);
}

void ToolSPPanel::OnCheckRehearsalMark(wxCommandEvent& event)
{
    AfterEdit(SetProperties::SetRehearsalMark(event.IsChecked()), true);
}

// wxEVT_TEXT comes with every keystroke, so each typed character is an edit followed by a full
// refresh.
void ToolSPPanel::OnTextRehearsalOverride(wxCommandEvent&)
{
    AfterEdit(SetProperties::SetRehearsalOverride(m_override->GetValue()), true);
}

void ToolSPPanel::OnChoiceRehearsalLetter(wxCommandEvent& event)
{
    const wxString item = event.GetString();
    // An empty string has no item[0]; the test stops before it is read and the event counts as no
    // change.
    AfterEdit(!item.empty() && SetProperties::SetStartingLetter(item[0]), true);
}

void ToolSPPanel::OnTextMeasures(wxCommandEvent&)
{
    AfterEdit(SetProperties::SetMeasures(m_measures->GetValue()), true);
}

void ToolSPPanel::OnChoicePrimaryFocus(wxCommandEvent& event)
{
    // The list holds names as PerformerFocus::Shown gives them, so the pick is turned back into
    // its stored form before it goes to the drill.
    const wxString name = PerformerFocus::Stored(event.GetSelection(), event.GetString());
    AfterEdit(SetProperties::SetFocus(ID_FOCUS_PRIMARY, name), true);
}

void ToolSPPanel::OnChoiceSecondaryFocus(wxCommandEvent& event)
{
    const wxString name = PerformerFocus::Stored(event.GetSelection(), event.GetString());
    AfterEdit(SetProperties::SetFocus(ID_FOCUS_SECONDARY, name), true);
}

void ToolSPPanel::OnTextNotes(wxCommandEvent&)
{
    // Notes show on no view: nothing redraws, and the text box is left as the user types in it.
    SetProperties::SetNotes(m_notes->GetValue());
}

// ---- Refresh ------------------------------------------------------------------------------------------------

// Only a text that differs is written back, so that the caret of a box being typed in stays where it is.
void ToolSPPanel::ShowText(wxTextCtrl* text, const wxString& value)
{
    // ChangeValue, unlike SetValue, sends no wxEVT_TEXT, so a refresh cannot start another edit
    // and refresh in turn.
    if (text->GetValue() != value)
        text->ChangeValue(value);
}

// A label grows to the right to hold its text; the panel is not laid out again, which would scroll it to the top.
void ToolSPPanel::ShowLabel(myStaticText* label, const wxString& text)
{
    label->SetLabel(text);
    label->SetSize(label->GetBestSize());
}

// Shows the stored names in their display form but looks name up in the stored list. Both lists
// have the same order, so the offset is the item's index: the third stored name gives 2. A name
// that is not in the list gives wxNOT_FOUND, which leaves nothing selected.
void ToolSPPanel::ShowFocus(wxChoice* choice, const SetPropertiesState& state, const wxString& name)
{
    wxArrayString items;
    for (const wxString& focus : state.focusNames)
        items.Add(PerformerFocus::Shown(focus));
    // The items are replaced only when they differ; the selection is set afterwards in either
    // case, because Set clears it.
    if (choice->GetStrings() != items)
        choice->Set(items);
    const auto stored = std::find(state.focusNames.begin(), state.focusNames.end(), name);
    choice->SetSelection(stored == state.focusNames.end() ? wxNOT_FOUND
                                                          : static_cast<int>(stored - state.focusNames.begin()));
}

void ToolSPPanel::UpdateToolDisplay()
{
    // Painting is held back until the locker goes at the end of the method, so the controls appear
    // to change together.
    wxWindowUpdateLocker freeze(this);
    const SetPropertiesState state = SetProperties::Read();
    ShowLabel(m_setLabel, state.setLabel);
    m_previous->Enable(state.previousEnabled);
    m_next->Enable(state.nextEnabled);

    // Disabled where they cannot be edited, the last set's included, and still showing the set's own numbers.
    m_counts->Enable(state.countsEnabled);
    m_tempo->Enable(state.tempoEnabled);
    m_counts->SetValue(state.counts);
    m_tempo->SetValue(state.tempo);

    m_letter->Enable(state.letterEnabled);
    m_letter->SetSelection(state.letterIndex);
    m_rehearsal->SetValue(state.rehearsalMark);
    ShowLabel(m_rehearsal->GetLabelWindow(), state.rehearsalCaption);
    // No flag of its own decides this: the override can be typed only while the rehearsal mark is
    // on.
    m_override->Enable(state.rehearsalMark);
    ShowText(m_override, state.overrideText);
    ShowText(m_measures, state.measures);

    m_halt->Enable(state.haltEnabled);
    m_halt->SetValue(state.halt);
    m_setRadio->Enable(state.typeEnabled);
    m_subsetRadio->Enable(state.typeEnabled);
    (state.isSet ? m_setRadio : m_subsetRadio)->SetValue(true);

    // Unlike ShowText, this moves the caret to the end after a replacement. Equal text is left
    // alone, so the caret stays put.
    if (m_notes->GetValue() != state.notes) {
        m_notes->ChangeValue(state.notes);
        m_notes->SetInsertionPointEnd();
    }
    ShowFocus(m_focus1, state, state.focus1);
    ShowFocus(m_focus2, state, state.focus2);
    Refresh(true);
}

ToolPanel* ToolSetProperties::CreatePanel(wxWindow* parent)
{
    // The constructor has already run a first refresh before SetTool, so UpdateToolDisplay must
    // not rely on the panel knowing its tool.
    auto* panel = new ToolSPPanel(parent);
    SetPanel(panel);
    panel->SetTool(this);
    return panel;
}
