#pragma once
// What the show's panels share when they show the model again: a text written back only when it differs, silently
// (the caret of a field being typed in stays), and a label that grows to hold its text without laying the panel
// out again (which would scroll it to the top).

#include "tools/myStaticText.h"

#include <wx/textctrl.h>

namespace qvt::show {

inline void ShowText(wxTextCtrl* text, const wxString& value)
{
    if (text->GetValue() != value)
        text->ChangeValue(value);
}

inline void ShowLabel(myStaticText* label, const wxString& text)
{
    if (label->GetLabel() == text)
        return;
    label->SetLabel(text);
    label->SetSize(label->GetBestSize());
}

}  // namespace qvt::show
