#pragma once
// Many copies of one small form (the simple figure drawn far off: the marker model's low-poly form in a
// performer's colour) gathered over a pass and drawn in a few draws. Drawn one by one, each copy costs the
// software renderer a draw of its own with its state and vertices sent again; gathered, the copies are placed
// here and go out as a few arrays.
//
// Each copy keeps the model-view matrix that was current as it was added and is lit by the fixed-function light
// as the marker's material would light it (ambient 0.8 of the colour, diffuse the colour); the glint of its
// specular colour, a pixel or two on a figure this small, is left out. A form that closes round a solid
// (figures/ClosedSurface.h) is drawn with its back faces culled, as the figures draw theirs.

#include <array>
#include <cstddef>
#include <vector>

namespace qvt::field {

class FigureBatch {
public:
    static constexpr float kAmbientShare = 0.8f;

    // The form every copy takes: x y z nx ny nz for each vertex, three indices for each triangle.
    void SetForm(std::vector<float> vertices, std::vector<unsigned int> indices);
    // A copy placed by the model-view matrix (column-major) in the colour (0 to 1).
    void Add(const std::array<float, 16>& modelview, const std::array<float, 3>& colour);
    bool IsEmpty() const { return m_copies.empty(); }
    // Whether a draw's worth of copies waits (about a hand-off of vertices to the renderer): drawn while a pass
    // goes on, they keep the renderer's threads busy while the pass places the rest.
    static constexpr std::size_t kCopiesDue = 64;
    bool IsDue() const;
    // Draws the copies added since the last flush, lit by the GL lighting in force, with the depth test as it
    // stands, and forgets them. Needs the GL context current.
    void Flush();

private:
    struct Copy {
        std::array<float, 16> modelview;
        std::array<float, 3> colour;
    };
    std::vector<float> m_form;
    std::vector<unsigned int> m_indices;
    bool m_closed = false;
    std::vector<Copy> m_copies;
    // The arrays of the last flush, kept for their memory.
    std::vector<float> m_vertices;
    std::vector<unsigned char> m_colours;
    std::vector<unsigned int> m_drawIndices;
};

// Whether the copies go out as they fall due while a pass goes on (on unless switched off), or all at its end;
// for comparing the two.
void SetFigureBatchDrawnAsDue(bool enabled);

} // namespace qvt::field
