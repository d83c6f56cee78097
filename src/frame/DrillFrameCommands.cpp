// The main frame's file, edit, tool and small commands. Commands whose tool or dialog the program does not
// have yet tell the user so instead of doing nothing.

#include "frame/DrillFrame.h"

#include "foundation/FilePathGuard.h"

#include "drillfile/DrillDocument.h"
#include "edits/History.h"
#include "edits/PerformerEdits.h"
#include "foundation/AdministrationSettings.h"
#include "foundation/FilePathGuard.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "foundation/ProgramServices.h"
#include "frame/CommandTable.h"
#include "frame/EditCommands.h"
#include "frame/MainToolbar.h"
#include "frame/ToggleToolbar.h"
#include "field/Gui.h"
#include "performerlist/PerformerListSingleton.h"
#include "groups/ObjectGroup.h"
#include "groups/PerformerGroup.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "setdata/ProductionSegment.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/DrillMediaCtrl.h"
#include "tools/Tool.h"
#include "tools/ToolCatalog.h"
#include "tools/ToolSingleton.h"
#include "views/Camera.h"

#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>

#include <cstring>

using namespace qvt::frame;

namespace {

const MenuItemSpec* FindItem(int id)
{
    for (const MenuItemSpec& item : MenuItems())
        if (item.id == id && item.kind != ItemKind::Separator && item.kind != ItemKind::Submenu)
            return &item;
    return nullptr;
}

// The command's name as its menu item shows it, without mnemonic and key.
wxString CommandName(int id)
{
    const MenuItemSpec* item = FindItem(id);
    if (!item)
        return wxString::Format("%d", id);
    return wxStripMenuCodes(wxGetTranslation(wxString::FromUTF8(item->label)));
}

void NotYetAvailable(int id)
{
    wxLogStatus("DrillFrame: command %d (%s) is not available yet", id, CommandName(id));
    qvt::platform::GetPrompt().MessageBox(
        wxString::Format(_("\"%s\" is not available in this version of Quorvant yet."), CommandName(id)),
        _("Quorvant"), wxOK | wxICON_INFORMATION | wxCENTRE);
}

bool HasSelectedForms()
{
    return DrillSetListSingleton::GetInstance()->GetFormSelection().GetNumberOfMembers() > 0;
}

int CurrentToolMode()
{
    return ToolSingleton::GetInstance()->GetToolMode();
}

}  // namespace

// ---- File commands ----------------------------------------------------------------------------------------------

void DrillFrame::OnFileCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case wxID_NEW: NewDrillCommand(); break;
    case wxID_OPEN: OpenCommand(); break;
    case wxID_SAVE: OnSave(); break;
    case wxID_SAVEAS: OnSaveAs(); break;
    case CMD_EXPORT_DRLX: OnExportDrlx(); break;
    case CMD_IMPORT_DRLX: OnImportDrlx(); break;
    case CMD_LOAD_MUSIC: LoadMusic(); break;
    case CMD_SAVE_PRODUCTION_INFO_TEST: GetDocument().SaveProductionInfo("ProductionInfoTest.Qvt"); break;
    default: NotYetAvailable(event.GetId()); break;
    }
    BuildRecentFilesMenu(m_recentFilesMenu);
    UpdateUndoRedoButtons();
}

void DrillFrame::NewDrillCommand()
{
    if (!AskToSaveChanges())
        return;
    GetDocument().NewDrill();
    prv_WaitForCameraToSettle();
    RefreshDisplay();
}

void DrillFrame::OpenCommand()
{
    if (!AskToSaveChanges())
        return;
    GlobalSettings* settings = GlobalSettings::GetInstance();
    const wxString path = qvt::platform::GetPrompt().OpenFile(
        _("Choose a file to open"), settings->GetLastDirectory(), wxString(),
        _("Drill Files (*.drl;*.drlx;*.Quorvant)|*.drl;*.drlx;*.Quorvant|All Files (*.*)|*.*"));
    if (!path.empty()) {
        wxBusyCursor busy;
        Refresh(false);
        Update();
        if (wxFileName(path).GetExt().Lower() == "qvt") {
            qvt::platform::GetPrompt().MessageBox(
                _("You cannot open a .Qvt file directly.  Please open a .drl file or a .Quorvant file."),
                "Message", wxOK | wxCENTRE);
        } else {
            GetDocument().OpenFile(path);
            settings->SetLastDirectory(path);
        }
    }
    RefreshDisplay();
}

