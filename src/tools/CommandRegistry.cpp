/*
 * Keeps one process-wide table from command id to handler and rules, and answers the frame from
 * it. Register fills the table, Run looks up an entry and calls its handler, and StateOf evaluates
 * its rules afresh for each query. A command that can't run ends in a message to the user instead
 * of an error.
 */
#include "tools/CommandRegistry.h"

#include "foundation/CommandIds.h"
#include "platform/Prompt.h"

#include <wx/defs.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <map>

namespace qvt::tools {

namespace {

// Created at the first call, so registration works however early it happens. The map's ordering by
// id is what gives RegisteredIds its ascending list.
std::map<int, CommandEntry>& CommandEntries()
{
    static std::map<int, CommandEntry> entries;
    return entries;
}

// The pointer leads into the map: adding other entries leaves it valid, but ForgetRegistrations
// makes it dangle.
const CommandEntry* FindEntry(int id)
{
    const auto found = CommandEntries().find(id);
    return found == CommandEntries().end() ? nullptr : &found->second;
}

void TellNotAvailable(const Command& command)
{
    const wxString name = command.name.empty() ? wxString::Format("%d", command.id) : command.name;
    wxLogStatus("CommandRegistry: command %d (%s) is not available yet", command.id, name);
    platform::GetPrompt().MessageBox(
        wxString::Format(_("\"%s\" is not available in this version of Quorvant yet."), name), _("Quorvant"),
        wxOK | wxICON_INFORMATION | wxCENTRE);
}

}  // namespace

bool CommandRegistry::Register(int id, CommandEntry entry)
{
    // Run calls the handler without testing it, so an empty one must be kept out here.
    if (!entry.run) {
        wxLogError("CommandRegistry::Register: the command %d has no handler.", id);
        return false;
    }
    if (FindEntry(id)) {
        wxLogError("CommandRegistry::Register: the command %d has a handler already; the second is refused.", id);
        return false;
    }
    CommandEntries().emplace(id, std::move(entry));
    return true;
}

bool CommandRegistry::Register(int id, CommandHandler run, CommandRule enable, CommandRule check)
{
    // The empty last member is the availability rule, so commands registered this way always count
    // as available.
    return Register(id, CommandEntry{std::move(run), std::move(enable), std::move(check), {}});
}

bool CommandRegistry::IsRegistered(int id)
{
    return FindEntry(id) != nullptr;
}

std::vector<int> CommandRegistry::RegisteredIds()
{
    std::vector<int> ids;
    for (const auto& [id, entry] : CommandEntries())
        ids.push_back(id);
    return ids;
}

void CommandRegistry::ForgetRegistrations()
{
    CommandEntries().clear();
}

const std::vector<int>& CommandRegistry::NotYetBuilt()
{
    using namespace commands;
    // The online help.
    static const std::vector<int> ids = {wxID_HELP};
    return ids;
}

bool CommandRegistry::IsNotYetBuilt(int id)
{
    return std::find(NotYetBuilt().begin(), NotYetBuilt().end(), id) != NotYetBuilt().end();
}

bool CommandRegistry::Run(ToolHost& host, const Command& command)
{
    const CommandEntry* entry = FindEntry(command.id);
    // The availability rule is asked at every run, so its answer may change after registration.
    if (!entry || (entry->available && !entry->available(host))) {
        TellNotAvailable(command);
        return false;
    }
    // A copy: the handler may register or forget commands while it runs.
    const CommandHandler run = entry->run;
    run(host, command);
    return true;
}

CommandState CommandRegistry::StateOf(ToolHost& host, int id)
{
    CommandState state;
    const CommandEntry* entry = FindEntry(id);
    if (!entry)
        return state;
    // A missing rule leaves its part unset, which differs from false: the control then stays as it
    // is. An unknown id returns with both parts unset. Availability isn't looked at here, only in
    // Run.
    if (entry->enable)
        state.enabled = entry->enable(host);
    if (entry->check)
        state.checked = entry->check(host);
    return state;
}

}  // namespace qvt::tools
