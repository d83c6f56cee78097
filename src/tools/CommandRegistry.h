#pragma once
// The handlers of the main window's commands, registered by the folder that owns each command's behaviour the way
// tools register their classes with the tool catalog: the frame's command table says what a command looks like (its
// menu item, key, button or toggle; frame/CommandTable.h), the folder's Register.cpp says what it does and when it
// is enabled or checked. The frame binds every row of its table to Run and StateOf alone and decodes no id, so a
// new command touches no file of the frame but its row.
//
// An id has one handler: a second registration is refused and logged. A row without a handler, or whose handler
// says it is not available yet (a tool row without a registered class), answers "not available" from here. The
// commands that later parts of the program build are listed as not yet built (NotYetBuilt); the frame's tests check
// that every row has a handler or stands in that list. The program registers every command once before the frame is
// built (app/ToolRegistry.h), the tests at every reset.

#include <wx/string.h>

#include <functional>
#include <optional>
#include <vector>

class ToolHost;

namespace qvt::tools {

// A command as it was chosen.
struct Command {
    int id = 0;
    // The state a check item or a toggle was switched to.
    bool checked = false;
    // What the sender added to the command (the form a queued conversion names).
    wxString text;
    // The command's name as its menu item shows it, for what is said about it; empty: its id.
    wxString name;
};

using CommandHandler = std::function<void(ToolHost& host, const Command& command)>;
using CommandRule = std::function<bool(ToolHost& host)>;

struct CommandEntry {
    CommandHandler run;
    // Whether the command's controls are enabled; null leaves them as they are.
    CommandRule enable;
    // Whether its check item or toggle shows checked; null leaves it as it is.
    CommandRule check;
    // False while what the command opens is not built (a tool row without a class); null: available.
    CommandRule available;
};

// What a command's controls show; each part only when the command has that rule.
struct CommandState {
    std::optional<bool> enabled;
    std::optional<bool> checked;
};

class CommandRegistry {
public:
    // Registers the handler of an id; false (logged) for an id that has one already, or an entry without a handler.
    static bool Register(int id, CommandEntry entry);
    static bool Register(int id, CommandHandler run, CommandRule enable = {}, CommandRule check = {});
    static bool IsRegistered(int id);
    // The ids registered so far, in ascending order.
    static std::vector<int> RegisteredIds();
    // Drops every registration (the tests' reset, before registering again).
    static void ForgetRegistrations();

    // The commands that later parts of the program build; their folders will register them.
    static const std::vector<int>& NotYetBuilt();
    static bool IsNotYetBuilt(int id);

    // Runs the command's handler; a command without one, or not available yet, tells the user so. True when a
    // handler ran.
    static bool Run(ToolHost& host, const Command& command);
    static CommandState StateOf(ToolHost& host, int id);
};

}  // namespace qvt::tools