void DrillFrame::OnOpenRecent(wxCommandEvent& event)
{
    OpenRecent(event.GetId() - CMD_RECENT_FIRST);
}

void DrillFrame::OpenRecent(int index)
{
    AdministrationSettings* admin = GlobalSettings::GetInstance()->GetAdministrationSettings();
    const wxString path = admin->GetRecentFilePath(static_cast<unsigned int>(index));
    // A file that has gone (or a list cleared under an open menu) would only open as an empty drill; a folder,
    // a pipe or a device in its place is no drill either.
    const qvt::platform::FileKind kind = qvt::platform::GetFileKind(path);
    if (path.empty() || kind != qvt::platform::FileKind::Regular) {
        if (!path.empty()) {
            admin->RemoveRecentFile(path);
            GlobalSettings::GetInstance()->Save();
            const wxString state =
                kind == qvt::platform::FileKind::Missing ? _("no longer exists.") : qvt::platform::DescribeFileKind(kind);
            qvt::platform::GetPrompt().MessageBox(
                _("The file") + "\n" + path + "\n" + state + " " + _("It has been removed from the list."),
                _("Recently Loaded"), wxOK | wxICON_WARNING | wxCENTRE);
        }
        BuildRecentFilesMenu(m_recentFilesMenu);
        return;
    }
    if (!AskToSaveChanges())
        return;
    wxBusyCursor busy;
    Refresh(false);
    Update();
    GetDocument().OpenFile(path);
    BuildRecentFilesMenu(m_recentFilesMenu);
    RefreshDisplay();
}

void DrillFrame::OpenFromCommandLine(const wxString& path)
{
    wxLogStatus("DrillFrame::OpenFromCommandLine %s", path);
    if (!qvt::platform::CheckFileToOpen(path, "DrillFrame::OpenFromCommandLine"))
        return;
    GetDocument().OpenFile(wxFileName(path).GetFullPath());
    BuildRecentFilesMenu(m_recentFilesMenu);
    RefreshDisplay();
}

void DrillFrame::ClearRecentProductions()
{
    GlobalSettings::GetInstance()->GetAdministrationSettings()->ClearRecentFiles();
    GlobalSettings::GetInstance()->Save();
    wxLogInfo("DrillFrame::OnClearRecentProductions cleared the recent files list");
    BuildRecentFilesMenu(m_recentFilesMenu);
}

void DrillFrame::LoadMusic()
{
    // The music playback follows is about to be replaced; a cancelled dialog leaves playback stopped too.
    if (PerformerListSingleton::GetInstance()->IsPlaying())
        OnStop();
    const wxString path = qvt::platform::GetPrompt().OpenFile(
        _("Choose a music file to open"), qvt::misc::GetMusicDir(true), wxString(),
        _("MP3 (*.mp3)|*.mp3|WAV (*.wav)|*.wav|All Files (*.*)|*.*"));
    if (path.empty()) {
        wxLogStatus("DrillFrame::OnLoadMedia User canceled.");
        return;
    }
    wxBusyCursor busy;
    wxLogStatus("DrillFrame::OnLoadMedia Media Path: %s", path);
    if (DrillMediaCtrl::GetInstance()->Load(path)) {
        GetDocument().GetProduction().SetCurrentMusicPath(prv_MusicPathToKeep(path));
        wxLogStatus("DrillFrame::OnLoadMedia Media Loaded successfully");
    } else {
        wxLogStatus("DrillFrame::OnLoadMedia Media Not loaded successfully");
        DrillMediaCtrl::GetInstance()->ReportLoadFailure(path, "DrillFrame::OnLoadMedia");
    }
}

