/*
 * Ties the About and Credits commands to handlers that each build their dialog on the stack and
 * show it modally.
 */
#include "shell/Register.h"

#include "foundation/CommandIds.h"
#include "shell/DialogAbout.h"
#include "shell/DialogCredits.h"
#include "tools/CommandRegistry.h"
#include "tools/ToolHost.h"

#include <wx/intl.h>

namespace qvt::shell {

void RegisterCommands()
{
    // The handler keeps nothing between calls: ShowModal blocks until the dialog is closed, and
    // the dialog is destroyed on return.
    tools::CommandRegistry::Register(wxID_ABOUT, [](ToolHost& host, const tools::Command&) {
        DialogAbout dialog(host.GetDialogParent(), wxID_ANY, _("About Quorvant"), wxDefaultPosition,
                           wxSize(460, 228), wxDEFAULT_DIALOG_STYLE);
        dialog.ShowModal();
    });
    tools::CommandRegistry::Register(commands::CMD_CREDITS, [](ToolHost& host, const tools::Command&) {
        DialogCredits dialog(host.GetDialogParent(), wxID_ANY, _("Quorvant Credits"), wxDefaultPosition,
                             wxSize(600, 400), wxDEFAULT_DIALOG_STYLE);
        dialog.ShowModal();
    });
}

}  // namespace qvt::shell
