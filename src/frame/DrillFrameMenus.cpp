// The main frame's menu bar, accelerator table and command routing, all built from the command table
// (CommandTable.h): every id reaches exactly one handler, whether it comes from a menu item, a key, a tool bar
// button or a toggle.

#include "frame/DrillFrame.h"

#include "foundation/AdministrationSettings.h"
#include "foundation/GlobalSettings.h"
#include "frame/CommandTable.h"
#include "tools/ToolCatalog.h"

#include <wx/accel.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/tglbtn.h>

using namespace qvt::frame;

bool DrillFrame::s_cascadeEnabled = false;

namespace {

wxMenu* BuildMenu(const char* name, bool cascade, wxMenu*& recent);

void AppendItem(wxMenu* menu, const MenuItemSpec& item, bool cascade, wxMenu*& recent)
{
    const wxString help = *item.help ? wxGetTranslation(wxString::FromUTF8(item.help)) : wxString();
    switch (item.kind) {
    case ItemKind::Separator: menu->AppendSeparator(); return;
    case ItemKind::Submenu: {
        wxMenu* submenu = BuildMenu(item.label, cascade, recent);
        menu->Append(wxID_ANY, wxGetTranslation(wxString::FromUTF8(item.label)), submenu, wxString());
        return;
    }
    case ItemKind::Check: menu->AppendCheckItem(item.id, MenuLabel(item), help); break;
    case ItemKind::Radio: menu->AppendRadioItem(item.id, MenuLabel(item), help); break;
    case ItemKind::Normal: menu->Append(item.id, MenuLabel(item), help); break;
    }
    if (item.checked)
        menu->Check(item.id, true);
}

wxMenu* BuildMenu(const char* name, bool cascade, wxMenu*& recent)
{
    auto* menu = new wxMenu;
    if (wxString(name) == "Recently Loaded")
        recent = menu;
    for (const MenuItemSpec& item : ItemsOf(name, cascade))
        AppendItem(menu, item, cascade, recent);
    return menu;
}

}  // namespace

void DrillFrame::CreateMenuBar()
{
    auto* bar = new wxMenuBar;
    for (const char* title : MenuTitles())
        bar->Append(BuildMenu(title, s_cascadeEnabled, m_recentFilesMenu), wxGetTranslation(title));
    SetMenuBar(bar);
    BuildRecentFilesMenu(m_recentFilesMenu);
}

