#include "figures/PosedFigures.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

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

PosedFigures::Bucket& PosedFigures::BucketFor(const Look& look, bool culled, bool lighting)
{
    auto matches = [&](const Bucket& bucket) {
        return bucket.culled == culled && bucket.lighting == lighting && bucket.look == look;
    };
    // The parts of a body half come in the same order for every figure: the bucket after the last one matched is
    // most often the next one asked for.
    for (std::size_t i = 0; i < m_used; ++i) {
        const std::size_t at = (m_last + i) % m_used;
        if (matches(m_buckets[at])) {
            m_last = at;
            return m_buckets[at];
        }
    }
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
    if (vertexCount <= 0 || indexCount <= 0 || !vertices || !indices ||
        *std::max_element(indices, indices + indexCount) >= static_cast<unsigned int>(vertexCount))
        return;
    Bucket& bucket = BucketFor(look, culled, lighting);
    const std::size_t count = static_cast<std::size_t>(vertexCount);
    const std::size_t first = bucket.vertices.size() / 6;
    if (bucket.chunks.empty() || (bucket.chunks.back().vertices > 0 &&
                                  bucket.chunks.back().vertices + count > kChunkVertices))
        bucket.chunks.push_back(Chunk{first, 0, bucket.indices.size(), 0});
    Chunk& chunk = bucket.chunks.back();

    // Positions by the matrix; normals by its inverse transpose, which is the matrix of the cross products of its
    // columns over its determinant (the sign alone matters once they are normalised).
    const float* m = modelview.data();
    const float c0[3] = {m[0], m[1], m[2]}, c1[3] = {m[4], m[5], m[6]}, c2[3] = {m[8], m[9], m[10]};
    auto cross = [](const float* a, const float* b, float* out) {
        out[0] = a[1] * b[2] - a[2] * b[1];
        out[1] = a[2] * b[0] - a[0] * b[2];
        out[2] = a[0] * b[1] - a[1] * b[0];
    };
    float n0[3], n1[3], n2[3];
    cross(c1, c2, n0);
    cross(c2, c0, n1);
    cross(c0, c1, n2);
    const float determinant = c0[0] * n0[0] + c0[1] * n0[1] + c0[2] * n0[2];
    const float sign = determinant < 0.0f ? -1.0f : 1.0f;

    bucket.vertices.resize(bucket.vertices.size() + count * 6);
    float* out = bucket.vertices.data() + first * 6;
    for (std::size_t v = 0; v < count; ++v, out += 6) {
        const float* p = vertices + (picked ? picked[v] : v) * 6;
        const float* n = p + 3;
        out[0] = m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12];
        out[1] = m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13];
        out[2] = m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14];
        const float nx = n0[0] * n[0] + n1[0] * n[1] + n2[0] * n[2];
        const float ny = n0[1] * n[0] + n1[1] * n[1] + n2[1] * n[2];
        const float nz = n0[2] * n[0] + n1[2] * n[1] + n2[2] * n[2];
        const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
        const float scale = length > 0.0f ? sign / length : 0.0f;
        out[3] = nx * scale;
        out[4] = ny * scale;
        out[5] = nz * scale;
    }
    if (look.units > 0) {
        // A part of a textured look without coordinates of its own samples the map's corner, as a zero-filled
        // buffer would give it.
        bucket.coordinates.resize(bucket.vertices.size() / 3, 0.0f);
        float* to = bucket.coordinates.data() + first * 2;
        for (std::size_t v = 0; coordinates && v < count; ++v, to += 2) {
            const float* from = coordinates + (picked ? picked[v] : v) * 2;
            to[0] = from[0];
            to[1] = from[1];
        }
    }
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
        Culling culling;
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
                glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(chunk.vertices - 1),
                                    static_cast<GLsizei>(chunk.indices), GL_UNSIGNED_INT,
                                    bucket.indices.data() + chunk.firstIndex);
                ++m_lastDraws;
            }
            DisableTextures(bucket.look);
        }
    }
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    m_used = 0;
    m_last = 0;
}

} // namespace qvt::figures
