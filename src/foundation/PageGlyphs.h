#pragma once
// Texts that a vector page (a PDF page) shows over and over, shaped once and shown as glyphs.
//
// The toolkit draws every text on a cairo context through a text layout of its own: it makes the layout, shapes the
// text (fonts chosen, glyphs looked up, kerning applied) and hands the glyphs to cairo, every time. A drill page
// shows the same few hundred labels on every page; here each text is shaped once for its font and the context's
// scale, the glyphs kept, and from then on handed to cairo at the text's place, the same glyphs at the same
// positions as the toolkit's layout would have given (and so the same bytes in the file). A text the toolkit would
// draw by other means (several lines, a glyph no font has, an underlined or struck-through font) is left to the
// toolkit: Draw answers false.

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

class wxGraphicsContext;

namespace qvt {

class PageGlyphs {
public:
    PageGlyphs();
    ~PageGlyphs();
    PageGlyphs(PageGlyphs&&) noexcept;
    PageGlyphs& operator=(PageGlyphs&&) noexcept;

    // The text with the top-left corner of its box at (x, y) in the context's units, in the font and colour, as
    // the context's DrawText draws it; false (nothing drawn) when the context is not cairo's or the toolkit must
    // draw this text itself.
    bool Draw(wxGraphicsContext& context, const wxFont& font, const wxColour& colour, const wxString& text,
              double x, double y);

    // Drops every shaped text.
    void Clear();
    // How many texts are held shaped (for the tests).
    std::size_t GetShapedCount() const;

private:
    struct Shaped;
    // What a shape depends on besides the text: the font, the context's scale and turn and its font options.
    using Key = std::tuple<wxString, double, double, double, double, unsigned long>;
    using Texts = std::unordered_map<wxString, std::unique_ptr<Shaped>>;

    Texts* prv_Texts(void* cairo, const wxFont& font);
    std::unique_ptr<Shaped> prv_Shape(void* cairo, const wxFont& font, const wxString& text) const;

    std::map<Key, Texts> m_texts;
    // The font of the last call and its description (comparing fonts by value is slow on this toolkit).
    wxFont m_font;
    wxString m_fontKey;
};

} // namespace qvt
