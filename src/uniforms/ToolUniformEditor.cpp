/*
 * Runs the uniform editor panel: it builds two sections of controls, passes the user's actions to
 * a UniformEditor and shows the outcome on a preview figure. New, Import, the list and the figure
 * choice first go through LeaveUniform, which settles unsaved changes and empties the history;
 * then the editor changes, and ShowUniform refills the controls and redraws. While a name is typed
 * for New or Save As, m_nameEntry holds back that refilling. The accessory, equip and region
 * choices keep raw pointers to the figure's parts, so a change of figure must refill them.
 */
#include "uniforms/ToolUniformEditor.h"

#include "editors/EditorPreview.h"
#include "edits/History.h"
#include "field/Gui.h"
#include "figures/ModelGroup.h"
#include "figures/Uniform.h"
#include "figures/UniformPart.h"
#include "foundation/Misc.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/Prompt.h"
#include "platform/QvtTextCtrl.h"
#include "tools/PanelRows.h"
#include "tools/ToolHost.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/myStaticText.h"
#include "uniforms/UniformEditor.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <GL/gl.h>

#include <initializer_list>

using qvt::tools::PanelRows;
using qvt::uniforms::ShownPartName;
using qvt::uniforms::UniformEditor;

namespace {

// In the order of the rows of the Performer Model choice, whose labels are translated: the code
// goes by the row, 0 for James and 1 for Sally, and not by the text shown.
const wxString kFigures[] = {"James", "Sally"};

// Gives a part name, not a shown one: the preview takes it as it is, while the Equip choice looks
// it up through ShownPartName. Any figure but James gets the second item.
wxString CarriedItem(const wxString& figure)
{
    return figure == "James" ? "trumpet" : "Saber";
}

// The product's full title, the caption of the editor's questions.
wxString UniformEditorTitle()
{
    return wxGetTranslation("Quorvant Drill Designer");
}

ToolFrame* Frame()
{
    return ToolSingleton::GetInstance()->GetFrame();
}

}  // namespace

// ---- Building -------------------------------------------------------------------------------------------------------

ToolUEPanel::ToolUEPanel(wxWindow* parent)
    : ToolPanelEditor(parent),
      m_preview(std::make_unique<qvt::editors::EditorPreview>("James", CarriedItem("James"))),
      m_editor(std::make_unique<UniformEditor>(*Gui::GetInstance(), GetHistory(), "James", m_preview->GetInstance())),
      m_lastFolder(qvt::misc::GetUniformsDir(false))
{
    // The order matters: the fill and show steps use controls that the two build steps create, and
    // name entry must be off before ShowUniform, since UpdateToolDisplay does nothing while it is
    // on.
    BuildGeneral();
    BuildEdit();
    LayoutSections();
    SetNameEntryMode(false);
    FillAccessoryChoices();
    ShowUniform();
    Bind(wxEVT_CLOSE_WINDOW, &ToolUEPanel::OnClose, this);
}

ToolUEPanel::~ToolUEPanel()
{
    // The history's steps point into the editor: they go first.
    GetHistory().Clear();
    // The editor was given the preview's instance, so it goes before the preview. The uniforms are
    // unloaded last, when the editor that showed one of them is gone.
    m_editor.reset();
    m_preview.reset();
    UnloadUnusedUniforms();
}

