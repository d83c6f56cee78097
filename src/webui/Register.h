#pragma once
// The web service's command: Help > Notification History asks the service for the last thirty days'
// notifications; the list opens when they arrive.

namespace qvt::webui {

void RegisterCommands();

}  // namespace qvt::webui
