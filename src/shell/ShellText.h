#pragma once
// The texts of the shell's dialogs: skinned labels in the light ink of the dialogs' dark pictures.

#include <wx/string.h>

class myStaticText;
class wxSizer;
class wxWindow;

namespace qvt::shell {

// A label of the dialog added to sizer with the flags and border given.
myStaticText* AddText(wxWindow* dialog, wxSizer* sizer, const wxString& text, int flags, int border);

}  // namespace qvt::shell
