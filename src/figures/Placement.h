#pragma once
// Vertices placed on our side as GL would place them, for drawing many copies under one identity model-view:
// positions by a model-view matrix (column-major), normals by its inverse transpose and normalised, as
// GL_NORMALIZE would. The inverse transpose is the matrix of the cross products of the matrix's columns over its
// determinant, and only the determinant's sign matters once the normals are normalised: a mirroring matrix turns
// them over with the faces.

#include <array>
#include <cmath>

namespace qvt::figures {

class Placement {
public:
    explicit Placement(const std::array<float, 16>& modelview) : m_m(modelview)
    {
        const float* m = m_m.data();
        const float c0[3] = {m[0], m[1], m[2]}, c1[3] = {m[4], m[5], m[6]}, c2[3] = {m[8], m[9], m[10]};
        auto cross = [](const float* a, const float* b, float* out) {
            out[0] = a[1] * b[2] - a[2] * b[1];
            out[1] = a[2] * b[0] - a[0] * b[2];
            out[2] = a[0] * b[1] - a[1] * b[0];
        };
        cross(c1, c2, m_n.data());
        cross(c2, c0, m_n.data() + 3);
        cross(c0, c1, m_n.data() + 6);
        m_determinant = c0[0] * m_n[0] + c0[1] * m_n[1] + c0[2] * m_n[2];
        m_sign = m_determinant < 0.0f ? -1.0f : 1.0f;
    }

    // One vertex: `in` and `out` hold x y z nx ny nz.
    void Place(const float* in, float* out) const
    {
        const float* m = m_m.data();
        const float* n = in + 3;
        out[0] = m[0] * in[0] + m[4] * in[1] + m[8] * in[2] + m[12];
        out[1] = m[1] * in[0] + m[5] * in[1] + m[9] * in[2] + m[13];
        out[2] = m[2] * in[0] + m[6] * in[1] + m[10] * in[2] + m[14];
        const float nx = m_n[0] * n[0] + m_n[3] * n[1] + m_n[6] * n[2];
        const float ny = m_n[1] * n[0] + m_n[4] * n[1] + m_n[7] * n[2];
        const float nz = m_n[2] * n[0] + m_n[5] * n[1] + m_n[8] * n[2];
        const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
        const float scale = length > 0.0f ? m_sign / length : 0.0f;
        out[3] = nx * scale;
        out[4] = ny * scale;
        out[5] = nz * scale;
    }

    // The determinant of the matrix's upper 3 x 3: negative where it mirrors, zero where it flattens.
    float Determinant() const { return m_determinant; }

private:
    std::array<float, 16> m_m;
    std::array<float, 9> m_n{};  // the cross products of the columns, as columns
    float m_determinant = 0.0f;
    float m_sign = 1.0f;
};

} // namespace qvt::figures
