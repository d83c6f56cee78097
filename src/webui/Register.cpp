/*
 * Registers the notification history command, whose handler asks the installed web service for the
 * records. When no service is installed, the command only writes a line to the status bar.
 */
#include "webui/Register.h"

#include "foundation/CommandIds.h"
#include "tools/CommandRegistry.h"
#include "web/WebService.h"

#include <wx/log.h>

namespace qvt::webui {

void RegisterCommands()
{
    tools::CommandRegistry::Register(commands::CMD_NOTIFICATION_HISTORY, [](ToolHost&, const tools::Command&) {
        if (web::WebService* service = web::WebService::Installed())
            service->RequestNotificationHistory();
        else
            wxLogStatus("DrillFrame::OnNotificationHistory - no web service in this run");
    });
}

}  // namespace qvt::webui