// A drill reads its music again only from its own folder or the content folders: music chosen elsewhere is
// copied into the Music folder, and the drill names the copy.
wxString DrillFrame::prv_MusicPathToKeep(const wxString& chosen)
{
    const ProductionSegment* segment = GetDocument().GetCurrentSegment();
    const wxString drill = GetDocument().HasFile() && segment ? segment->GetFilePath() : wxString();
    if (qvt::FilePathGuard(drill).IsAllowed(chosen))
        return chosen;
    const wxString copy = qvt::misc::KeepCopyInFolder(chosen, qvt::misc::GetMusicDir(false));
    if (copy.empty()) {
        wxLogWarning("DrillFrame::OnLoadMedia could not copy \"%s\" into the Music folder; the drill will not "
                     "find it again when it is opened",
                     chosen);
        return chosen;
    }
    wxLogStatus("DrillFrame::OnLoadMedia copied the music into the Music folder: %s", copy);
    return copy;
}

// ---- Small commands ------------------------------------------------------------------------------------------

void DrillFrame::OnSmallCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case wxID_EXIT: Close(true); break;
    case wxID_PRINT: OnPrint(); break;
    case wxID_PREVIEW: OnPrintPreview(); break;
    case CMD_PREVIEW_DOT_SHEETS: OnPreviewDotSheets(); break;
    case CMD_PRINT_TO_PDF: OnPrintToPdf(); break;
    case wxID_PAGE_SETUP: OnPageSetup(); break;
    case CMD_LIGHTING:
        Gui::GetInstance()->SetLightingType(event.IsChecked() ? LIGHTING_ON : LIGHTING_OFF);
        RefreshDisplay();
        break;
    case CMD_LOAD_FORMS: Sets().OpenForms(); RefreshDisplay(); break;
    case CMD_SAVE_FORMS: Sets().SaveSelectedForms(); break;
    case CMD_CONVERT_FORM: Sets().ConvertForm(std::string(event.GetString().mb_str())); RefreshDisplay(); break;
    case CMD_CENTER_VIEW:
        if (auto* camera = dynamic_cast<Camera*>(Gui::GetInstance()->GetCamera()))
            camera->CenterOnField();
        RefreshDisplay();
        break;
    default: NotYetAvailable(event.GetId()); break;
    }
}

void DrillFrame::OnNotYetAvailable(wxCommandEvent& event)
{
    NotYetAvailable(event.GetId());
}

void DrillFrame::OnDoNothing(wxCommandEvent&) {}

// ---- Tools ---------------------------------------------------------------------------------------------------

void DrillFrame::OnToolCommand(wxCommandEvent& event)
{
    const qvt::tools::ToolRow* row = qvt::tools::ToolCatalog::FindByCommand(event.GetId());
    if (!row || !qvt::tools::ToolCatalog::CanOpen(row->id))
        return;
    if (!qvt::tools::ToolCatalog::IsRegistered(row->id)) {
        NotYetAvailable(event.GetId());
        return;
    }
    if (row->onCommand)
        row->onCommand();
    ToolSingleton::GetInstance()->OpenFromCommand(row->id);
    RefreshDisplay();
}

void DrillFrame::OnUpdateToolCommand(wxUpdateUIEvent& event)
{
    if (const qvt::tools::ToolRow* row = qvt::tools::ToolCatalog::FindByCommand(event.GetId()))
        event.Enable(qvt::tools::ToolCatalog::CanOpen(row->id));
}

// ---- Edit commands -------------------------------------------------------------------------------------------

