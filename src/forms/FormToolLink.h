#pragma once
// What a form asks of the form tools. A form that the user selects alone in form mode (Form::Select with its
// flag set) opens the tool of its type, which takes it as the form it edits; a form that is deselected is let go
// by the tool that edits it. The form tools install the link; without them (the model alone, most tests) a
// selection opens nothing.

#include "foundation/InstalledServices.h"

class Form;

namespace qvt::forms {

class FormToolLink {
public:
    virtual ~FormToolLink() = default;
    virtual void FormSelected(Form& /*form*/) {}
    virtual void FormDeselected(Form& /*form*/) {}
};

// The installed link, else one that does nothing.
FormToolLink& GetFormToolLink();
// Installs a link (not owned; nullptr goes back to the default) and returns the one it replaces.
FormToolLink* SetFormToolLink(FormToolLink* link);

}  // namespace qvt::forms
