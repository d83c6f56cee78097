/*
 * Polls over a single X connection until the WM_S0 selection has an owner, the manager process
 * ends or time runs out.
 */
#include "support/WindowManagerDisplay.h"

#include <X11/Xlib.h>

namespace qvt::test {

bool WindowManagerDisplay::WaitForManager(int timeoutMs)
{
    Display* display = nullptr;
    const bool managed = WaitUntil(
        [&] {
            if (Exited(m_manager))
                return true;
            if (!display)
                display = XOpenDisplay(m_display.c_str());
            return display && XGetSelectionOwner(display, XInternAtom(display, "WM_S0", False)) != None;
        },
        timeoutMs);
    if (display)
        XCloseDisplay(display);
    // An ended manager also makes managed true, but Exited has then set m_manager to -1.
    return managed && m_manager > 0;
}

}  // namespace qvt::test
