// The main frame's file commands (the frame asks for the file and hands it to the drill document), the Delete key of
// the views and the key hook of the space bar and the arrow keys.

#include "frame/DrillFrame.h"

#include "drillfile/DrillDocument.h"
#include "foundation/AdministrationSettings.h"
#include "foundation/CommandIds.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "frame/CommandTable.h"
#include "frame/MainToolbar.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "platform/ScreenReader.h"
#include "setdata/ProductionSegment.h"
#include "timeline/TimelineCommands.h"
#include "timing/DrillMediaCtrl.h"
#include "tools/CommandRegistry.h"
#include "tools/SelectionCommands.h"

#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

using namespace qvt::frame;

// ---- File commands ----------------------------------------------------------------------------------------------

void DrillFrame::NewDrillCommand()
{
    if (!AskToSaveChanges())
        return;
    GetDocument().NewDrill();
    prv_WaitForCameraToSettle();
    RefreshDisplay();
}

bool DrillFrame::OpenCommand()
{
    if (!AskToSaveChanges())
        return false;
    GlobalSettings* settings = GlobalSettings::GetInstance();
    const wxString path = qvt::platform::GetPrompt().OpenFile(
        _("Choose a file to open"), settings->GetLastDirectory(), wxString(),
        _("Drill Files (*.drl;*.drlx;*.Quorvant)|*.drl;*.drlx;*.Quorvant|All Files (*.*)|*.*"));
    bool opened = false;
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
            opened = true;
        }
    }
    RefreshDisplay();
    return opened;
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
        qvt::timeline::Stop(*this);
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
        GetDocument().GetProduction().SetCurrentMusicPath(GetDocument().MusicPathToKeep(path));
        wxLogStatus("DrillFrame::OnLoadMedia Media Loaded successfully");
    } else {
        wxLogStatus("DrillFrame::OnLoadMedia Media Not loaded successfully");
        DrillMediaCtrl::GetInstance()->ReportLoadFailure(path, "DrillFrame::OnLoadMedia");
    }
}

// ---- Keys ----------------------------------------------------------------------------------------------------

// Whether the keyboard's focus is on the field views (or on the frame itself, where nothing else took it).
bool DrillFrame::prv_IsFieldViewFocused() const
{
    const wxWindow* focus = FindFocus();
    if (focus == this)
        return true;
    for (const wxWindow* window = focus; window && m_panes.panelMain; window = window->GetParent())
        if (window == m_panes.panelMain)
            return true;
    return false;
}

void DrillFrame::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // A menu's key, pressed over the field, is its command's, before any menu title's mnemonic can take it; other
    // windows (the timeline's Delete, a panel's text) keep their own keys first.
    if (prv_IsFieldViewFocused()) {
        int command = MenuCommandOfKey(event.GetModifiers(), key, s_cascadeEnabled);
        // With Shift the key names what Shift typed ('(' for Ctrl-Shift-9); the menus name the key itself.
        if (command == wxID_NONE && event.ShiftDown())
            command = MenuCommandOfKey(event.GetModifiers(), qvt::platform::UnshiftedKeyCode(event.GetRawKeyFlags()),
                                       s_cascadeEnabled);
        wxMenuItem* item = command != wxID_NONE && GetMenuBar() ? GetMenuBar()->FindItem(command) : nullptr;
        if (item) {
            // As the menu item itself: nothing while it is disabled, a check item toggled; enabled and checked as
            // its command's rules say now, not as its menu showed it when last opened (Redo, seen disabled in the
            // Edit menu before an undo, took no key until the menu was opened again).
            if (wxMenu* menu = item->GetMenu())
                menu->UpdateUI(GetEventHandler());
            ProcessCommand(item);
            return;
        }
    }
    const bool arrow = key == WXK_LEFT || key == WXK_RIGHT || key == WXK_UP || key == WXK_DOWN;
    const wxWindow* focus = FindFocus();
    const bool typing = focus && (focus->IsKindOf(wxCLASSINFO(wxTextCtrl)) || focus->IsKindOf(wxCLASSINFO(wxComboBox)));
    if ((key != WXK_SPACE && !arrow) || event.HasAnyModifiers() || typing) {
        event.Skip();
        return;
    }
    if (key == WXK_SPACE)
        qvt::tools::CommandRegistry::Run(*this, {CMD_PLAY_RANGE, false, wxString(), CommandName(CMD_PLAY_RANGE)});
    else
        qvt::tools::MoveSelectionByKey(*this, key);
}

void DrillFrame::UpdateUndoRedoButtons()
{
    if (m_mainToolbar)
        m_mainToolbar->UpdateUndoRedoButtons();
}