void ToolUEPanel::BuildGeneral()
{
    CreateSection0(_("General"));
    PanelRows rows(*this, 0);
    // Each button is stored under its id, because the rest of the panel fetches buttons with
    // m_buttons[id], which would yield a null pointer for an id never stored here.
    auto pair = [this](PanelRows& where, int left, const wxString& leftLabel, int right,
                       const wxString& rightLabel) {
        const auto buttons = where.HalfButtons(left, leftLabel, right, rightLabel);
        m_buttons[left] = buttons.first;
        m_buttons[right] = buttons.second;
    };
    pair(rows, kNew, _("New"), kDelete, _("Delete"));
    pair(rows, kImport, _("Import"), kExport, _("Export"));
    pair(rows, kSave, _("Save"), kSaveAs, _("Save As"));
    m_figure = rows.Choice(_("Performer Model:"), kFigure, {_("James"), _("Sally")});
    m_figure->SetSelection(0);
    m_figure->Bind(wxEVT_CHOICE, &ToolUEPanel::OnChoiceModel, this);
    m_list = rows.Field(_("Uniforms:"), new wxListBox(this, kList, wxDefaultPosition,
                                                       wxSize(PanelRows::kFieldWidth, 110), 0, nullptr, wxLB_SINGLE));
    m_list->Bind(wxEVT_LISTBOX, &ToolUEPanel::OnListActiveUniform, this);
    // Name entry adds the prompt and, while the name typed is taken, the warning between the caption and the field.
    rows.Caption(_("Uniform Name:"));
    // Joins the lines with a break between them and none before the first, so "a" and "b" give
    // "a\nb". Each line is translated on its own, and the caller puts the asterisk before the
    // first.
    const auto lines = [](std::initializer_list<wxString> each) {
        wxString text;
        for (const wxString& line : each)
            text += (text.empty() ? wxString() : wxString("\n")) + line;
        return text;
    };
    m_prompt = rows.CentredCaption("*" + lines({_("Please set the"), _("Name and Creator"), _("of the Uniform")}));
    m_prompt->SetFont(m_prompt->GetFont().Bold());
    m_prompt->SetWrapWidth(140);
    m_warning = rows.CentredCaption(
      lines({_("Warning: That Uniform"), _("Name already exists,"), _("please change")}));
    m_warning->SetForegroundColour(wxColour(251, 26, 31));
    m_warning->SetWrapWidth(140);
    m_name = rows.Field(wxString(), new QvtTextCtrl(this, kName, wxEmptyString, wxDefaultPosition,
                                                     wxSize(PanelRows::kFieldWidth, -1)));
    m_name->Bind(wxEVT_TEXT, &ToolUEPanel::OnTextName, this);
    m_creator = rows.Field(_("Uniform Creator:"), new QvtTextCtrl(this, kCreator, wxEmptyString, wxDefaultPosition,
                                                                   wxSize(PanelRows::kFieldWidth, -1)));
    pair(rows, kAccept, _("Accept"), kCancel, _("Cancel"));
    // Bound only after the last pair() call, since the loop takes the buttons from m_buttons. A
    // button added to the section needs a row here to do anything.
    const std::pair<int, void (ToolUEPanel::*)(wxCommandEvent&)> handlers[] = {
        {kNew, &ToolUEPanel::OnButtonNew},         {kDelete, &ToolUEPanel::OnButtonDelete},
        {kImport, &ToolUEPanel::OnImportUniform},  {kExport, &ToolUEPanel::OnButtonExport},
        {kSave, &ToolUEPanel::OnButtonSave},       {kSaveAs, &ToolUEPanel::OnButtonSaveAs},
        {kAccept, &ToolUEPanel::OnNewAccept},      {kCancel, &ToolUEPanel::OnNewCancel},
    };
    for (const auto& [id, handler] : handlers)
        m_buttons[id]->Bind(wxEVT_BUTTON, handler, this);
}

void ToolUEPanel::BuildEdit()
{
    CreateSection1(_("Edit Uniform"));
    PanelRows rows(*this, 1);
    rows.Caption(_("Accessories:"));
    // The choices get consecutive ids from kFirstAccessory on, in the order of AccessoryRegions.
    // They are stored under the untranslated region name, which the editor is asked with; only the
    // label is translated.
    int id = kFirstAccessory;
    for (const wxString& region : qvt::uniforms::AccessoryRegions()) {
        wxChoice* choice = rows.Choice(wxGetTranslation(region) + ":", id++, wxArrayString());
        choice->Bind(wxEVT_CHOICE, &ToolUEPanel::OnChoiceAccessory, this);
        m_accessories[region] = choice;
    }
    m_equip = rows.Choice(_("Equip:"), kEquip, wxArrayString());
    m_equip->Bind(wxEVT_CHOICE, &ToolUEPanel::OnChoiceEquip, this);
    m_region = rows.Choice(_("Current Region:"), kRegion, wxArrayString());
    m_region->Bind(wxEVT_CHOICE, &ToolUEPanel::OnChoiceRegion, this);
    m_texture = rows.Choice(_("Change Texture:"), kTexture, wxArrayString());
    m_texture->Bind(wxEVT_CHOICE, &ToolUEPanel::OnChoiceTexture, this);
    m_buttons[kLoadTexture] = rows.Button(kLoadTexture, _("Load Texture"));
    m_buttons[kLoadTexture]->Bind(wxEVT_BUTTON, &ToolUEPanel::OnButtonLoadTexture, this);
    rows.Caption(_("Change Color:"));
    m_overlay = rows.Check(kOverlay, _("Color Overlay"));
    m_overlay->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolUEPanel::OnCheckColourOverlay), nullptr, this);
    m_colour = rows.Field(wxString(), new wxColourPickerCtrl(this, kColour, *wxWHITE, wxDefaultPosition,
                                                               wxSize(PanelRows::kFieldWidth, -1)));
    m_colour->Bind(wxEVT_COLOURPICKER_CHANGED, &ToolUEPanel::OnColourChanged, this);
    const auto copy = rows.HalfButtons(kCopyColour, _("Copy Color"), kPasteColour, _("Paste Color"));
    m_buttons[kCopyColour] = copy.first;
    m_buttons[kPasteColour] = copy.second;
    copy.first->Bind(wxEVT_BUTTON, &ToolUEPanel::OnButtonCopyColour, this);
    copy.second->Bind(wxEVT_BUTTON, &ToolUEPanel::OnButtonPasteColour, this);
}

