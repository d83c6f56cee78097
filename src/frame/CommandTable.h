#pragma once
// Every command of the main window in one place: its id, the menu item that carries it (menu, kind, label,
// accelerator, help), the keys of the frame's accelerator table, the buttons of the main tool bar and the toggle
// tool bar, and the commands that other controls send up to the frame. The menu bar, the accelerator table and
// both bars are built from these tables, and the tests compare what was built with them. A menu item, a button
// and a key of one command share its id; the frame binds every id of these tables to the one handler that its
// owner registered (tools/CommandRegistry.h), whichever of them was used.

#include "foundation/CommandIds.h"
#include "tools/ToolCatalog.h"

#include <wx/defs.h>

#include <vector>

namespace qvt::frame {

// The command ids are declared below the frame, so that every folder that registers a command names them.
using namespace qvt::commands;

enum class ItemKind { Normal, Check, Radio, Separator, Submenu };

// One row of a menu. A submenu row names the submenu whose rows follow it under that name; separators and
// submenus carry no id.
struct MenuItemSpec {
    const char* menu;         // the menu's title ("&File") or the submenu's label ("Selection Mode")
    ItemKind kind;
    int id;                   // wxID_NONE for separators and submenus
    const char* label;        // with "&" before the mnemonic
    const char* accelerator;  // "" for none
    // The catalog may hold label, tab and accelerator as one text (a language that moves the key); without that
    // entry, and otherwise, only the label is translated.
    bool keyInTranslation;
    const char* help;
    bool checked;             // checked when built
    bool cascadeOnly;         // present only when the cascade tool is enabled
};

struct AcceleratorSpec {
    int flags;  // wxACCEL_NORMAL, wxACCEL_CTRL, ...
    int key;
    int id;
};

// A button of the main tool bar; a row with id 0 is a divider. The file and undo buttons lead; the tools' buttons
// follow from the tool catalog, group after group.
struct ToolbarButtonSpec {
    int id;
    const char* tooltip;
    const char* icon;  // "bitmaps/Tools/" + icon + state suffix
    bool cascadeOnly;
};

// A toggle of the toggle tool bar; a row with id 0 is a separator.
struct ToggleSpec {
    int id;
    const char* tooltip;
    const char* icon;  // "bitmaps/Toggles/" + icon + state suffix
    int width;
    // The word a view toggle shows on its face, in the interface's language (the generated face is blank).
    const char* word = nullptr;
};

// How a control raises a command: a menu item or a key, a button, a toggle.
enum class Sender { Menu, Button, Toggle };

// A command that a control raises in one of those ways.
struct SentCommand {
    Sender sender;
    int id;
    bool operator<(const SentCommand& other) const
    {
        return sender != other.sender ? sender < other.sender : id < other.id;
    }
};

// The ten menu titles in menu-bar order.
const std::vector<const char*>& MenuTitles();
// Every menu row, menu after menu in bar order, each submenu's rows after the row that opens it.
const std::vector<MenuItemSpec>& MenuItems();
// The rows of one menu or submenu, in order.
std::vector<MenuItemSpec> ItemsOf(const char* menu, bool cascadeEnabled);
// The frame's own keys: those that no menu item carries.
const std::vector<AcceleratorSpec>& Accelerators();
const std::vector<ToolbarButtonSpec>& ToolbarButtons();
const std::vector<ToggleSpec>& Toggles();
// The commands that controls without a row above send up to the frame: the timeline pane's set buttons and
// playback toggles, the entries of the recent files, and ids that something sends without a menu item or key.
const std::vector<SentCommand>& OtherSenders();
// Every command the frame listens to, each pair of sender and id once: the menu rows, the keys, both bars, the
// other senders and every tool's command (as a menu command and a button, wherever a tool's panel sends it).
const std::vector<SentCommand>& SentCommands();
// Every id of those, once, in ascending order.
std::vector<int> CommandIds();

// The label as the menu shows it: translated, with the tab and the accelerator.
wxString MenuLabel(const MenuItemSpec& item);
// The menu row whose accelerator (as its label shows it) is that key with exactly those modifiers (wxMOD_CONTROL,
// wxMOD_ALT, wxMOD_SHIFT; others are ignored), the first in bar order where two rows carry one key; wxID_NONE when
// no row does. The frame looks the menus' keys up itself while a field view has the focus: the toolkit lets a menu
// title's mnemonic take the key first (Alt-A would open "Playb&ack" instead of the arc tool).
int MenuCommandOfKey(int modifiers, int keyCode, bool cascadeEnabled);
// The command's name as its menu item shows it, without mnemonic and key; its number when no menu item has it.
wxString CommandName(int id);
// The four state images of an icon: normal, pressed, hover, disabled.
extern const char* const kStateSuffixes[4];

}  // namespace qvt::frame
