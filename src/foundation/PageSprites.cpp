/*
 * Draws a page's bitmaps and texts from sprites kept in two maps. Begin or BeginVector comes
 * first: Start takes scale and origin from the context's transform and keeps a plain pointer to
 * the context, which must outlive the draws that follow. On screen a draw finds or makes its
 * sprite, and Blit copies it to a whole device pixel. On a vector page the context scales the
 * bitmaps, and texts go through DrawVectorText instead of DrawText.
 */
#include "foundation/PageSprites.h"

#include <wx/dc.h>
#include <wx/image.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace qvt {

namespace {

// Room around a text for the antialiased edges of its glyphs, in device pixels.
constexpr int kTextMargin = 2;
// Applies to each map separately. Trim runs before an insertion and tests for more than this, so a
// map can reach 8193 entries before the next miss empties it.
constexpr std::size_t kMostSprites = 8192;

// A transparent image of the size.
wxImage ClearImage(int width, int height)
{
    wxImage image(width, height, true);
    // InitAlpha makes every pixel opaque, so the alpha bytes are zeroed afterwards.
    image.InitAlpha();
    std::memset(image.GetAlpha(), 0, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return image;
}

int RoundToInt(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

bool PageSprites::Begin(wxGraphicsContext& context)
{
    return Start(context, false);
}

bool PageSprites::BeginVector(wxGraphicsContext& context)
{
    return Start(context, true);
}

bool PageSprites::Start(wxGraphicsContext& context, bool vector)
{
    // Cleared first, so that after a refused transform DrawBitmap and DrawText draw nothing and
    // DrawVectorText falls back to the page.
    m_context = nullptr;
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    double tx = 0.0;
    double ty = 0.0;
    context.GetTransform().Get(&a, &b, &c, &d, &tx, &ty);
    // Sprites are upright pixel copies, so mirrored and zero scales are refused too; the negated
    // comparisons also catch NaN.
    if (b != 0.0 || c != 0.0 || !(a > 0.0) || !(d > 0.0))
        return false;
    // The origin is not compared: a page that is only scrolled keeps its sprites, because the
    // pixels depend on the scale alone.
    if (a != m_scaleX || d != m_scaleY || vector != m_vector) {
        m_images.clear();
        m_texts.clear();
        m_scaleX = a;
        m_scaleY = d;
        m_vector = vector;
    }
    m_originX = tx;
    m_originY = ty;
    m_context = &context;
    return true;
}

wxPoint2DDouble PageSprites::ToDevice(double x, double y) const
{
    return wxPoint2DDouble(m_scaleX * x + m_originX, m_scaleY * y + m_originY);
}

void PageSprites::Blit(const wxGraphicsBitmap& sprite, const wxSize& pixels, const wxPoint2DDouble& device)
{
    m_context->PushState();
    // Under the identity matrix one unit is one device pixel, so the sprite is not scaled again;
    // PopState brings the page's transform back.
    m_context->SetTransform(m_context->CreateMatrix());
    m_context->DrawBitmap(sprite, RoundToInt(device.m_x), RoundToInt(device.m_y), pixels.x, pixels.y);
    m_context->PopState();
}

// Empties a full map as a whole, which invalidates iterators and references into it, so callers
// trim before they insert and never between finding an entry and using it.
void PageSprites::Trim()
{
    if (m_images.size() > kMostSprites)
        m_images.clear();
    if (m_texts.size() > kMostSprites)
        m_texts.clear();
}

void PageSprites::DrawBitmap(const wxBitmap& bitmap, const wxRect& rect)
{
    if (!m_context || !bitmap.IsOk())
        return;
    if (m_vector) {
        // The size part of the key is 0, 0 because one bitmap serves every rectangle here. Raster
        // keys cannot meet it: a change of mode clears the map.
        const auto key = std::make_pair(static_cast<const void*>(bitmap.GetRefData()), std::make_pair(0, 0));
        auto found = m_images.find(key);
        if (found == m_images.end()) {
            Trim();
            found = m_images.emplace(key, ImageSprite{bitmap, m_context->CreateBitmap(bitmap)}).first;
        }
        m_context->DrawBitmap(found->second.sprite, rect.x, rect.y, rect.width, rect.height);
        return;
    }
    // The size is rounded by itself, not from the rounded edges, so equal rectangles share a
    // sprite wherever they lie. At scale 1.5 a width of 15 gives 22.5, hence 23 pixels; a side
    // that rounds to 0 draws nothing.
    const wxSize pixels(RoundToInt(rect.width * m_scaleX), RoundToInt(rect.height * m_scaleY));
    if (pixels.x <= 0 || pixels.y <= 0)
        return;
    const auto key = std::make_pair(static_cast<const void*>(bitmap.GetRefData()), std::make_pair(pixels.x, pixels.y));
    auto found = m_images.find(key);
    if (found == m_images.end()) {
        Trim();
        wxImage image = ClearImage(pixels.x, pixels.y);
        {
            // The context writes its pixels back to the image when it is destroyed, so the inner
            // block must end before the image is turned into a bitmap.
            std::unique_ptr<wxGraphicsContext> scaler(m_context->GetRenderer()->CreateContextFromImage(image));
            scaler->DrawBitmap(bitmap, 0, 0, pixels.x, pixels.y);
        }
        found = m_images.emplace(key, ImageSprite{bitmap, m_context->CreateBitmapFromImage(image)}).first;
    }
    Blit(found->second.sprite, pixels, ToDevice(rect.x, rect.y));
}

// A miss only measures the text; the sprite itself waits for DrawText, so texts that are measured
// but not drawn cost no rendering. The reference holds until the map is next cleared.
PageSprites::TextSprite& PageSprites::FindText(wxDC& dc, const wxString& text)
{
    // The same font object answers at once; comparing fonts by value measures a text of each on this toolkit.
    if (m_fontKey.empty() || !m_font.IsSameAs(dc.GetFont()) || m_colour != dc.GetTextForeground()) {
        m_font = dc.GetFont();
        m_colour = dc.GetTextForeground();
        // The colour belongs to the key because it is baked into the pixels. The separators also
        // keep the key from being empty when the font is invalid.
        m_fontKey = (m_font.IsOk() ? m_font.GetNativeFontInfoDesc() : wxString()) + "|" +
                    m_colour.GetAsString(wxC2S_HTML_SYNTAX) + "|";
    }
    const wxString key = m_fontKey + text;
    auto found = m_texts.find(key);
    if (found == m_texts.end()) {
        Trim();
        TextSprite sprite;
        sprite.extent = dc.GetTextExtent(text);
        found = m_texts.emplace(key, sprite).first;
    }
    return found->second;
}

wxSize PageSprites::GetTextExtent(wxDC& dc, const wxString& text)
{
    return FindText(dc, text).extent;
}

void PageSprites::MakeTextSprite(wxDC& dc, const wxString& text, TextSprite& sprite)
{
    wxCoord width = 0;
    wxCoord height = 0;
    wxCoord descent = 0;
    dc.GetTextExtent(text, &width, &height, &descent);
    // The context puts the baseline of a text it draws on a whole device row; the sprite holds its baseline on a
    // whole row too, and DrawText puts that row where the context would have put the baseline.
    sprite.baseline = (height - descent) * m_scaleY;
    sprite.baselineRow = static_cast<int>(std::ceil(sprite.baseline));
    // The extra row takes up the downward shift of less than a pixel that brings the baseline to a
    // whole row.
    sprite.pixels = wxSize(static_cast<int>(std::ceil(sprite.extent.x * m_scaleX)) + 2 * kTextMargin,
                           static_cast<int>(std::ceil(sprite.extent.y * m_scaleY)) + 2 * kTextMargin + 1);
    wxImage image = ClearImage(sprite.pixels.x, sprite.pixels.y);
    {
        std::unique_ptr<wxGraphicsContext> writer(m_context->GetRenderer()->CreateContextFromImage(image));
        // With height 20, descent 4 and scale 1.3 the baseline is 20.8 and its row 21. The text is
        // moved down by the margin plus 0.2, so its baseline falls on row 23 of the image, which
        // is the margin plus 21.
        writer->SetTransform(writer->CreateMatrix(m_scaleX, 0.0, 0.0, m_scaleY, kTextMargin,
                                                  kTextMargin + sprite.baselineRow - sprite.baseline));
        writer->SetFont(dc.GetFont(), dc.GetTextForeground());
        writer->DrawText(text, 0.0, 0.0);
    }
    sprite.sprite = m_context->CreateBitmapFromImage(image);
}

void PageSprites::DrawText(wxDC& dc, const wxString& text, const wxPoint& at)
{
    if (!m_context || m_vector || text.empty())
        return;
    TextSprite& sprite = FindText(dc, text);
    if (sprite.sprite.IsNull())
        MakeTextSprite(dc, text, sprite);
    const wxPoint2DDouble device = ToDevice(at.x, at.y);
    // Continuing that example, a text at device y 10.4 has its baseline at 31.2, rounded to 31,
    // and top becomes 10. Less the margin the sprite starts at 8, and its row 23 lands on 31.
    // Since top is whole, Blit's rounding can move the text only sideways.
    const double top = std::round(device.m_y + sprite.baseline) - sprite.baselineRow;
    Blit(sprite.sprite, sprite.pixels, wxPoint2DDouble(device.m_x - kTextMargin, top - kTextMargin));
}

void PageSprites::DrawVectorText(wxDC& dc, const wxString& text, const wxPoint& at)
{
    // The page's context holds the font and text colour the page was given. A text of several lines, or one on a
    // background, goes through the page, which breaks the lines and paints the background.
    if (!m_context || !m_vector || text.find('\n') != wxString::npos ||
        dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT) {
        dc.DrawText(text, at);
        return;
    }
    // When the glyphs cannot be drawn, the context lays the text out itself, so the text still
    // appears.
    if (!text.empty() && !m_glyphs.Draw(*m_context, dc.GetFont(), dc.GetTextForeground(), text, at.x, at.y))
        m_context->DrawText(text, at.x, at.y);
}

} // namespace qvt