wxChoice* ToolUEPanel::GetAccessoryChoice(const wxString& region) const
{
    const auto found = m_accessories.find(region);
    return found == m_accessories.end() ? nullptr : found->second;
}

wxWindow* ToolUEPanel::GetButton(int id) const
{
    const auto found = m_buttons.find(id);
    return found == m_buttons.end() ? nullptr : found->second;
}

// ---- Showing ---------------------------------------------------------------------------------------------------------

void ToolUEPanel::FillAccessoryChoices()
{
    for (const auto& [region, choice] : m_accessories) {
        // Row 0 is None with null client data, and every later row carries its part's pointer.
        // OnChoiceAccessory relies on this layout, so the None row must stay first.
        choice->Clear();
        choice->Append(_("None"), static_cast<void*>(nullptr));
        for (UniformPart* part : m_editor->AccessoriesOf(region))
            choice->Append(ShownPartName(part->name), part);
        choice->Enable(choice->GetCount() > 1);
    }
    // The loop below takes the parts by reference, because the address of each is kept as client
    // data and read back in OnChoiceEquip.
    m_equip->Clear();
    if (ModelGroup* group = m_editor->GetGroup())
        for (UniformPart& part : group->GetUniformParts())
            // Not the helper meshes that go on with an item (the cymbals' left plate, the raised flag): no id.
            if (part.IsEquipment() && part.id >= 0)
                m_equip->Append(ShownPartName(part.name), &part);
    m_equip->SetStringSelection(ShownPartName(CarriedItem(m_editor->GetFigure())));
}

void ToolUEPanel::FillRegionChoice()
{
    m_region->Clear();
    for (UniformPart* part : m_editor->EditableParts())
        m_region->Append(ShownPartName(part->name), part);
    UniformPart* current = m_editor->GetCurrentPart();
    // The current part is kept when its shown name is among the new rows, compared with case.
    // Otherwise the first editable part becomes current, or none when the list is empty, so the
    // row selected and the part that edits go to agree.
    if (!current || m_region->FindString(ShownPartName(current->name), true) == wxNOT_FOUND)
        m_editor->SetCurrentPart(m_region->IsEmpty() ? nullptr : static_cast<UniformPart*>(m_region->GetClientData(0)));
    if (m_editor->GetCurrentPart())
        m_region->SetStringSelection(ShownPartName(m_editor->GetCurrentPart()->name));
}

void ToolUEPanel::UpdateToolDisplay()
{
    // Refilling would overwrite the name and creator being typed, so nothing is refreshed until
    // name entry ends.
    if (m_nameEntry)
        return;
    const Uniform* uniform = m_editor->GetUniform();
    m_list->Clear();
    m_texture->Clear();
    // An empty first row, which OnChoiceTexture ignores. After each refill no uniform's name is
    // selected here, as the choice tells where to take a texture from and not what is worn.
    m_texture->Append(wxString());
    for (const wxString& name : m_editor->UniformNames()) {
        m_list->Append(name);
        m_texture->Append(name);
    }
    if (uniform) {
        // ChangeValue, unlike SetValue, sends no text event, so filling the name field here does
        // not run OnTextName.
        m_list->SetStringSelection(uniform->GetName());
        m_name->ChangeValue(uniform->GetName());
        m_creator->ChangeValue(uniform->GetCreator());
    }
    m_figure->SetSelection(m_editor->GetFigure() == "James" ? 0 : 1);
    for (const auto& [region, choice] : m_accessories) {
        const UniformPart* worn = m_editor->FindAttachedAccessory(region);
        choice->SetStringSelection(worn ? ShownPartName(worn->name) : _("None"));
    }
    FillRegionChoice();
    const UniformPart* part = m_editor->GetCurrentPart();
    // The box shows the opposite of colourOff: ticked means the colour is on. OnCheckColourOverlay
    // negates the value again on the way back.
    m_overlay->SetValue(part && !part->colourOff);
    m_colour->SetColour(part ? part->colour : *wxWHITE);
    EnableControls();
}

