/*
 * Connects the text-box editor with the drill page and with a panel of buttons. Pointer input
 * enters through the tool and goes on to the editor, which reaches the page through
 * DrillPageBoxes; that adapter forwards to the real page or, without one, keeps the default
 * settings and the copied box itself. The panel's buttons call the same editor and take their
 * enabled state from it, so the editor holds the state both sides share. The editor is built on
 * the adapter, so m_page must stay declared before m_editor.
 */
#include "printing/ToolPrintTxtCtrl.h"

#include "printing/ToolPrintMode.h"
#include "sets/DrillSetListSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/myStaticText.h"
#include "views/DrillPanel.h"

#include <wx/fontdlg.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wupdlock.h>

namespace qvt::printing {

// ---- The drill page as the editor sees it --------------------------------------------------------------------------

float DrillPageBoxes::PixelsToField(float pixels)
{
    // Without a page: the drill page's own scale at its default zoom, 100 canvas units per field unit.
    return m_drillPage ? m_drillPage->PanelToFieldLength(pixels) : pixels / 100.0f;
}

// Without a page the result is empty until StoreDefaults has run once. It refers to the live
// member, so a later store changes what the caller sees through it.
const std::optional<DrillTextCtrlObj>& DrillPageBoxes::GetDefaults()
{
    return m_drillPage ? m_drillPage->GetLastTextBoxSettings() : m_defaults;
}

void DrillPageBoxes::StoreDefaults(const DrillTextCtrlObj& box)
{
    if (m_drillPage) {
        m_drillPage->CopyTextBoxSettings(box);
        return;
    }
    // The first store has no box to copy into, so one is made here; later stores overwrite that
    // same object.
    if (!m_defaults)
        m_defaults.emplace(false);
    m_defaults->CopyFrom(box, false);
}

const std::optional<DrillTextCtrlObj>& DrillPageBoxes::GetCopied()
{
    return m_drillPage ? m_drillPage->GetCopiedTextBox() : m_copied;
}

// Without a page this is a default-built moment until StoreCopied runs, so it is meaningful just
// when GetCopied holds a box.
SetSubsetCount DrillPageBoxes::GetCopiedMoment()
{
    return m_drillPage ? m_drillPage->GetCopiedTextBoxMoment() : m_copiedMoment;
}

// Box and moment are replaced together, so that GetCopiedMoment keeps matching GetCopied.
void DrillPageBoxes::StoreCopied(const DrillTextCtrlObj& box, const SetSubsetCount& moment)
{
    if (m_drillPage) {
        m_drillPage->CopyTextBox(box, moment);
        return;
    }
    if (!m_copied)
        m_copied.emplace(false);
    m_copied->CopyFrom(box, true);
    m_copiedMoment = moment;
}

void DrillPageBoxes::ShowCreationSquare(bool show)
{
    if (m_drillPage)
        m_drillPage->ShowSelectionSquare(show);
}

void DrillPageBoxes::LayoutTextBoxes()
{
    if (m_drillPage)
        m_drillPage->LayoutTextBoxes();
}

void DrillPageBoxes::TakeFocus()
{
    if (m_drillPage)
        m_drillPage->SetFocus();
}

void DrillPageBoxes::Redraw()
{
    // Host and page are checked separately because a host can be without a drill page; its display
    // is still refreshed then.
    if (m_host)
        m_host->RefreshDisplay();
    if (m_drillPage)
        m_drillPage->Refresh(true);
}

// ---- The tool ------------------------------------------------------------------------------------------------------

ToolPrintTxtCtrl::ToolPrintTxtCtrl(ToolHost* host) : Tool(true), m_page(host), m_editor(m_page) {}

// Members are destroyed after the destructor's body, so m_page can still be used here to move the
// focus to the drill page.
ToolPrintTxtCtrl::~ToolPrintTxtCtrl()
{
    wxLogStatus("ToolPrintTxtCtrl::~ToolPrintTxtCtrl() SetFocus()");
    m_page.TakeFocus();
}

ToolPanel* ToolPrintTxtCtrl::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolPTPanel(parent, *this);
    SetPanel(panel);
    panel->SetTool(this);
    UpdateToolDisplay();
    return panel;
}

