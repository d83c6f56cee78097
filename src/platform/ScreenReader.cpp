#include "platform/ScreenReader.h"

#include <wx/utils.h>

#include <cctype>

// Last: Xlib's macros (None, Bool, Status) would clash with names in the toolkit's headers.
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace qvt::platform {

namespace {

Display* XDisplay()
{
#ifdef __WXGTK__
    const wxDisplayInfo display = wxGetDisplayInfo();
    if (display.type == wxDisplayX11)
        return static_cast<Display*>(display.dpy);
#endif
    return nullptr;
}

// One colour channel of a pixel: the bits its mask selects, scaled to 0-255.
class Channel {
public:
    explicit Channel(unsigned long mask) : m_mask(mask)
    {
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++m_shift;
        }
        m_maximum = mask ? mask : 1;
    }
    unsigned char operator()(unsigned long pixel) const
    {
        return static_cast<unsigned char>(((pixel & m_mask) >> m_shift) * 255 / m_maximum);
    }

private:
    unsigned long m_mask;
    int m_shift = 0;
    unsigned long m_maximum;
};

}  // namespace

void SyncDisplay()
{
    if (Display* display = XDisplay())
        XSync(display, False);
}

wxImage ReadScreen(const wxRect& area)
{
    Display* display = XDisplay();
    if (!display)
        return wxImage();
    SyncDisplay();
    const Window root = DefaultRootWindow(display);
    const wxRect screen(0, 0, DisplayWidth(display, DefaultScreen(display)),
                        DisplayHeight(display, DefaultScreen(display)));
    wxImage image(area.GetSize());  // black
    // The server refuses a read that reaches beyond the screen.
    const wxRect visible = area.Intersect(screen);
    if (visible.IsEmpty())
        return image;
    XImage* pixels =
        XGetImage(display, root, visible.x, visible.y, visible.width, visible.height, AllPlanes, ZPixmap);
    if (!pixels)
        return image;
    const Channel red(pixels->red_mask), green(pixels->green_mask), blue(pixels->blue_mask);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < visible.height; ++y) {
        unsigned char* row = rgb + 3 * ((visible.y - area.y + y) * area.width + visible.x - area.x);
        for (int x = 0; x < visible.width; ++x, row += 3) {
            const unsigned long pixel = XGetPixel(pixels, x, y);
            row[0] = red(pixel);
            row[1] = green(pixel);
            row[2] = blue(pixel);
        }
    }
    XDestroyImage(pixels);
    return image;
}

namespace {

wxString WindowTitle(Display* display, Window window)
{
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return wxString();
    const wxString title = wxString::FromUTF8(name);
    XFree(name);
    return title;
}

bool IsOwnShownDialog(Display* display, Window window)
{
    XWindowAttributes attributes;
    Window above = 0;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable ||
        !XGetTransientForHint(display, window, &above))
        return false;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* value = nullptr;
    bool own = false;
    if (pidAtom != None && XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                              &items, &left, &value) == Success && value) {
        own = format == 32 && items == 1 && *reinterpret_cast<unsigned long*>(value) == wxGetProcessId();
        XFree(value);
    }
    return own;
}

int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// While it lives, the server's complaints about the requests made are ignored. A walk over the windows of every
// client (the window manager's frames, a dialog that is closing) asks about windows that may be gone by the time
// the request arrives; the toolkit's own handler would end the program over such a BadWindow. The requests made
// before are settled first, so that their errors still reach the toolkit.
class IgnoredXErrors {
public:
    explicit IgnoredXErrors(Display* display) : m_display(display)
    {
        XSync(m_display, False);
        m_previous = XSetErrorHandler(IgnoreXError);
    }
    ~IgnoredXErrors()
    {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    IgnoredXErrors(const IgnoredXErrors&) = delete;
    IgnoredXErrors& operator=(const IgnoredXErrors&) = delete;

private:
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*) = nullptr;
};

// The first own shown dialog at or below window, at most depth levels down (a window manager puts each client
// window into a frame of its own).
Window FindOwnShownDialog(Display* display, Window window, const wxString& ownerTitle, int depth)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (depth < 0 || !XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (IsOwnShownDialog(display, children[i]) && WindowTitle(display, children[i]) != ownerTitle)
            found = children[i];
        else
            found = FindOwnShownDialog(display, children[i], ownerTitle, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

}  // namespace

wxString FocusShownDialog(const wxString& ownerTitle)
{
    Display* display = XDisplay();
    if (!display)
        return wxString();
    const IgnoredXErrors ignored(display);
    const Window dialog = FindOwnShownDialog(display, DefaultRootWindow(display), ownerTitle, 2);
    if (!dialog)
        return wxString();
    XRaiseWindow(display, dialog);
    XSetInputFocus(display, dialog, RevertToParent, CurrentTime);
    XSync(display, False);
    return WindowTitle(display, dialog);
}

int UnshiftedKeyCode(unsigned int hardwareCode)
{
    Display* display = XDisplay();
    if (!display || hardwareCode > 255)
        return 0;
    const KeySym symbol = XkbKeycodeToKeysym(display, static_cast<KeyCode>(hardwareCode), 0, 0);
    // The printable keysyms of Latin-1 are their characters.
    if (symbol < 0x20 || symbol > 0x7e)
        return 0;
    return std::toupper(static_cast<int>(symbol));
}

}  // namespace qvt::platform