// For a uniform that is missing or not editable, section 0 is switched off as a whole and then the
// controls that lead away from it or copy it are switched on again, so the exceptions have to come
// after EnableSection. The name and creator fields end up disabled in either case; only name entry
// opens them.
void ToolUEPanel::EnableControls()
{
    const Uniform* uniform = m_editor->GetUniform();
    const bool editable = uniform && uniform->IsEditable();
    EnableSection(0, editable);
    EnableSection(1, true);
    if (!editable) {
        for (int id : {kNew, kImport, kSaveAs})
            m_buttons[id]->Enable(true);
        m_list->Enable(true);
        m_figure->Enable(true);
    }
    m_name->Enable(false);
    m_creator->Enable(false);
}

void ToolUEPanel::SetNameEntryMode(bool on)
{
    // Set first, because ShowNameWarning below reads it. Both sections are switched off before the
    // entry controls are switched on, since the name, creator, Accept and Cancel controls belong
    // to section 0 themselves.
    m_nameEntry = on;
    EnableSection(0, !on);
    EnableSection(1, !on);
    for (wxWindow* shown : {static_cast<wxWindow*>(m_prompt), m_buttons[kAccept], m_buttons[kCancel]})
        shown->Show(on);
    m_name->Enable(on);
    m_name->SetEditable(on);
    m_creator->Enable(on);
    m_creator->SetEditable(on);
    for (int id : {kAccept, kCancel})
        m_buttons[id]->Enable(on);
    // The name already in the field is tested at once, as no text event comes until the user
    // types. This also overrides the Accept button enabled just above when that name is taken.
    if (on)
        ShowNameWarning(m_editor->IsNameTaken(m_name->GetValue()));
    else
        m_warning->Show(false);
    // Laid out again where the panel is scrolled to.
    RefitContent();
    Refresh();
}

// In name entry a taken name shows the warning and blocks Accept, and a free one does the reverse.
// Outside name entry the warning is hidden and Accept disabled whatever is passed, so other
// handlers may call this with false at any time.
void ToolUEPanel::ShowNameWarning(bool show)
{
    m_warning->Show(show && m_nameEntry);
    m_buttons[kAccept]->Enable(m_nameEntry && !show);
    RefitContent();
}

bool ToolUEPanel::IsNameWarningShown() const
{
    return m_warning->IsShown();
}

// The full refresh after the editor has taken another uniform or saved one. During name entry its
// middle step does nothing, which is why OnButtonNew calls it before switching entry on and
// OnNewAccept after switching it off.
void ToolUEPanel::ShowUniform()
{
    m_preview->SetBanner(m_editor->LogoPath());
    UpdateToolDisplay();
    RefreshViews();
}

void ToolUEPanel::RefreshViews()
{
    if (ToolFrame* frame = Frame())
        frame->RefreshDisplay();
}

void ToolUEPanel::Tell(const wxString& message)
{
    qvt::platform::GetPrompt().MessageBox(message, _("Quorvant"), wxOK | wxICON_EXCLAMATION);
}

void ToolUEPanel::DrawPreview(unsigned int renderMode)
{
    m_preview->Draw(renderMode, [this] { m_editor->Dress(); }, [this] { m_editor->Undress(); });
}

// ---- Unsaved changes --------------------------------------------------------------------------------------------------

bool ToolUEPanel::PromptSaveChanges(const wxString& question)
{
    // True means that the caller may go on: nothing to save, saved now, or answered No. False
    // means Cancel or a save that failed. No question is asked without an editable uniform or when
    // the history is at its saved point.
    const Uniform* uniform = m_editor->GetUniform();
    if (!uniform || !uniform->IsEditable() || GetHistory().IsSaved())
        return true;
    const int answer = qvt::platform::GetPrompt().MessageBox(question, UniformEditorTitle(),
                                                             wxYES_NO | wxCANCEL | wxICON_QUESTION | wxCENTRE);
    if (answer == wxCANCEL)
        return false;
    if (answer == wxYES)
        return Save();  // a save that fails (told) keeps the uniform and its edits
    // No returns true just as a good save does; the flag lets LeaveUniform tell them apart and
    // take the edits back.
    m_answeredNo = true;
    return true;
}