void DrillFrame::CreateAcceleratorTable()
{
    wxLogStatus("DrillFrame::CreateAcceleratorTable");
    std::vector<wxAcceleratorEntry> entries;
    for (const AcceleratorSpec& key : Accelerators())
        entries.emplace_back(key.flags, key.key, key.id);
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

void DrillFrame::BuildRecentFilesMenu(wxMenu* menu)
{
    if (!menu)
        return;
    AdministrationSettings* admin = GlobalSettings::GetInstance()->GetAdministrationSettings();
    const wxArrayString paths = admin->GetRecentFiles(false);
    // The list is built afresh, so entries that left it (cleared, gone) leave the menu too.
    while (menu->GetMenuItemCount() > 0)
        menu->Destroy(menu->FindItemByPosition(0));
    for (size_t i = 0; i < paths.size() && i <= CMD_RECENT_LAST - CMD_RECENT_FIRST; ++i) {
        wxString label = paths[i];
        const wxDateTime date = admin->GetRecentFileDate(static_cast<unsigned int>(i));
        if (date.IsValid())
            label += " (" + date.Format("%Y-%m-%d %H:%M:%S") + ")";
        // A path may hold '&', which the menu would read as a mnemonic.
        label.Replace("&", "&&");
        const int id = CMD_RECENT_FIRST + static_cast<int>(i);
        menu->Append(id, label, paths[i]);
        menu->Enable(id, wxFileName::FileExists(paths[i]));
    }
    if (paths.empty()) {
        menu->Append(CMD_RECENT_FIRST, _("(no recent files yet)"), wxString());
        menu->Enable(CMD_RECENT_FIRST, false);
    }
}

void DrillFrame::prv_BindCommands()
{
    auto menus = [this](auto handler, std::initializer_list<int> ids) {
        for (int id : ids)
            Bind(wxEVT_MENU, handler, this, id);
    };
    auto buttons = [this](auto handler, std::initializer_list<int> ids) {
        for (int id : ids)
            Bind(wxEVT_BUTTON, handler, this, id);
    };
    auto toggles = [this](auto handler, std::initializer_list<int> ids) {
        for (int id : ids)
            Bind(wxEVT_TOGGLEBUTTON, handler, this, id);
    };

    menus(&DrillFrame::OnFileCommand, {wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_SAVEAS, CMD_EXPORT_PRODUCTION,
                                       CMD_EXPORT_SHOW, CMD_EXPORT_DRLX, CMD_IMPORT_DRLX, CMD_LOAD_MUSIC,
                                       CMD_SAVE_PRODUCTION_INFO_TEST});
    buttons(&DrillFrame::OnFileCommand, {wxID_OPEN, wxID_SAVE});
    Bind(wxEVT_MENU, &DrillFrame::OnOpenRecent, this, CMD_RECENT_FIRST, CMD_RECENT_LAST);

    menus(&DrillFrame::OnSmallCommand,
          {wxID_EXIT, CMD_WIZARD, wxID_PAGE_SETUP, CMD_LANGUAGE, wxID_ABOUT, CMD_CREDITS, wxID_HELP,
           CMD_NOTIFICATION_HISTORY, CMD_PREVIEW_DOT_SHEETS, wxID_PREVIEW, wxID_PRINT, CMD_PRINT_TO_PDF,
           CMD_CONVERT_FORM, CMD_LIGHTING, CMD_LOAD_FORMS, CMD_SAVE_FORMS, CMD_CENTER_VIEW});
    menus(&DrillFrame::OnDoNothing, {CMD_DO_NOTHING, CMD_DO_NOTHING_2});

    const std::initializer_list<int> setCommands = {CMD_ADD_SET,       CMD_DELETE_SET,      CMD_INSERT_SUBSET,
                                                    CMD_NEXT_SET,      CMD_PREVIOUS_SET,    CMD_CONVERT_TO_SET};
    menus(&DrillFrame::OnSetCommand, setCommands);
    buttons(&DrillFrame::OnSetCommand, setCommands);
    menus(&DrillFrame::OnSetCommand, {CMD_CONVERT_TO_SUBSET, CMD_REMOVE_SELECTED_FROM_SUBSET,
                                      CMD_CROP_SELECTED_FROM_SUBSET, CMD_GO_TO_START, CMD_GO_TO_END});
    buttons(&DrillFrame::OnSetCommand, {CMD_PREPEND_SET, CMD_TIMELINE_GO_TO_START, CMD_TIMELINE_GO_TO_END});
    menus(&DrillFrame::OnGoToSet, {CMD_GO_TO_SET});
    menus(&DrillFrame::OnLogSetData, {CMD_LOG_SET_DATA});

    menus(&DrillFrame::OnEditCommand, {wxID_UNDO, wxID_REDO, wxID_COPY, wxID_PASTE, wxID_SELECTALL, CMD_HIDE,
                                       CMD_SHOW_ALL, CMD_FLIP_HORIZONTALLY, CMD_FLIP_VERTICALLY,
                                       CMD_DELETE_SELECTED_PERFORMERS});
    buttons(&DrillFrame::OnEditCommand, {wxID_UNDO, wxID_REDO});
    Bind(wxEVT_MENU, &DrillFrame::OnSelectionMode, this, CMD_MODE_PERFORMER, CMD_MODE_PATH);
    Bind(wxEVT_TOGGLEBUTTON, &DrillFrame::OnSelectionMode, this, CMD_MODE_PERFORMER, CMD_MODE_PATH);
    Bind(wxEVT_MENU, &DrillFrame::OnSelectionType, this, CMD_SELECT_RECTANGLE, CMD_SELECT_PROXIMITY);
    Bind(wxEVT_TOGGLEBUTTON, &DrillFrame::OnSelectionType, this, CMD_SELECT_RECTANGLE, CMD_SELECT_PROXIMITY);
    Bind(wxEVT_MENU, &DrillFrame::OnSnap, this, CMD_SNAP_ONE, CMD_SNAP_OFF);

    // Tools: the command of every row of the tool catalog, from its menu item, its button or its key.
    for (const qvt::tools::ToolRow& row : qvt::tools::ToolCatalog::Rows()) {
        if (!row.ownCommand)
            continue;
        Bind(wxEVT_MENU, &DrillFrame::OnToolCommand, this, row.command);
        Bind(wxEVT_BUTTON, &DrillFrame::OnToolCommand, this, row.command);
        Bind(wxEVT_UPDATE_UI, &DrillFrame::OnUpdateToolCommand, this, row.command);
    }

    menus(&DrillFrame::OnShortcut, {CMD_NEXT_COUNT, CMD_PREVIOUS_COUNT, CMD_SWITCH_PERFORMER_FORM_MODE,
                                    CMD_CLEAR_RECENT, CMD_TOGGLE_FORMS_KEY});
    menus(&DrillFrame::OnPlayback, {CMD_PLAY_OR_STOP});
    Bind(wxEVT_MENU, &DrillFrame::OnViewMode, this, CMD_VIEW_PRINT, CMD_VIEW_2D);
    Bind(wxEVT_TOGGLEBUTTON, &DrillFrame::OnViewMode, this, CMD_VIEW_PRINT, CMD_VIEW_2D);
    Bind(wxEVT_MENU, &DrillFrame::OnCameraPreset, this, CMD_CAMERA_PRESET_FIRST, CMD_CAMERA_PRESET_LAST);
    Bind(wxEVT_MENU, &DrillFrame::OnZoom, this, CMD_ZOOM_IN_5, CMD_ZOOM_OUT_1);
    toggles(&DrillFrame::OnDisplayToggle,
            {CMD_TOGGLE_GRID, CMD_TOGGLE_SNAP_TO_GRID, CMD_TOGGLE_PREVIOUS_PATH, CMD_TOGGLE_NEXT_PATH,
             CMD_TOGGLE_PATH_COLOURS, CMD_TOGGLE_ALL_PATHS, CMD_TOGGLE_FORMS, CMD_TOGGLE_LABELS, CMD_TOGGLE_GROUPS,
             CMD_TOGGLE_PERFORMER_DETAIL, CMD_TOGGLE_PERFORMERS_DRAWN, CMD_TOGGLE_PROPS,
             CMD_TOGGLE_EQUIPMENT_TEXTURES, CMD_TOGGLE_CANVAS_TEXTURES, CMD_TOGGLE_PAPER_MODE,
             CMD_TOGGLE_FOLLOW_PERFORMER, CMD_TOGGLE_AUTO_FIT, CMD_TOGGLE_SCENERY});
    menus(&DrillFrame::OnPlayback,
          {CMD_PLAY_ALL, CMD_PLAY_RANGE, CMD_LOOP, CMD_TURTLE_SPEED, CMD_BUNNY_SPEED, CMD_SYNC_MUSIC});
    toggles(&DrillFrame::OnPlayback, {CMD_PLAY_RANGE, CMD_STOP_PLAYBACK, CMD_LOOP, CMD_TURTLE_SPEED, CMD_BUNNY_SPEED});
    Bind(wxEVT_CHAR_HOOK, &DrillFrame::OnCharHook, this);
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        // The recent list may have changed since the menu was last shown.
        BuildRecentFilesMenu(m_recentFilesMenu);
        event.Skip();
    });
    prv_BindUpdateUI();
}

