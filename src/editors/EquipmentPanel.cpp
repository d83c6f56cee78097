/*
 * Connects the controls of section "General" to the object Editor() returns and shows its state
 * again after each action. A handler first asks about unsaved changes where the item is about to
 * be replaced, then calls the editor, then runs UpdateToolDisplay and in most cases RefreshViews.
 * UpdateToolDisplay fills the fields and list from the editor, and ShowControls enables, shows and
 * hides controls by the same state. The handlers mostly ignore the editor's results, since the
 * refresh reads the outcome from the editor itself. BuildGeneral must run before anything touches
 * the controls, and FinishBuilding comes last.
 */
#include "editors/EquipmentPanel.h"

#include "editors/EditorPreview.h"
#include "editors/EquipmentEditor.h"
#include "edits/History.h"
#include "platform/Prompt.h"
#include "platform/QvtTextCtrl.h"
#include "tools/PanelRows.h"
#include "tools/ToolHost.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/myStaticText.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"

#include <wx/image.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

using qvt::editors::EditorControls;
using qvt::editors::NameVerdict;
using qvt::tools::PanelRows;

namespace {

// The product's full title, the caption of the editors' questions.
wxString EquipmentEditorTitle()
{
    return wxGetTranslation("Quorvant Drill Designer");
}

}  // namespace

// Leaves the controls unbuilt: Editor(), RefreshLook() and EnableLook() are pure virtual here, so
// nothing that needs them can run until the derived constructor does.
EquipmentPanel::EquipmentPanel(wxWindow* parent, const Texts& texts, const wxString& figure, const wxString& item,
                               const VECTOR3& viewpoint)
    : ToolPanelEditor(parent), m_texts(texts),
      m_preview(std::make_unique<qvt::editors::EditorPreview>(figure, item, viewpoint))
{
}

// Defined here and not in the header because the unique_ptr needs the complete EditorPreview type
// to delete it, and the header only declares that class.
EquipmentPanel::~EquipmentPanel() = default;

// Builds the rows from top to bottom, then binds the handlers. It doesn't fill anything in; the
// first values arrive with FinishBuilding.
void EquipmentPanel::BuildGeneral()
{
    CreateSection0(m_texts.general);
    PanelRows rows(*this, 0);
    // Makes a row of two buttons and files both in m_buttons under their ids. The binding loop
    // below and ShowControls look them up there.
    auto pair = [this](PanelRows& where, int left, const wxString& leftLabel, int right, const wxString& rightLabel) {
        const auto buttons = where.HalfButtons(left, leftLabel, right, rightLabel);
        m_buttons[left] = buttons.first;
        m_buttons[right] = buttons.second;
        return buttons;
    };
    pair(rows, kNew, _("New"), kDelete, _("Delete"));
    pair(rows, kImport, _("Import"), kExport, _("Export"));
    pair(rows, kSave, _("Save"), kSaveAs, _("Save As"));
    m_list = rows.Field(m_texts.list, new wxListBox(this, kList, wxDefaultPosition,
                                                    wxSize(PanelRows::kFieldWidth, 120), 0, nullptr, wxLB_SINGLE));
    m_name = rows.Field(m_texts.name, new QvtTextCtrl(this, kName, wxEmptyString, wxDefaultPosition,
                                                      wxSize(PanelRows::kFieldWidth, -1)));
    m_creator = rows.Field(m_texts.creator, new QvtTextCtrl(this, kCreator, wxEmptyString, wxDefaultPosition,
                                                            wxSize(PanelRows::kFieldWidth, -1)));
    // What name entry adds: the prompt, the warning of a name that may not be used, Accept and Cancel.
    m_entry = new wxBoxSizer(wxVERTICAL);
    // The name-entry rows sit in a sizer of their own at the end of the section. Once added, it
    // belongs to the section's sizer and must not be deleted here.
    GetSectionSizer(0)->Add(m_entry, 0, wxEXPAND);
    PanelRows entry(*this, *m_entry);
    m_prompt = entry.CentredCaption(m_texts.prompt);
    m_prompt->SetFont(m_prompt->GetFont().Bold());
    m_warning = entry.CentredCaption(m_texts.warning);
    m_warning->SetForegroundColour(wxColour(251, 26, 31));
    const auto accept = pair(entry, kAccept, _("Accept"), kCancel, _("Cancel"));
    accept.first->SetHighlighted(true);
    accept.second->SetHighlighted(true);

    Bind(wxEVT_CLOSE_WINDOW, &EquipmentPanel::OnClose, this);
    const std::pair<int, void (EquipmentPanel::*)(wxCommandEvent&)> handlers[] = {
        {kNew, &EquipmentPanel::OnButtonNew},       {kDelete, &EquipmentPanel::OnButtonDelete},
        {kImport, &EquipmentPanel::OnButtonImport}, {kExport, &EquipmentPanel::OnButtonExport},
        {kSave, &EquipmentPanel::OnButtonSave},     {kSaveAs, &EquipmentPanel::OnButtonSaveAs},
        {kAccept, &EquipmentPanel::OnNewAccept},    {kCancel, &EquipmentPanel::OnNewCancel},
    };
    // The map's operator[] would insert a null pointer for an unknown id, so each id in this table
    // must have gone through pair above.
    for (const auto& [id, handler] : handlers)
        m_buttons[id]->Bind(wxEVT_BUTTON, handler, this);
    m_list->Bind(wxEVT_LISTBOX, &EquipmentPanel::OnList, this);
    m_list->Bind(wxEVT_LISTBOX_DCLICK, &EquipmentPanel::OnList, this);
    // Reached by the user's typing only: the code fills this field with ChangeValue, which sends
    // no text event.
    m_name->Bind(wxEVT_TEXT, &EquipmentPanel::OnTextName, this);
}

