#include "figures/LighterFaces.h"

#include <cal3d/coresubmesh.h>

#include <meshoptimizer.h>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace qvt::figures {

namespace {

// A submesh's lighter faces, with the counts of the faces and vertices they were made from (a submesh at the
// address of one gone has other counts, as a rule, and is worked out anew).
struct Lighter {
    std::size_t faces = 0, vertices = 0;
    std::vector<unsigned int> indices;
    // Made from the indices at the first need.
    CompactFaces compact;
};

std::map<const CalCoreModel*, std::unordered_map<const CalCoreSubmesh*, Lighter>>& LighterByModel()
{
    static std::map<const CalCoreModel*, std::unordered_map<const CalCoreSubmesh*, Lighter>> kept;
    return kept;
}

} // namespace

std::vector<unsigned int> SimplifyFaces(const std::vector<unsigned int>& indices, const float* positions,
                                        std::size_t vertexCount, std::size_t stride, float error)
{
    if (indices.size() < 3 || vertexCount == 0 || !positions)
        return indices;
    // meshoptimizer measures the error against the extent of the vertices.
    const float scale = meshopt_simplifyScale(positions, vertexCount, stride * sizeof(float));
    if (scale <= 0.0f)
        return indices;
    std::vector<unsigned int> simplified(indices.size());
    // As few faces as the error allows: it, not a share of the faces, decides.
    const std::size_t count = meshopt_simplify(simplified.data(), indices.data(), indices.size(), positions,
                                               vertexCount, stride * sizeof(float), 0, error / scale, 0, nullptr);
    // A part simplified away altogether (a button, a valve) would vanish from the figure: it keeps its faces.
    if (count == 0)
        return indices;
    simplified.resize(count);
    return simplified;
}

const std::vector<unsigned int>& LighterFacesOf(const CalCoreModel& core, const CalCoreSubmesh& submesh)
{
    auto& coreSubmesh = const_cast<CalCoreSubmesh&>(submesh);
    const std::vector<CalCoreSubmesh::Vertex>& vertices = coreSubmesh.getVectorVertex();
    const std::vector<CalCoreSubmesh::Face>& faces = coreSubmesh.getVectorFace();
    Lighter& lighter = LighterByModel()[&core][&submesh];
    if (lighter.faces == faces.size() && lighter.vertices == vertices.size() && !lighter.indices.empty())
        return lighter.indices;
    lighter.faces = faces.size();
    lighter.vertices = vertices.size();
    lighter.compact = CompactFaces();
    std::vector<float> positions;
    positions.reserve(vertices.size() * 3);
    for (const CalCoreSubmesh::Vertex& vertex : vertices)
        positions.insert(positions.end(), {vertex.position.x, vertex.position.y, vertex.position.z});
    std::vector<unsigned int> indices;
    indices.reserve(faces.size() * 3);
    bool whole = true;
    for (const CalCoreSubmesh::Face& face : faces)
        for (int corner = 0; corner < 3; ++corner) {
            indices.push_back(static_cast<unsigned int>(face.vertexId[corner]));
            whole = whole && face.vertexId[corner] >= 0 && indices.back() < vertices.size();
        }
    // Faces naming vertices the submesh lacks stay as they are, drawn as the full form draws them.
    lighter.indices = whole ? SimplifyFaces(indices, positions.data(), vertices.size(), 3, kLighterFormError)
                            : std::move(indices);
    return lighter.indices;
}

const CompactFaces& CompactLighterFacesOf(const CalCoreModel& core, const CalCoreSubmesh& submesh)
{
    const std::vector<unsigned int>& indices = LighterFacesOf(core, submesh);
    CompactFaces& compact = LighterByModel()[&core][&submesh].compact;
    if (!compact.indices.empty() || indices.empty())
        return compact;
    constexpr unsigned int kUnnamed = ~0u;
    const std::size_t highest = *std::max_element(indices.begin(), indices.end());
    std::vector<unsigned int> position(highest + 1, kUnnamed);
    for (unsigned int index : indices)
        position[index] = 0;
    for (std::size_t vertex = 0; vertex <= highest; ++vertex)
        if (position[vertex] != kUnnamed) {
            position[vertex] = static_cast<unsigned int>(compact.vertices.size());
            compact.vertices.push_back(static_cast<unsigned int>(vertex));
        }
    compact.indices.reserve(indices.size());
    for (unsigned int index : indices)
        compact.indices.push_back(position[index]);
    return compact;
}

void ReleaseLighterFaces(const CalCoreModel& core)
{
    LighterByModel().erase(&core);
}

} // namespace qvt::figures
