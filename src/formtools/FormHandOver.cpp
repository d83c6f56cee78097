#include "formtools/FormHandOver.h"

#include "formtools/ToolForm.h"
#include "forms/Form.h"
#include "foundation/ProgramServices.h"
#include "tools/ToolSingleton.h"

namespace qvt::formtools {

namespace {

// The open tool when it is a form tool of that id (any form tool for TOOL_DEFAULT).
ToolForm* OpenFormTool(ToolId id)
{
    if (!ToolSingleton::HasInstance())
        return nullptr;
    ToolSingleton* switcher = ToolSingleton::GetInstance();
    if (id != TOOL_DEFAULT ? !switcher->IsCurrentTool(id) : !switcher->HasActiveTool())
        return nullptr;
    return dynamic_cast<ToolForm*>(switcher->GetCurrentTool());
}

}  // namespace

ToolId FormToolOf(int formType)
{
    switch (formType) {
    case FORM_TYPE_BEZIER: return TOOL_FORM_BEZIER;
    case FORM_TYPE_LINE: return TOOL_FORM_LINE;
    case FORM_TYPE_CIRCLE: return TOOL_FORM_CIRCLE;
    case FORM_TYPE_BLOCK: return TOOL_FORM_BLOCK;
    case FORM_TYPE_ARC: return TOOL_FORM_ARC;
    case FORM_TYPE_CLONE: return TOOL_FORM_CLONE;
    default: return TOOL_DEFAULT;
    }
}

void FormHandOver::FormSelected(Form& form)
{
    const ToolId id = FormToolOf(form.GetType());
    std::shared_ptr<Form> held = form.weak_from_this().lock();
    if (id == TOOL_DEFAULT || !held)
        return;
    GetProgramServices().SetTool(id);
    if (ToolForm* tool = OpenFormTool(id))
        tool->SetCurrentForm(std::move(held));
}

void FormHandOver::FormDeselected(Form& form)
{
    // By identity, not by name: the copies that undo steps and the clipboard keep carry the same name.
    if (ToolForm* tool = OpenFormTool(TOOL_DEFAULT))
        tool->ReleaseForm(form);
}

}  // namespace qvt::formtools
