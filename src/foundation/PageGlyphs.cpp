#include "foundation/PageGlyphs.h"

#include <cairo.h>
#include <gdk/gdk.h>
#include <pango/pangocairo.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <algorithm>
#include <string>

namespace qvt {

namespace {

// A text shaped into more texts than this starts afresh (a page shows a few thousand at most).
constexpr std::size_t kMostTexts = 8192;

template <typename T>
struct GObjectUnref {
    void operator()(T* object) const
    {
        if (object)
            g_object_unref(object);
    }
};

// The toolkit's graphics contexts scale their fonts by the screen's font resolution against 96 dots an inch (the
// desktop's font scaling); the layout here must be made with the same font.
float ToolkitFontScale()
{
    GdkScreen* screen = gdk_screen_get_default();
    return screen ? static_cast<float>(gdk_screen_get_resolution(screen) / 96.0) : 1.0f;
}

} // namespace

// One run of glyphs of one font, with its place from the layout's top-left corner (in the context's units, as the
// layout's renderer works them out, so that adding the text's place gives the same numbers to the last bit).
struct PageGlyphs::Shaped {
    struct Run {
        cairo_scaled_font_t* font = nullptr;
        double x = 0.0;
        double y = 0.0;
        std::vector<cairo_glyph_t> glyphs;  // x and y from the run's origin
        std::string text;
        std::vector<cairo_text_cluster_t> clusters;
        cairo_text_cluster_flags_t flags = static_cast<cairo_text_cluster_flags_t>(0);
    };
    std::vector<Run> runs;
    bool drawable = false;

    ~Shaped()
    {
        for (Run& run : runs)
            if (run.font)
                cairo_scaled_font_destroy(run.font);
    }
};

PageGlyphs::PageGlyphs() = default;
PageGlyphs::~PageGlyphs() = default;
PageGlyphs::PageGlyphs(PageGlyphs&&) noexcept = default;
PageGlyphs& PageGlyphs::operator=(PageGlyphs&&) noexcept = default;

void PageGlyphs::Clear()
{
    m_texts.clear();
}

std::size_t PageGlyphs::GetShapedCount() const
{
    std::size_t count = 0;
    for (const auto& texts : m_texts)
        count += texts.second.size();
    return count;
}

PageGlyphs::Texts* PageGlyphs::prv_Texts(void* native, const wxFont& font)
{
    auto* cairo = static_cast<cairo_t*>(native);
    if (!m_font.IsSameAs(font) || m_fontKey.empty()) {
        m_font = font;
        m_fontKey = font.GetNativeFontInfoDesc();
    }
    cairo_matrix_t matrix;
    cairo_get_matrix(cairo, &matrix);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_get_font_options(cairo, options);
    const unsigned long optionsHash = cairo_font_options_hash(options);
    cairo_font_options_destroy(options);
    return &m_texts[Key(m_fontKey, matrix.xx, matrix.yx, matrix.xy, matrix.yy, optionsHash)];
}

std::unique_ptr<PageGlyphs::Shaped> PageGlyphs::prv_Shape(void* native, const wxFont& font,
                                                          const wxString& text) const
{
    auto* cairo = static_cast<cairo_t*>(native);
    auto shaped = std::make_unique<Shaped>();
    // Underlines and strike-throughs are drawn by the layout's renderer, not as glyphs.
    if (font.GetUnderlined() || font.GetStrikethrough() || !font.GetNativeFontInfo())
        return shaped;
    const float scale = ToolkitFontScale();
    const wxFont used = scale == 1.0f ? font : font.Scaled(scale);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (utf8.length() == 0)
        return shaped;

    // The layout as the toolkit makes it for drawing a text.
    std::unique_ptr<PangoLayout, GObjectUnref<PangoLayout>> layout(pango_cairo_create_layout(cairo));
    pango_layout_set_font_description(layout.get(), used.GetNativeFontInfo()->description);
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.length()));
    if (pango_layout_get_line_count(layout.get()) != 1)
        return shaped;
    const char* layoutText = pango_layout_get_text(layout.get());

    // Where the layout's renderer puts the line and each of its runs, and the glyphs and clusters it hands over.
    PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
    PangoRectangle lineRect;
    pango_layout_iter_get_line_extents(iter, nullptr, &lineRect);
    const int lineX = lineRect.x;
    const int baseline = pango_layout_iter_get_baseline(iter);
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    pango_layout_iter_free(iter);

    int offset = 0;
    for (GSList* link = line->runs; link; link = link->next) {
        auto* run = static_cast<PangoGlyphItem*>(link->data);
        PangoItem* item = run->item;
        if ((item->analysis.flags & PANGO_ANALYSIS_FLAG_CENTERED_BASELINE) || item->analysis.extra_attrs)
            return std::make_unique<Shaped>();
        auto* font = PANGO_IS_CAIRO_FONT(item->analysis.font) ? PANGO_CAIRO_FONT(item->analysis.font) : nullptr;
        cairo_scaled_font_t* scaled = font ? pango_cairo_font_get_scaled_font(font) : nullptr;
        if (!scaled || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS)
            return std::make_unique<Shaped>();
        const int width = pango_glyph_string_get_width(run->glyphs);
        offset += run->start_x_offset;

        Shaped::Run drawn;
        drawn.x = static_cast<double>(lineX + offset) / PANGO_SCALE;
        drawn.y = static_cast<double>(baseline - run->y_offset) / PANGO_SCALE;
        int position = 0;
        for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& glyph = run->glyphs->glyphs[i];
            if (glyph.glyph != PANGO_GLYPH_EMPTY) {
                if (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) {
                    // A space without a glyph is left out; any other missing glyph is drawn as a box by the renderer.
                    if (glyph.glyph != (0x20 | PANGO_GLYPH_UNKNOWN_FLAG))
                        return std::make_unique<Shaped>();
                } else {
                    cairo_glyph_t out;
                    out.index = glyph.glyph;
                    out.x = static_cast<double>(position + glyph.geometry.x_offset) / PANGO_SCALE;
                    out.y = glyph.geometry.y_offset == 0 ? 0.0
                                                         : static_cast<double>(glyph.geometry.y_offset) / PANGO_SCALE;
                    drawn.glyphs.push_back(out);
                }
            }
            position += glyph.geometry.width;
        }

        const bool backward = (item->analysis.level & 1) != 0;
        PangoGlyphItemIter clusters;
        if (pango_glyph_item_iter_init_start(&clusters, run, layoutText)) {
            do {
                int glyphs = backward ? clusters.start_glyph - clusters.end_glyph
                                      : clusters.end_glyph - clusters.start_glyph;
                for (int i = std::min(clusters.start_glyph, clusters.end_glyph + 1);
                     i < std::max(clusters.start_glyph + 1, clusters.end_glyph); ++i) {
                    const PangoGlyph glyph = run->glyphs->glyphs[i].glyph;
                    if (glyph == PANGO_GLYPH_EMPTY || (glyph & PANGO_GLYPH_UNKNOWN_FLAG))
                        --glyphs;
                }
                drawn.clusters.push_back({clusters.end_index - clusters.start_index, glyphs});
            } while (pango_glyph_item_iter_next_cluster(&clusters));
        }
        drawn.text.assign(layoutText + item->offset, static_cast<std::size_t>(item->length));
        drawn.flags = backward ? CAIRO_TEXT_CLUSTER_FLAG_BACKWARD : static_cast<cairo_text_cluster_flags_t>(0);
        drawn.font = cairo_scaled_font_reference(scaled);
        shaped->runs.push_back(std::move(drawn));
        offset += width + run->end_x_offset;
    }
    shaped->drawable = true;
    return shaped;
}

