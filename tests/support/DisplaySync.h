#pragma once
// What a test that reads the screen back needs of the display server: every request the program sent so far
// (windows shown, hidden or destroyed) handled, so that a window an earlier test closed no longer covers the one
// being read; and the screen's pixels read straight from the server.

#include <wx/gdicmn.h>
#include <wx/image.h>

namespace qvt::test {

// Returns once the display server has answered a round trip, which it does only after every earlier request.
// Nothing without an X display.
void SyncDisplay();

// The pixels of that part of the screen, black where it lies off the screen; an empty image without an X display.
// Read from the server itself: the toolkit's screen DC (wxScreenDC) leaves windows shown afterwards unpainted.
wxImage ReadScreen(const wxRect& area);

}  // namespace qvt::test