// To be called by the derived constructor once its editor and its own sections exist, because the
// first UpdateToolDisplay uses both.
void EquipmentPanel::FinishBuilding()
{
    LayoutSections();
    UpdateToolDisplay();
}

wxWindow* EquipmentPanel::GetButton(int id) const
{
    return qvt::tools::ControlById(m_buttons, id);
}

bool EquipmentPanel::IsNameWarningShown() const
{
    return m_warning->IsShown();
}

// ---- Showing -----------------------------------------------------------------------------------------------------------

void EquipmentPanel::UpdateToolDisplay()
{
    // Holds back repainting until this method returns, so that refilling the list doesn't flicker.
    wxWindowUpdateLocker frozen(this);
    qvt::editors::EquipmentEditor& editor = Editor();
    // During name entry the fields hold what the user is typing. Refilling them from the item
    // would wipe it, for example after an Accept that was refused.
    if (!editor.IsNameEntry()) {
        m_name->ChangeValue(editor.GetName());
        m_creator->ChangeValue(editor.GetCreator());
        wxArrayString names;
        for (const wxString& name : editor.ProfileNames())
            names.Add(name);
        m_list->Set(names);
        // The search ignores letter case. Set has dropped the old selection, so an item that is
        // not listed leaves no row selected.
        const int row = m_list->FindString(editor.GetName(), false);
        if (row != wxNOT_FOUND)
            m_list->SetSelection(row);
    }
    // The look as the item has it, also the template New shows while its name is typed.
    RefreshLook();
    // Comes last because it judges the name field's text, which may just have been replaced above.
    ShowControls();
}

