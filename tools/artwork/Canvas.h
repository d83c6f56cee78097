#pragma once
// Drawing surfaces of the artwork generator: a cairo canvas for shapes and text, a pixel image for textures
// computed point by point, and the one function that writes either in the format its file name asks for.

#include "Palette.h"

#include <cairo.h>
#include <wx/image.h>

#include <functional>
#include <string>

namespace artwork {

class Output;

class Canvas {
public:
    // A transparent canvas.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return m_cr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void Fill(const Colour& colour);
    void SetSource(const Colour& colour) const;
    // A rectangle with rounded corners as the current path.
    void RoundedRect(double x, double y, double w, double h, double radius) const;
    // A vertical linear gradient from top to bottom of the given span, as the source.
    void SetVerticalGradient(double y0, const Colour& top, double y1, const Colour& bottom) const;
    // Text centred on (x, y) in the style's face.
    void CentredText(const std::string& text, double x, double y, double size, const Colour& colour,
                     bool bold = true, const char* face = kUiFace) const;

    // The canvas as an image with straight (not premultiplied) alpha.
    wxImage ToImage() const;

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

// Writes the image in the format of the file name's extension: ".png" keeps the alpha channel; ".gif" turns
// alpha below 128 into the mask colour; ".jpg", ".bmp" and ".tga" are written without alpha (callers make
// those images opaque).
void SaveImage(Output& output, const std::string& relative, const wxImage& image);
void SaveCanvas(Output& output, const std::string& relative, const Canvas& canvas);

// The canvas's coverage as the alpha of one flat colour: no dark fringe appears where GL filters the edge.
wxImage ShapeImage(const Canvas& canvas, const Colour& colour);

// Halves an image by averaging each 2 x 2 block (the next mip level); a side of 1 stays 1.
wxImage HalfSize(const wxImage& image);

// An opaque image whose every pixel is computed from its position in 0..1 (u across, v down).
wxImage ComputeImage(int width, int height, const std::function<Colour(double u, double v)>& pixel);

} // namespace artwork