bool ToolUEPanel::LeaveUniform()
{
    // Cleared first, since a No given in OnClose or OnButtonExport sets the flag too and would
    // otherwise count here.
    m_answeredNo = false;
    if (!PromptSaveChanges(_("The Uniform has changed.\nDo you want to save the changes?")))
        return false;
    if (m_answeredNo) {
        // The revert needs the history's steps, so it has to run before Clear. Clear then runs on
        // every path that returns true, so that no step for the uniform being left can be undone
        // on the next one.
        GetHistory().RevertToSaved();
        m_editor->ResetPartColours();
    }
    GetHistory().Clear();
    return true;
}

void ToolUEPanel::OnClose(wxCloseEvent& event)
{
    // Cancel or a failed save keeps the panel open only if the event can be vetoed; otherwise it
    // closes whatever the answer was.
    if (!PromptSaveChanges(_("The Uniform has changed.\nDo you want to save the changes?")) && event.CanVeto()) {
        event.Veto();
        return;
    }
    event.Skip();  // the tool panel destroys itself
}

// ---- The figure and the list ------------------------------------------------------------------------------------------

void ToolUEPanel::SwitchFigure(const wxString& figure)
{
    if (figure == m_editor->GetFigure())
        return;
    // The preview changes first, because the editor is handed the preview's instance for the new
    // figure. The choices come last, as their rows still point to the parts of the figure left.
    m_preview->SetFigure(figure, CarriedItem(figure));
    m_editor->SetFigure(figure, m_preview->GetInstance());
    FillAccessoryChoices();
}

void ToolUEPanel::OnChoiceModel(wxCommandEvent& event)
{
    // The control already shows the row the user picked, so a refusal has to put it back to the
    // figure still being edited.
    if (!LeaveUniform()) {
        m_figure->SetSelection(m_editor->GetFigure() == "James" ? 0 : 1);
        return;
    }
    // The row is read from the event and not from m_figure: a save inside LeaveUniform runs
    // UpdateToolDisplay, which sets the control back to the old figure.
    SwitchFigure(kFigures[event.GetSelection() == 0 ? 0 : 1]);
    ShowUniform();
}

void ToolUEPanel::OnListActiveUniform(wxCommandEvent& event)
{
    // Copied before LeaveUniform, because a save in there rebuilds the list and selects the old
    // uniform again.
    const wxString name = event.GetString();
    if (!LeaveUniform()) {
        UpdateToolDisplay();
        return;
    }
    wxBusyCursor busy;
    ModelGroup* group = m_editor->GetGroup();
    Uniform* chosen = group ? group->GetUniformByName(name) : nullptr;
    if (!chosen) {
        // Its file gone or damaged since the list was read: said, and the uniform shown stays.
        wxLogError("ToolUEPanel::ListActiveUniform: Uniform '%s' would not Load", name);
        // The profile is asked only for the path to name in the message; without one the uniform's
        // name stands in its place.
        const Uniform* profile = group ? group->GetUniformProfile(name) : nullptr;
        Tell(wxString::Format(_("The uniform \"%s\" could not be loaded from %s."), name,
                              profile ? profile->GetFilePath().GetFullPath() : name));
        ShowUniform();
        return;
    }
    // The editor's method of this name takes the new uniform; the panel's own, two lines down,
    // then refills the controls from it.
    m_editor->ShowUniform(chosen);
    ShowNameWarning(false);
    ShowUniform();
}

// ---- New, Save As and the name ----------------------------------------------------------------------------------------

void ToolUEPanel::OnButtonNew(wxCommandEvent&)
{
    if (!LeaveUniform())
        return;
    // This flag has two readers: OnNewCancel brings the former uniform back when it is set, and
    // OnNewAccept passes it to SaveAs to tell New from Save As. The former uniform is remembered
    // by name and looked up again on Cancel.
    m_restoreOnCancel = true;
    m_previousUniformName = m_editor->GetUniform() ? m_editor->GetUniform()->GetName() : wxString();
    m_editor->ShowUniform(nullptr);
    ShowUniform();
    SetNameEntryMode(true);
}

void ToolUEPanel::OnButtonSaveAs(wxCommandEvent&)
{
    // Unlike New, this does not leave the uniform shown, so no question about unsaved edits comes
    // first and Cancel has nothing to bring back.
    m_restoreOnCancel = false;
    SetNameEntryMode(true);
}

void ToolUEPanel::OnTextName(wxCommandEvent&)
{
    if (m_nameEntry)
        ShowNameWarning(m_editor->IsNameTaken(m_name->GetValue()));
}

