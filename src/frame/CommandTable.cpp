/*
 * Holds the program's commands as tables and answers questions about them: what stands in a menu,
 * which key or control sends which id, and what a command is called. Menu rows and bar toggles are
 * written out here, while the tool buttons come from the tool catalog, with a flag taken from the
 * menu rows. Each derived list is built on first request and then kept, and the list of sent
 * commands is gathered from all the others. Labels are stored untranslated and looked up at each
 * call, so a change of language shows in the next label asked for.
 */
#include "frame/CommandTable.h"

#include <wx/accel.h>
#include <wx/defs.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <cstring>
#include <set>

namespace qvt::frame {

// The order is that of BarState, since LoadStateImages picks the suffix by the state's number:
// state 1, pressed, of a base "x" reads "x_click.gif".
const char* const kStateSuffixes[4] = {"_off.gif", "_click.gif", "_onover.gif", "_disabled.gif"};

namespace {

constexpr ItemKind N = ItemKind::Normal;
constexpr ItemKind C = ItemKind::Check;
constexpr ItemKind R = ItemKind::Radio;
constexpr ItemKind S = ItemKind::Separator;
constexpr ItemKind M = ItemKind::Submenu;

// The rows of one menu: kind, id, label, accelerator, key in translation, help, checked, cascade only.
#define ROW(menu, kind, id, label, key, inText, help) {menu, kind, id, label, key, inText, help, false, false}
// Differs from ROW only in the checked field. Each group of radio rows below has exactly one such
// row, and a new group needs one too if it is to start with a choice made.
#define CHECKED(menu, kind, id, label, key, inText, help) {menu, kind, id, label, key, inText, help, true, false}
// Separators and submenu rows share the id wxID_NONE. A search by id therefore has to test the
// kind as well, and the list of sent commands leaves these rows out.
#define SEP(menu) {menu, S, wxID_NONE, "", "", false, "", false, false}
// The label is both the text of this row and the menu name that the submenu's own rows carry: the
// row for kSnapTo stands in Edit, and ItemsOf(kSnapTo) gives the three Snap rows.
#define SUB(menu, label) {menu, M, wxID_NONE, label, "", false, "", false, false}

// A row without a help text passes this name rather than an empty literal: the template's collector takes every
// literal in a row's help place as a text, and an empty one would take the place of the catalogs' header.
constexpr const char* kNoHelp = "";

// wxTRANSLATE only marks a literal for the text collector and leaves it unchanged. These names are
// what ties rows to menus, so they must be compared untranslated and translated only for display.
const char* const kFile = wxTRANSLATE("&File");
const char* const kEdit = wxTRANSLATE("&Edit");
const char* const kSelection = wxTRANSLATE("&Selection");
const char* const kDrill = wxTRANSLATE("D&rill");
const char* const kForms = wxTRANSLATE("For&ms");
const char* const kPerformer = wxTRANSLATE("&Performer");
const char* const kDesign = wxTRANSLATE("&Design");
const char* const kPlayback = wxTRANSLATE("Playb&ack");
const char* const kView = wxTRANSLATE("&View");
const char* const kHelp = wxTRANSLATE("&Help");
const char* const kRecent = wxTRANSLATE("Recently Loaded");
const char* const kSelectionMode = wxTRANSLATE("Selection Mode");
const char* const kSnapTo = wxTRANSLATE("Snap To..");
const char* const kViewMode = wxTRANSLATE("View Mode");

// The order of the rows is the order within each menu, since ItemsOf copies them as it passes;
// rows of another menu may stand between them. A label is also the key of its catalog entry, and
// where the key flag is true so is the label with a tab and the key text. Rewording either loses
// the translation until the catalogs follow.
const std::vector<MenuItemSpec> kMenuItems = {
    ROW(kFile, N, wxID_NEW, "New", "Ctrl-Shift-Alt-N", false, "New Drill"),
    ROW(kFile, N, wxID_OPEN, "Open", "Ctrl-O", false, "Open Drill File"),
    SUB(kFile, kRecent),
    ROW(kFile, N, wxID_SAVE, "Save", "Ctrl-S", true, "Save Current Drill"),
    ROW(kFile, N, wxID_SAVEAS, "Save As", "Ctrl-Shift-S", false, "Save Current Drill"),
    SEP(kFile),
    ROW(kFile, N, CMD_WIZARD, "Wizard", "Home", false, kNoHelp),
    SEP(kFile),
    ROW(kFile, N, CMD_EXPORT_PRODUCTION, "Export Production", "Ctrl-E", false, "Prepare this production for sharing"),
    ROW(kFile, N, CMD_EXPORT_SHOW, "Export Show", "Ctrl-Shift-E", true, "Prepare your show for sharing"),
    ROW(kFile, N, CMD_EXPORT_DRLX, "Export drlx", "Ctrl-Shift-R", true, "Export drill in drlx format"),
    ROW(kFile, N, CMD_IMPORT_DRLX, "Import drlx / JSON", "Ctrl-Shift-I", true, "Import drill in drlx / JSON format"),
    SEP(kFile),
    ROW(kFile, N, CMD_LOAD_MUSIC, "Load Music", "Ctrl-Shift-M", false, "Load a Piece of Music"),
    ROW(kFile, N, CMD_SYNC_MUSIC, "Sync Music", "Ctrl-M", false, "Sync Music with the Drill"),
    SEP(kFile),
    ROW(kFile, N, wxID_PAGE_SETUP, "Page Set&up...", "Ctrl-U", false, "Page setup"),
    ROW(kFile, N, wxID_PREVIEW, "Print Pre&view", "Ctrl-Alt-P", false, "Print Preview"),
    ROW(kFile, N, CMD_PREVIEW_DOT_SHEETS, "Preview Dot Sheets", "Ctrl-D", false, "Preview Dot Sheets"),
    ROW(kFile, N, wxID_PRINT, "&Print", "Ctrl+P", true, kNoHelp),
    ROW(kFile, N, CMD_PRINT_TO_PDF, "Print to PDF", "Ctrl-Alt+F", true, kNoHelp),
    SEP(kFile),
    ROW(kFile, N, CMD_SHOW_MANAGER, "Show Manager", "Ctrl-1", false, kNoHelp),
    ROW(kFile, N, CMD_LANGUAGE, "Language", "Ctrl-Alt-l", false, kNoHelp),
    SEP(kFile),
    ROW(kFile, N, wxID_EXIT, "E&xit", "Alt-X", true, "Quit Quorvant"),

    ROW(kEdit, N, wxID_UNDO, "Undo", "Ctrl-z", true, "Undo Last Action"),
    ROW(kEdit, N, wxID_REDO, "Redo", "Ctrl-y", true, "Redo Action"),
    SEP(kEdit),
    ROW(kEdit, N, wxID_COPY, "Copy", "Ctrl-c", true, "Copy Selected Form/Performers"),
    ROW(kEdit, N, wxID_PASTE, "Paste", "Ctrl-v", true, "Paste the Form/Performers"),
    SEP(kEdit),
    ROW(kEdit, N, wxID_SELECTALL, "Select All", "Ctrl-a", true, "Select All Forms/Performers"),
    SEP(kEdit),
    SUB(kEdit, kSelectionMode),
    ROW(kSelectionMode, R, CMD_MODE_PATH, "Path Mode", "Alt-1", false, "Edit Performer Paths"),
    ROW(kSelectionMode, R, CMD_MODE_FORM, "Form Mode", "Alt-2", false, "Edit Forms"),
    CHECKED(kSelectionMode, R, CMD_MODE_PERFORMER, "Peformer Mode", "Alt-3", false, "Edit Performer Locations"),
    SEP(kEdit),
    ROW(kEdit, N, CMD_HIDE, "Hide", "Ctrl-H", false, "Hide Selected Performers"),
    ROW(kEdit, N, CMD_SHOW_ALL, "Show All", "Ctrl-Alt-H", false, "Show All Performers"),
    ROW(kEdit, N, CMD_FLIP_HORIZONTALLY, "Flip Horizontally", "Ctrl-Shift-H", true, kNoHelp),
    ROW(kEdit, N, CMD_FLIP_VERTICALLY, "Flip Verticallly", "Ctrl-Shift-V", true, kNoHelp),
    SEP(kEdit),
    SUB(kEdit, kSnapTo),
    CHECKED(kSnapTo, R, CMD_SNAP_ONE, "&Snap to 1 pace", "Ctrl-Alt-1", false, "Snap to 1 Pace"),
    ROW(kSnapTo, R, CMD_SNAP_HALF, "&Snap to 1/2 pace", "Ctrl-Alt-2", false, "Snap to 1/2 Pace"),
    ROW(kSnapTo, R, CMD_SNAP_QUARTER, "&Snap to 1/4 pace", "Ctrl-Alt-3", false, "Snap to 1/4 Pace"),
    ROW(kEdit, N, CMD_OPTIONS, "Options..", "Ctrl-Alt-O", false, "Options"),

    ROW(kSelection, N, CMD_GROUPS, "Groups", "Ctrl-g", false, "Open Group Editor Tool"),
    ROW(kSelection, N, CMD_ORDERING, "Ordering", "Ctrl-4", false, "Change the Order of Current Selection"),
    SEP(kSelection),
    CHECKED(kSelection, R, CMD_SELECT_RECTANGLE, "Rectangle", "Alt-4", false, "Rectangle Selection"),
    ROW(kSelection, R, CMD_SELECT_LASSO, "Lasso", "Alt-5", false, "Lasso Selection"),
    ROW(kSelection, R, CMD_SELECT_PROXIMITY, "Proximity", "Alt-6", false, "Proximity Selection"),

    ROW(kDrill, N, CMD_NEXT_SET, "Next Set", "Ctrl+]", false, "Move to the Next Set"),
    ROW(kDrill, N, CMD_PREVIOUS_SET, "Previous Set", "Ctrl+[", false, "Move to the Previous Set"),
    ROW(kDrill, N, CMD_GO_TO_SET, "&Go to Set...", "Ctrl-Alt-G", false, "Go to Set..."),
    ROW(kDrill, N, CMD_GO_TO_START, "&Go to Start", "Ctrl-Home", false, "Go to Start"),
    ROW(kDrill, N, CMD_GO_TO_END, "&Go to End", "Ctrl-End", false, "Go to End"),
    SEP(kDrill),
    ROW(kDrill, N, CMD_NEXT_COUNT, "Next Count", "Ctrl+Right", false, "Move to the Next Count"),
    ROW(kDrill, N, CMD_PREVIOUS_COUNT, "Previous Count", "Ctrl+Left", false, "Move to the Previous Count"),
    SEP(kDrill),
    ROW(kDrill, N, CMD_SET_PROPERTIES, "Set Properties", "Ctrl-5", false, "Edit Set Properties"),
    SEP(kDrill),
    ROW(kDrill, N, CMD_ADD_SET, "&Add", "Ctrl-N", false, "Add a set after the current set"),
    ROW(kDrill, N, CMD_DELETE_SET, "&Delete", "Ctrl-J", false, "Delete current Set or Subset"),
    ROW(kDrill, N, CMD_INSERT_SUBSET, "&Insert Subset", "Ctrl-Alt-N", false, "Insert Subset"),
    SEP(kDrill),
    ROW(kDrill, N, CMD_CONVERT_TO_SUBSET, "&Convert to Subset", "Ctrl-Alt-K", false, "Convert Set to Subset"),
    ROW(kDrill, N, CMD_CONVERT_TO_SET, "Conver&t to Set", "Ctrl-K", false, "Convert Subset to Set"),
    SEP(kDrill),
    ROW(kDrill, N, CMD_REMOVE_SELECTED_FROM_SUBSET, "&Remove Selected From Subset", "Ctrl-Q", false,
        "Remove Selected Performers From this Subset (they will no longer have a subset here)"),
    ROW(kDrill, N, CMD_CROP_SELECTED_FROM_SUBSET, "&Crop Selected From Subset", "Ctrl-Alt-Q", false,
        "Keep Selected Performers on Subset, Remove all others (they will no longer have a subset here)"),

    ROW(kForms, N, CMD_MULTI_CURVE, "Multi-Curve", "Alt-M", false, "Open Multi-Curve Tool"),
    ROW(kForms, N, CMD_LINE, "Line", "Alt-L", false, "Open Line Tool"),
    ROW(kForms, N, CMD_CIRCLE, "Circle", "Alt-C", false, "Open Circle Tool"),
    ROW(kForms, N, CMD_ARC, "Arc", "Alt-A", false, "Open Arc Tool"),
    ROW(kForms, N, CMD_BLOCK, "Block", "Alt-B", false, "Open Block Tool"),
    ROW(kForms, N, CMD_CLONE, "Clone", "", false, "Open Clone Tool"),
    SEP(kForms),
    ROW(kForms, N, CMD_SAVE_FORMS, "Save Forms", "Alt-S", false, "Save Selected Forms"),
    ROW(kForms, N, CMD_LOAD_FORMS, "Load Forms", "Alt-O", false, "Load Forms"),

    ROW(kPerformer, N, CMD_PERFORMER_EDITOR, "Performer Editor", "Ctrl-Alt-2", false, "Edit Performer Properties"),
    ROW(kPerformer, N, CMD_ADD_PERFORMER, "Add Performer", "Ctrl-2", false, "Open Add Performer Tool"),
    ROW(kPerformer, N, CMD_DELETE_SELECTED_PERFORMERS, "Delete Selected Performer", "Delete", false,
        "Delete the Selected Performer"),
    SEP(kPerformer),
    ROW(kPerformer, N, CMD_PERFORMANCE_DETAIL, "Performance Detail (Events)", "Ctrl-Shift-1", false,
        "Open Performance Detail (Events) Editor"),
    ROW(kPerformer, N, CMD_LABELS, "Labels", "Ctrl-3", false, "Open Performer Labels Tool"),
    SEP(kPerformer),
    ROW(kPerformer, N, CMD_SWITCH_PERFORMER, "Switch Performer", "Ctrl-7", false, "Open Switch Performer Tool"),
    ROW(kPerformer, N, CMD_REVERT_PERFORMER, "Revert Performer", "Ctrl-R", false, "Open Revert Tool"),
    SEP(kPerformer),
    ROW(kPerformer, N, CMD_ROTATE_PATH, "Rotate Path", "Alt-R", false, "Open Rotate Path Tool"),
    ROW(kPerformer, N, CMD_FOLLOW_LEADER, "Follow Leader", "Alt-F", false, "Open Follow the Leader Tool"),
    {kPerformer, N, CMD_CASCADE, wxTRANSLATE("Cascade Stepoff and Halt"), "Alt-C", true,
     wxTRANSLATE("Open Cascade Tool"), false, true},

    ROW(kDesign, N, CMD_CANVAS_EDITOR, "Canvas Editor", "Ctrl-Shift-2", false, "Open Canvas Editor"),
    ROW(kDesign, N, CMD_UNIFORM_EDITOR, "Uniform Editor", "Ctrl-Shift-3", false, "Edit & Save Uniforms"),
    ROW(kDesign, N, CMD_FLAG_EDITOR, "Flag Editor", "Ctrl-Shift-4", false, "Open Flag Editor"),
    ROW(kDesign, N, CMD_PROPS, "Props", "Ctrl-Shift-5", false, "Open Prop Editor"),
    ROW(kDesign, N, CMD_DRUM_EDITOR, "Drum Editor", "Ctrl-Shift-6", false, "Open Drum Editor"),

    ROW(kPlayback, N, CMD_PLAY_ALL, "Play &All", "ctrl-shift-p", true, "Play the entire production from the beginning"),
    ROW(kPlayback, N, CMD_PLAY_RANGE, "Play &Range", "(space)", true,
        "Play the range defined by the green and red markers in the timeline"),
    SEP(kPlayback),
    ROW(kPlayback, C, CMD_LOOP, "&Loop", "ctrl-l", true, "Toggle the looping of the current playback"),
    SEP(kPlayback),
    ROW(kPlayback, C, CMD_TURTLE_SPEED, "&Turtle Speed", "ctrl-t", true, "Toggle playback at slow turtle speed"),
    ROW(kPlayback, C, CMD_BUNNY_SPEED, "&Bunny Speed", "ctrl-b", true, "Toggle playback at fast bunny speed"),

    SUB(kView, kViewMode),
    CHECKED(kViewMode, R, CMD_VIEW_2D, "2D", "F2", false, "View 2D Mode"),
    ROW(kViewMode, R, CMD_VIEW_3D, "3D", "F3", false, "View 3D Mode"),
    ROW(kViewMode, R, CMD_VIEW_PRINT, "Print Layout", "F4", false, "View Print Layout"),
    CHECKED(kView, C, CMD_LIGHTING, "Lighting", "Ctrl-I", false, "Toggle Lighting"),
    ROW(kView, N, CMD_CENTER_VIEW, "Center View", "Ctrl-Shift-c", false, "Center View"),
    ROW(kView, N, CMD_CAMERA, "Camera", "Ctrl-Shift-9", false, "Open Camera Tool"),
    SEP(kView),
    ROW(kView, N, CMD_CANVAS_USAGE, "Canvas Usage", "", false, "Display Canvas Usage Map"),
    ROW(kView, N, CMD_DISPLAY_OPTIONS, "Display Options", "Ctrl-Shift-0", false, "Set Display Options"),
    ROW(kView, N, CMD_RENDER_VIDEO, "Render to Video", "", false, "Render the drill to numbered frames"),

    ROW(kHelp, N, wxID_ABOUT, "&About", "", false, "About Quorvant"),
    ROW(kHelp, N, CMD_CREDITS, "Credits", "", false, "Quorvant Credits"),
    ROW(kHelp, N, CMD_LOG_SET_DATA, "Log Set Data", "", false, "Save Set data to log file"),
    ROW(kHelp, N, CMD_NOTIFICATION_HISTORY, "Notification History", "", false, "View past notifications"),
    ROW(kHelp, N, wxID_HELP, "&Online Help", "F1", false, "Go to online Help"),
};

#undef ROW
#undef CHECKED
#undef SEP
#undef SUB

// Builds the keys whose commands have no menu row. MenuCommandOfKey searches only the menu rows,
// so it does not find these; they are to be had from Accelerators().
std::vector<AcceleratorSpec> MakeAccelerators()
{
    // Zooming is bound to both characters of one key, such as '=' and '+' on a US keyboard, so
    // that it does not depend on which of the two is reported. The number pad needs entries of its
    // own because its keys have other codes.
    std::vector<AcceleratorSpec> keys = {
        {wxACCEL_CTRL, '=', CMD_ZOOM_IN_1},         {wxACCEL_CTRL, '+', CMD_ZOOM_IN_1},
        {wxACCEL_CTRL, '-', CMD_ZOOM_OUT_1},        {wxACCEL_CTRL, '_', CMD_ZOOM_OUT_1},
        {wxACCEL_CTRL, WXK_NUMPAD_ADD, CMD_ZOOM_IN_1}, {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, CMD_ZOOM_OUT_1},
        {wxACCEL_CTRL, '0', CMD_ZOOM_IN_5},         {wxACCEL_CTRL, ')', CMD_ZOOM_IN_5},
        {wxACCEL_CTRL, '9', CMD_ZOOM_OUT_5},        {wxACCEL_CTRL, '(', CMD_ZOOM_OUT_5},
        {wxACCEL_CTRL, WXK_NUMPAD0, CMD_ZOOM_IN_5}, {wxACCEL_CTRL, WXK_NUMPAD9, CMD_ZOOM_OUT_5},
        {wxACCEL_CTRL, WXK_SPACE, CMD_PLAY_OR_STOP}, {wxACCEL_CTRL, WXK_TAB, CMD_SWITCH_PERFORMER_FORM_MODE},
    };
    // Relies on the function key codes and the preset ids both running on without gaps: i = 0
    // binds F5 to the first preset and i = 7 binds F12 to CMD_CAMERA_PRESET_FIRST + 7. F1 to F4
    // belong to menu rows.
    for (int i = 0; i < 8; ++i)
        keys.push_back({wxACCEL_NORMAL, WXK_F5 + i, CMD_CAMERA_PRESET_FIRST + i});
    keys.push_back({wxACCEL_CTRL | wxACCEL_ALT, 'c', CMD_CLEAR_RECENT});
    // This key is the one named in the tooltip of the Forms toggle, but it sends an id of its own
    // and not the toggle's CMD_TOGGLE_FORMS, so a handler is needed for both.
    keys.push_back({wxACCEL_CTRL | wxACCEL_SHIFT, 'f', CMD_TOGGLE_FORMS_KEY});
    return keys;
}

// Takes the answer from the command's menu row, so that a tool button and its menu item cannot
// disagree. A command without a menu row counts as not cascade only.
bool IsCascadeOnly(int id)
{
    for (const MenuItemSpec& item : kMenuItems)
        if (item.id == id && item.kind != S && item.kind != M)
            return item.cascadeOnly;
    return false;
}

// Puts the four file buttons first and then the catalog's tools in catalog order. An entry with id
// 0 is a divider between groups and sends nothing.
std::vector<ToolbarButtonSpec> MakeToolbarButtons()
{
    std::vector<ToolbarButtonSpec> buttons = {
        {wxID_SAVE, wxTRANSLATE("Save Production"), "Save", false},
        {wxID_OPEN, wxTRANSLATE("Open Production"), "Open", false},
        {wxID_UNDO, wxTRANSLATE("Undo Last Action"), "Undo", false},
        {wxID_REDO, wxTRANSLATE("Redo Last Action"), "Redo", false},
    };
    // The file buttons and the first group of tools stand together.
    qvt::tools::ToolbarGroup group = qvt::tools::ToolbarGroup::Show;
    for (const qvt::tools::ToolRow& row : qvt::tools::ToolCatalog::Rows()) {
        if (row.toolbar == qvt::tools::ToolbarGroup::None)
            continue;
        // A divider goes in wherever the group differs from that of the last button added. Rows of
        // groups A, A, B give two buttons, a divider and one button; A, B, A would give two
        // dividers, so a group's rows must stand together in the catalog. Rows outside the bar are
        // skipped before this and do not break a group.
        if (row.toolbar != group)
            buttons.push_back({0, "", "", false});
        group = row.toolbar;
        buttons.push_back({row.command, row.tooltip, row.icon, IsCascadeOnly(row.command)});
    }
    return buttons;
}

// The order here is the order in the list that Toggles() returns, and an entry with id 0 sends no
// command but parts one group from the next. The view, mode and selection toggles share their ids
// with radio rows of the menus, so the same command can come from either. Entries without a last
// text leave that field at its default.
const std::vector<ToggleSpec> kToggles = {
    {CMD_VIEW_PRINT, wxTRANSLATE("Printed Page Mode"), "Print", 50, wxTRANSLATE("PAGE")},
    {CMD_VIEW_3D, wxTRANSLATE("3D Mode"), "3D", 50, wxTRANSLATE("3D")},
    {CMD_VIEW_2D, wxTRANSLATE("2D Mode"), "2D", 50, wxTRANSLATE("2D")},
    {0, "", "", 0},
    {CMD_MODE_PATH, wxTRANSLATE("Path Mode"), "EditPath", 25},
    {CMD_MODE_FORM, wxTRANSLATE("Form Selection Mode"), "Editform", 25},
    {CMD_MODE_PERFORMER, wxTRANSLATE("Performer Selection Mode"), "EditPerformer", 25},
    {0, "", "", 0},
    {CMD_SELECT_RECTANGLE, wxTRANSLATE("Rectangle selection"), "RecSelect", 25},
    {CMD_SELECT_LASSO, wxTRANSLATE("Lasso Selection"), "LassoSelect", 25},
    {CMD_SELECT_PROXIMITY, wxTRANSLATE("Proximity Selection"), "ProxSelect", 25},
    {0, "", "", 0},
    {CMD_TOGGLE_SNAP_TO_GRID, wxTRANSLATE("Snap to Grid"), "Snap", 25},
    {CMD_TOGGLE_GRID, wxTRANSLATE("Toggle Grid"), "Grid", 25},
    {CMD_TOGGLE_PREVIOUS_PATH, wxTRANSLATE("Toggle Prev. Path"), "PathFrom", 25},
    {CMD_TOGGLE_NEXT_PATH, wxTRANSLATE("Toggle Next Path"), "PathTo", 25},
    {CMD_TOGGLE_PATH_COLOURS, wxTRANSLATE("Toggle Path Colors"), "PathColour", 25},
    {CMD_TOGGLE_ALL_PATHS, wxTRANSLATE("Toggle All Paths"), "AllPaths", 25},
    {CMD_TOGGLE_LABELS, wxTRANSLATE("Toggle Labels"), "Tags", 25},
    {CMD_TOGGLE_GROUPS, wxTRANSLATE("Toggle Groups"), "Groups", 25},
    {CMD_TOGGLE_FORMS, wxTRANSLATE("Toggle Forms (Ctrl+Shift+F)"), "Forms", 25},
    {CMD_TOGGLE_PROPS, wxTRANSLATE("Toggle Props"), "Props", 25},
    {CMD_TOGGLE_CANVAS_TEXTURES, wxTRANSLATE("Toggle Canvas Textures"), "CanTex", 25},
    {CMD_TOGGLE_PERFORMERS_DRAWN, wxTRANSLATE("Toggle Performers Drawn"), "Performers", 25},
    {CMD_TOGGLE_PERFORMER_DETAIL, wxTRANSLATE("Performer Detail"), "PerfType", 25},
    {CMD_TOGGLE_PAPER_MODE, wxTRANSLATE("Toggle Paper Mode"), "PaperMode", 25},
    {CMD_TOGGLE_FOLLOW_PERFORMER, wxTRANSLATE("Toggle Following Performer"), "FollowCam", 25},
    {CMD_TOGGLE_AUTO_FIT, wxTRANSLATE("Toggle Auto Fit Performers"), "AutoFitCam", 25},
    {CMD_TOGGLE_SCENERY, wxTRANSLATE("Toggle Scenery(Stands)"), "Scenery", 25},
};

// Lists the senders that cannot be read from the menu, key, button and toggle tables. A control
// added elsewhere has to be entered here, or SentCommands() and CommandIds() will not know of it.
// Pairs may repeat those of other tables, because the merging set drops duplicates.
std::vector<SentCommand> MakeOtherSenders()
{
    std::vector<SentCommand> sent;
    auto add = [&sent](Sender sender, std::initializer_list<int> ids) {
        for (int id : ids)
            sent.push_back({sender, id});
    };
    // Both ends are included: 10 to 12 gives 10, 11 and 12. If first is greater than last, nothing
    // is added.
    auto range = [&sent](Sender sender, int first, int last) {
        for (int id = first; id <= last; ++id)
            sent.push_back({sender, id});
    };
    // The timeline pane's buttons and toggles (timeline/PanelTimeline.h) share their commands' ids.
    add(Sender::Button, {CMD_NEXT_SET, CMD_PREVIOUS_SET, CMD_TIMELINE_GO_TO_START, CMD_TIMELINE_GO_TO_END,
                         CMD_ADD_SET, CMD_DELETE_SET, CMD_INSERT_SUBSET, CMD_PREPEND_SET, CMD_CONVERT_TO_SET});
    // Some of these ids are menu rows as well. They are listed again because the sender is part of
    // the pair: Loop is sent by a menu item and also by a toggle.
    add(Sender::Toggle, {CMD_PLAY_RANGE, CMD_STOP_PLAYBACK, CMD_LOOP, CMD_TURTLE_SPEED, CMD_BUNNY_SPEED});
    // The entries of File > Recently Loaded, made as the menu opens.
    range(Sender::Menu, CMD_RECENT_FIRST, CMD_RECENT_LAST);
    // Ids with no menu item, key or button of their own: the saved camera views without a key, zoom by 3, snap
    // off, the form conversion queued to the frame, the production-info test save and the two that do nothing.
    range(Sender::Menu, CMD_CAMERA_PRESET_FIRST, CMD_CAMERA_PRESET_LAST);
    // Covers each id from the first to the last, so the zoom ids must stay together, with
    // CMD_ZOOM_IN_5 the lowest and CMD_ZOOM_OUT_1 the highest. An id put between them is listed as
    // sent too.
    range(Sender::Menu, CMD_ZOOM_IN_5, CMD_ZOOM_OUT_1);
    add(Sender::Menu, {CMD_SNAP_OFF, CMD_CONVERT_FORM, CMD_SAVE_PRODUCTION_INFO_TEST, CMD_DO_NOTHING,
                       CMD_DO_NOTHING_2});
    // The equipment textures' switch has no toggle on the bar.
    add(Sender::Toggle, {CMD_TOGGLE_EQUIPMENT_TEXTURES});
    return sent;
}

// Merges all tables into one list of sender and id pairs. The set relies on the ordering of
// SentCommand both to drop repeats and to sort the result. The cascade row is included whether or
// not cascade is enabled, since the list tells what can be sent at all.
std::vector<SentCommand> MakeSentCommands()
{
    std::set<SentCommand> sent;
    for (const MenuItemSpec& item : kMenuItems)
        if (item.id != wxID_NONE)
            sent.insert({Sender::Menu, item.id});
    // wxWidgets delivers an accelerator as a menu event, so a key counts as a menu sender.
    for (const AcceleratorSpec& key : Accelerators())
        sent.insert({Sender::Menu, key.id});
    for (const ToolbarButtonSpec& button : ToolbarButtons())
        if (button.id != 0)
            sent.insert({Sender::Button, button.id});
    for (const ToggleSpec& toggle : kToggles)
        if (toggle.id != 0)
            sent.insert({Sender::Toggle, toggle.id});
    for (const SentCommand& other : OtherSenders())
        sent.insert(other);
    // A tool's command comes as a menu item, a key or a button, also where another tool's panel sends it.
    for (const qvt::tools::ToolRow& row : qvt::tools::ToolCatalog::Rows())
        if (row.ownCommand) {
            // Both senders are entered without asking whether the tool has a menu row or a button;
            // where the tables above already gave the pair, the set keeps one.
            sent.insert({Sender::Menu, row.command});
            sent.insert({Sender::Button, row.command});
        }
    return {sent.begin(), sent.end()};
}

}  // namespace

// Gives the titles of the top menus from left to right. Submenu names are not among them; they are
// reached through the submenu rows. The titles are untranslated, ready to be passed to ItemsOf.
const std::vector<const char*>& MenuTitles()
{
    static const std::vector<const char*> titles = {kFile,      kEdit,    kSelection, kDrill, kForms,
                                                    kPerformer, kDesign,  kPlayback,  kView,  kHelp};
    return titles;
}

// Gives the whole table, separators, submenu rows and cascade rows included; ItemsOf is the one
// that filters.
const std::vector<MenuItemSpec>& MenuItems()
{
    return kMenuItems;
}

// Collects the rows of one menu or submenu by comparing the text of the name, so an equal string
// at another address works too, but a translated title finds nothing. A submenu comes back as a
// single row, whose label is the name for the next call. For Recently Loaded the result is empty,
// as its entries are made when the menu opens. The cascade row is last in its group, so leaving it
// out strands no separator.
std::vector<MenuItemSpec> ItemsOf(const char* menu, bool cascadeEnabled)
{
    std::vector<MenuItemSpec> items;
    for (const MenuItemSpec& item : kMenuItems) {
        if (std::strcmp(item.menu, menu) == 0 && (cascadeEnabled || !item.cascadeOnly))
            items.push_back(item);
    }
    return items;
}

// Built on the first call and kept for the rest of the run. The same holds for the buttons and the
// sent commands, which read the tables of this file, so the first call must not come from the
// start-up of a global object elsewhere, when those tables may not be filled yet.
const std::vector<AcceleratorSpec>& Accelerators()
{
    static const std::vector<AcceleratorSpec> keys = MakeAccelerators();
    return keys;
}

// The cascade flag is only carried along in each button; the list itself is the same with cascade
// on or off, and the caller has to apply the flag.
const std::vector<ToolbarButtonSpec>& ToolbarButtons()
{
    static const std::vector<ToolbarButtonSpec> buttons = MakeToolbarButtons();
    return buttons;
}

const std::vector<ToggleSpec>& Toggles()
{
    return kToggles;
}

const std::vector<SentCommand>& OtherSenders()
{
    static const std::vector<SentCommand> sent = MakeOtherSenders();
    return sent;
}

// The first call also builds the key, button and other sender lists. None of them may ask for this
// list in turn, as a static would then be entered again during its own construction.
const std::vector<SentCommand>& SentCommands()
{
    static const std::vector<SentCommand> sent = MakeSentCommands();
    return sent;
}

// Reduces the pairs to their ids: a command sent by a menu item, a button and a toggle appears
// once. The result is in ascending order.
std::vector<int> CommandIds()
{
    std::set<int> ids;
    for (const SentCommand& sent : SentCommands())
        ids.insert(sent.id);
    return {ids.begin(), ids.end()};
}

// Makes the text of a menu item, with the key after a tab as wxWidgets expects it.
// MenuCommandOfKey parses this same text, so the key shown and the key obeyed stay the same in
// every language.
wxString MenuLabel(const MenuItemSpec& item)
{
    const wxString label = wxString::FromUTF8(item.label);
    const wxString key = wxString::FromUTF8(item.accelerator);
    if (key.empty())
        return wxGetTranslation(label);
    // The template holds only the label (xgettext sees the row's arguments one by one).
    if (item.keyInTranslation) {
        // Tries the label and key as one catalog entry first, for example "Save", a tab and
        // "Ctrl-S", which lets a translation bring its own key. An unchanged result is taken to
        // mean that there is no such entry.
        const wxString whole = label + "\t" + key;
        const wxString translated = wxGetTranslation(whole);
        if (translated != whole)
            return translated;
    }
    // Here only the label is translated and the key is the one in the table. This serves rows
    // without the key flag and those whose joined entry was not found.
    return wxGetTranslation(label) + "\t" + key;
}

// Finds the menu command for a pressed key, or wxID_NONE. The labels are made and parsed anew at
// each call, so a change of language needs no refresh. If two rows name the same key, the earlier
// one in the table wins, which makes the order of rows matter here too.
int MenuCommandOfKey(int modifiers, int keyCode, bool cascadeEnabled)
{
    // Other modifiers are dropped, so they do not prevent a match. The wxMOD and wxACCEL flags for
    // these three have equal values and can be compared directly: Ctrl with Shift is 2 + 4 = 6 in
    // both, which together with 'S' finds Save As.
    const int flags = modifiers & (wxMOD_CONTROL | wxMOD_ALT | wxMOD_SHIFT);
    for (const MenuItemSpec& item : kMenuItems) {
        // Rows without a key are passed over before any text is made. The cascade row is passed
        // over while cascade is off, so its key does nothing then, just as ItemsOf leaves the row
        // out.
        if (!*item.accelerator || item.kind == S || item.kind == M || (item.cascadeOnly && !cascadeEnabled))
            continue;
        wxAcceleratorEntry key;
        // A key text that is no key ("(space)", which the frame handles apart) names none.
        if (key.FromString(MenuLabel(item)) && key.GetFlags() == flags && key.GetKeyCode() == keyCode)
            return item.id;
    }
    return wxID_NONE;
}

// Gives a command's name for display: the label translated without its key, with the menu codes
// removed, so "Page Set&up..." reads "Page Setup...". An id without a menu row, such as a zoom
// command, gives its number as text.
wxString CommandName(int id)
{
    // Without the test of the kind, wxID_NONE would match the first submenu row and be named
    // "Recently Loaded".
    for (const MenuItemSpec& item : kMenuItems)
        if (item.id == id && item.kind != ItemKind::Separator && item.kind != ItemKind::Submenu)
            return wxStripMenuCodes(wxGetTranslation(wxString::FromUTF8(item.label)));
    return wxString::Format("%d", id);
}

}  // namespace qvt::frame
