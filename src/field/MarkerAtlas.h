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
    // The plate behind a performer's label: a rounded square whose corners have a radius of kPlateRadius of its
    // side, in a cell of its own (added on first use); none when the atlas is full or has no texture. The first
    // and last kPlateRadius of its width are the plate's rounded ends; the middle stretches to the plate's length.
    std::optional<TextureRegion> FindPlate();
    // Forgets the cells (markers were loaded anew and their texture names may be reused).
    void Forget();
    // Lets go of the atlas texture. A current context is the caller's.
    void Release();

    static constexpr float kPlateRadius = 0.35f / 1.7f;
    // The plate's image: coverage of the rounded square (size x size, corner radius in texels) as alpha.
    static std::vector<unsigned char> PlateImage(int size, float radius);
    // The texture coordinates of the image in cell `index`.
    static TextureRegion CellRegion(int index);
    // The image (size x size, rows top down) with a one-texel border wrapped from its opposite edges.
    static std::vector<unsigned char> WrapBorder(const std::vector<unsigned char>& image, int size);

private:
    bool prv_EnsureTexture();
    bool prv_HasRoom();
    TextureRegion prv_AddCell(unsigned int key, const std::vector<unsigned char>& image);

    unsigned int m_texture = 0;
    std::map<unsigned int, TextureRegion> m_cells;
};

} // namespace qvt::field