void DrillFrame::OnEditCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    PerformerGroup* selection = Performers().GetSelection(false);
    const bool performers = CurrentToolMode() == TOOL_MODE_PERFORMER;
    const bool forms = CurrentToolMode() == TOOL_MODE_FORM;
    switch (id) {
    case wxID_UNDO: prv_Undo(false); return;
    case wxID_REDO: prv_Undo(true); return;
    case wxID_COPY:
        if (performers && selection)
            Performers().CopyPerformerPositions(selection, set, subset);
        else if (forms)
            Sets().CopySelectedFormsEmpty();
        return;
    case wxID_PASTE:
        if (performers)
            Performers().PastePerformerPositions(set, subset);
        else if (forms)
            Sets().PasteForms();
        break;
    case wxID_SELECTALL:
        if (performers)
            Performers().SelectAll();
        else if (forms)
            Sets().SelectAllFormsOfSubset(set, subset);
        ToolSingleton::GetInstance()->UpdateToolDisplay();
        break;
    case CMD_FLIP_HORIZONTALLY:
    case CMD_FLIP_VERTICALLY:
        if (performers) {
            EditCommands::MirrorSelection(id == CMD_FLIP_HORIZONTALLY ? 0 : 1);
        } else if (forms) {
            Sets().GenerateUndoForSelectedForms();
            Sets().MirrorSelectedForms(id == CMD_FLIP_HORIZONTALLY ? 0 : 1);
        }
        ToolSingleton::GetInstance()->UpdateToolDisplay();
        break;
    case CMD_DELETE_SELECTED_PERFORMERS: DeleteSelectedPerformers(); break;
    case CMD_HIDE: qvt::edits::HideSelectedPerformers(); break;
    case CMD_SHOW_ALL: qvt::edits::ShowAllPerformers(); break;
    default: NotYetAvailable(id); return;
    }
    RefreshDisplay();
}

void DrillFrame::DeleteSelectedPerformers()
{
    if (!Performers().GetSelection(false)) {
        wxLogStatus("DrillFrame::DeleteSelectedPerformers: No selection.");
        return;
    }
    const int answer = qvt::platform::GetPrompt().MessageBox(
        _("Are you sure you want to delete these Performers?") + "\n" + _("This action cannot be undone."),
        wxGetTranslation("Quorvant Drill Designer"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    if (answer != wxYES)
        return;
    ToolSingleton::GetInstance()->SetTool(TOOL_DEFAULT);
    Performers().DeleteSelectedPerformers();
}

void DrillFrame::prv_Undo(bool redo)
{
    wxBusyCursor busy;
    Tool* tool = ToolSingleton::GetInstance()->GetCurrentTool();
    if (tool && (redo ? tool->Redo() : tool->Undo()))
        return;
    if (!qvt::edits::StepDrillHistory(redo))
        return;
    UpdateUndoRedoButtons();
    ToolSingleton::GetInstance()->UpdateToolDisplay();
    Sets().UpdateTimeline();
    RefreshDisplay();
}

void DrillFrame::OnSelectionMode(wxCommandEvent& event)
{
    const int mode = event.GetId();
    ToolSingleton::GetInstance()->ChooseToolMode(mode);
    SetSelectionModeToggle(mode);
    RefreshDisplay();
}

void DrillFrame::OnSelectionType(wxCommandEvent& event)
{
    Gui::GetInstance()->SetSelectionType(event.GetId());
    if (m_toggleToolbar)
        m_toggleToolbar->SetSelectionTypeToggle(event.GetId());
}

void DrillFrame::OnSnap(wxCommandEvent& event)
{
    Gui::GetInstance()->SetSnapType(event.GetId());
}

void DrillFrame::OnShortcut(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case CMD_NEXT_COUNT:
    case CMD_PREVIOUS_COUNT: {
        wxCommandEvent forward(wxEVT_MENU, event.GetId());
        OnSetCommand(forward);
        break;
    }
    case CMD_SWITCH_PERFORMER_FORM_MODE: {
        const int mode = CurrentToolMode() == TOOL_MODE_PERFORMER ? TOOL_MODE_FORM : TOOL_MODE_PERFORMER;
        GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_TOGGLEBUTTON, mode));
        break;
    }
    case CMD_CLEAR_RECENT: ClearRecentProductions(); break;
    case CMD_TOGGLE_FORMS_KEY: prv_ToggleDisplay(CMD_TOGGLE_FORMS); break;
    default: break;
    }
}

