/*
 * Builds projection and view matrices for column vectors and carries points through them: world to
 * clip space, division by w, then from -1..1 to pixels and depth. Because points stand on the
 * right, the combined matrix is projection * view. UnProjectPoint runs the same steps backwards
 * with the help of Invert.
 */
#include "foundation/Matrix4.h"

#include <cmath>

namespace qvt {

Matrix4::Matrix4() : m_m{}
{
    // The builders below rely on this start: they write only the entries that differ from the
    // identity.
    for (int i = 0; i < 4; ++i)
        (*this)(i, i) = 1.0;
}

Matrix4 Matrix4::Perspective(double fovyDegrees, double aspect, double zNear, double zFar)
{
    // Dividing by 360 rather than 180 also halves the angle: 90 degrees gives tan(45 degrees) = 1,
    // so f is 1.
    const double f = 1.0 / std::tan(fovyDegrees * M_PI / 360.0);
    Matrix4 m;
    m(0, 0) = f / aspect;
    m(1, 1) = f;
    m(2, 2) = (zFar + zNear) / (zNear - zFar);
    m(2, 3) = 2.0 * zFar * zNear / (zNear - zFar);
    // Makes clip w equal to -z, the distance ahead of an eye looking down the negative z axis.
    // ProjectPoint tests and divides by it, so the identity's 1 at (3, 3) has to go as well.
    m(3, 2) = -1.0;
    m(3, 3) = 0.0;
    return m;
}

Matrix4 Matrix4::Ortho(double left, double right, double bottom, double top, double zNear, double zFar)
{
    Matrix4 m;
    m(0, 0) = 2.0 / (right - left);
    m(1, 1) = 2.0 / (top - bottom);
    m(2, 2) = -2.0 / (zFar - zNear);
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

namespace {

void Normalise(double v[3])
{
    // A zero vector stays zero instead of turning into NaNs. In LookAt that happens to side when
    // up is parallel to the view direction, and the resulting matrix has no inverse.
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length > 0.0)
        for (int i = 0; i < 3; ++i)
            v[i] /= length;
}

void Cross(const double a[3], const double b[3], double out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

} // namespace

Matrix4 Matrix4::LookAt(const VECTOR3& eye, const VECTOR3& centre, const VECTOR3& up)
{
    double forward[3] = {double(centre.x) - eye.x, double(centre.y) - eye.y, double(centre.z) - eye.z};
    Normalise(forward);
    const double upward[3] = {up.x, up.y, up.z};
    double side[3];
    Cross(forward, upward, side);
    // up need not be perpendicular to forward, so the cross product can be shorter than 1. Once
    // side has unit length, trueUp has it too.
    Normalise(side);
    double trueUp[3];
    Cross(side, forward, trueUp);
    Matrix4 m;
    for (int c = 0; c < 3; ++c) {
        m(0, c) = side[c];
        m(1, c) = trueUp[c];
        m(2, c) = -forward[c];
    }
    // The last column moves the eye to the origin: an eye at (0, 0, 5) looking at the origin gets
    // -5 at (2, 3).
    const double position[3] = {eye.x, eye.y, eye.z};
    for (int r = 0; r < 3; ++r)
        m(r, 3) = -(m(r, 0) * position[0] + m(r, 1) * position[1] + m(r, 2) * position[2]);
    return m;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const
{
    Matrix4 product;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += (*this)(r, k) * other(k, c);
            product(r, c) = sum;
        }
    return product;
}

bool Matrix4::Invert(Matrix4& inverse) const
{
    // Gauss-Jordan elimination with partial pivoting on [this | identity].
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = (*this)(r, c);
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        if (std::fabs(a[pivot][col]) < 1e-300)
            return false;
        for (int c = 0; c < 8; ++c)
            std::swap(a[col][c], a[pivot][c]);
        // Copied first, because the loop overwrites a[col][col] with 1 on the way; factor below is
        // a copy for the same reason.
        const double scale = a[col][col];
        for (int c = 0; c < 8; ++c)
            a[col][c] /= scale;
        for (int r = 0; r < 4; ++r)
            if (r != col) {
                const double factor = a[r][col];
                for (int c = 0; c < 8; ++c)
                    a[r][c] -= factor * a[col][c];
            }
    }
    // The result is written only after success, and from a, so a failed call leaves the argument
    // alone and a matrix may be inverted into itself.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            inverse(r, c) = a[r][c + 4];
    return true;
}

bool ProjectPoint(const Matrix4& m, int viewportWidth, int viewportHeight, const double world[3], WindowPoint& window)
{
    double clip[4];
    for (int r = 0; r < 4; ++r)
        clip[r] = m(r, 0) * world[0] + m(r, 1) * world[1] + m(r, 2) * world[2] + m(r, 3);
    // An orthographic matrix keeps w at 1 and passes; window is untouched on failure.
    if (clip[3] <= 0.0)
        return false;
    window.x = (clip[0] / clip[3] * 0.5 + 0.5) * viewportWidth;
    window.y = (clip[1] / clip[3] * 0.5 + 0.5) * viewportHeight;
    window.depth = clip[2] / clip[3] * 0.5 + 0.5;
    return true;
}

bool UnProjectPoint(const Matrix4& m, int viewportWidth, int viewportHeight, const WindowPoint& window,
                    double world[3])
{
    Matrix4 inverse;
    // The viewport test comes first because both sides are divisors below.
    if (viewportWidth <= 0 || viewportHeight <= 0 || !m.Invert(inverse))
        return false;
    const double in[4] = {window.x / viewportWidth * 2.0 - 1.0, window.y / viewportHeight * 2.0 - 1.0,
                          window.depth * 2.0 - 1.0, 1.0};
    double out[4];
    for (int r = 0; r < 4; ++r)
        out[r] = inverse(r, 0) * in[0] + inverse(r, 1) * in[1] + inverse(r, 2) * in[2] + inverse(r, 3) * in[3];
    if (out[3] == 0.0)
        return false;
    for (int i = 0; i < 3; ++i)
        world[i] = out[i] / out[3];
    return true;
}

} // namespace qvt
