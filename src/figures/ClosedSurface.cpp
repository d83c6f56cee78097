/*
 * Answers two separate questions that together decide whether back faces may be left out: whether
 * a mesh closes with its fronts outward, and whether the current GL matrices keep those fronts
 * counter-clockwise. The mesh answers are worked out once per submesh and kept in a map keyed by
 * the addresses of the core model and the submesh, so a model's entry has to be released before
 * another model can take its address. The matrix answer is worked out anew on each call, behind a
 * program-wide switch.
 */
#include "figures/ClosedSurface.h"

#include "figures/LighterFaces.h"

#include <cal3d/coresubmesh.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace qvt::figures {

namespace {

// The map is built at the first call. Neither map type moves its elements when others are
// inserted, so a reference handed out by ClosedFormsOf stays good until its model is released.
std::map<const CalCoreModel*, std::unordered_map<const CalCoreSubmesh*, ClosedForms>>& ClosedByModel()
{
    static std::map<const CalCoreModel*, std::unordered_map<const CalCoreSubmesh*, ClosedForms>> kept;
    return kept;
}

// The vertices' places, each place numbered once (0.0 and -0.0 alike).
std::vector<std::size_t> Places(const float* positions, std::size_t vertexCount, std::size_t stride)
{
    std::map<std::array<std::uint32_t, 3>, std::size_t> numbers;
    std::vector<std::size_t> places(vertexCount);
    for (std::size_t v = 0; v < vertexCount; ++v) {
        std::array<std::uint32_t, 3> key{};
        for (std::size_t axis = 0; axis < 3; ++axis) {
            // -0.0f + 0.0f gives 0.0f, so both zeros have the same bits when the key compares bit
            // patterns. Ordering by bits also stays well defined for a NaN, which comparing floats
            // would not.
            const float value = positions[v * stride + axis] + 0.0f;
            std::memcpy(&key[axis], &value, sizeof(value));
        }
        // emplace leaves a known key alone and returns its entry, so a repeated place gets its
        // first number: places A, B, A become 0, 1, 0.
        places[v] = numbers.emplace(key, numbers.size()).first->second;
    }
    return places;
}

bool& CullingEnabled()
{
    static bool enabled = true;
    return enabled;
}

std::size_t Root(std::vector<std::size_t>& parent, std::size_t at)
{
    // Each step hangs the node under its grandparent, which shortens later walks. In the chain 0,
    // 1, 2, 3, starting at 0, parent[0] becomes 2, the walk goes on from 2 and ends at root 3.
    while (parent[at] != at)
        at = parent[at] = parent[parent[at]];
    return at;
}

} // namespace

bool EnclosesFromOutside(const std::vector<unsigned int>& indices, const float* positions, std::size_t vertexCount,
                         std::size_t stride)
{
    if (indices.empty() || indices.size() % 3 != 0 || !positions || stride < 3)
        return false;
    for (unsigned int index : indices)
        if (index >= vertexCount)
            return false;
    const std::vector<std::size_t> places = Places(positions, vertexCount, stride);
    // Each directed edge between two places, with how often faces run it.
    std::map<std::pair<std::size_t, std::size_t>, int> edges;
    std::vector<std::size_t> parent(vertexCount);
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    for (std::size_t face = 0; face < indices.size(); face += 3) {
        const std::size_t a = places[indices[face]], b = places[indices[face + 1]], c = places[indices[face + 2]];
        if (a == b || b == c || c == a)
            continue;  // a face without area draws nothing, culled or not
        // Two faces that run an edge the same way are turned against each other or crowd the edge:
        // (0, 1, 2) and (0, 1, 3) both run 0 to 1, the count reaches 2 and the surface is refused.
        for (const auto& edge : {std::make_pair(a, b), std::make_pair(b, c), std::make_pair(c, a)})
            if (++edges[edge] > 1)
                return false;
        // After these two joins the three corners share one root. Pieces are joined by places, so
        // solids that touch at a single corner count as one piece.
        parent[Root(parent, a)] = Root(parent, b);
        parent[Root(parent, b)] = Root(parent, c);
    }
    if (edges.empty())
        return false;
    // An edge without its reverse is the rim of a hole. A lone triangle runs 0 to 1 but nothing
    // runs 1 to 0, so it is refused.
    for (const auto& [edge, count] : edges)
        if (edges.find({edge.second, edge.first}) == edges.end())
            return false;
    // Six times the volume each piece encloses, positive when its faces turn counter-clockwise seen from outside.
    std::unordered_map<std::size_t, double> volumes;
    for (std::size_t face = 0; face < indices.size(); face += 3) {
        const float* p = positions + indices[face] * stride;
        const float* q = positions + indices[face + 1] * stride;
        const float* r = positions + indices[face + 2] * stride;
        // This is p · (q × r), six times the signed volume of the tetrahedron from the origin to
        // the face. Over a closed piece the sum does not depend on where the origin lies. For the
        // corners (0,0,0), (1,0,0), (0,1,0), (0,0,1), the three faces at the origin give 0 and the
        // slanted one gives 1, six times 1/6.
        const double triple = double(p[0]) * (double(q[1]) * r[2] - double(q[2]) * r[1]) -
                              double(p[1]) * (double(q[0]) * r[2] - double(q[2]) * r[0]) +
                              double(p[2]) * (double(q[0]) * r[1] - double(q[1]) * r[0]);
        volumes[Root(parent, places[indices[face]])] += triple;
    }
    // Written as a negation so that a NaN volume is refused along with zero and negative ones.
    for (const auto& [piece, volume] : volumes)
        if (!(volume > 0.0))
            return false;
    return true;
}

