#pragma once
// Faces that close round a solid, seen from outside. The software renderer's cost of a figure follows its
// triangles, and half of a solid's triangles face away from the eye, each hidden behind a front face of the same
// solid: such faces may be left out (back-face culling) without a pixel of the picture changing. Faces that leave
// a hole (a sleeve open at the wrist, a hat open at its rim) show their inside through it, and are drawn whole.
//
// A surface counts as closed when, its vertices at one place taken as one (a seam's twin vertices), every edge is
// run once in each direction by two faces, and each piece of it that hangs together encloses its volume counter-
// clockwise seen from outside (the front of the faces on the outside).

#include <cstddef>
#include <vector>

class CalCoreModel;
class CalCoreSubmesh;

namespace qvt::figures {

// Whether the faces (three indices each into the vertices; `positions` holds x y z of each vertex, `stride` floats
// apart) close round their solids with their fronts outside. Faces naming a vertex beyond `vertexCount` close
// nothing.
bool EnclosesFromOutside(const std::vector<unsigned int>& indices, const float* positions, std::size_t vertexCount,
                         std::size_t stride);

// Whether a core submesh's faces are closed, in the full form and in the lighter form (figures/LighterFaces.h).
struct ClosedForms {
    bool full = false;
    bool lighter = false;
};
// Worked out at the first need and kept with the core model.
const ClosedForms& ClosedFormsOf(const CalCoreModel& core, const CalCoreSubmesh& submesh);
// Forgets the core model's answers. The core model's deleter calls it.
void ReleaseClosedForms(const CalCoreModel& core);

// Whether the GL state in force turns the outside of a solid counter-clockwise on the screen, as the front faces
// GL keeps when it culls: the render mode is GL_RENDER (a selection pass counts every face), and projection times
// model-view keeps the handedness of a projection (its determinant is negative; a mirroring or flattening
// transform is drawn unculled). The matrices are column-major.
bool ProjectionKeepsFrontFaces(const float* projection, const float* modelview);
bool BackFacesMayBeCulled();
// Switches the culling off (or on again): every face is then drawn, as before it. For comparing the two.
void SetBackFaceCullingEnabled(bool enabled);

} // namespace qvt::figures
