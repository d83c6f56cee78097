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
    using tools::ToolOpenContext;
    ToolCatalog::Register(TOOL_FORM_LINE, [](const ToolOpenContext&) { return std::make_unique<ToolFormLine>(); });
    ToolCatalog::Register(TOOL_FORM_ARC, [](const ToolOpenContext&) { return std::make_unique<ToolFormArc>(); });
    ToolCatalog::Register(TOOL_FORM_CIRCLE,
                          [](const ToolOpenContext&) { return std::make_unique<ToolFormCircle>(); });
    static FormHandOver handOver;
    forms::SetFormToolLink(&handOver);
}

}  // namespace qvt::formtools