void ToolUEPanel::OnNewAccept(wxCommandEvent&)
{
    wxString why;
    const wxImage preview = CapturePreviewImage();
    if (!m_editor->SaveAs(m_name->GetValue(), m_creator->GetValue(), m_restoreOnCancel,
                          preview.IsOk() ? &preview : nullptr, why)) {
        Tell(why);
        // SaveAs can report a failure although the editor already shows a uniform of the typed
        // name. Name entry then ends as after a success; in any other failure it goes on with the
        // fields as typed.
        if (!m_editor->GetUniform() || m_editor->GetUniform()->GetName() != m_name->GetValue())
            return;  // name entry stays on for another name
    }
    SetNameEntryMode(false);
    ShowUniform();
}

void ToolUEPanel::OnNewCancel(wxCommandEvent&)
{
    ShowNameWarning(false);
    SetNameEntryMode(false);
    // Only New took the uniform away. If the former one cannot be found by its name, the editor
    // stays with what New left it.
    if (m_restoreOnCancel)
        if (ModelGroup* group = m_editor->GetGroup())
            if (Uniform* previous = group->GetUniformByName(m_previousUniformName))
                m_editor->ShowUniform(previous);
    ShowUniform();
}

// ---- Files ------------------------------------------------------------------------------------------------------------

GL_Window* ToolUEPanel::MainView() const
{
    // Null as soon as one link is missing: the tool, its host or the main panel.
    ToolHost* host = GetTool() ? GetTool()->GetHost() : nullptr;
    PanelMain* main = host ? host->GetPanelMain() : nullptr;
    return main ? main->GetGLWindow() : nullptr;
}

// The image may come back not Ok; the callers then hand the editor a null pointer instead of an
// empty picture.
wxImage ToolUEPanel::CapturePreviewImage()
{
    m_preview->SetupCamera();
    return qvt::editors::EditorPreview::CaptureStrip(MainView());
}

bool ToolUEPanel::Save()
{
    wxString why;
    const wxImage preview = CapturePreviewImage();
    const bool saved = m_editor->Save(preview.IsOk() ? &preview : nullptr, why);
    // A save may succeed and still leave a message. With saved true and a text in why, the text is
    // told alone; with saved false, the line that nothing was saved goes before it; saved with an
    // empty why says nothing. The return value depends on saved only, so a mere message does not
    // stop PromptSaveChanges.
    if (!saved || !why.empty())
        Tell((saved ? wxString() : _("The uniform was not saved.") + "\n") + why);
    ShowNameWarning(false);
    ShowUniform();
    return saved;
}

void ToolUEPanel::OnButtonSave(wxCommandEvent&)
{
    Save();
}

void ToolUEPanel::OnButtonDelete(wxCommandEvent&)
{
    const int answer = qvt::platform::GetPrompt().MessageBox(
      _("If you continue this Uniform will be permanently Deleted.\n Do you wish to continue?"), UniformEditorTitle(),
      wxYES_NO | wxNO_DEFAULT | wxICON_WARNING | wxCENTRE);
    // Any answer other than Yes keeps the uniform.
    if (answer != wxYES)
        return;
    wxString why;
    if (!m_editor->DeleteUniform(why))
        Tell(why);
    ShowUniform();
}

wxString ToolUEPanel::StartFolder() const
{
    // The figure's folder may not exist; the dialogs then start in the general uniforms folder.
    const wxString figure = m_editor->FigureFolder(false);
    return wxDirExists(figure) ? figure : qvt::misc::GetUniformsDir(false);
}

void ToolUEPanel::OnButtonExport(wxCommandEvent&)
{
    // Cancel or a failed save stops here. No passes, since PromptSaveChanges returns true for it,
    // and is caught by the second test, so the file dialog opens only with the history at its
    // saved point.
    if (!GetHistory().IsSaved() &&
        !PromptSaveChanges(_("Warning:\nYou must save this Uniform before exporting it,\n would you like to save it now?")))
        return;
    if (!GetHistory().IsSaved())
        return;  // No: an unsaved uniform is not exported
    const Uniform* uniform = m_editor->GetUniform();
    const wxString target = qvt::platform::GetPrompt().SaveFile(
      _("Export Uniform"), StartFolder(), uniform ? uniform->GetName() + ".uniform" : wxString(),
      _("Quorvant Uniform File (*.uniform)|*.uniform|All Files (*.*)|*.*"));
    if (!target.empty() && !m_editor->ExportUniform(target))
        Tell(wxString::Format(_("The uniform could not be exported to %s."), target));
    RefreshViews();
    UpdateToolDisplay();
}

