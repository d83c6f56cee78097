#pragma once
// Textured quads (markers, glyphs) gathered over a pass and drawn together. Software GL pays for every change of
// the bound texture in proportion to the texture's size, so a pass that switches texture per marker or per glyph
// costs far more than the quads themselves; gathered, the quads of one texture go out in one run.
//
// Each quad keeps the transform, colour and depth test that were current when it was added, so the picture is
// the one immediate drawing would give. Runs break where the texture or the depth test changes, in the order the
// quads came.

#include <array>
#include <cstddef>
#include <vector>

namespace qvt::field {

// A part of a texture: its name and the texture coordinates of its top-left and bottom-right corners.
struct TextureRegion {
    unsigned int texture = 0;
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

// What the GL state was as a quad was added: the model-view matrix (column-major), the colour, the depth test.
struct SpriteState {
    std::array<float, 16> modelview{};
    std::array<float, 4> colour{};
    bool depthTest = false;
};

struct SpriteVertex {
    float x, y, z;
    float u, v;
    std::array<float, 4> colour;
};

class SpriteBatch {
public:
    struct Run {
        unsigned int texture;
        bool depthTest;
        std::size_t first;  // the first vertex
        std::size_t count;  // vertices, four per quad
    };

    // The quad centred at (cx, cy) of the state's model space, half sizes hx and hy, the region upright seen from
    // above (its top-left corner at (cx - hx, cy + hy)).
    void Add(const SpriteState& state, const TextureRegion& region, float cx, float cy, float hx, float hy);
    bool IsEmpty() const { return m_vertices.empty(); }
    void Clear();

    const std::vector<SpriteVertex>& GetVertices() const { return m_vertices; }
    const std::vector<Run>& GetRuns() const { return m_runs; }

    // The current model-view matrix, colour and depth test. A current context is the caller's.
    static SpriteState CurrentState();
    // Draws the runs (texturing in the blend mode of the alpha markers, the model-view matrix left as it was) and
    // clears the batch.
    void Flush();

private:
    std::vector<SpriteVertex> m_vertices;
    std::vector<Run> m_runs;
};

} // namespace qvt::field
