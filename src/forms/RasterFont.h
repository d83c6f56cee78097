#pragma once
// A small bitmap font for the 3D view: the capital letters, the digits, the space and the colon as 8 x 13 pixel
// glyphs compiled into display lists, one list per character code in a block of 128. A glyph hangs 2 rows below
// the baseline and advances the raster position by 10 pixels; characters without a glyph print nothing and do
// not advance. The lists stay with the GL context.

#include <string>

class RasterFont {
public:
    // Builds the glyph lists; a GL context must be current.
    RasterFont();
    ~RasterFont() = default;
    RasterFont(const RasterFont&) = delete;
    RasterFont& operator=(const RasterFont&) = delete;

    // Prints the text at the current raster position in the current raster colour. Only codes below 128.
    void PrintString(const std::string& text) const;
    unsigned int GetBase() const { return m_base; }

    // The glyph rows of a character from the bottom row up (the most significant bit is the leftmost pixel);
    // null for a character without a glyph.
    static const unsigned char* GetGlyph(char character);

private:
    unsigned int m_base = 0;
};