bool PageGlyphs::Draw(wxGraphicsContext& context, const wxFont& font, const wxColour& colour, const wxString& text,
                      double x, double y)
{
    if (text.empty() || !font.IsOk() || !colour.IsOk() || !context.GetRenderer() ||
        context.GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return false;
    auto* cairo = static_cast<cairo_t*>(context.GetNativeContext());
    if (!cairo)
        return false;
    Texts* texts = prv_Texts(cairo, font);
    auto found = texts->find(text);
    if (found == texts->end()) {
        if (GetShapedCount() > kMostTexts) {
            Clear();
            texts = prv_Texts(cairo, font);
        }
        found = texts->emplace(text, prv_Shape(cairo, font, text)).first;
    }
    const Shaped& shaped = *found->second;
    if (!shaped.drawable)
        return false;

    // As the toolkit and the layout's renderer do it: the text's colour, the current point at the text's place
    // (read back as the renderer reads it), each run in its own font, and the current point left where it began.
    cairo_set_source_rgba(cairo, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_move_to(cairo, x, y);
    double originX = 0.0;
    double originY = 0.0;
    cairo_get_current_point(cairo, &originX, &originY);
    const bool withText = cairo_surface_has_show_text_glyphs(cairo_get_target(cairo));
    std::vector<cairo_glyph_t> glyphs;
    for (const Shaped::Run& run : shaped.runs) {
        const double baseX = originX + run.x;
        const double baseY = originY + run.y;
        glyphs.assign(run.glyphs.begin(), run.glyphs.end());
        for (cairo_glyph_t& glyph : glyphs) {
            glyph.x = baseX + glyph.x;
            glyph.y = glyph.y == 0.0 ? baseY : baseY + glyph.y;
        }
        cairo_save(cairo);
        cairo_set_scaled_font(cairo, run.font);
        if (withText)
            cairo_show_text_glyphs(cairo, run.text.data(), static_cast<int>(run.text.size()), glyphs.data(),
                                   static_cast<int>(glyphs.size()), run.clusters.data(),
                                   static_cast<int>(run.clusters.size()), run.flags);
        else
            cairo_show_glyphs(cairo, glyphs.data(), static_cast<int>(glyphs.size()));
        cairo_restore(cairo);
    }
    cairo_new_path(cairo);
    cairo_move_to(cairo, originX, originY);
    return true;
}

} // namespace qvt