// Runs on each change of the typed name as well as on a full refresh, so it leaves the fields'
// text and the list's rows alone.
void EquipmentPanel::ShowControls()
{
    qvt::editors::EquipmentEditor& editor = Editor();
    const EditorControls controls = editor.Controls(m_name->GetValue());
    const std::pair<int, bool> buttons[] = {
        {kNew, controls.create},     {kDelete, controls.remove}, {kImport, controls.import},
        {kExport, controls.exportTo}, {kSave, controls.save},     {kSaveAs, controls.saveAs},
        {kAccept, controls.accept},  {kCancel, controls.cancel},
    };
    for (const auto& [id, enabled] : buttons)
        m_buttons[id]->Enable(enabled);
    m_list->Enable(controls.list);
    for (QvtTextCtrl* field : {m_name, m_creator}) {
        // While the list is usable but the fields are not, they stay enabled yet read-only, so the
        // text can still be selected and copied. They are disabled only when both flags are false.
        field->Enable(controls.fields || controls.list);
        field->SetEditable(controls.fields);
    }
    EnableLook(controls.look);
    // The warning says the name exists: it shows while the name typed is taken, not over an empty field (the prompt
    // asks for a name) or a name no file can hold (Accept tells that).
    const bool warn = editor.IsNameEntry() ? editor.CheckName(m_name->GetValue()) == NameVerdict::Taken
                                           : !editor.IsPackaged() && editor.IsForeign();
    // Must be worked out before the Show calls below, which would make both comparisons equal. A
    // name that turns from free to taken costs one new layout; a further letter that leaves it
    // taken costs none.
    const bool changed = m_prompt->IsShown() != editor.IsNameEntry() || m_warning->IsShown() != warn;
    m_prompt->Show(editor.IsNameEntry());
    m_buttons[kAccept]->Show(editor.IsNameEntry());
    m_buttons[kCancel]->Show(editor.IsNameEntry());
    m_warning->Show(warn);
    if (changed)
        LayoutKeepingScroll();
}

void EquipmentPanel::LayoutKeepingScroll()
{
    RefitContent();
    Refresh(false);
}

void EquipmentPanel::RefreshViews()
{
    if (ToolFrame* frame = ToolSingleton::GetInstance()->GetFrame())
        frame->RefreshDisplay();
}

void EquipmentPanel::Tell(const wxString& message)
{
    qvt::platform::GetPrompt().MessageBox(message, _("Quorvant"), wxOK | wxICON_EXCLAMATION);
}

// Answers null when the tool, its host, the main panel or the view is absent, so callers must test
// the result.
GL_Window* EquipmentPanel::MainView() const
{
    ToolHost* host = GetTool() ? GetTool()->GetHost() : nullptr;
    PanelMain* main = host ? host->GetPanelMain() : nullptr;
    return main ? main->GetGLWindow() : nullptr;
}

void EquipmentPanel::MakeViewCurrent()
{
    if (GL_Window* view = MainView())
        view->SetCurrentContext();
}

wxString EquipmentPanel::ChoosePicture()
{
    const wxString path = qvt::platform::GetPrompt().OpenFile(
      _("Choose an Image to Open"), ContentFolder(), wxString(),
      _("Image Files") + " " + wxImage::GetImageExtWildcard() + "|" + _("All Files (*.*)|*.*"));
    // Done after the dialog has closed, since its event loop can let other windows draw and change
    // the current context.
    if (!path.empty())
        MakeViewCurrent();
    return path;
}

void EquipmentPanel::DrawPreview(unsigned int renderMode)
{
    m_preview->Draw(renderMode);
}

// ---- The unsaved-changes question ------------------------------------------------------------------------------------

int EquipmentPanel::AskToSaveChanges()
{
    // The answer goes unchanged to Leave, so the box must keep offering all three choices.
    return qvt::platform::GetPrompt().MessageBox(m_texts.question, EquipmentEditorTitle(),
                                                 wxYES_NO | wxCANCEL | wxICON_WARNING | wxCENTRE);
}

void EquipmentPanel::OnClose(wxCloseEvent& event)
{
    // Leave is asked first, so the question appears even when the close cannot be vetoed; the
    // window then closes whatever the answer. With revert false, No doesn't roll the edits back.
    if (!Editor().Leave([this] { return AskToSaveChanges(); }, false) && event.CanVeto()) {
        event.Veto();
        UpdateToolDisplay();
        return;
    }
    event.Skip();  // the tool panel destroys itself
}