void DrillFrame::prv_BindUpdateUI()
{
    auto range = [this](auto handler, int first, int last) { Bind(wxEVT_UPDATE_UI, handler, this, first, last); };
    range(&DrillFrame::OnUpdateModes, CMD_MODE_PERFORMER, CMD_MODE_PATH);
    range(&DrillFrame::OnUpdateModes, CMD_SELECT_RECTANGLE, CMD_SELECT_PROXIMITY);
    range(&DrillFrame::OnUpdateModes, CMD_VIEW_PRINT, CMD_VIEW_2D);
    range(&DrillFrame::OnUpdateModes, CMD_SNAP_ONE, CMD_SNAP_QUARTER);
    range(&DrillFrame::OnUpdateFileCommands, CMD_SYNC_MUSIC, CMD_SYNC_MUSIC);
    range(&DrillFrame::OnUpdateFileCommands, CMD_RECENT_FIRST, CMD_RECENT_FIRST);
    range(&DrillFrame::OnUpdateEditCommands, wxID_UNDO, wxID_SELECTALL);
    range(&DrillFrame::OnUpdateEditCommands, CMD_HIDE, CMD_SHOW_ALL);
    range(&DrillFrame::OnUpdateEditCommands, CMD_SAVE_FORMS, CMD_SAVE_FORMS);
    range(&DrillFrame::OnUpdateSetCommands, CMD_NEXT_SET, CMD_PREVIOUS_SET);
    range(&DrillFrame::OnUpdateSetCommands, CMD_NEXT_COUNT, CMD_PREVIOUS_COUNT);
    range(&DrillFrame::OnUpdateSetCommands, CMD_ADD_SET, CMD_INSERT_SUBSET);
    range(&DrillFrame::OnUpdateSetCommands, CMD_REMOVE_SELECTED_FROM_SUBSET, CMD_CROP_SELECTED_FROM_SUBSET);
    range(&DrillFrame::OnUpdatePerformerCommands, CMD_DELETE_SELECTED_PERFORMERS, CMD_DELETE_SELECTED_PERFORMERS);
    range(&DrillFrame::OnUpdatePlayback, CMD_TURTLE_SPEED, CMD_LOOP);
    range(&DrillFrame::OnUpdatePlayback, CMD_PLAY_RANGE, CMD_PLAY_ALL);
}
