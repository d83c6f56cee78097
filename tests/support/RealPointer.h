#pragma once
// The test display's own pointer, moved and turned through the X server's test extension, so that the program gets
// the events a user's mouse makes: delivered by the server to the window under the pointer and handled by the
// native widgets as well as by ours (a choice that takes the wheel takes it here as it would from a mouse).

#include <wx/gdicmn.h>

namespace qvt::test {

// Whether the display takes made-up pointer input (an X server with the XTEST extension).
bool CanMovePointer();
// Moves the pointer to the point of the screen.
bool MovePointerTo(const wxPoint& screen);
// Turns the wheel by whole notches where the pointer is: positive away from the user (the content moves down, as
// towards its top), negative towards the user.
bool TurnWheel(int notches);

}  // namespace qvt::test
