/*
 * Ties the tool classes to their TOOL_ identifiers in the tool catalog. RegisterTools is one
 * straight run of calls without conditions or state of its own; the template argument carries the
 * class and the function argument its identifier.
 */
#include "performertools/Register.h"

#include "performertools/ToolGroups.h"
#include "performertools/ToolOrdering.h"
#include "performertools/ToolCascade.h"
#include "performertools/ToolFollowLeader.h"
#include "performertools/ToolPaths.h"
#include "performertools/ToolPerformanceDetail.h"
#include "performertools/ToolPerformerEditor.h"
#include "performertools/ToolPerformerLabel.h"
#include "performertools/ToolRevert.h"
#include "performertools/ToolRotatePath.h"
#include "performertools/ToolSwitchPerformer.h"
#include "performertools/ToolNewPerformer.h"
#include "performertools/ToolSetProperties.h"
#include "performertools/ToolWelcome.h"
#include "tools/ToolCatalog.h"

namespace qvt::performertools {

// The registrations happen when this function runs, not during static initialization, so it has to
// come before a catalog lookup that expects these classes. A new tool needs its header above and a
// line here, and the pairing rests on that line alone: another tool's identifier would put the
// class under the wrong entry.
void RegisterTools()
{
    tools::ToolCatalog::RegisterClass<ToolWelcome>(TOOL_WELCOME);
    tools::ToolCatalog::RegisterClass<ToolRevert>(TOOL_REVERT);
    tools::ToolCatalog::RegisterClass<ToolSwitchPerformer>(TOOL_SWITCH_PERFORMER);
    tools::ToolCatalog::RegisterClass<ToolRotatePath>(TOOL_ROTATE_PATH);
    tools::ToolCatalog::RegisterClass<ToolPerformerEditor>(TOOL_PERFORMER_EDITOR);
    tools::ToolCatalog::RegisterClass<ToolPerformerLabel>(TOOL_PERFORMER_LABEL);
    tools::ToolCatalog::RegisterClass<ToolSetProperties>(TOOL_SET_PROPERTIES);
    tools::ToolCatalog::RegisterClass<ToolNewPerformer>(TOOL_NEW_PERFORMER);
    tools::ToolCatalog::RegisterClass<ToolGroups>(TOOL_GROUPS);
    tools::ToolCatalog::RegisterClass<ToolOrdering>(TOOL_ORDERING);
    tools::ToolCatalog::RegisterClass<ToolCascade>(TOOL_CASCADE);
    tools::ToolCatalog::RegisterClass<ToolPaths>(TOOL_PATHS);
    tools::ToolCatalog::RegisterClass<ToolFollowLeader>(TOOL_FOLLOW_LEADER);
    tools::ToolCatalog::RegisterClass<ToolPerformanceDetail>(TOOL_PERFORMANCE_DETAIL);
}

}  // namespace qvt::performertools
