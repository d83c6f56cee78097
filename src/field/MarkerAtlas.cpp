/*
 * Packs 64 x 64 alpha images into one 1024 x 1024 texture and hands out the region where each one
 * lies. Find and FindPlate first look in the cell map; on a miss they check for room, which also
 * creates the texture on first need, and then copy the image in with its wrapped border. Cells are
 * numbered by the size of the map, so they fill in order and are given up all together, by Forget
 * or Release. Adding a cell calls GL and leaves no 2D texture bound, so a caller has to bind its
 * own again.
 */
#include "field/MarkerAtlas.h"

#include "field/GuiGL.h"
#include "foundation/GLTexture.h"

#include <GL/gl.h>

#include <algorithm>

namespace qvt::field {

// Skips the one-texel border, so the region covers just the image. With 15 cells in a row, index
// 16 is the second cell of the second row: x and y are 66 + 1 = 67, and u runs from 67/1024 to
// 131/1024. The texture name stays 0 until prv_AddCell fills it in.
TextureRegion MarkerAtlas::CellRegion(int index)
{
    const float texel = 1.0f / static_cast<float>(kTextureSize);
    const int x = (index % kCellsPerRow) * kCellSize + 1;
    const int y = (index / kCellsPerRow) * kCellSize + 1;
    return TextureRegion{0, x * texel, y * texel, (x + kImageSize) * texel, (y + kImageSize) * texel};
}

std::vector<unsigned char> MarkerAtlas::WrapBorder(const std::vector<unsigned char>& image, int size)
{
    const int padded = size + 2;
    std::vector<unsigned char> cell(static_cast<std::size_t>(padded) * padded);
    // Adding size first keeps the remainder from going negative: for size 64, -1 gives 63 and 64
    // gives 0, the opposite edges.
    const auto wrap = [size](int i) { return (i + size) % size; };
    for (int y = 0; y < padded; ++y)
        for (int x = 0; x < padded; ++x)
            cell[static_cast<std::size_t>(y) * padded + x] =
                image[static_cast<std::size_t>(wrap(y - 1)) * size + wrap(x - 1)];
    return cell;
}

bool MarkerAtlas::prv_EnsureTexture()
{
    if (m_texture != 0)
        return true;
    m_texture = qvt::gl::NewTexture(qvt::gl::TextureWrap::Clamp, qvt::gl::TextureFilter::Linear);
    const std::vector<unsigned char> clear(static_cast<std::size_t>(kTextureSize) * kTextureSize, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, kTextureSize, kTextureSize, 0, GL_ALPHA, GL_UNSIGNED_BYTE, clear.data());
    // An allocation that GL refuses is given up through Release, so the atlas reports no texture
    // and a later call can try again.
    if (glGetError() != GL_NO_ERROR)
        Release();
    return m_texture != 0;
}

std::optional<TextureRegion> MarkerAtlas::Find(unsigned int markerTexture)
{
    const auto found = m_cells.find(markerTexture);
    if (found != m_cells.end())
        return found->second;
    // Name 0 is refused because the map keeps that key for the plate.
    if (markerTexture == 0 || !prv_HasRoom())
        return std::nullopt;
    // The marker's own texture is read once, when it first goes into the atlas.
    std::vector<unsigned char> image(static_cast<std::size_t>(kImageSize) * kImageSize);
    glBindTexture(GL_TEXTURE_2D, markerTexture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL writes the whole level, whatever its size, so the marker texture must be exactly 64 x 64
    // to fit this buffer.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, image.data());
    return prv_AddCell(markerTexture, image);
}

std::vector<unsigned char> MarkerAtlas::PlateImage(int size, float radius)
{
    // Each texel's share inside the rounded square [0, size] x [0, size], from 4 x 4 samples.
    std::vector<unsigned char> image(static_cast<std::size_t>(size) * size);
    const auto inside = [size, radius](float x, float y) {
        // The nearest point of the inner square, inset by the radius; a sample is inside when it
        // lies within the radius of that point. The radius must not exceed half the size, or the
        // clamp bounds cross.
        const float cx = std::clamp(x, radius, size - radius), cy = std::clamp(y, radius, size - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int covered = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    covered += inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f) ? 1 : 0;
            // Scales 0 to 16 hits to 0 to 255 with rounding: 8 hits give (2040 + 8) / 16 = 128,
            // and 16 give 255.
            image[static_cast<std::size_t>(y) * size + x] = static_cast<unsigned char>((covered * 255 + 8) / 16);
        }
    return image;
}

std::optional<TextureRegion> MarkerAtlas::FindPlate()
{
    // No marker texture is named 0: the plate's cell goes by that key.
    const auto found = m_cells.find(0);
    if (found != m_cells.end())
        return found->second;
    if (!prv_HasRoom())
        return std::nullopt;
    return prv_AddCell(0, PlateImage(kImageSize, kPlateRadius * kImageSize));
}

bool MarkerAtlas::prv_HasRoom()
{
    // The count is tested first, so a full atlas of 15 x 15 = 225 cells answers without a GL call.
    return static_cast<int>(m_cells.size()) < kCellsPerRow * kCellsPerRow && prv_EnsureTexture();
}

TextureRegion MarkerAtlas::prv_AddCell(unsigned int key, const std::vector<unsigned char>& image)
{
    // The next free cell is the number of entries, so removing a single entry would make two keys
    // share a cell. Callers must have checked prv_HasRoom.
    const int index = static_cast<int>(m_cells.size());
    const std::vector<unsigned char> cell = WrapBorder(image, kImageSize);
    TextureRegion region = CellRegion(index);
    region.texture = m_texture;
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Rows are 66 bytes long; with GL's default alignment of 4 each would be read as 68 and the
    // image would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, (index % kCellsPerRow) * kCellSize, (index / kCellsPerRow) * kCellSize,
                    kCellSize, kCellSize, GL_ALPHA, GL_UNSIGNED_BYTE, cell.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return m_cells[key] = region;
}

// The texture stays allocated, and new cells overwrite the old ones from index 0.
void MarkerAtlas::Forget()
{
    m_cells.clear();
}

void MarkerAtlas::Release()
{
    DeleteTexture(m_texture);
    m_cells.clear();
}

} // namespace qvt::field