// ---- General ----------------------------------------------------------------------------------------------------------

void EquipmentPanel::OnButtonNew(wxCommandEvent&)
{
    // On success the name starts empty and the creator comes from the item now loaded.
    // UpdateToolDisplay then leaves both as set, because name entry is on.
    if (Editor().BeginNew([this] { return AskToSaveChanges(); })) {
        m_name->ChangeValue(wxString());
        m_creator->ChangeValue(Editor().GetCreator());
        m_name->SetFocus();
    }
    UpdateToolDisplay();
    RefreshViews();
}

void EquipmentPanel::OnButtonSaveAs(wxCommandEvent&)
{
    Editor().BeginSaveAs();
    UpdateToolDisplay();
    // Focus is set after the refresh has applied the controls of name entry to the field. The
    // item's present name stays in it as a starting point.
    m_name->SetFocus();
}

void EquipmentPanel::OnTextName(wxCommandEvent&)
{
    ShowControls();
}

void EquipmentPanel::OnNewAccept(wxCommandEvent&)
{
    // If the name is refused or the save fails, name entry goes on and the refresh keeps the typed
    // text. If it succeeds, the refresh shows the item under its new name.
    Editor().Accept(m_name->GetValue(), m_creator->GetValue());
    UpdateToolDisplay();
    RefreshViews();
}

void EquipmentPanel::OnNewCancel(wxCommandEvent&)
{
    Editor().CancelNameEntry();
    m_warning->Show(false);
    UpdateToolDisplay();
    RefreshViews();
}

void EquipmentPanel::OnButtonSave(wxCommandEvent&)
{
    Editor().Save();
    UpdateToolDisplay();
    RefreshViews();
}

void EquipmentPanel::OnButtonDelete(wxCommandEvent&)
{
    // No is the default button, so pressing Enter by habit deletes nothing. This is the only
    // question asked: Leave is not called for unsaved edits.
    const int answer = qvt::platform::GetPrompt().MessageBox(m_texts.deletion, EquipmentEditorTitle(),
                                                             wxYES_NO | wxNO_DEFAULT | wxICON_WARNING | wxCENTRE);
    if (answer == wxYES)
        Editor().Delete();
    UpdateToolDisplay();
    RefreshViews();
}

void EquipmentPanel::OnButtonExport(wxCommandEvent&)
{
    const wxString folder = qvt::platform::GetPrompt().ChooseFolder(m_texts.exportTitle, wxString());
    // An empty folder means the dialog was cancelled.
    if (!folder.empty())
        Editor().Export(folder);
    UpdateToolDisplay();
    RefreshViews();
}

void EquipmentPanel::OnButtonImport(wxCommandEvent&)
{
    // What the item shown has unsaved is asked about first: the import replaces it.
    if (!Editor().Leave([this] { return AskToSaveChanges(); }, true)) {
        UpdateToolDisplay();
        return;
    }
    const wxString path = qvt::platform::GetPrompt().OpenFile(m_texts.importTitle, ContentFolder(), wxString(),
                                                              m_texts.importWildcard);
    if (!path.empty()) {
        // Made current just before the import, after both dialogs are done, so that pictures read
        // from the package become textures in the view's context.
        MakeViewCurrent();
        Editor().Import(path);
    }
    UpdateToolDisplay();
    RefreshViews();
}

void EquipmentPanel::OnList(wxCommandEvent& event)
{
    // The name, not the row's profile: a save answering the question reads the list again.
    const wxString name = event.GetString();
    // The click has already moved the list's selection. When the user stays with the item, the
    // refresh puts the selection back on that item's row.
    if (!Editor().Leave([this] { return AskToSaveChanges(); }, true)) {
        UpdateToolDisplay();
        return;
    }
    MakeViewCurrent();
    Editor().ShowProfile(name);
    UpdateToolDisplay();
    RefreshViews();
}

wxString EquipmentPanel::ContentFolder()
{
    return Editor().GetFolder();
}
