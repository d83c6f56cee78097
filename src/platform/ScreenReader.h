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

}  // namespace qvt::platform
