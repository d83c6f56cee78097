/*
 * Holds the table that describes the program's tools and the register of factories that build
 * them, kept apart so that a row can exist before its class does. Lookups scan the table and hand
 * out pointers into it, while the yes-or-no questions and the title go through Find and settle
 * there what an id without a row means. Making a tool needs a registered factory, which in turn
 * needs a row. The open rules read the current selection and set at the moment they are asked, so
 * an answer holds just for that moment.
 */
#include "tools/ToolCatalog.h"

#include "performerlist/PerformerListSingleton.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSetListSingleton.h"
#include "tools/Tool.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <map>

namespace qvt::tools {

namespace {

using views::PressDrag;

// ---- Open rules ---------------------------------------------------------------------------------------------

bool HasSelection()
{
    // A non-null group counts as a selection here whatever its size; rules that need a number of
    // members must ask for it, as HasSelectionOfTwo does.
    return PerformerListSingleton::GetInstance()->GetSelection(false) != nullptr;
}

// Switching needs a partner, so one selected performer is not enough: a group of 1 fails the test,
// a group of 2 passes. The null test comes first because the group is null when nothing is
// selected.
bool HasSelectionOfTwo()
{
    const PerformerGroup* selection = PerformerListSingleton::GetInstance()->GetSelection(false);
    return selection && selection->GetNumberOfMembers() > 1;
}

// A path leads into the current moment: anywhere but set 1, subset 0.
bool HasSelectionAfterTheStart()
{
    // The set comes back as the result and the subset through the pointer. With performers
    // selected, set 1 with subset 0 gives false, set 1 with subset 2 gives true, and set 2 with
    // subset 0 gives true.
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    return HasSelection() && (set > 1 || subset > 0);
}

// A form tool opened from its command starts a new form rather than taking the selected one.
void DeselectForms()
{
    // Runs as the onCommand step of the line, curve, arc, block and circle rows, before the
    // switcher opens the tool. The clone row leaves this step out, so opening it from its command
    // does not deselect the forms here.
    DrillSetListSingleton::GetInstance()->DeselectAllForms("");
}

// Short names keep the rows below narrow. Path is T because P is taken by Pane, and Page is G,
// which is why the tool bar groups go by G_ inside Table.
constexpr ToolKind W = ToolKind::Welcome;
constexpr ToolKind S = ToolKind::Select;
constexpr ToolKind P = ToolKind::Pane;
constexpr ToolKind F = ToolKind::Form;
constexpr ToolKind T = ToolKind::Path;
constexpr ToolKind E = ToolKind::Editor;
constexpr ToolKind G = ToolKind::Page;
// The usual drag value; the curve tool and Follow the Leader are the two rows that pass
// PressDrag::None instead.
constexpr PressDrag kTool = PressDrag::Tool;

// Print Mode opens with the drill page's view mode, Paths with path mode, Welcome as the default tool, and the
// select-and-drag lies beneath them all: none of them has a command of its own.
const std::vector<ToolRow>& Table()
{
    using G_ = ToolbarGroup;
    // Built at the first call and never changed afterwards, so pointers and references to rows
    // stay valid and callers may keep them. wxTRANSLATE just marks a text for the translation
    // files; whoever shows it must translate it. The initializers are positional: a row that sets
    // a late field must spell out the ones before it, as Show Manager does to reach
    // staysOverSetDeletion. Row order matters too, since it gives the order of the buttons and
    // lookups return the first match.
    static const std::vector<ToolRow> rows = {
        // id, command, title, icon, tooltip, kind, drag, tool bar, open rule, before opening[, page hits, close
        // button, own command]
        // Its panel reads the show anew at every refresh: a set deleted under it leaves it open.
        {TOOL_SHOW_MANAGER, TOOL_SHOW_MANAGER, wxTRANSLATE("Show Manager"), "ShowManager", wxTRANSLATE("Show Manager"),
          P, kTool, G_::Show, nullptr, nullptr, PageHitKind::None, true, true, true},
        {TOOL_NEW_PERFORMER, TOOL_NEW_PERFORMER, wxTRANSLATE("New Performers"), "AddPerf",
          wxTRANSLATE("Add Performer Tool"), P, kTool, G_::Performers, nullptr, nullptr},
        {TOOL_PERFORMER_LABEL, TOOL_PERFORMER_LABEL, wxTRANSLATE("Performer Label"), "Labels",
          wxTRANSLATE("Edit Performer Labels"), P, kTool, G_::Performers, nullptr, nullptr, PageHitKind::Label},
        {TOOL_GROUPS, TOOL_GROUPS, wxTRANSLATE("Groups"), "Groups", wxTRANSLATE("Groups"), P, kTool, G_::Performers,
          nullptr, nullptr},
        {TOOL_ORDERING, TOOL_ORDERING, wxTRANSLATE("Ordering"), "Order", wxTRANSLATE("Selection Ordering"), P, kTool,
          G_::Performers, nullptr, nullptr},
        {TOOL_SET_PROPERTIES, TOOL_SET_PROPERTIES, wxTRANSLATE("Set Properties"), "Sets",
          wxTRANSLATE("Set Properties"), P, kTool, G_::Performers, nullptr, nullptr},
        {TOOL_REVERT, kRevertCommand, wxTRANSLATE("Revert To..."), "Revert", wxTRANSLATE("Revert Performer Tool"), P,
          kTool, G_::Performers, HasSelection, nullptr},
        {TOOL_SWITCH_PERFORMER, TOOL_SWITCH_PERFORMER, wxTRANSLATE("Switch Performers"), "Switch",
          wxTRANSLATE("Switch Performers"), P, kTool, G_::Performers, HasSelectionOfTwo, nullptr},
        {TOOL_FORM_LINE, TOOL_FORM_LINE, wxTRANSLATE("Line Tool"), "Line", wxTRANSLATE("Line Form Tool"), F, kTool,
          G_::Forms, nullptr, DeselectForms},
        {TOOL_FORM_BEZIER, TOOL_FORM_BEZIER, wxTRANSLATE("Curve Tool"), "Curve", wxTRANSLATE("Multi Curve Form Tool"),
          F, PressDrag::None, G_::Forms, nullptr, DeselectForms},
        {TOOL_FORM_ARC, TOOL_FORM_ARC, wxTRANSLATE("Arc Tool"), "Arc", wxTRANSLATE("Arc Form Tool"), F, kTool,
          G_::Forms, nullptr, DeselectForms},
        {TOOL_FORM_BLOCK, TOOL_FORM_BLOCK, wxTRANSLATE("Block Tool"), "Block", wxTRANSLATE("Block Form Tool"), F,
          kTool, G_::Forms, nullptr, DeselectForms},
        {TOOL_FORM_CIRCLE, TOOL_FORM_CIRCLE, wxTRANSLATE("Circle Tool"), "Circle", wxTRANSLATE("Circle Form Tool"), F,
          kTool, G_::Forms, nullptr, DeselectForms},
        {TOOL_FORM_CLONE, TOOL_FORM_CLONE, wxTRANSLATE("Clone Tool"), "Clone", wxTRANSLATE("Clone Form Tool"), F,
          kTool, G_::Forms, nullptr, nullptr},
        {TOOL_ROTATE_PATH, TOOL_ROTATE_PATH, wxTRANSLATE("Rotate Path"), "Rotation", wxTRANSLATE("Rotate Path"), T,
          kTool, G_::Paths, HasSelectionAfterTheStart, nullptr},
        {TOOL_FOLLOW_LEADER, TOOL_FOLLOW_LEADER, wxTRANSLATE("Follow the Leader"), "Follow",
          wxTRANSLATE("Follow the Leader"), T, PressDrag::None, G_::Paths, HasSelectionAfterTheStart, nullptr},
        // Opens in every set, the drill's last included: its panel shows and clears a cascade left there and steps
        // back to the subsets that move.
        {TOOL_CASCADE, TOOL_CASCADE, wxTRANSLATE("Cascade Stepoff/Halt"), "Cascade",
          wxTRANSLATE("Cascade Stepoff and Halt"), T, kTool, G_::Paths, nullptr, nullptr},
        {TOOL_PERFORMANCE_DETAIL, TOOL_PERFORMANCE_DETAIL, wxTRANSLATE("Performance Detail"), "Facing",
          wxTRANSLATE("Performance Detail (Events)"), P, kTool, G_::Design, nullptr, nullptr},
        {TOOL_CANVAS_EDITOR, TOOL_CANVAS_EDITOR, wxTRANSLATE("Canvas Editor"), "Floors", wxTRANSLATE("Canvas Editor"),
          E, kTool, G_::Design, nullptr, nullptr},
        {TOOL_UNIFORM_EDITOR, TOOL_UNIFORM_EDITOR, wxTRANSLATE("Uniform Editor"), "UniformEd",
          wxTRANSLATE("Uniform Editor"), E, kTool, G_::Design, nullptr, nullptr},
        {TOOL_FLAG_EDITOR, TOOL_FLAG_EDITOR, wxTRANSLATE("Flag Editor"), "FlagEd", wxTRANSLATE("Flag Editor"), E,
          kTool, G_::Design, nullptr, nullptr},
        {TOOL_PROPS, TOOL_PROPS, wxTRANSLATE("Create & Edit Props"), "Props", wxTRANSLATE("Prop Editor"), E, kTool,
          G_::Design, nullptr, nullptr},
        {TOOL_CAMERA, TOOL_CAMERA, wxTRANSLATE("Camera"), "Camera", wxTRANSLATE("Camera Tool"), P, kTool, G_::View,
          nullptr, nullptr},
        {TOOL_DISPLAY_OPTIONS, TOOL_DISPLAY_OPTIONS, wxTRANSLATE("Display Options"), "Display",
          wxTRANSLATE("Display Options"), P, kTool, G_::View, nullptr, nullptr},
        {TOOL_OPTIONS, TOOL_OPTIONS, wxTRANSLATE("Options"), "Options", wxTRANSLATE("Options"), P, kTool, G_::View,
          nullptr, nullptr},

        // Without a button on the main tool bar.
        {TOOL_RENDER, TOOL_RENDER, wxTRANSLATE("Render to Video"), "Render", wxTRANSLATE("Render to Video"), P, kTool,
          G_::None, nullptr, nullptr},
        {TOOL_PERFORMER_EDITOR, TOOL_PERFORMER_EDITOR, wxTRANSLATE("Performer Editor"), "PerformerEd",
          wxTRANSLATE("Performer Editor"), P, kTool, G_::None, nullptr, nullptr},
        {TOOL_CANVAS_USAGE_MAPPING, TOOL_CANVAS_USAGE_MAPPING, wxTRANSLATE("Canvas Usage Mapping"), "CanvasUsage",
          wxTRANSLATE("Canvas Usage Mapping"), P, kTool, G_::None, nullptr, nullptr},
        {TOOL_DRUM_EDITOR, TOOL_DRUM_EDITOR, wxTRANSLATE("Drum Editor"), "DrumEd", wxTRANSLATE("Drum Editor"), E,
          kTool, G_::None, nullptr, nullptr},
        {TOOL_PRINT_MODE, TOOL_PRINT_MODE, wxTRANSLATE("Print Mode"), "PrintMode", wxTRANSLATE("Print Mode"), G, kTool,
          G_::None, nullptr, nullptr, PageHitKind::None, false, false},
        {TOOL_PRINT_TEXT_BOXES, TOOL_PRINT_TEXT_BOXES, wxTRANSLATE("Text Boxes"), "TextBoxes",
          wxTRANSLATE("Text Boxes"), G, kTool, G_::None, nullptr, nullptr, PageHitKind::TextBox},
        {TOOL_PRINT_ARROWS, TOOL_PRINT_ARROWS, wxTRANSLATE("Arrows"), "Arrows", wxTRANSLATE("Arrows"), G, kTool,
          G_::None, nullptr, nullptr, PageHitKind::ArrowNode},
        {TOOL_PRINT_DOT_SHEETS, TOOL_PRINT_DOT_SHEETS, wxTRANSLATE("Dot Sheets"), "DotSheets",
          wxTRANSLATE("Dot Sheets"), G, kTool, G_::None, nullptr, nullptr},
        {TOOL_PATHS, TOOL_PATHS, wxTRANSLATE("Paths"), "Paths", wxTRANSLATE("Paths"), T, kTool, G_::None, nullptr,
          nullptr, PageHitKind::None, true, false},
        {TOOL_WELCOME, TOOL_WELCOME, wxTRANSLATE("Welcome"), "Welcome", wxTRANSLATE("Welcome"), W, kTool, G_::None,
          nullptr, nullptr, PageHitKind::None, false, false},
        {TOOL_SELECT, TOOL_SELECT, wxTRANSLATE("Select"), "Select", wxTRANSLATE("Select and Drag"), S, kTool, G_::None,
          nullptr, nullptr, PageHitKind::None, false, false},
    };
    return rows;
}

// A static inside a function exists from its first use, so classes can be registered from other
// source files whatever the order in which their statics are set up. There is no lock around the
// map.
std::map<ToolId, ToolFactory>& Factories()
{
    static std::map<ToolId, ToolFactory> factories;
    return factories;
}

}  // namespace

// The same vector at each call, which lets the command handlers hold on to a row by reference.
const std::vector<ToolRow>& ToolCatalog::Rows()
{
    return Table();
}

// Null means that the id has no row. The pointer leads into the table, so the caller must not
// delete it.
const ToolRow* ToolCatalog::Find(ToolId id)
{
    // The loop variable has to be a reference: with a copy, the returned address would dangle.
    for (const ToolRow& row : Rows())
        if (row.id == id)
            return &row;
    return nullptr;
}

// Rows without a command of their own are passed over although their command field is filled. So
// kRevertCommand finds the Revert row, while the command of Print Mode gives null here and is
// matched by FindViewTool instead.
const ToolRow* ToolCatalog::FindByCommand(int command)
{
    for (const ToolRow& row : Rows())
        if (row.command == command && row.ownCommand)
            return &row;
    return nullptr;
}

const ToolRow* ToolCatalog::FindByPageHit(PageHitKind hit)
{
    // Most rows carry None as their page hit. Without this test a hit on nothing would match the
    // first of them, Show Manager. The other values stand in one row each: Label in Performer
    // Label, ArrowNode in Arrows and TextBox in Text Boxes.
    if (hit == PageHitKind::None)
        return nullptr;
    for (const ToolRow& row : Rows())
        if (row.pageHits == hit)
            return &row;
    return nullptr;
}

const ToolRow* ToolCatalog::FindViewTool(int displayMode)
{
    // The display mode is compared with the row's command number. Of the four Page rows just Print
    // Mode has ownCommand false; Text Boxes, Arrows and Dot Sheets open from their own commands
    // and must not open with a view.
    for (const ToolRow& row : Rows())
        if (row.kind == ToolKind::Page && row.command == displayMode && !row.ownCommand)
            return &row;
    return nullptr;
}

// Registering an id again replaces its earlier factory. An empty function is stored as well, but
// IsRegistered, RegisteredIds and Make treat it as absent.
bool ToolCatalog::Register(ToolId id, ToolFactory factory)
{
    if (!Find(id)) {
        wxLogError("ToolCatalog::Register: the tool %i has no row in the catalog.", static_cast<int>(id));
        return false;
    }
    Factories()[id] = std::move(factory);
    return true;
}

bool ToolCatalog::IsRegistered(ToolId id)
{
    // Looks up with find because operator[] would add an empty entry for an id that was merely
    // asked about.
    const auto found = Factories().find(id);
    return found != Factories().end() && found->second;
}

// Entries with an empty factory are left out, so the list agrees with IsRegistered.
std::vector<ToolId> ToolCatalog::RegisteredIds()
{
    std::vector<ToolId> ids;
    for (const auto& [id, factory] : Factories())
        if (factory)
            ids.push_back(id);
    return ids;
}

// The rows stay, and so do tools already made. Until classes are registered again, Make returns
// null and the tool commands report themselves as not available.
void ToolCatalog::ForgetRegistrations()
{
    Factories().clear();
}

std::unique_ptr<Tool> ToolCatalog::Make(ToolId id, const ToolOpenContext& context)
{
    // IsRegistered is asked first, so the operator[] that follows finds a usable factory and adds
    // nothing. The open rule is not checked here; that is left to CanOpen.
    std::unique_ptr<Tool> tool = IsRegistered(id) ? Factories()[id](context) : nullptr;
    // The host is set after construction, which also serves classes from RegisterClass, whose
    // factory ignores the context. A constructor that needs the host must take it from the
    // context. The factory itself may return null.
    if (tool)
        tool->SetHost(context.host);
    return tool;
}

bool ToolCatalog::CanOpen(ToolId id)
{
    const ToolRow* row = Find(id);
    // Both a missing row and a row without a rule count as open. With one performer selected,
    // Switch Performers gives false and Revert To... gives true.
    return !row || !row->canOpen || row->canOpen();
}

// False for an id without a row, so such an id belongs to no kind.
bool ToolCatalog::IsKind(ToolId id, ToolKind kind)
{
    const ToolRow* row = Find(id);
    return row && row->kind == kind;
}

bool ToolCatalog::StaysOverSetDeletion(ToolId id)
{
    const ToolRow* row = Find(id);
    return row && row->staysOverSetDeletion;
}

// The result is never null and is still untranslated, so callers that show it must pass it through
// the translation first.
const char* ToolCatalog::Title(ToolId id)
{
    const ToolRow* row = Find(id);
    return row ? row->title : "";
}

}  // namespace qvt::tools
