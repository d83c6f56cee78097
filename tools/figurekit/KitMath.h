#pragma once
// Vectors, rotations and frames for building the figure kit. Rotations here follow the usual right-handed rule
// (a positive angle about +z turns +x towards +y); the Cal3D writer turns them into Cal3D's own convention.

#include <cmath>

namespace kit {

constexpr double kPi = 3.14159265358979323846;

inline double Radians(double degrees)
{
    return degrees * kPi / 180.0;
}

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;

    Vec3() = default;
    Vec3(double ax, double ay, double az) : x(ax), y(ay), z(az) {}

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    double Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 Cross(const Vec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    double Length() const { return std::sqrt(Dot(*this)); }
    Vec3 Normalized() const
    {
        const double length = Length();
        return length > 1e-12 ? *this * (1.0 / length) : Vec3(0.0, 0.0, 1.0);
    }
};

inline Vec3 Lerp(const Vec3& a, const Vec3& b, double t)
{
    return a + (b - a) * t;
}

// A rotation as three orthonormal columns: the images of the x, y and z axes.
struct Mat3 {
    Vec3 cx{1.0, 0.0, 0.0}, cy{0.0, 1.0, 0.0}, cz{0.0, 0.0, 1.0};

    Vec3 operator*(const Vec3& v) const { return cx * v.x + cy * v.y + cz * v.z; }
    Mat3 operator*(const Mat3& o) const { return {(*this) * o.cx, (*this) * o.cy, (*this) * o.cz}; }
    Mat3 Transposed() const
    {
        return {{cx.x, cy.x, cz.x}, {cx.y, cy.y, cz.y}, {cx.z, cy.z, cz.z}};
    }
};

// A unit quaternion.
struct Quat {
    double w = 1.0, x = 0.0, y = 0.0, z = 0.0;

    static Quat Axis(const Vec3& axis, double degrees)
    {
        const Vec3 a = axis.Normalized();
        const double half = Radians(degrees) * 0.5;
        const double s = std::sin(half);
        return {std::cos(half), a.x * s, a.y * s, a.z * s};
    }
    static Quat FromMatrix(const Mat3& m);

    Quat operator*(const Quat& o) const
    {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }
    Quat Conjugate() const { return {w, -x, -y, -z}; }
    Vec3 Rotate(const Vec3& v) const
    {
        const Quat p{0.0, v.x, v.y, v.z};
        const Quat r = (*this) * p * Conjugate();
        return {r.x, r.y, r.z};
    }
    Mat3 Matrix() const { return {Rotate({1, 0, 0}), Rotate({0, 1, 0}), Rotate({0, 0, 1})}; }
    double Dot(const Quat& o) const { return w * o.w + x * o.x + y * o.y + z * o.z; }
};

// Spherical interpolation along the shorter arc.
Quat Slerp(Quat a, Quat b, double t);

// Rotations about the axes, in degrees.
inline Quat RotX(double degrees)
{
    return Quat::Axis({1, 0, 0}, degrees);
}
inline Quat RotY(double degrees)
{
    return Quat::Axis({0, 1, 0}, degrees);
}
inline Quat RotZ(double degrees)
{
    return Quat::Axis({0, 0, 1}, degrees);
}

// The frame whose -z axis points along `down` and whose x axis lies as close to `side` as it can.
Mat3 FrameAlong(const Vec3& down, const Vec3& side);

// A placement: rotation, then translation.
struct Placement {
    Quat rotation;
    Vec3 origin;

    Vec3 Apply(const Vec3& p) const { return origin + rotation.Rotate(p); }
    Placement operator*(const Placement& inner) const
    {
        return {rotation * inner.rotation, Apply(inner.origin)};
    }
};

} // namespace kit
