#include "platform/ScreenReader.h"

#include <wx/utils.h>

// Last: Xlib's macros (None, Bool, Status) would clash with names in the toolkit's headers.
#include <X11/Xlib.h>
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

}  // namespace qvt::platform