void ToolUEPanel::OnImportUniform(wxCommandEvent&)
{
    // The import replaces the uniform shown: what it has unsaved is asked about first.
    if (!LeaveUniform())
        return;
    const wxString package = qvt::platform::GetPrompt().OpenFile(
      _("Choose a Uniform to Import"), StartFolder(), wxString(), _("Uniform (*.uniform)|*.uniform|All Files (*.*)|*.*"));
    // LeaveUniform may already have taken edits back, so the controls and the view are refreshed
    // even when no package was picked.
    if (package.empty()) {
        ShowNameWarning(false);
        ShowUniform();
        return;
    }
    qvt::figures::UniformImportPrompts prompts;
    prompts.askOverwrite = [](const wxString& target) {
        // The overwrite dialog of the imports: Yes To All is Yes (one answer covers the package), closed is No.
        switch (qvt::platform::GetPrompt().AskOverwrite(_("The Uniform") + " '" + target + "' " +
                                                        _("Already Exists!") + "\n" +
                                                        _("Do you want to overwrite it?"))) {
        case wxID_YES:
        case wxID_YESTOALL:
            return qvt::figures::OverwriteAnswer::Yes;
        case wxID_NO:
            return qvt::figures::OverwriteAnswer::No;
        default:
            return qvt::figures::OverwriteAnswer::Closed;
        }
    };
    prompts.tellNotReplaced = [](const wxString&) {
        qvt::platform::GetPrompt().MessageBox(_("Overwrite failed, continuing on to next file.."), _("Overwrite Fail"),
                                              wxOK);
    };
    // The callback gets the figure from the import and switches the panel to it while the import
    // is under way. It follows the order of SwitchFigure, preview, editor, choices, but without
    // that method's test for the figure already shown, and it clears the history first, as the
    // steps point into the editor's present state.
    const qvt::figures::UniformImport imported =
      m_editor->ImportUniform(package, prompts, [this](const wxString& figure) {
          m_figure->SetSelection(figure == "James" ? 0 : 1);
          GetHistory().Clear();
          m_preview->SetFigure(figure, CarriedItem(figure));
          m_editor->SetFigure(figure, m_preview->GetInstance());
          FillAccessoryChoices();
      });
    if (!imported.ok) {
        wxLogError("ToolUEPanel::OnImportUniform: Importing Uniform Failed!");
        if (!imported.refusal.empty())
            Tell(imported.refusal);
        return;
    }
    GetHistory().Clear();
    ShowNameWarning(false);
    ShowUniform();
}

void ToolUEPanel::UnloadUnusedUniforms()
{
    if (!Gui::HasInstance())
        return;
    const std::shared_ptr<UsedUniformSet> used = PerformerListSingleton::GetInstance()->GetUsedUniforms();
    for (const wxString& figure : kFigures) {
        // HasModelGroup is asked first, so only figures that already have a group are looked
        // through.
        ModelGroup* group = Gui::GetInstance()->HasModelGroup(figure) ? Gui::GetInstance()->GetModelGroup(figure)
                                                                      : nullptr;
        if (!group)
            continue;
        const auto& loaded = group->GetLoadedUniforms();
        // With four uniforms loaded, i takes 3, 2 and 1; with one or none the body does not run.
        // Going down keeps the indices still to come right while DeleteUniform shortens the list.
        for (std::size_t i = loaded.size(); i-- > 1;) {  // the first is the figure's own, kept
            const Uniform& uniform = *loaded[i];
            // File name and figure must both match: a uniform worn by performers of one figure
            // does not keep a uniform with the same file name loaded for the other.
            if (uniform.GetName() == "Quorvant" || used->count(UsedUniform{uniform.GetFileName(), figure}))
                continue;
            group->DeleteUniform(uniform.GetId());
        }
    }
}

// ---- Editing ----------------------------------------------------------------------------------------------------------

void ToolUEPanel::OnChoiceAccessory(wxCommandEvent& event)
{
    auto* choice = dynamic_cast<wxChoice*>(event.GetEventObject());
    if (!choice)
        return;
    // One handler serves all the accessory choices, so the region is found by comparing the
    // control that sent the event.
    for (const auto& [region, each] : m_accessories)
        if (each == choice) {
            // Row 0 is None and -1 means no selection; both pass null, which stands for no
            // accessory in the region.
            const int row = choice->GetSelection();
            m_editor->ChangeAccessory(region, row <= 0 ? nullptr : static_cast<UniformPart*>(choice->GetClientData(row)));
        }
    UpdateToolDisplay();
    RefreshViews();
}

