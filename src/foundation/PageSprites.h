#pragma once
// Images that a page on screen draws over and over at one scale: the performers' marker images and label texts.
// Each is made once in the page's device pixels (the image scaled, the text rendered, as the graphics context
// would have done it) and from then on copied 1:1 to a whole device pixel, which costs a copy of its pixels where
// drawing it afresh cost a filtered scaling or a text layout every time. Sprites of one scale are kept until the
// page's scale changes.
//
// A page written to a vector file (a PDF page, BeginVector) is not rasterised: each marker image becomes the
// renderer's bitmap once and is drawn scaled into its rectangle (the file then holds one copy of it for every
// page), and each text's extent is measured once in the page's font; the page draws the texts itself. What one
// page made serves every following page of the same scale.

#include "foundation/PageGlyphs.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>
#include <wx/string.h>

#include <map>
#include <unordered_map>
#include <utility>

class wxDC;

namespace qvt {

class PageSprites {
public:
    // Starts a drawing on the context, whose transform maps logical units to device pixels. False (and nothing
    // drawn through the sprites) when that transform turns or shears; sprites of another scale are dropped.
    bool Begin(wxGraphicsContext& context);
    // Starts a drawing on a vector page (see above); false as Begin.
    bool BeginVector(wxGraphicsContext& context);
    // Whether the drawing is on a vector page: DrawText draws nothing there.
    bool IsVector() const { return m_vector; }

    // The bitmap scaled into the logical rectangle.
    void DrawBitmap(const wxBitmap& bitmap, const wxRect& rect);
    // The extent of the text in the context's font, in logical units, as GetTextExtent of the page answers it.
    wxSize GetTextExtent(wxDC& dc, const wxString& text);
    // The text in the page's font and text colour with its top-left corner at the logical point, as DrawText of
    // the page would draw it.
    void DrawText(wxDC& dc, const wxString& text, const wxPoint& at);
    // On a vector page: the text as DrawText of the page draws it, straight through the context, which leaves out
    // the page's measuring of every text it draws (it keeps the extent of what was drawn; nothing here asks it),
    // shaped once and shown as glyphs from then on (PageGlyphs).
    void DrawVectorText(wxDC& dc, const wxString& text, const wxPoint& at);

    // How many sprites are held (for the tests).
    std::size_t GetSpriteCount() const { return m_images.size() + m_texts.size(); }

private:
    struct ImageSprite {
        wxBitmap source; // held, so that its data (the key) is not freed and reused while the sprite lives
        wxGraphicsBitmap sprite;
    };
    struct TextSprite {
        wxSize extent;            // logical units
        wxGraphicsBitmap sprite;  // null until first drawn
        wxSize pixels;
        double baseline = 0.0;    // device pixels from the text's top to its baseline
        int baselineRow = 0;      // the sprite's row of the baseline, below its margin
    };

    bool Start(wxGraphicsContext& context, bool vector);
    // Logical to device pixels under the context's transform at Begin.
    wxPoint2DDouble ToDevice(double x, double y) const;
    // Draws a sprite 1:1 with its top-left corner at a device point, rounded to a whole pixel.
    void Blit(const wxGraphicsBitmap& sprite, const wxSize& pixels, const wxPoint2DDouble& device);
    TextSprite& FindText(wxDC& dc, const wxString& text);
    void MakeTextSprite(wxDC& dc, const wxString& text, TextSprite& sprite);
    // Starts afresh once a cache holds more than this many sprites (a page shows a few thousand at most).
    void Trim();

    wxGraphicsContext* m_context = nullptr;
    PageGlyphs m_glyphs;
    double m_scaleX = 0.0;
    double m_scaleY = 0.0;
    double m_originX = 0.0;
    double m_originY = 0.0;
    bool m_vector = false;
    std::map<std::pair<const void*, std::pair<int, int>>, ImageSprite> m_images;
    std::unordered_map<wxString, TextSprite> m_texts;
    // The key of the last font and colour texts were drawn in, and what they were.
    wxFont m_font;
    wxColour m_colour;
    wxString m_fontKey;
};

} // namespace qvt
