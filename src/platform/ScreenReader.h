#pragma once
// The screen's pixels read straight from the display server. The toolkit's screen DC (wxScreenDC) leaves the
// windows shown after it was used unpainted under X, so screenshots, the program's own and the tests', read here.

#include <wx/gdicmn.h>
#include <wx/image.h>

namespace qvt::platform {

// Returns once the display server has answered a round trip, which it does only after every earlier request
// (windows shown, hidden, destroyed, painted). Nothing without an X display.
void SyncDisplay();

// The pixels of that part of the screen, black where it lies off the screen; an empty image without an X display.
wxImage ReadScreen(const wxRect& area);

// Gives the keyboard focus to a dialog of this process shown on the screen (a window kept above another, as the
// system's own page setup and print dialogs that the toolkit shows are) whose title is not ownerTitle, and answers
// its title; empty when no such dialog is shown, or without an X display. Without a window manager nobody else
// hands such a dialog the focus.
wxString FocusShownDialog(const wxString& ownerTitle);

// The character that a key of the keyboard (its hardware code, as the key event carries it) types without Shift
// or any other level, upper case for a letter ('9' for the key that types '(' with Shift on a US keyboard); 0 when
// it types no printable character or without an X display.
int UnshiftedKeyCode(unsigned int hardwareCode);

}  // namespace qvt::platform
