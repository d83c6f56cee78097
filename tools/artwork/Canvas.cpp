/*
 * Drawings made with cairo on an in-memory ARGB surface are turned into wxImage pictures and
 * written to disk. A drawing passes through ToImage, which undoes cairo's premultiplied alpha, and
 * then through SaveImage, which picks the format from the file's extension and first drops or
 * converts whatever that format cannot hold. Pictures worked out pixel by pixel skip cairo and
 * enter at SaveImage directly. A save that fails throws, so the output's count covers only files
 * that were written.
 */
#include "Canvas.h"

#include "ArtworkFamily.h"

#include <wx/palette.h>
#include <wx/quantize.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace artwork {

// The context is made from the surface, so the surface must be initialised first; C++ follows the
// order of declaration in the class, not the order of this list. A new ARGB32 surface starts fully
// transparent.
Canvas::Canvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface))
{
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas()
{
    // The context holds its own reference to the surface, so the pixels are freed only once both
    // calls are done.
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

void Canvas::Fill(const Colour& colour)
{
    cairo_save(m_cr);
    // SOURCE replaces the pixels, alpha included, so filling with a transparent colour clears the
    // canvas; the default OVER would leave the old drawing showing through.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    SetSource(colour);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
}

void Canvas::SetSource(const Colour& colour) const
{
    cairo_set_source_rgba(m_cr, colour.r, colour.g, colour.b, colour.a);
}

void Canvas::RoundedRect(double x, double y, double w, double h, double radius) const
{
    // A radius above half the shorter side would make the corner arcs overlap: a 10 by 4 box asked
    // for radius 5 gets 2.
    const double r = std::min(radius, std::min(w, h) / 2.0);
    // Without a new sub-path, cairo would draw a line from the current point to the first arc. The
    // arcs run clockwise from the top right, and cairo joins them with the straight sides; the
    // caller fills or strokes the path.
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, x + w - r, y + r, r, -M_PI / 2.0, 0.0);
    cairo_arc(m_cr, x + w - r, y + h - r, r, 0.0, M_PI / 2.0);
    cairo_arc(m_cr, x + r, y + h - r, r, M_PI / 2.0, M_PI);
    cairo_arc(m_cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(m_cr);
}

void Canvas::SetVerticalGradient(double y0, const Colour& top, double y1, const Colour& bottom) const
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0.0, y0, 0.0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(m_cr, pattern);
    // The context keeps its own reference to the pattern, so this gives up only ours. Above y0 and
    // below y1 the end colours carry on.
    cairo_pattern_destroy(pattern);
}

void Canvas::CentredText(const std::string& text, double x, double y, double size, const Colour& colour, bool bold,
                         const char* face) const
{
    cairo_save(m_cr);
    cairo_select_font_face(m_cr, face, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(m_cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(m_cr, text.c_str(), &extents);
    // Centres the inked box rather than the advance width or the baseline. With y 50, an ink
    // height of 10 and a y bearing of -10, the baseline lands at 50 - 5 + 10 = 55.
    cairo_move_to(m_cr, x - extents.width / 2.0 - extents.x_bearing, y - extents.height / 2.0 - extents.y_bearing);
    SetSource(colour);
    cairo_show_text(m_cr, text.c_str());
    cairo_restore(m_cr);
}

wxImage Canvas::ToImage() const
{
    // Cairo must finish pending drawing before its pixels are read directly.
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    // The stride is in bytes and may include padding, so rows are found by it and not by the
    // width.
    const int stride = cairo_image_surface_get_stride(m_surface);
    wxImage image(m_width, m_height, false);
    image.InitAlpha();
    for (int y = 0; y < m_height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < m_width; ++x) {
            const std::uint32_t argb = row[x];
            const unsigned alpha = argb >> 24;
            // Divides the alpha back out, rounding to nearest: 64 at alpha 128 gives (16320 + 64)
            // / 128 = 128. Alpha 0 has no colour to recover and becomes black, which also avoids
            // dividing by zero.
            auto straight = [alpha](unsigned premultiplied) {
                return alpha == 0 ? 0u : std::min(255u, (premultiplied * 255u + alpha / 2u) / alpha);
            };
            image.SetRGB(x, y, straight((argb >> 16) & 0xFF), straight((argb >> 8) & 0xFF), straight(argb & 0xFF));
            image.SetAlpha(x, y, static_cast<unsigned char>(alpha));
        }
    }
    return image;
}

namespace {

std::string Extension(const std::string& relative)
{
    const auto dot = relative.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : relative.substr(dot + 1);
    // The unsigned char parameter matters, as tolower is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension;
}

// An image of at most 256 colours keeps them exactly: the quantizer would merge near colours and dither between
// them, which turns a gentle gradient into stripes.
bool ExactPalette(const wxImage& image, wxImage& paletted)
{
    std::map<unsigned long, int> index;
    const unsigned char* rgb = image.GetData();
    const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < pixels; ++i, rgb += 3) {
        index.emplace((static_cast<unsigned long>(rgb[0]) << 16) | (rgb[1] << 8) | rgb[2], 0);
        // Stops at the 257th distinct colour, leaving the output image untouched for the quantizer
        // to fill.
        if (index.size() > 256)
            return false;
    }
    std::vector<unsigned char> red, green, blue;
    for (const auto& colour : index) {
        red.push_back(static_cast<unsigned char>(colour.first >> 16));
        green.push_back(static_cast<unsigned char>(colour.first >> 8));
        blue.push_back(static_cast<unsigned char>(colour.first));
    }
    paletted = image.Copy();
    paletted.SetPalette(wxPalette(static_cast<int>(red.size()), red.data(), green.data(), blue.data()));
    return true;
}

// GIF holds a palette of at most 256 colours, one of them transparent. Transparent pixels become a colour no
// artwork uses (magenta) before the palette is chosen; whatever that colour becomes is the mask colour.
wxImage ForGif(const wxImage& source)
{
    wxImage image = source.Copy();
    const bool transparent = image.HasAlpha();
    if (transparent) {
        // GIF has no partial transparency, so alpha is cut at the middle: 127 becomes transparent,
        // 128 stays opaque.
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetAlpha(x, y) < 128)
                    image.SetRGB(x, y, 255, 0, 255);
        image.ClearAlpha();
    }
    wxImage reduced;
    if (!ExactPalette(image, reduced))
        wxQuantize::Quantize(image, reduced, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE);
    // The quantizer may have shifted the magenta, so the mask is read back from the reduced image
    // at the first transparent pixel. The source is asked for alpha because the working copy has
    // lost its own. With no pixel below 128, no mask is set.
    if (transparent)
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (source.GetAlpha(x, y) < 128) {
                    reduced.SetMaskColour(reduced.GetRed(x, y), reduced.GetGreen(x, y), reduced.GetBlue(x, y));
                    return reduced;
                }
    return reduced;
}

// Colours stay as stored, so fully transparent pixels from ToImage come out black.
wxImage WithoutAlpha(const wxImage& source)
{
    wxImage image = source.Copy();
    if (image.HasAlpha())
        image.ClearAlpha();
    return image;
}

} // namespace

