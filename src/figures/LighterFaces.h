#pragma once
// The lighter form of a figure: every submesh's faces simplified on the submesh's own vertices, for figures the
// view draws a few dozen pixels tall. At that size a figure's two thousand triangles are several to a pixel and
// the software renderer's cost follows them. The lighter faces (edges collapsed onto vertices of the full form by
// meshoptimizer, the least visible first) keep the outline within a pixel of the full form's on a figure drawn 80
// pixels tall, half a pixel at 40; the posed vertices, normals and texture coordinates serve both forms, and each
// part keeps its colours and maps. The kit's figures keep about two fifths of their faces.

#include <cstddef>
#include <vector>

class CalCoreModel;
class CalCoreSubmesh;

namespace qvt::figures {

// How far (in field units, as the core models stand after loading) the lighter form may stray from the full one:
// a pixel of a figure drawn 80 pixels tall (2.2 cm of the kit's figures).
constexpr float kLighterFormError = 0.0072f;

// The faces (three indices each, into the same vertices) simplified within `error` of the full faces; as many as
// the full faces when nothing can go. `positions` holds x y z of each vertex, `stride` floats apart.
std::vector<unsigned int> SimplifyFaces(const std::vector<unsigned int>& indices, const float* positions,
                                        std::size_t vertexCount, std::size_t stride, float error);

// The core submesh's lighter faces, worked out at the first need and kept with the core model.
const std::vector<unsigned int>& LighterFacesOf(const CalCoreModel& core, const CalCoreSubmesh& submesh);
// The lighter faces on the vertices they name alone: `vertices` the submesh's vertices named, in their order, and
// `indices` the lighter faces as indices into that list (for drawing a copy of only those vertices).
struct CompactFaces {
    std::vector<unsigned int> vertices;
    std::vector<unsigned int> indices;
};
const CompactFaces& CompactLighterFacesOf(const CalCoreModel& core, const CalCoreSubmesh& submesh);
// Forgets the core model's lighter faces. The core model's deleter calls it.
void ReleaseLighterFaces(const CalCoreModel& core);

} // namespace qvt::figures
