#pragma once
// Opening a forms file the user chose: read whole, its forms counted as they are read under the program's progress
// reporter (for a file of more than kFormsShownProgress forms), which the user may cancel; a file that cannot be
// read is told to the user with its name and why, and nothing of it is kept.

#include <wx/string.h>

class FormPod;

namespace qvt::forms {

// Files with more forms than this show their progress.
constexpr int kFormsShownProgress = 500;

// The forms of the file into `read`. False when the file was refused (the user is told) or the user cancelled.
bool ReadFormsFile(const wxString& path, FormPod& read);

}  // namespace qvt::forms