void ToolUEPanel::OnChoiceEquip(wxCommandEvent& event)
{
    const auto* part = static_cast<UniformPart*>(m_equip->GetClientData(event.GetSelection()));
    // The two Gui calls work on the current model, so the preview's has to be made current first;
    // if that fails, nothing is equipped.
    if (part && m_preview->MakeCurrent()) {
        Gui::GetInstance()->SetEquipment(part->name);
        Gui::GetInstance()->UpdateCurrentModelAnimation(0.1f, 912);
    }
    UpdateToolDisplay();
    RefreshViews();
}

void ToolUEPanel::OnChoiceRegion(wxCommandEvent& event)
{
    // This changes only which part is edited, so the overlay box and colour are refreshed for it
    // but the views are not redrawn.
    m_editor->SetCurrentPart(static_cast<UniformPart*>(m_region->GetClientData(event.GetSelection())));
    UpdateToolDisplay();
}

void ToolUEPanel::OnChoiceTexture(wxCommandEvent& event)
{
    if (event.GetString().empty())
        return;
    if (!m_editor->ChangeTexture(event.GetString()))
        Tell(_("The Uniform you have selected could not be found"));
    // UpdateToolDisplay is not called here: it rebuilds the texture choice and would drop the name
    // just picked.
    RefreshViews();
}

void ToolUEPanel::OnButtonLoadTexture(wxCommandEvent&)
{
    const UniformPart* part = m_editor->GetCurrentPart();
    if (!part)
        return;
    // While the last folder lies under the uniforms folder, where it starts, the dialog opens in
    // the Basics folder of the part being edited; all parts whose names start with "Sash" share
    // one. After a picture is taken from elsewhere, that folder is kept for every part.
    if (m_lastFolder.StartsWith(qvt::misc::GetUniformsDir(false)))
        m_lastFolder = m_editor->FigureFolder(true) + "Basics/" + (part->name.StartsWith("Sash") ? wxString("Sash")
                                                                                                 : part->name);
    const wxString path = qvt::platform::GetPrompt().OpenFile(
      _("Choose an Image to Open"), m_lastFolder, wxString(),
      _("Image Files") + " " + wxImage::GetImageExtWildcard() + "|" + _("All Files (*.*)|*.*"));
    if (path.empty())
        return;
    m_lastFolder = wxFileName(path).GetPath();
    // OpenGL makes textures only in a current context, so the main view's is made current before
    // the picture is loaded.
    if (GL_Window* view = MainView())
        view->SetCurrentContext();
    if (!m_editor->LoadImage(path, false))
        Tell(wxString::Format(_("The picture %s could not be loaded."), path));
    RefreshViews();
}

void ToolUEPanel::OnCheckColourOverlay(wxCommandEvent&)
{
    // The part's own colour is passed along unchanged, so only the on/off state differs: a ticked
    // box gives false for off.
    if (UniformPart* part = m_editor->GetCurrentPart())
        m_editor->ChangeColour(part->colour, !m_overlay->GetValue());
    UpdateToolDisplay();
    RefreshViews();
}

void ToolUEPanel::OnColourChanged(wxColourPickerEvent& event)
{
    // The false means not off, so picking a colour also turns on an overlay that was off, and the
    // refresh below ticks the box.
    m_editor->ChangeColour(event.GetColour(), false);
    UpdateToolDisplay();
    RefreshViews();
}

void ToolUEPanel::OnButtonCopyColour(wxCommandEvent&)
{
    // Only the colour is copied, not whether it is switched on. It is held in the panel, so it can
    // be pasted on another region or uniform.
    if (const UniformPart* part = m_editor->GetCurrentPart())
        m_copiedColour = part->colour;
}

void ToolUEPanel::OnButtonPasteColour(wxCommandEvent&)
{
    // As with a picked colour, pasting switches the overlay on, even if the colour was copied from
    // a part where it was off.
    m_editor->ChangeColour(m_copiedColour, false);
    UpdateToolDisplay();
    RefreshViews();
}

// ---- The tool ---------------------------------------------------------------------------------------------------------

ToolPanel* ToolUniformEditor::CreatePanel(wxWindow* parent)
{
    // Open gets a function that builds the panel, not a finished panel, so the building is left to
    // it.
    return Open<ToolUEPanel>([parent] { return new ToolUEPanel(parent); });
}