const ClosedForms& ClosedFormsOf(const CalCoreModel& core, const CalCoreSubmesh& submesh)
{
    auto& kept = ClosedByModel()[&core];
    const auto found = kept.find(&submesh);
    if (found != kept.end())
        return found->second;
    auto& coreSubmesh = const_cast<CalCoreSubmesh&>(submesh);
    const std::vector<CalCoreSubmesh::Vertex>& vertices = coreSubmesh.getVectorVertex();
    std::vector<float> positions;
    positions.reserve(vertices.size() * 3);
    for (const CalCoreSubmesh::Vertex& vertex : vertices)
        positions.insert(positions.end(), {vertex.position.x, vertex.position.y, vertex.position.z});
    std::vector<unsigned int> indices;
    for (const CalCoreSubmesh::Face& face : coreSubmesh.getVectorFace())
        for (int corner = 0; corner < 3; ++corner) {
            // The subscript stores an entry with both answers false, so this refusal is remembered
            // too.
            if (face.vertexId[corner] < 0)
                return kept[&submesh];  // closes nothing
            indices.push_back(static_cast<unsigned int>(face.vertexId[corner]));
        }
    ClosedForms forms;
    forms.full = EnclosesFromOutside(indices, positions.data(), vertices.size(), 3);
    // The lighter faces are tested against the same positions, so their indices must count this
    // submesh's vertices.
    forms.lighter = EnclosesFromOutside(LighterFacesOf(core, submesh), positions.data(), vertices.size(), 3);
    return kept[&submesh] = forms;
}

void ReleaseClosedForms(const CalCoreModel& core)
{
    ClosedByModel().erase(&core);
}

bool ProjectionKeepsFrontFaces(const float* projection, const float* modelview)
{
    double m[4][4];  // m[row][column] of projection times model-view
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += double(projection[row + 4 * k]) * modelview[k + 4 * column];
            m[row][column] = sum;
        }
    // The determinant by elimination with the largest pivot of each column.
    double determinant = 1.0;
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row)
            if (std::abs(m[row][column]) > std::abs(m[pivot][column]))
                pivot = row;
        // Even the largest entry left in this column is zero, so the matrix flattens space and has
        // no handedness to keep.
        if (m[pivot][column] == 0.0)
            return false;
        if (pivot != column) {
            std::swap(m[pivot], m[column]);
            determinant = -determinant;
        }
        determinant *= m[column][column];
        for (int row = column + 1; row < 4; ++row) {
            const double factor = m[row][column] / m[column][column];
            for (int k = column; k < 4; ++k)
                m[row][k] -= factor * m[column][k];
        }
    }
    // An orthographic projection with the diagonal 1, 1, -1, 1 gives -1 and passes; mirroring x as
    // well gives +1 and fails. A NaN fails the comparison too.
    return determinant < 0.0;
}

void SetBackFaceCullingEnabled(bool enabled)
{
    CullingEnabled() = enabled;
}

bool BackFacesMayBeCulled()
{
    if (!CullingEnabled())
        return false;
    // Zero is not GL_RENDER, so a query that stores nothing ends in drawing every face. The
    // queries need a current GL context.
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode != GL_RENDER)
        return false;
    float projection[16], modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    return ProjectionKeepsFrontFaces(projection, modelview);
}

} // namespace qvt::figures