void SaveImage(Output& output, const std::string& relative, const wxImage& image)
{
    const std::string extension = Extension(relative);
    const wxString path = wxString::FromUTF8(output.Path(relative));
    bool saved = false;
    if (extension == "png")
        saved = image.SaveFile(path, wxBITMAP_TYPE_PNG);
    else if (extension == "gif")
        saved = ForGif(image).SaveFile(path, wxBITMAP_TYPE_GIF);
    else if (extension == "jpg") {
        wxImage opaque = WithoutAlpha(image);
        opaque.SetOption(wxIMAGE_OPTION_QUALITY, 92);
        saved = opaque.SaveFile(path, wxBITMAP_TYPE_JPEG);
    } else if (extension == "bmp")
        saved = WithoutAlpha(image).SaveFile(path, wxBITMAP_TYPE_BMP);
    else if (extension == "tga")
        saved = WithoutAlpha(image).SaveFile(path, wxBITMAP_TYPE_TGA);
    else
        throw std::runtime_error("no image format for " + relative);
    if (!saved)
        throw std::runtime_error("cannot write " + relative);
    output.Written();
}

void SaveCanvas(Output& output, const std::string& relative, const Canvas& canvas)
{
    SaveImage(output, relative, canvas.ToImage());
}

// Keeps the drawing's alpha as the shape and gives every pixel the same colour, whose own alpha is
// ignored. Faint edge pixels thus keep the exact colour, which premultiplied rounding would
// distort.
wxImage ShapeImage(const Canvas& canvas, const Colour& colour)
{
    wxImage image = canvas.ToImage();
    const auto byte = [](double v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    image.SetRGB(wxRect(0, 0, image.GetWidth(), image.GetHeight()), byte(colour.r), byte(colour.g), byte(colour.b));
    return image;
}

wxImage HalfSize(const wxImage& image)
{
    // Odd sizes round down, so a width of 5 gives 2 and the last column is not read; a side of 1
    // stays 1.
    const int w = std::max(1, image.GetWidth() / 2), h = std::max(1, image.GetHeight() / 2);
    wxImage half(w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum[3] = {0, 0, 0}, count = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp matters only for a side of 1, where the same pixel is read twice.
                    // Alpha is not carried over.
                    const int sx = std::min(x * 2 + dx, image.GetWidth() - 1);
                    const int sy = std::min(y * 2 + dy, image.GetHeight() - 1);
                    sum[0] += image.GetRed(sx, sy);
                    sum[1] += image.GetGreen(sx, sy);
                    sum[2] += image.GetBlue(sx, sy);
                    ++count;
                }
            half.SetRGB(x, y, (sum[0] + count / 2) / count, (sum[1] + count / 2) / count, (sum[2] + count / 2) / count);
        }
    return half;
}

wxImage ComputeImage(int width, int height, const std::function<Colour(double u, double v)>& pixel)
{
    wxImage image(width, height, false);
    auto byte = [](double v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Samples pixel centres, so u and v never reach 0 or 1: a width of 4 gives 0.125,
            // 0.375, 0.625 and 0.875. The colour's alpha is ignored.
            const Colour c = pixel((x + 0.5) / width, (y + 0.5) / height);
            image.SetRGB(x, y, byte(c.r), byte(c.g), byte(c.b));
        }
    return image;
}

} // namespace artwork