bool ToolPrintTxtCtrl::Press(const views::ToolPointer& pointer)
{
    if (pointer.view != views::ToolView::DrillPage)
        return false;
    // Asked before PagePress, which lets the selected box go, so the answer describes the boxes as
    // they stood when the press came.
    const bool onBox = TextBoxEditor::IsOnBox(pointer.field);
    m_editor.PagePress(pointer.page, pointer.field);
    if (onBox && m_editor.IsCreating())
        m_page.ShowCreationSquare(false);
    // Asked after PagePress, so it reflects the state the press led to: not creating gives false
    // wherever the press fell, creating gives true away from a box and false on one.
    return m_editor.IsCreating() && !onBox;
}

void ToolPrintTxtCtrl::Drag(const views::ToolPointer& pointer)
{
    m_editor.Drag(pointer.field);
}

void ToolPrintTxtCtrl::Release(const views::ToolPointer& pointer)
{
    // A release outside a creation or a drag has nothing to finish, so it does not reach the
    // editor.
    if (m_editor.IsCreating() || m_editor.IsDragging())
        m_editor.Release(pointer.page, pointer.field);
}

bool ToolPrintTxtCtrl::TakePageHit(const views::ToolHit& hit)
{
    if (hit.kind != views::ToolHit::Kind::TextBox || !hit.box)
        return false;
    // The handle goes in with the box because it decides whether a drag begins, which the result
    // then reports to the page.
    m_editor.SetCurrentSelection(hit.box, hit.boxHandle);
    UpdateToolDisplay();
    return m_editor.IsDragging();
}

bool ToolPrintTxtCtrl::HoldsPage()
{
    return m_editor.HasSelection() && !m_editor.IsDragging();
}

bool ToolPrintTxtCtrl::Reset(ToolResetReason)
{
    m_editor.Forget();
    return true;
}

// ---- The panel ---------------------------------------------------------------------------------------------------

ToolPTPanel::ToolPTPanel(wxWindow* parent, ToolPrintTxtCtrl& tool) : ToolPanel(parent, false, true), m_tool(tool)
{
    const int centred = wxALL | wxALIGN_CENTER_HORIZONTAL;
    // Each call of button fills the next slot of m_buttons. The seven calls below use up its seven
    // slots, so another button needs a larger array. UpdateToolDisplay reads the slots without a
    // null check, so none may stay empty.
    int next = 0;
    auto button = [&](wxSizer& sizer, int id, const wxString& label,
                      void (ToolPTPanel::*handler)(wxCommandEvent&)) {
        auto* control = new myPropertiesButton(this, id, label);
        control->Bind(wxEVT_BUTTON, handler, this);
        sizer.Add(control, 0, centred, 5);
        m_buttons[next++] = control;
        return control;
    };
    auto label = [this](wxSizer& sizer, const wxString& text, int flags) {
        sizer.Add(new myStaticText(this, wxID_ANY, text), 0, flags, 5);
    };

    CreateSection0(_("Create + Edit"));
    wxBoxSizer& create = *GetSectionSizer(0);
    button(create, kNewTextBox, _("New Text Box"), &ToolPTPanel::OnButtonNewTextBox);
    button(create, kConfirm, _("Confirm"), &ToolPTPanel::OnButtonConfirmUserText)->SetHighlighted(true);
    button(create, kChooseFont, _("Choose Font"), &ToolPTPanel::OnButtonChooseFont);
    button(create, kDelete, _("Delete"), &ToolPTPanel::OnButtonDelete);

    CreateSection1(_("Settings"));
    wxBoxSizer& settings = *GetSectionSizer(1);
    label(settings, _("Copy Current Settings"), wxLEFT | wxTOP);
    label(settings, _("(Size, Font, Location etc.):"), wxLEFT | wxBOTTOM);
    button(settings, kCopy, _("Copy"), &ToolPTPanel::OnButtonCopy);
    label(settings, _("Include copied text"), wxLEFT | wxTOP);
    label(settings, _("in pasted text boxes:"), wxLEFT);
    m_withText = new mySkinCheckBox(this, wxID_ANY, _("With Text"));
    m_withText->SetValue(true);
    settings.Add(m_withText, 0, centred, 5);
    label(settings, _("Paste New Text Box:"), wxALL);
    button(settings, kPasteNew, _("Paste New"), &ToolPTPanel::OnButtonPasteNew);
    label(settings, _("Paste Text Box to All Pages:"), wxALL);
    button(settings, kPasteToAllPages, _("Paste to All Pages"), &ToolPTPanel::OnButtonPasteToAllPages);

    LayoutSections();
}

