#pragma once
// Every command of the main window in one place: its id, the menu item that carries it (menu, kind, label,
// accelerator, help), the keys of the frame's accelerator table, and the buttons of the main tool bar and the
// toggle tool bar. The menu bar, the accelerator table and both bars are built from these tables, and the tests
// compare what was built with them. A menu item, a button and a key of one command share its id, so the frame's
// one handler runs whichever of them was used.

#include "foundation/ToolIds.h"
#include "tools/ToolCatalog.h"

#include <wx/defs.h>

#include <vector>

namespace qvt::frame {

// The program's own command ids; the standard commands use the toolkit's ids (wxID_OPEN, wxID_SAVE, ...). A command
// that opens a tool takes its id from the tool catalog's row, so that each id is declared once.
enum CommandId : int {
    CMD_LIGHTING = 50,
    CMD_CAMERA_PRESET_FIRST = 70,  // 70..77 on F5..F12, 78 and 79 without a key
    CMD_CAMERA_PRESET_LAST = 79,
    CMD_RENDER_VIDEO = TOOL_RENDER,
    CMD_NEXT_SET = 100,
    CMD_PREVIOUS_SET = 101,
    CMD_TIMELINE_GO_TO_START = 102,
    CMD_TIMELINE_GO_TO_END = 103,
    CMD_PLAY_RANGE = 104,
    CMD_PLAY_ALL = 105,
    CMD_STOP_PLAYBACK = 106,
    CMD_ADD_SET = 300,
    CMD_DELETE_SET = 301,
    CMD_CONVERT_TO_SUBSET = 302,
    CMD_CONVERT_TO_SET = 303,
    CMD_INSERT_SUBSET = 304,
    CMD_ADD_PERFORMER = TOOL_NEW_PERFORMER,
    CMD_DELETE_SELECTED_PERFORMERS = 312,
    CMD_REMOVE_SELECTED_FROM_SUBSET = 315,
    CMD_CROP_SELECTED_FROM_SUBSET = 316,
    CMD_TOGGLE_NEXT_PATH = 320,
    CMD_TOGGLE_PREVIOUS_PATH = 321,
    CMD_TOGGLE_GROUPS = 322,
    CMD_TOGGLE_LABELS = 323,
    CMD_TOGGLE_FORMS = 325,
    CMD_TOGGLE_PERFORMER_DETAIL = 327,
    CMD_PREVIEW_DOT_SHEETS = 330,
    CMD_PRINT_TO_PDF = 331,
    CMD_SAVE_FORMS = 332,
    CMD_LOAD_FORMS = 333,
    CMD_WIZARD = 335,
    CMD_INIT = 337,
    CMD_HIDE = 340,
    CMD_SHOW_ALL = 341,
    CMD_TOGGLE_PERFORMERS_DRAWN = 342,
    CMD_TOGGLE_PROPS = 343,
    CMD_TOGGLE_EQUIPMENT_TEXTURES = 344,
    CMD_TOGGLE_CANVAS_TEXTURES = 345,
    CMD_TOGGLE_PATH_COLOURS = 346,
    CMD_TOGGLE_PAPER_MODE = 350,
    CMD_TOGGLE_FOLLOW_PERFORMER = 351,
    CMD_TOGGLE_AUTO_FIT = 352,
    CMD_TOGGLE_ALL_PATHS = 353,
    CMD_TOGGLE_SCENERY = 354,
    CMD_TOGGLE_SNAP_TO_GRID = 355,
    CMD_TOGGLE_GRID = 400,
    CMD_SNAP_ONE = 413,
    CMD_SNAP_HALF = 414,
    CMD_SNAP_QUARTER = 415,
    CMD_SNAP_OFF = 416,
    CMD_CONVERT_FORM = 560,
    CMD_VIEW_PRINT = TOOL_PRINT_MODE,
    CMD_VIEW_3D = 701,
    CMD_VIEW_2D = 702,
    CMD_GROUPS = TOOL_GROUPS,
    CMD_SET_PROPERTIES = TOOL_SET_PROPERTIES,
    CMD_CANVAS_EDITOR = TOOL_CANVAS_EDITOR,
    CMD_CAMERA = TOOL_CAMERA,
    CMD_SHOW_MANAGER = TOOL_SHOW_MANAGER,
    CMD_ORDERING = TOOL_ORDERING,
    CMD_MULTI_CURVE = TOOL_FORM_BEZIER,
    CMD_LINE = TOOL_FORM_LINE,
    CMD_CIRCLE = TOOL_FORM_CIRCLE,
    CMD_BLOCK = TOOL_FORM_BLOCK,
    CMD_ARC = TOOL_FORM_ARC,
    CMD_CLONE = TOOL_FORM_CLONE,
    CMD_PERFORMANCE_DETAIL = TOOL_PERFORMANCE_DETAIL,
    CMD_LABELS = TOOL_PERFORMER_LABEL,
    CMD_PROPS = TOOL_PROPS,
    CMD_SWITCH_PERFORMER = TOOL_SWITCH_PERFORMER,
    CMD_PERFORMER_EDITOR = TOOL_PERFORMER_EDITOR,
    CMD_FOLLOW_LEADER = TOOL_FOLLOW_LEADER,
    CMD_ROTATE_PATH = TOOL_ROTATE_PATH,
    CMD_CASCADE = TOOL_CASCADE,
    CMD_CANVAS_USAGE = TOOL_CANVAS_USAGE_MAPPING,
    CMD_UNIFORM_EDITOR = TOOL_UNIFORM_EDITOR,
    CMD_FLAG_EDITOR = TOOL_FLAG_EDITOR,
    CMD_DRUM_EDITOR = TOOL_DRUM_EDITOR,
    CMD_OPTIONS = TOOL_OPTIONS,
    CMD_DISPLAY_OPTIONS = TOOL_DISPLAY_OPTIONS,
    CMD_REVERT_PERFORMER = qvt::tools::kRevertCommand,
    CMD_LOAD_MUSIC = 1011,
    CMD_ZOOM_IN_5 = 1020,
    CMD_ZOOM_IN_3 = 1021,
    CMD_ZOOM_IN_1 = 1022,
    CMD_ZOOM_OUT_5 = 1023,
    CMD_ZOOM_OUT_3 = 1024,
    CMD_ZOOM_OUT_1 = 1025,
    CMD_NEXT_COUNT = 1026,
    CMD_PREVIOUS_COUNT = 1027,
    CMD_PLAY_OR_STOP = 1030,
    CMD_SWITCH_PERFORMER_FORM_MODE = 1031,
    CMD_CENTER_VIEW = 1076,
    CMD_MODE_PERFORMER = TOOL_MODE_PERFORMER,
    CMD_MODE_FORM = TOOL_MODE_FORM,
    CMD_MODE_PATH = TOOL_MODE_PATH,
    CMD_SELECT_RECTANGLE = SELECTION_RECT,
    CMD_SELECT_LASSO = SELECTION_LASSO,
    CMD_SELECT_PROXIMITY = SELECTION_PROXIMITY,
    CMD_SYNC_MUSIC = 1202,
    CMD_PREPEND_SET = 1214,
    CMD_TURTLE_SPEED = 1219,
    CMD_BUNNY_SPEED = 1220,
    CMD_LOOP = 1221,
    CMD_SAVE_PRODUCTION_INFO_TEST = 16000,
    CMD_DO_NOTHING_2 = 16001,
    CMD_RECENT_FIRST = 16002,  // 16002..16011: the entries of File > Recently Loaded
    CMD_RECENT_LAST = 16011,
    CMD_DO_NOTHING = 16014,
    CMD_EXPORT_PRODUCTION = 16015,
    CMD_EXPORT_SHOW = 16016,
    CMD_EXPORT_DRLX = 16017,
    CMD_IMPORT_DRLX = 16018,
    CMD_CREDITS = 16020,
    CMD_LANGUAGE = 16021,
    CMD_LOG_SET_DATA = 16022,
    CMD_FLIP_HORIZONTALLY = 16023,
    CMD_FLIP_VERTICALLY = 16024,
    CMD_CLEAR_RECENT = 16027,
    CMD_GO_TO_SET = 16028,
    CMD_GO_TO_START = 16029,
    CMD_GO_TO_END = 16030,
    CMD_TOGGLE_FORMS_KEY = 16031,
    CMD_NOTIFICATION_HISTORY = 16032,
};

enum class ItemKind { Normal, Check, Radio, Separator, Submenu };

// One row of a menu. A submenu row names the submenu whose rows follow it under that name; separators and
// submenus carry no id.
struct MenuItemSpec {
    const char* menu;         // the menu's title ("&File") or the submenu's label ("Selection Mode")
    ItemKind kind;
    int id;                   // wxID_NONE for separators and submenus
    const char* label;        // with "&" before the mnemonic
    const char* accelerator;  // "" for none
    // The catalog key is label, tab and accelerator as one text; otherwise only the label is translated.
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

// The label as the menu shows it: translated, with the tab and the accelerator.
wxString MenuLabel(const MenuItemSpec& item);
// The four state images of an icon: normal, pressed, hover, disabled.
extern const char* const kStateSuffixes[4];

}  // namespace qvt::frame
