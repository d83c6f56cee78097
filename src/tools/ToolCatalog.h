#pragma once
// What the program knows of each tool, one row per tool: its id, the command that opens it (the menu item,
// button and key share that id), its pane title, its tool-bar icon, its kind, what the drag after a press that
// it consumed moves, and its open rule, which is also the enable rule of its command. The switcher takes titles
// and modes from here, the frame binds the commands, their enable rules and the tool bar's buttons from here,
// and the views hand a drill-page hit to the tool whose row takes that kind of hit.
//
// A row says what a tool is; the class that builds it is registered apart, by the tool's own folder
// (<folder>/Register.cpp), so that tools of every layer, also those above the frame, register the same way. The
// program registers them all once before the frame is built (app/ToolRegistry.h), the tests at every reset. A
// row without a registered class stands for a tool not built yet: its command says so.

#include "foundation/CommandIds.h"
#include "foundation/ToolIds.h"
#include "views/ToolLink.h"

#include <functional>
#include <memory>
#include <vector>

class Tool;
class ToolHost;

namespace qvt::tools {

enum class ToolKind {
    Welcome,  // the tool open when no other is, in its own pane for the whole run
    Select,   // the select-and-drag: beneath every tool for the whole run, it takes the presses they leave
    Pane,     // a tool with its panel in the tool pane
    Form,     // a form tool: opening it, or asking for it again, sets form mode
    Path,     // a path tool: asking for it again sets path mode
    Editor,   // an editor with its own view; a change of view closes it first
    Page,     // a tool of the drill page; leaving the drill page closes it
};

// Where a tool's button sits on the main tool bar; groups are parted by dividers.
enum class ToolbarGroup { None, Show, Performers, Forms, Paths, Design, View };

// Which hit of the drill page opens the tool and hands it over.
enum class PageHitKind { None, Label, ArrowNode, TextBox };

// What a tool is constructed with.
struct ToolOpenContext {
    bool openedAsDefault = false;  // Print Mode, opened as the default tool of the drill page
    ToolHost* host = nullptr;      // the window it works in (also Tool::GetHost once it is made)
};

struct ToolRow {
    ToolId id;
    int command;             // the command that opens it; its own id unless a menu item names it otherwise
    const char* title;       // the pane caption, before translation
    const char* icon;        // "bitmaps/Tools/" + icon + the state suffix
    const char* tooltip;     // the tool-bar button's tooltip
    ToolKind kind;
    views::PressDrag drag;   // what the drag after a press the tool consumed moves
    ToolbarGroup toolbar;
    bool (*canOpen)();       // the open rule, also the command's enable rule; null: always
    void (*onCommand)();     // run before the tool opens from its command; null: nothing
    PageHitKind pageHits = PageHitKind::None;
    bool closeButton = true;  // the pane's close button
    // The command opens the tool and does nothing else; the frame binds it to the switcher.
    bool ownCommand = true;
    // The tool holds nothing of a set: it stays open while a set is deleted.
    bool staysOverSetDeletion = false;
};

// Revert To... opens from the Performer menu's "Revert Performer".
constexpr int kRevertCommand = commands::CMD_REVERT_PERFORMER;

using ToolFactory = std::function<std::unique_ptr<Tool>(const ToolOpenContext&)>;

class ToolCatalog {
public:
    // Every row, in the order of the main tool bar's buttons, then the rest.
    static const std::vector<ToolRow>& Rows();
    static const ToolRow* Find(ToolId id);
    static const ToolRow* FindByCommand(int command);
    static const ToolRow* FindByPageHit(PageHitKind hit);
    // The page tool that a view opens when it is shown (print mode for the print layout); null for other views.
    static const ToolRow* FindViewTool(int displayMode);

    // Registers the class of a tool that has a row; false (logged) for an id without one.
    static bool Register(ToolId id, ToolFactory factory);
    // A class made without arguments.
    template <class ToolClass>
    static bool RegisterClass(ToolId id)
    {
        return Register(id, [](const ToolOpenContext&) { return std::make_unique<ToolClass>(); });
    }
    static bool IsRegistered(ToolId id);
    // The ids registered so far, in no particular order.
    static std::vector<ToolId> RegisteredIds();
    // Drops every registration (the tests' reset, before registering again).
    static void ForgetRegistrations();
    // A new tool of a registered id; null for any other.
    static std::unique_ptr<Tool> Make(ToolId id, const ToolOpenContext& context);

    // The row's open rule (true without a row: such an id opens nothing anyway).
    static bool CanOpen(ToolId id);
    static bool IsKind(ToolId id, ToolKind kind);
    // The row's trait: the tool stays open over a set deletion (false without a row).
    static bool StaysOverSetDeletion(ToolId id);
    // The pane caption of an id, before translation; empty for ids without a row.
    static const char* Title(ToolId id);
};

}  // namespace qvt::tools
