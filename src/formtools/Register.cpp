/*
 * Pairs the drawing tool classes with their TOOL_FORM_ ids in the catalog, then links the forms
 * side to the tools through one shared FormHandOver.
 */
#include "formtools/Register.h"

#include "formtools/FormHandOver.h"
#include "formtools/ToolFormArc.h"
#include "formtools/ToolFormBezier.h"
#include "formtools/ToolFormBlock.h"
#include "formtools/ToolFormCircle.h"
#include "formtools/ToolFormClone.h"
#include "formtools/ToolFormLine.h"
#include "tools/ToolCatalog.h"

namespace qvt::formtools {

void RegisterTools()
{
    using tools::ToolCatalog;
    ToolCatalog::RegisterClass<ToolFormLine>(TOOL_FORM_LINE);
    ToolCatalog::RegisterClass<ToolFormArc>(TOOL_FORM_ARC);
    ToolCatalog::RegisterClass<ToolFormCircle>(TOOL_FORM_CIRCLE);
    ToolCatalog::RegisterClass<ToolFormBezier>(TOOL_FORM_BEZIER);
    ToolCatalog::RegisterClass<ToolFormBlock>(TOOL_FORM_BLOCK);
    ToolCatalog::RegisterClass<ToolFormClone>(TOOL_FORM_CLONE);
    // Static because SetFormToolLink is given its address: the object has to outlive this call,
    // and a repeated call passes the same one again.
    static FormHandOver handOver;
    forms::SetFormToolLink(&handOver);
}

}  // namespace qvt::formtools
