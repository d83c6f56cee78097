#pragma once
// The figures drawn in detail over a display pass, gathered and drawn look by look. Drawn one by one, a band's
// figures cost the software renderer a draw, with its material and texture state, for every run of parts of one
// look in every body half (a thousand and more a frame), and most of its time on the drawing thread goes there.
// Gathered, each part's posed vertices are placed on our side by the model-view matrix it was drawn with (the
// normals by its inverse transpose, normalised as GL_NORMALIZE would) and join the parts of the same look,
// culling and lighting, which go out together in a few draws under the identity model-view: the picture is the
// one of the figures drawn one by one, but for the order in which the figures' parts meet at equal depth or
// blend at soft edges.
//
// While a Gathering lives, CallyModel::Render gathers into its batch instead of drawing (the field state holds
// one over its display pass, figures/CallyModel.h).

#include "figures/FigureLook.h"

#include <array>
#include <cstddef>
#include <vector>

namespace qvt::figures {

class PosedFigures {
public:
    // A part in its look, placed by `modelview` (column-major): `vertices` holds x y z nx ny nz for each of the
    // part's vertices and `coordinates` two for each (null when the look has no maps). The part's vertices drawn
    // are the `vertexCount` first, or, when `picked` is given, the `vertexCount` it names. `indices` (three for
    // each face) count in the vertices drawn; a part whose faces name a vertex beyond them is left out.
    void Add(const Look& look, bool culled, bool lighting, const std::array<float, 16>& modelview,
             const float* vertices, const float* coordinates, const unsigned int* picked, int vertexCount,
             const unsigned int* indices, int indexCount);
    bool IsEmpty() const { return m_used == 0; }
    // Draws what was gathered since the last flush, with the alpha test the figures are drawn with and the depth
    // test as it stands, and forgets it; the GL state is left as it was. Needs the GL context current.
    void Flush();
    // How many draws the last flush made (for tests of the gathering).
    std::size_t GetLastDraws() const { return m_lastDraws; }

private:
    // A run of a look's vertices drawn in one call, its indices counting from its first vertex.
    struct Chunk {
        std::size_t firstVertex = 0, vertices = 0, firstIndex = 0, indices = 0;
    };
    struct Bucket {
        Look look;
        bool culled = false;
        bool lighting = false;
        std::vector<float> vertices;
        std::vector<float> coordinates;
        std::vector<unsigned int> indices;
        std::vector<Chunk> chunks;
    };
    Bucket& BucketFor(const Look& look, bool culled, bool lighting);

    // The buckets in the order their looks came; those past m_used are kept for their memory.
    std::vector<Bucket> m_buckets;
    std::size_t m_used = 0;
    std::size_t m_last = 0;
    std::size_t m_lastDraws = 0;
};

// Whether the field state gathers its figures (on unless switched off); for comparing the two.
bool FigureGatheringEnabled();
void SetFigureGatheringEnabled(bool enabled);

// While it lives, CallyModel::Render gathers the body halves it is asked for into the batch.
class Gathering {
public:
    explicit Gathering(PosedFigures& batch);
    ~Gathering();
    Gathering(const Gathering&) = delete;
    Gathering& operator=(const Gathering&) = delete;
    // The batch gathered into, null when none.
    static PosedFigures* Current();

private:
    PosedFigures* m_was;
};

} // namespace qvt::figures
