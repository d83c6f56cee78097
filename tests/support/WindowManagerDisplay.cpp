#include "support/WindowManagerDisplay.h"

#include <X11/Xlib.h>

namespace qvt::test {

bool WindowManagerDisplay::IsManaged() const
{
    Display* display = XOpenDisplay(m_display.c_str());
    if (!display)
        return false;
    const bool managed = XGetSelectionOwner(display, XInternAtom(display, "WM_S0", False)) != None;
    XCloseDisplay(display);
    return managed;
}

}  // namespace qvt::test