ToolPTPanel::~ToolPTPanel() = default;

bool ToolPTPanel::IsWithText() const
{
    return m_withText->GetValue();
}

void ToolPTPanel::SetWithText(bool withText)
{
    m_withText->SetValue(withText);
}

void ToolPTPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker freeze(this);
    TextBoxEditor& editor = m_tool.GetEditor();
    // Must come before the questions below: the selection may change with the moment, and the
    // buttons have to show the state after that.
    editor.FollowMoment();
    const bool selected = editor.HasSelection();
    const bool copied = editor.HasCopied();
    // With nothing selected but a box copied, New Text Box and both paste buttons are on, while
    // Confirm, Choose Font, Delete and Copy are off. A new button falls under the selection rule
    // unless it gets its own case.
    for (myPropertiesButton* control : m_buttons) {
        const int id = control->GetId();
        if (id == kNewTextBox)
            control->Enable(true);
        else if (id == kPasteNew || id == kPasteToAllPages)
            control->Enable(copied);
        else
            control->Enable(selected);
    }
    m_withText->Enable(copied);
    Refresh(false);
}

void ToolPTPanel::OnButtonNewTextBox(wxCommandEvent&)
{
    m_tool.GetEditor().ArmCreation();
}

void ToolPTPanel::OnButtonConfirmUserText(wxCommandEvent&)
{
    m_tool.GetEditor().Confirm();
    UpdateToolDisplay();
}

void ToolPTPanel::OnButtonChooseFont(wxCommandEvent&)
{
    DrillTextCtrlObj* box = m_tool.GetEditor().GetSelection();
    if (!box)
        return;
    // The box just supplies the dialog's first font. Events run while the dialog is open, so the
    // chosen font goes through the editor and not through the pointer taken before it. Cancelling
    // changes nothing.
    wxFontData data;
    data.SetInitialFont(box->GetFont());
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() == wxID_OK)
        m_tool.GetEditor().ChangeFont(dialog.GetFontData().GetChosenFont());
}

void ToolPTPanel::OnButtonDelete(wxCommandEvent&)
{
    if (m_tool.GetEditor().DeleteSelected())
        UpdateToolDisplay();
}

void ToolPTPanel::OnButtonCopy(wxCommandEvent&)
{
    // A successful copy turns on the paste buttons and the With Text box, which depend on
    // HasCopied.
    if (m_tool.GetEditor().CopySelected())
        UpdateToolDisplay();
}

void ToolPTPanel::OnButtonPasteNew(wxCommandEvent&)
{
    // The tick is read at the paste and not at the copy, so one copied box can be pasted with its
    // text and then without it.
    m_tool.GetEditor().PasteNew(IsWithText());
    UpdateToolDisplay();
}

void ToolPTPanel::OnButtonPasteToAllPages(wxCommandEvent&)
{
    m_tool.GetEditor().PasteToAllPages(IsWithText());
    UpdateToolDisplay();
}

}  // namespace qvt::printing
