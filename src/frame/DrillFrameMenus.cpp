// The main frame's menu bar, accelerator table and command routing, all built from the command table
// (CommandTable.h): every id reaches the one handler that its folder registered (tools/CommandRegistry.h), whether
// it comes from a menu item, a key, a tool bar button or a toggle; the frame decodes none of them.

#include "frame/DrillFrame.h"

#include "foundation/AdministrationSettings.h"
#include "foundation/GlobalSettings.h"
#include "frame/CommandTable.h"
#include "tools/CommandRegistry.h"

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
    for (const SentCommand& sent : SentCommands()) {
        const auto& type = sent.sender == Sender::Menu     ? wxEVT_MENU
                           : sent.sender == Sender::Button ? wxEVT_BUTTON
                                                           : wxEVT_TOGGLEBUTTON;
        Bind(type, &DrillFrame::OnCommand, this, sent.id);
    }
    for (int id : CommandIds())
        Bind(wxEVT_UPDATE_UI, &DrillFrame::OnUpdateCommand, this, id);
    Bind(wxEVT_CHAR_HOOK, &DrillFrame::OnCharHook, this);
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        // The recent list may have changed since the menu was last shown.
        BuildRecentFilesMenu(m_recentFilesMenu);
        event.Skip();
    });
}

void DrillFrame::OnCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    qvt::tools::CommandRegistry::Run(*this, {id, event.IsChecked(), event.GetString(), CommandName(id)});
}

// The controls of a command ask at idle moments, the menu items as their menu opens; a control whose command has
// no rule for it keeps its state.
void DrillFrame::OnUpdateCommand(wxUpdateUIEvent& event)
{
    const qvt::tools::CommandState state = qvt::tools::CommandRegistry::StateOf(*this, event.GetId());
    if (state.enabled)
        event.Enable(*state.enabled);
    if (state.checked)
        event.Check(*state.checked);
}
