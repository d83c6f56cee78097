/*
 * Draws the captions and buttons of docked panes with the program's own images and colours. The
 * constructor loads the images and replaces colours of the default art; the docking manager then
 * calls DrawCaption() and DrawPaneButton() as it paints. DrawCaption() lays down the background,
 * works out the room beside the buttons and has ChopText() shorten the title, while ButtonBundle()
 * picks the image for a button. An image that could not be read is not drawn.
 */
#include "frame/myAuiDockArt.h"

#include "foundation/ImageFile.h"
#include "platform/SkinPalette.h"

#include <wx/aui/framemanager.h>
#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace {

// A missing file gives an empty bundle and says nothing: the caption then shows its text alone.
wxBitmapBundle LoadBundle(const wxString& path)
{
    const wxBitmap bitmap = qvt::ReadResourceBitmap(path);
    return bitmap.IsOk() ? wxBitmapBundle(bitmap) : wxBitmapBundle();
}

}  // namespace

myAuiDockArt::myAuiDockArt() : m_captionBar(qvt::ReadResourceBitmap("bitmaps/Interface/CaptionBar.gif"))
{
    // These members belong to the default art. Only the close images are replaced, so the
    // maximize, restore and pin images stay as the base class made them.
    m_inactiveCloseBitmap = LoadBundle("bitmaps/Interface/PanelClose_inactive.gif");
    m_activeCloseBitmap = LoadBundle("bitmaps/Interface/PanelClose_active.gif");
    // The caption bar is dark, and so are the panes: light caption texts, and sashes and borders in the panels'
    // own colours rather than the desktop theme's.
    namespace palette = qvt::platform::palette;
    m_activeCaptionTextColour = palette::Text();
    m_inactiveCaptionTextColour = palette::Text();
    SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, palette::Sunken());
    SetColour(wxAUI_DOCKART_SASH_COLOUR, palette::Sunken());
    SetColour(wxAUI_DOCKART_BORDER_COLOUR, palette::Border());
}

myAuiDockArt::~myAuiDockArt() = default;

void myAuiDockArt::DrawCaptionBackground(wxDC& dc, const wxRect& rect, bool)
{
    if (m_captionBar.IsOk())
        dc.DrawBitmap(m_captionBar, rect.x, rect.y, false);
}

// Drops one character at a time from the end until the rest fits together with the dots. With
// letters 10 wide, three dots 15 wide and maxWidth 50, "Timeline" passes "Time..." at 55 and ends
// as "Tim..." at 45.
wxString myAuiDockArt::ChopText(wxDC& dc, const wxString& text, int maxWidth)
{
    if (dc.GetTextExtent(text).x <= maxWidth)
        return text;
    for (size_t length = text.length(); length > 0; --length) {
        const wxString cut = text.Left(length - 1) + "...";
        if (dc.GetTextExtent(cut).x <= maxWidth)
            return cut;
    }
    // Reached when even the dots are too wide; they are returned all the same, so the result can
    // exceed maxWidth.
    return "...";
}

void myAuiDockArt::DrawCaption(wxDC& dc, wxWindow*, const wxString& text, const wxRect& rect,
                               wxAuiPaneInfo& pane)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    DrawCaptionBackground(dc, rect, (pane.state & wxAuiPaneInfo::optionActive) != 0);
    int textWidth = 0, textHeight = 0;
    dc.GetTextExtent(wxGetTranslation("ABCDEFHXfgkj"), &textWidth, &textHeight);

    wxRect clip = rect;
    // Five pixels go for margins, then one button width for each kind of button the pane has: a
    // caption 200 wide with close and pin buttons of 14 leaves 200 - 5 - 28 = 167.
    clip.width -= 3;
    clip.width -= 2;
    dc.SetFont(m_captionFont);
    dc.SetTextForeground((pane.state & wxAuiPaneInfo::optionActive) ? m_activeCaptionTextColour
                                                                      : m_inactiveCaptionTextColour);
    if (pane.HasCloseButton())
        clip.width -= m_buttonSize;
    if (pane.HasPinButton())
        clip.width -= m_buttonSize;
    if (pane.HasMaximizeButton())
        clip.width -= m_buttonSize;

    const wxString shown = ChopText(dc, text, clip.width);
    // The region has to be destroyed after the text, or later drawing on this dc would be cut to
    // it as well.
    dc.SetClippingRegion(clip);
    dc.DrawText(shown, rect.x + 3, rect.y + rect.height / 2 - textHeight / 2 - 1);
    dc.DestroyClippingRegion();
}

// Returns a reference, so the empty bundle for other buttons is static and outlives the call. The
// close image follows the mouse state, the others whether the pane is active.
const wxBitmapBundle& myAuiDockArt::ButtonBundle(int button, int buttonState, const wxAuiPaneInfo& pane) const
{
    static const wxBitmapBundle none;
    const bool active = (pane.state & wxAuiPaneInfo::optionActive) != 0;
    switch (button) {
    case wxAUI_BUTTON_CLOSE:
        return (buttonState == wxAUI_BUTTON_STATE_HOVER || buttonState == wxAUI_BUTTON_STATE_PRESSED)
                   ? m_activeCloseBitmap
                   : m_inactiveCloseBitmap;
    case wxAUI_BUTTON_MAXIMIZE_RESTORE:
        if (pane.IsMaximized())
            return active ? m_activeRestoreBitmap : m_inactiveRestoreBitmap;
        return active ? m_activeMaximizeBitmap : m_inactiveMaximizeBitmap;
    case wxAUI_BUTTON_PIN:
        return active ? m_activePinBitmap : m_inactivePinBitmap;
    default:
        return none;
    }
}

void myAuiDockArt::DrawPaneButton(wxDC& dc, wxWindow*, int button, int buttonState, const wxRect& rect,
                                  wxAuiPaneInfo& pane)
{
    const wxBitmapBundle& bundle = ButtonBundle(button, buttonState, pane);
    // Asking for the default size keeps the image from being stretched to the button's rectangle.
    const wxBitmap bitmap = bundle.IsOk() ? bundle.GetBitmap(bundle.GetDefaultSize()) : wxBitmap();
    const int height = bitmap.IsOk() ? bitmap.GetHeight() : 0;
    // Left-aligned and centred in height: an image 14 high in a rectangle 20 high starts 10 - 7 =
    // 3 pixels down.
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, rect.x, rect.y + rect.height / 2 - height / 2, true);
}
