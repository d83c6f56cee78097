// The drill page's text: the wrapping of text boxes, the two text-box slots of the text-box tool (the copied box
// and the stored settings for new boxes), the notes control, and what typing into the notes or a box changes.

#include "views/DrillPanel.h"

#include "edits/SetEdits.h"
#include "foundation/TextWrap.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "views/HighlightTextCtrl.h"

#include <wx/dc.h>
#include <wx/log.h>

std::pair<wxString, int> DrillPanel::prv_FormatTextBoxString(wxDC& dc, const wxString& text, int width)
{
    const qvt::misc::WrappedText wrapped = qvt::misc::WrapTextToWidth(
        [&dc](const wxString& line) { return dc.GetTextExtent(line).GetWidth(); }, text, width);
    if (wrapped.text.empty() && !text.empty() && width >= 1)
        wxLogWarning("DrillPanel::prv_FormatTextBoxString text box is too small to fit any letters");
    return {wrapped.text, wrapped.lines};
}

void DrillPanel::CopyTextBox(const DrillTextCtrlObj& box, const SetSubsetCount& moment)
{
    if (!m_copiedTextBox)
        m_copiedTextBox.emplace(false);
    m_copiedTextBox->CopyFrom(box, true);
    m_copiedTextBoxMoment = moment;
}

DrillTextCtrlObj& DrillPanel::CopyTextBoxSettings(const DrillTextCtrlObj& box)
{
    if (!m_lastTextBoxSettings)
        m_lastTextBoxSettings.emplace(false);
    m_lastTextBoxSettings->CopyFrom(box, false);
    return *m_lastTextBoxSettings;
}

HighlightTextCtrl* DrillPanel::prv_NotesCtrl()
{
    if (!m_notesCtrl) {
        m_notesCtrl = new HighlightTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(25, 475), wxSize(480, 80),
                                            wxTE_MULTILINE | wxTE_NO_VSCROLL, wxDefaultValidator, "text");
        m_notesCtrl->Hide();
        m_notesCtrl->Bind(wxEVT_TEXT, &DrillPanel::OnNotesText, this);
    }
    return m_notesCtrl;
}

void DrillPanel::ShowNotesCtrl(bool show)
{
    if (show)
        prv_NotesCtrl()->Show();
    else if (m_notesCtrl)
        m_notesCtrl->Hide();
}

void DrillPanel::OnNotesText(wxCommandEvent& /*event*/)
{
    // Notes are typed straight into the subset, without undo steps, but the drill has changed all the same: closing
    // it must ask before they are lost.
    DrillSet* set = DrillSetListSingleton::GetInstance()->GetDrillSetAt(-1);
    Subset* subset = set ? set->GetSubset(-1) : nullptr;
    if (!subset || subset->GetNotes() == m_notesCtrl->GetValue())
        return;
    subset->SetNotes(m_notesCtrl->GetValue());
    qvt::edits::MarkDrillChanged();
}

void DrillPanel::OnTextBoxText(wxCommandEvent& event)
{
    // A box's text is what its control holds while it is typed into, without undo steps, as the notes are. Only
    // typing sends the event: the box's own writes into its control change its value quietly.
    qvt::edits::MarkDrillChanged();
    event.Skip();
}
