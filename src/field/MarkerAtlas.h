#pragma once
// One alpha texture holding the performer markers and glyphs that the 3D view draws, so that a frame binds one
// texture for all of them (see SpriteBatch). Markers of the usual 64 x 64 pixels get a cell on first use,
// copied from their own texture; any other size, or a full atlas, keeps its own texture.
//
// Each cell has a one-texel border holding the opposite edges of the image, as a repeating texture would sample
// them, so a marker filtered from the atlas looks as it does from its own texture.

#include "field/SpriteBatch.h"

#include <map>
#include <optional>
#include <vector>

namespace qvt::field {

class MarkerAtlas {
public:
    static constexpr int kImageSize = 64;
    static constexpr int kCellSize = kImageSize + 2;
    static constexpr int kTextureSize = 1024;
    static constexpr int kCellsPerRow = kTextureSize / kCellSize;

    MarkerAtlas() = default;
    MarkerAtlas(const MarkerAtlas&) = delete;
    MarkerAtlas& operator=(const MarkerAtlas&) = delete;

    // The region of the marker texture (a 64 x 64 alpha texture) in the atlas, adding it when it is new; none
    // when the atlas is full or has no texture. A current context is the caller's.
    std::optional<TextureRegion> Find(unsigned int markerTexture);
    // Forgets the cells (markers were loaded anew and their texture names may be reused).
    void Forget();
    // Lets go of the atlas texture. A current context is the caller's.
    void Release();

    // The texture coordinates of the image in cell `index`.
    static TextureRegion CellRegion(int index);
    // The image (size x size, rows top down) with a one-texel border wrapped from its opposite edges.
    static std::vector<unsigned char> WrapBorder(const std::vector<unsigned char>& image, int size);

private:
    bool prv_EnsureTexture();

    unsigned int m_texture = 0;
    std::map<unsigned int, TextureRegion> m_cells;
};

} // namespace qvt::field