void DrillFrame::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool arrow = key == WXK_LEFT || key == WXK_RIGHT || key == WXK_UP || key == WXK_DOWN;
    const wxWindow* focus = FindFocus();
    const bool typing = focus && (focus->IsKindOf(wxCLASSINFO(wxTextCtrl)) || focus->IsKindOf(wxCLASSINFO(wxComboBox)));
    if ((key != WXK_SPACE && !arrow) || event.HasAnyModifiers() || typing) {
        event.Skip();
        return;
    }
    if (key == WXK_SPACE)
        OnPlayRange();
    else
        prv_MoveSelected(key);
}

void DrillFrame::prv_MoveSelected(int keyCode)
{
    if (Sets().GetCurrentCountInSubset() != 0) {
        wxBell();
        return;
    }
    if (ToolSingleton::GetInstance()->GetDisplayMode() == CMD_VIEW_PRINT)
        return;
    const float across = Gui::GetInstance()->GetGridMinorDistance(0) / 10.0f;
    const float along = Gui::GetInstance()->GetGridMinorDistance(1) / 10.0f;
    VECTOR3 offset(0, 0, 0);
    switch (keyCode) {
    case WXK_LEFT: offset = VECTOR3(-across, 0, 0); break;
    case WXK_RIGHT: offset = VECTOR3(across, 0, 0); break;
    case WXK_UP: offset = VECTOR3(0, along, 0); break;
    case WXK_DOWN: offset = VECTOR3(0, -along, 0); break;
    default: wxLogError("DrillFrame::OnMoveSelected: Incorrect keyCode=%d", keyCode); return;
    }
    if (CurrentToolMode() == TOOL_MODE_PERFORMER) {
        EditCommands::MoveSelection(offset);
    } else if (CurrentToolMode() == TOOL_MODE_FORM) {
        Sets().GenerateUndoForSelectedForms();
        Sets().MoveSelectedForms(offset);
    }
    RefreshDisplay();
}

// ---- Enable rules ------------------------------------------------------------------------------------------

void DrillFrame::OnUpdateEditCommands(wxUpdateUIEvent& event)
{
    const bool performers = CurrentToolMode() == TOOL_MODE_PERFORMER;
    const bool forms = CurrentToolMode() == TOOL_MODE_FORM;
    const bool selected = Performers().GetSelection(false) != nullptr;
    Tool* tool = ToolSingleton::GetInstance()->GetCurrentTool();
    const bool local = tool && tool->HasLocalUndo();
    switch (event.GetId()) {
    case wxID_UNDO: event.Enable(local ? tool->CanUndo() : qvt::edits::History::OfDrill().CanUndo()); break;
    case wxID_REDO: event.Enable(local ? tool->CanRedo() : qvt::edits::History::OfDrill().CanRedo()); break;
    case wxID_COPY: event.Enable((performers && selected) || (forms && HasSelectedForms())); break;
    case wxID_PASTE:
        if (performers)
            event.Enable(!Performers().GetCopyClipboard().empty());
        else if (forms)
            event.Enable(Sets().HasCopiedForms());
        break;
    case CMD_HIDE: event.Enable(selected); break;
    case CMD_SHOW_ALL: event.Enable(Performers().HasHiddenPerformers()); break;
    case CMD_SAVE_FORMS: event.Enable(HasSelectedForms()); break;
    default: break;
    }
}

void DrillFrame::OnUpdatePerformerCommands(wxUpdateUIEvent& event)
{
    if (event.GetId() == CMD_DELETE_SELECTED_PERFORMERS)
        event.Enable(Performers().GetSelection(false) != nullptr);
    UpdateUndoRedoButtons();
}

void DrillFrame::UpdateUndoRedoButtons()
{
    if (m_mainToolbar)
        m_mainToolbar->UpdateUndoRedoButtons();
}
