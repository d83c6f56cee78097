#include "support/RealPointer.h"

#include <wx/utils.h>

#include <dlfcn.h>

// Last: Xlib's macros (None, Bool, Status) would clash with names in the toolkit's headers.
#include <X11/Xlib.h>

namespace qvt::test {

namespace {

// The test extension's calls, from the library the toolkit already loaded for its own input simulator (only its
// runtime library is installed, without headers to link against).
using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
using FakeButton = int (*)(Display*, unsigned int, Bool, unsigned long);

template <class Function>
Function Lookup(const char* name)
{
    void* found = dlsym(RTLD_DEFAULT, name);
    if (!found) {
        if (void* library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_GLOBAL))
            found = dlsym(library, name);
    }
    return reinterpret_cast<Function>(found);
}

Display* TestDisplay()
{
    const wxDisplayInfo display = wxGetDisplayInfo();
    return display.type == wxDisplayX11 ? static_cast<Display*>(display.dpy) : nullptr;
}

bool HasExtension(Display* display)
{
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(display, "XTEST", &opcode, &event, &error);
}

}  // namespace

bool CanMovePointer()
{
    Display* display = TestDisplay();
    return display && HasExtension(display) && Lookup<FakeMotion>("XTestFakeMotionEvent") &&
           Lookup<FakeButton>("XTestFakeButtonEvent");
}

bool MovePointerTo(const wxPoint& screen)
{
    Display* display = TestDisplay();
    const auto motion = Lookup<FakeMotion>("XTestFakeMotionEvent");
    if (!display || !motion)
        return false;
    motion(display, -1, screen.x, screen.y, 0);
    XSync(display, False);
    return true;
}

bool TurnWheel(int notches)
{
    Display* display = TestDisplay();
    const auto button = Lookup<FakeButton>("XTestFakeButtonEvent");
    if (!display || !button)
        return false;
    // The server's buttons 4 and 5 are the wheel's two ways; each notch a press and a release.
    const unsigned int way = notches > 0 ? 4 : 5;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
        button(display, way, True, 0);
        button(display, way, False, 0);
    }
    XSync(display, False);
    return true;
}

}  // namespace qvt::test
