#pragma once
// The codes that name tools, editing modes and selection bands. A tool id is what ToolSingleton::SetTool opens;
// ids 99 and 700 equal the display modes of the views they serve. The select-and-drag (898) never opens: it takes
// what the open tool leaves of the views' input. A tool mode is the editing mode of the field
// views; the same numbers are the window ids of the mode toggles.

enum ToolId : int {
    TOOL_DEFAULT = 0,
    TOOL_RENDER = 99,
    TOOL_NEW_PERFORMER = 311,
    TOOL_PRINT_MODE = 700,
    TOOL_GROUPS = 802,
    TOOL_SET_PROPERTIES = 804,
    TOOL_CANVAS_EDITOR = 805,
    TOOL_CAMERA = 806,
    TOOL_SHOW_MANAGER = 808,
    TOOL_ORDERING = 809,
    TOOL_FORM_BEZIER = 810,
    TOOL_FORM_LINE = 811,
    TOOL_FORM_CIRCLE = 812,
    TOOL_FORM_BLOCK = 813,
    TOOL_FORM_ARC = 814,
    TOOL_FORM_CLONE = 815,
    TOOL_PERFORMANCE_DETAIL = 820,
    TOOL_PERFORMER_LABEL = 821,
    TOOL_REVERT = 822,
    TOOL_PROPS = 823,
    TOOL_SWITCH_PERFORMER = 824,
    TOOL_PERFORMER_EDITOR = 825,
    TOOL_FOLLOW_LEADER = 830,
    TOOL_ROTATE_PATH = 831,
    TOOL_CASCADE = 832,
    TOOL_CANVAS_USAGE_MAPPING = 839,
    TOOL_PRINT_TEXT_BOXES = 840,
    TOOL_PRINT_ARROWS = 841,
    TOOL_PRINT_DOT_SHEETS = 842,
    TOOL_UNIFORM_EDITOR = 850,
    TOOL_FLAG_EDITOR = 851,
    TOOL_DRUM_EDITOR = 852,
    TOOL_OPTIONS = 860,
    TOOL_DISPLAY_OPTIONS = 861,
    TOOL_SELECT = 898,
    TOOL_WELCOME = 899,
    TOOL_PATHS = 1103
};

enum ToolMode : int {
    TOOL_MODE_PERFORMER = 1101,
    TOOL_MODE_FORM = 1102,
    TOOL_MODE_PATH = 1103,
    TOOL_MODE_GROUP = 1104
};

// The rubber bands a drag on empty field draws in the field views' performer mode; the same numbers are the ids of
// the commands and toggles that choose them.
enum SelectionType : int { SELECTION_RECT = 1150, SELECTION_LASSO = 1151, SELECTION_PROXIMITY = 1152 };

// Why the open tool is reset: the drill under it was replaced (opened, imported, new), the show manager switched
// to another segment of the production, or the program closes.
enum class ToolResetReason { DrillReplaced, SegmentSwitched, Shutdown };
