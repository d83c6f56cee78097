#include "app/ToolRegistry.h"

#include "performertools/Register.h"
#include "tools/ToolCatalog.h"

namespace qvt::app {

void RegisterTools()
{
    tools::ToolCatalog::ForgetRegistrations();
    performertools::RegisterTools();
}

}  // namespace qvt::app
