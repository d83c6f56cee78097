/*
 * Converts rotation matrices to unit quaternions, blends quaternions and builds orthonormal frames
 * from two directions. Both quaternion functions end by dividing by the length, which removes
 * rounding drift and keeps Conjugate a true inverse.
 */
#include "KitMath.h"

namespace kit {

Quat Quat::FromMatrix(const Mat3& m)
{
    // Shepperd's method on the largest diagonal term.
    const double m00 = m.cx.x, m11 = m.cy.y, m22 = m.cz.z;
    const double m01 = m.cy.x, m02 = m.cz.x, m10 = m.cx.y, m12 = m.cz.y, m20 = m.cx.z, m21 = m.cy.z;
    const double trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0) {
        // s equals 4w: the identity has trace 3, giving s = 4 and w = 1.
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {0.25 * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {(m21 - m12) / s, 0.25 * s, (m01 + m10) / s, (m02 + m20) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(m02 - m20) / s, (m01 + m10) / s, 0.25 * s, (m12 + m21) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25 * s};
    }
    const double length = std::sqrt(q.Dot(q));
    return {q.w / length, q.x / length, q.y / length, q.z / length};
}

Quat Slerp(Quat a, Quat b, double t)
{
    double cosine = a.Dot(b);
    // q and -q are the same rotation, so flipping one picks the shorter arc.
    if (cosine < 0.0) {
        b = {-b.w, -b.x, -b.y, -b.z};
        cosine = -cosine;
    }
    double ka = 1.0 - t, kb = t;
    // Nearly equal rotations keep the linear weights, as the sine would approach zero as a
    // divisor.
    if (cosine < 0.9995) {
        const double angle = std::acos(cosine);
        const double sine = std::sin(angle);
        ka = std::sin((1.0 - t) * angle) / sine;
        kb = std::sin(t * angle) / sine;
    }
    Quat q{a.w * ka + b.w * kb, a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb};
    const double length = std::sqrt(q.Dot(q));
    return {q.w / length, q.x / length, q.y / length, q.z / length};
}

Mat3 FrameAlong(const Vec3& down, const Vec3& side)
{
    const Vec3 z = (-down).Normalized();
    Vec3 x = side - z * side.Dot(z);
    // side runs along z here, so x is taken from the y axis instead. If z is on the y axis too,
    // the cross product vanishes and Normalized returns (0, 0, 1), still perpendicular.
    if (x.Length() < 1e-6)
        x = Vec3(0.0, 1.0, 0.0).Cross(z);
    x = x.Normalized();
    const Vec3 y = z.Cross(x);
    return {x, y, z};
}

} // namespace kit
