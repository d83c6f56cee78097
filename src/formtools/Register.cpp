#include "formtools/Register.h"

#include "formtools/FormHandOver.h"
#include "formtools/ToolFormArc.h"
#include "formtools/ToolFormCircle.h"
#include "formtools/ToolFormLine.h"
#include "tools/ToolCatalog.h"

namespace qvt::formtools {

void RegisterTools()
{
    using tools::ToolCatalog;
    ToolCatalog::RegisterClass<ToolFormLine>(TOOL_FORM_LINE);
    ToolCatalog::RegisterClass<ToolFormArc>(TOOL_FORM_ARC);
    ToolCatalog::RegisterClass<ToolFormCircle>(TOOL_FORM_CIRCLE);
    static FormHandOver handOver;
    forms::SetFormToolLink(&handOver);
}

}  // namespace qvt::formtools
