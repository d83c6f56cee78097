#pragma once
// A 4 x 4 matrix of doubles in OpenGL's column-major order, with the projections GL and GLU build
// (perspective, orthographic, look-at) and the projection of points to and from the window. The camera keeps
// its projection here, so that its maths runs and is tested without a GL context.

#include "foundation/Vector.h"

#include <array>

namespace qvt {

class Matrix4 {
public:
    // The identity.
    Matrix4();

    static Matrix4 Perspective(double fovyDegrees, double aspect, double zNear, double zFar);
    static Matrix4 Ortho(double left, double right, double bottom, double top, double zNear, double zFar);
    static Matrix4 LookAt(const VECTOR3& eye, const VECTOR3& centre, const VECTOR3& up);

    Matrix4 operator*(const Matrix4& other) const;
    // The inverse; false (and this unchanged) for a singular matrix.
    bool Invert(Matrix4& inverse) const;

    // Element at row r, column c.
    double operator()(int r, int c) const { return m_m[c * 4 + r]; }
    double& operator()(int r, int c) { return m_m[c * 4 + r]; }
    const double* Data() const { return m_m.data(); }

private:
    std::array<double, 16> m_m;
};

// A window point: x and y in pixels from the viewport's lower-left corner, depth 0 (near) to 1 (far).
struct WindowPoint {
    double x = 0.0, y = 0.0, depth = 0.0;
};

// gluProject and gluUnProject with the model-view matrix folded into the given one; false for a point behind
// the eye (project) or a singular matrix (unproject).
bool ProjectPoint(const Matrix4& modelViewProjection, int viewportWidth, int viewportHeight, const double world[3],
                  WindowPoint& window);
bool UnProjectPoint(const Matrix4& modelViewProjection, int viewportWidth, int viewportHeight,
                    const WindowPoint& window, double world[3]);

} // namespace qvt
