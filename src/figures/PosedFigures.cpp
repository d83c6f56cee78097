/*
 * Merges posed body parts into shared vertex arrays, so that parts of one look, culling and
 * lighting go to GL in a few draws. A Gathering makes a batch the current one for its lifetime.
 * Each Add finds or opens a bucket, transforms the part into eye space and appends it to the
 * bucket's last chunk or a new one. Flush then draws the buckets in the order they were opened and
 * resets their count, keeping their memory for the next round.
 */
#include "figures/PosedFigures.h"

#include "figures/Placement.h"
#include "foundation/RasterHandOff.h"

#include <GL/gl.h>

#include <algorithm>

namespace qvt::figures {

namespace {

// A draw takes at most this many vertices: one draw of a look's thousands of vertices would cost the software
// renderer fresh buffers of its size (and their pages) every frame.
constexpr std::size_t kChunkVertices = 8192;

bool& GatheringEnabled()
{
    static bool enabled = true;
    return enabled;
}

PosedFigures*& CurrentBatch()
{
    static PosedFigures* batch = nullptr;
    return batch;
}

} // namespace

bool FigureGatheringEnabled()
{
    return GatheringEnabled();
}

void SetFigureGatheringEnabled(bool enabled)
{
    GatheringEnabled() = enabled;
}

// The batch current before is saved before the body replaces it, so an inner gathering hands back
// to the outer one. Gatherings must therefore end in the reverse order of their start.
Gathering::Gathering(PosedFigures& batch) : m_was(CurrentBatch())
{
    CurrentBatch() = &batch;
}

Gathering::~Gathering()
{
    CurrentBatch() = m_was;
}

PosedFigures* Gathering::Current()
{
    return CurrentBatch();
}

// The reference points into m_buckets and holds only until a later call grows that vector.
PosedFigures::Bucket& PosedFigures::BucketFor(const Look& look, bool culled, bool lighting)
{
    auto matches = [&](const Bucket& bucket) {
        return bucket.culled == culled && bucket.lighting == lighting && bucket.look == look;
    };
    // The parts of a body half come in the same order for every figure, and parts one after the other often share
    // a look: the search starts at the bucket matched last.
    for (std::size_t i = 0; i < m_used; ++i) {
        // The search wraps round: with three buckets in use and the last match at 2, it tries 2,
        // 0, 1.
        const std::size_t at = (m_last + i) % m_used;
        if (matches(m_buckets[at])) {
            m_last = at;
            return m_buckets[at];
        }
    }
    // A bucket left from an earlier flush is taken over before a new one is made. Clearing its
    // vectors empties them but keeps their capacity.
    if (m_used == m_buckets.size())
        m_buckets.emplace_back();
    Bucket& bucket = m_buckets[m_used];
    bucket.look = look;
    bucket.culled = culled;
    bucket.lighting = lighting;
    bucket.vertices.clear();
    bucket.coordinates.clear();
    bucket.indices.clear();
    bucket.chunks.clear();
    m_last = m_used++;
    return bucket;
}

void PosedFigures::Add(const Look& look, bool culled, bool lighting, const std::array<float, 16>& modelview,
                       const float* vertices, const float* coordinates, const unsigned int* picked,
                       int vertexCount, const unsigned int* indices, int indexCount)
{
    // The order of the tests matters: max_element is dereferenced only once there is at least one
    // index. Its bound also keeps every index inside the range Flush declares to GL.
    if (vertexCount <= 0 || indexCount <= 0 || !vertices || !indices ||
        *std::max_element(indices, indices + indexCount) >= static_cast<unsigned int>(vertexCount))
        return;
    Bucket& bucket = BucketFor(look, culled, lighting);
    const std::size_t count = static_cast<std::size_t>(vertexCount);
    const std::size_t first = bucket.vertices.size() / 6;
    // A part is never split. With 8000 vertices in the chunk, a part of 500 would make 8500, so it
    // opens a chunk whose first vertex is 8000. A part larger than the limit gets a chunk to
    // itself.
    if (bucket.chunks.empty() || (bucket.chunks.back().vertices > 0 &&
                                  bucket.chunks.back().vertices + count > kChunkVertices))
        bucket.chunks.push_back(Chunk{first, 0, bucket.indices.size(), 0});
    Chunk& chunk = bucket.chunks.back();

    const Placement placement(modelview);
    bucket.vertices.resize(bucket.vertices.size() + count * 6);
    // Taken after the resize, which may move the array.
    float* out = bucket.vertices.data() + first * 6;
    for (std::size_t v = 0; v < count; ++v, out += 6)
        placement.Place(vertices + (picked ? picked[v] : v) * 6, out);
    if (look.units > 0) {
        // A part of a textured look without coordinates of its own samples the map's corner, as a zero-filled
        // buffer would give it.
        bucket.coordinates.resize(bucket.vertices.size() / 3, 0.0f);
        // Two floats a vertex against six in the vertex array: 60 vertex floats are 10 vertices
        // and 20 coordinates.
        float* to = bucket.coordinates.data() + first * 2;
        for (std::size_t v = 0; coordinates && v < count; ++v, to += 2) {
            const float* from = coordinates + (picked ? picked[v] : v) * 2;
            to[0] = from[0];
            to[1] = from[1];
        }
    }
    // Indices count from the chunk's first vertex, not the bucket's, because Flush sets the array
    // pointers there. In a chunk already holding 100 vertices, index 5 becomes 105. It must be
    // read before the chunk's count grows below.
    const unsigned int base = static_cast<unsigned int>(chunk.vertices);
    const std::size_t at = bucket.indices.size();
    bucket.indices.resize(at + static_cast<std::size_t>(indexCount));
    std::transform(indices, indices + indexCount, bucket.indices.begin() + static_cast<std::ptrdiff_t>(at),
                   [base](unsigned int index) { return index + base; });
    chunk.vertices += count;
    chunk.indices += static_cast<std::size_t>(indexCount);
}

void PosedFigures::Flush()
{
    m_lastDraws = 0;
    if (m_used == 0)
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT | GL_COLOR_BUFFER_BIT |
                 GL_TEXTURE_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The vertices already went through their model-view matrices in Add; any other matrix here
    // would move them twice.
    glLoadIdentity();
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 0.1f);
    glPolygonMode(GL_FRONT, GL_FILL);
    // The normals are in the eye's space and of unit length already.
    glDisable(GL_NORMALIZE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    {
        // Both objects live in this inner block so that they end before the matrix and the
        // attributes are popped.
        Culling culling;
        gl::RasterHandOff handOff;
        for (std::size_t b = 0; b < m_used; ++b) {
            const Bucket& bucket = m_buckets[b];
            if (bucket.lighting) {
                glEnable(GL_LIGHTING);
                glEnable(GL_LIGHT0);
            } else {
                glDisable(GL_LIGHTING);
            }
            culling.Set(bucket.culled);
            ApplyColours(bucket.look, bucket.lighting);
            for (const Chunk& chunk : bucket.chunks) {
                const float* at = bucket.vertices.data() + chunk.firstVertex * 6;
                glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), at);
                glNormalPointer(GL_FLOAT, 6 * sizeof(float), at + 3);
                if (bucket.look.units > 0)
                    EnableTextures(bucket.look, bucket.coordinates.data() + chunk.firstVertex * 2);
                // The range's end is inclusive, hence the minus one; it cannot wrap, as Add
                // refuses parts without vertices.
                glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(chunk.vertices - 1),
                                    static_cast<GLsizei>(chunk.indices), GL_UNSIGNED_INT,
                                    bucket.indices.data() + chunk.firstIndex);
                ++m_lastDraws;
                handOff.Sent(chunk.vertices);
            }
            DisableTextures(bucket.look);
        }
        handOff.Now();
    }
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    // Only the counts are reset; BucketFor empties a bucket when it is taken again.
    m_used = 0;
    m_last = 0;
}

} // namespace qvt::figures
