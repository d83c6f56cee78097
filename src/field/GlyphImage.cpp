#include "field/GlyphImage.h"

#include <wx/font.h>
#include <wx/graphics.h>

#include <cstring>
#include <memory>

namespace {

// The stock glyphs: 64 pixels square, a bold face of 52 pixels to the em, capitals 0.73 em tall.
constexpr int kGlyphSide = 64;
constexpr double kStockCapital = 52.0 * 0.73;
constexpr double kGlyphWidest = 60.0;
constexpr const char* kGlyphFace = "DejaVu Sans";
// 52 pixels at the usual 96 dots an inch, before the capital's height is measured.
constexpr double kProbePoints = 39.0;

// The text in black in a transparent square of `side` pixels, its advance centred on `centreX`, its baseline
// on `baseline`, narrowed to `widest` pixels when wider. Not valid when the toolkit has no graphics context.
wxImage DrawGlyphText(const wxString& text, double points, int side, double centreX, double baseline, double widest)
{
    wxImage image(side, side, true);
    image.InitAlpha();
    std::memset(image.GetAlpha(), 0, static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetDefaultRenderer();
    if (!renderer)
        return wxImage();
    {
        std::unique_ptr<wxGraphicsContext> context(renderer->CreateContextFromImage(image));
        if (!context)
            return wxImage();
        context->SetFont(wxFont(wxFontInfo(points).FaceName(kGlyphFace).Bold()), *wxBLACK);
        double width = 0.0, height = 0.0, descent = 0.0, leading = 0.0;
        context->GetTextExtent(text, &width, &height, &descent, &leading);
        const double narrow = width > widest ? widest / width : 1.0;
        context->Translate(centreX, baseline);
        context->Scale(narrow, narrow);
        context->DrawText(text, -width / 2.0, -(height - descent));
    }
    return image;
}

// The glyph font's size: text layouts differ in the resolution they assume, so the size is set by the height
// of a capital's ink. Measured once.
double GlyphPoints()
{
    static const double points = [] {
        const int side = 2 * kGlyphSide;
        const wxImage probe = DrawGlyphText("H", kProbePoints, side, side / 2.0, side * 0.75, side);
        int top = -1, bottom = -1;
        for (int y = 0; probe.IsOk() && y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (probe.GetAlpha(x, y) >= 128) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    break;
                }
        return top >= 0 && bottom > top ? kProbePoints * kStockCapital / (bottom - top + 1) : kProbePoints;
    }();
    return points;
}

} // namespace

namespace qvt::field {

wxImage MakeGlyphImage(wxUniChar character)
{
    const wxUniChar::value_type code = character.GetValue();
    if (code < 0x20 || (code >= 0x7F && code < 0xA0))
        return wxImage();
    return DrawGlyphText(wxString(character), GlyphPoints(), kGlyphSide, kGlyphSide / 2.0,
                         (kGlyphSide + kStockCapital) / 2.0, kGlyphWidest);
}

} // namespace qvt::field
