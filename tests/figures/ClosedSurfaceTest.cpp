// Which faces may lose their back faces to culling without the picture changing: surfaces closed round their
// solids with their fronts outside, and only under a transform that keeps the fronts counter-clockwise.

#include "figures/ClosedSurface.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using qvt::figures::EnclosesFromOutside;
using qvt::figures::ProjectionKeepsFrontFaces;

struct Mesh {
    std::vector<float> positions;  // x y z of each vertex
    std::vector<unsigned int> indices;
};

// A unit cube from `at`, its twelve faces counter-clockwise seen from outside. With `seams`, every face has
// vertices of its own (the twins a texture seam or a flat normal makes at one place).
void AddCube(Mesh& mesh, float at, bool seams)
{
    static const int corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                      {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    static const unsigned int faces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                                              {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    auto vertex = [&](int corner) {
        for (int axis = 0; axis < 3; ++axis)
            mesh.positions.push_back(static_cast<float>(corners[corner][axis]) + at);
        return static_cast<unsigned int>(mesh.positions.size() / 3 - 1);
    };
    std::array<unsigned int, 8> shared{};
    if (!seams)
        for (int corner = 0; corner < 8; ++corner)
            shared[static_cast<std::size_t>(corner)] = vertex(corner);
    for (const auto& face : faces)
        for (unsigned int corner : face)
            mesh.indices.push_back(seams ? vertex(static_cast<int>(corner)) : shared[corner]);
}

void TurnInsideOut(Mesh& mesh, std::size_t firstFace)
{
    for (std::size_t i = firstFace * 3; i < mesh.indices.size(); i += 3)
        std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
}

bool Encloses(const Mesh& mesh)
{
    return EnclosesFromOutside(mesh.indices, mesh.positions.data(), mesh.positions.size() / 3, 3);
}

TEST(ClosedSurfaceTest, OnlySolidsClosedWithTheirFrontsOutsideCount)
{
    struct Case {
        const char* what;
        void (*make)(Mesh&);
        bool encloses;
    };
    const Case cases[] = {
        {"a cube", [](Mesh& m) { AddCube(m, 0.0f, false); }, true},
        {"a cube of seams", [](Mesh& m) { AddCube(m, 0.0f, true); }, true},
        {"two cubes apart", [](Mesh& m) { AddCube(m, 0.0f, false); AddCube(m, 3.0f, true); }, true},
        {"a cube inside out", [](Mesh& m) { AddCube(m, 0.0f, false); TurnInsideOut(m, 0); }, false},
        // The second piece inside out: the volumes of the two together would still come out positive.
        {"a large cube and a small one inside out",
         [](Mesh& m) {
             AddCube(m, 0.0f, false);
             for (float& value : m.positions)
                 value *= 3.0f;
             AddCube(m, 5.0f, false);
             TurnInsideOut(m, 12);
         },
         false},
        {"a cube without its lid", [](Mesh& m) { AddCube(m, 0.0f, false); m.indices.resize(m.indices.size() - 6); }, false},
        {"a face drawn twice",
         [](Mesh& m) {
             AddCube(m, 0.0f, false);
             m.indices.insert(m.indices.end(), {m.indices[0], m.indices[1], m.indices[2]});
         },
         false},
        // A sheet seen from both sides encloses nothing: culled, its back would vanish.
        {"a two-sided sheet",
         [](Mesh& m) {
             m.positions = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
             m.indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
         },
         false},
        {"an index past the vertices", [](Mesh& m) { AddCube(m, 0.0f, false); m.indices[4] = 99; }, false},
        {"no faces", [](Mesh& m) { m.positions = {0, 0, 0}; }, false},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        c.make(mesh);
        EXPECT_EQ(Encloses(mesh), c.encloses) << c.what;
    }
}

// Column-major matrices.
using Matrix = std::array<float, 16>;

Matrix Scale(float x, float y, float z)
{
    return {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
}

Matrix Perspective()
{
    const float n = 0.1f, f = 100.0f, t = 1.0f / std::tan(0.5f);
    return {t / 1.6f, 0, 0, 0, 0, t, 0, 0, 0, 0, (f + n) / (n - f), -1, 0, 0, 2 * f * n / (n - f), 0};
}

Matrix Ortho()
{
    return {0.1f, 0, 0, 0, 0, 0.2f, 0, 0, 0, 0, -0.02f, 0, 0, 0, -1, 1};
}

Matrix MirroredLeftToRight(Matrix projection)
{
    for (int column = 0; column < 4; ++column)
        projection[static_cast<std::size_t>(4 * column)] *= -1.0f;
    return projection;
}

// The camera standing in the stands: a turn about x and a step back.
Matrix Stands()
{
    const float c = std::cos(1.2f), s = std::sin(1.2f);
    return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0.5f, -2.0f, -20.0f, 1};
}

TEST(ClosedSurfaceTest, CullingKeepsToTransformsThatKeepTheFrontsCounterClockwise)
{
    const struct {
        const char* what;
        Matrix projection, modelview;
        bool keeps;
    } cases[] = {
        {"a perspective", Perspective(), Scale(1, 1, 1), true},
        {"a perspective from the stands", Perspective(), Stands(), true},
        {"an orthographic view", Ortho(), Stands(), true},
        {"a figure scaled up", Perspective(), Scale(2, 2, 2), true},
        {"a mirrored figure", Perspective(), Scale(-1, 1, 1), false},
        {"a perspective mirrored left to right", MirroredLeftToRight(Perspective()), Stands(), false},
        {"a figure flattened", Perspective(), Scale(1, 1, 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectionKeepsFrontFaces(c.projection.data(), c.modelview.data()), c.keeps) << c.what;
}

} // namespace
