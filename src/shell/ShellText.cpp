/*
 * Creates a light-coloured label owned by the dialog, places it in the sizer and returns it so
 * that callers can restyle it.
 */
#include "shell/ShellText.h"

#include "tools/myStaticText.h"

#include <wx/sizer.h>

namespace qvt::shell {

myStaticText* AddText(wxWindow* dialog, wxSizer* sizer, const wxString& text, int flags, int border)
{
    auto* label = new myStaticText(dialog, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    label->SetForegroundColour(wxColour(0xE8, 0xEB, 0xF0));
    sizer->Add(label, 0, flags, border);
    return label;
}

}  // namespace qvt::shell
