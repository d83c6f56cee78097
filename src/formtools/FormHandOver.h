#pragma once
// The hand-over between the form selection and the form tools: a form that the user selects alone in form mode
// opens the tool of its type, which takes it as its current form; a form that is deselected is let go by the
// tool that holds it. Installed by the form tools' registration.

#include "forms/FormToolLink.h"
#include "foundation/ToolIds.h"

namespace qvt::formtools {

class FormHandOver : public forms::FormToolLink {
public:
    void FormSelected(Form& form) override;
    void FormDeselected(Form& form) override;
};

// The tool of a form type (FORM_TYPE_BEZIER to FORM_TYPE_CLONE); TOOL_DEFAULT for any other code.
ToolId FormToolOf(int formType);

}  // namespace qvt::formtools
