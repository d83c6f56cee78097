// The yard-number digits 0 to 5: painted white for the grass (".png") and in ink for the paper ("B.png").
//
// The field draws the top-left 0.8 x 0.8 of each image on a quad 0.3 field units wide and 0.6 high (3 x 6 ft,
// upright when read from the front), so the digit is drawn here twice as wide as it will stand on the field.
// Colour is flat over the whole image and the digit is its alpha, so filtering leaves no dark fringe.

#include "ArtworkFamily.h"
#include "Canvas.h"

#include <cmath>
#include <string>

namespace artwork {

namespace {

using namespace palette;

constexpr int kSize = 512;

void Digit(Output& out, int digit, const std::string& suffix, const Colour& paint)
{
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Cr();
    // Field space: 300 x 600 thousandths of a field unit over the used 0.8 of the image.
    cairo_scale(cr, kSize * 0.8 / 300.0, kSize * 0.8 / 600.0);
    cairo_select_font_face(cr, kNumberFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 100.0);
    const std::string text = std::to_string(digit);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The digit fills 540 of the 600 in height and at most 264 of the 300 in width, centred.
    const double sy = 540.0 / e.height;
    const double sx = std::min(sy, 264.0 / e.width);
    cairo_translate(cr, 150.0, 300.0);
    cairo_scale(cr, sx, sy);
    cairo_move_to(cr, -e.x_bearing - e.width / 2.0, -e.y_bearing - e.height / 2.0);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    SaveImage(out, "bitmaps/FieldNumbers/" + std::to_string(digit) + "_1024" + suffix, ShapeImage(canvas, paint));
}

void DrawFieldNumbers(Output& out)
{
    for (int digit = 0; digit <= 5; ++digit) {
        Digit(out, digit, ".png", kLinePaint);
        Digit(out, digit, "B.png", kPaperInk);
    }
}

} // namespace

ARTWORK_FAMILY(FieldNumbers, "the yard-number digits, light and dark", DrawFieldNumbers);

} // namespace artwork
