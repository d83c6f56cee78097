/*
 * Defines float vectors of two, three and four components, each storing its components in a union.
 * The plane and the space type convert into each other without a cast: going to two components
 * drops z, and coming back sets z to 0, so a round trip loses the height. Arithmetic, comparison
 * and the archive functions are inline here, while lengths, normalising, JSON, text and colour
 * conversion are only declared. The macros at the end fix how Boost archives treat the three
 * classes.
 */
#pragma once
// Small value types for every position, offset, direction and colour of the drill.
// Arithmetic is single precision in a fixed order: results are compared bit for bit by
// files and tests, so keep this code free of fast-math and of reordering.

#include <rapidjson/document.h>
#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/colour.h>
#include <wx/string.h>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#endif

// Named ahead because VECTOR2 converts from it; the other way round, VECTOR3 reads VECTOR2's
// components inline and needs that class complete.
class VECTOR3;

// The conversion from VECTOR3 is not explicit, so a VECTOR3 passed where a VECTOR2 is expected
// loses its z silently.
class VECTOR2 {
public:
    VECTOR2() : v{0.0f, 0.0f} {}
    VECTOR2(float x, float y) : v{x, y} {}
    VECTOR2(const VECTOR3& other);
    VECTOR2& operator=(const VECTOR3& other);

    void Set(float x, float y) { v[0] = x; v[1] = y; }
    // i must be 0 or 1; nothing checks it.
    float& operator[](int i) { return v[i]; }
    float operator[](int i) const { return v[i]; }

    // Exact, without a tolerance. 0.0f equals -0.0f although their bits differ, and a NaN
    // component makes a vector unequal even to itself.
    bool operator==(const VECTOR2& o) const { return v[0] == o.v[0] && v[1] == o.v[1]; }
    bool operator!=(const VECTOR2& o) const { return !(*this == o); }

    VECTOR2& operator+=(const VECTOR2& o) { v[0] += o.v[0]; v[1] += o.v[1]; return *this; }
    VECTOR2& operator-=(const VECTOR2& o) { v[0] -= o.v[0]; v[1] -= o.v[1]; return *this; }
    VECTOR2& operator*=(float s) { v[0] *= s; v[1] *= s; return *this; }
    // Divides each component rather than multiplying by 1 / s, which could round differently in
    // the last bit. With s = 0 a non-zero component becomes infinite and a zero one NaN.
    VECTOR2& operator/=(float s) { v[0] /= s; v[1] /= s; return *this; }
    VECTOR2 operator+(const VECTOR2& o) const { return VECTOR2(v[0] + o.v[0], v[1] + o.v[1]); }
    VECTOR2 operator-(const VECTOR2& o) const { return VECTOR2(v[0] - o.v[0], v[1] - o.v[1]); }
    VECTOR2 operator*(float s) const { return VECTOR2(v[0] * s, v[1] * s); }

    double GetLengthSquared() const;
    double GetLength() const;
    void Normalize();
    // Direction in degrees, counter-clockwise from +x, in (-180, 180].
    float GetAngle() const;

    void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const;
    void ImportJsonRapid(const rapidjson::Value& value);

    // The components by name or by index; both views share the same storage.
    union {
        struct { float x, y; };
        float v[2];
    };

private:
    friend class boost::serialization::access;
    // One function both saves and loads, as & writes or reads according to the archive. The order
    // of the lines is the stored order, so swapping them would exchange x and y in existing
    // archives.
    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar & v[0];
        ar & v[1];
    }
};

class VECTOR3 {
public:
    VECTOR3() : v{0.0f, 0.0f, 0.0f} {}
    VECTOR3(float x, float y, float z) : v{x, y, z} {}
    VECTOR3(const VECTOR2& other) : v{other.v[0], other.v[1], 0.0f} {}
    // Overwrites the old height: (1, 2, 5) assigned (3, 4) becomes (3, 4, 0).
    // WidgetRotate::TurnPoints flattens its points through this.
    VECTOR3& operator=(const VECTOR2& other)
    {
        v[0] = other.v[0]; v[1] = other.v[1]; v[2] = 0.0f;
        return *this;
    }

    void Set(float x, float y, float z) { v[0] = x; v[1] = y; v[2] = z; }
    float& operator[](int i) { return v[i]; }
    float operator[](int i) const { return v[i]; }

    bool operator==(const VECTOR3& o) const
    {
        return v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2];
    }
    bool operator!=(const VECTOR3& o) const { return !(*this == o); }

    // A VECTOR2 on the right converts to z = 0, so here the height survives, unlike with + below:
    // (1, 2, 5) += (3, 4) gives (4, 6, 5), while (1, 2, 5) + (3, 4) gives (4, 6, 0).
    VECTOR3& operator+=(const VECTOR3& o) { v[0] += o.v[0]; v[1] += o.v[1]; v[2] += o.v[2]; return *this; }
    VECTOR3& operator-=(const VECTOR3& o) { v[0] -= o.v[0]; v[1] -= o.v[1]; v[2] -= o.v[2]; return *this; }
    VECTOR3& operator*=(float s) { v[0] *= s; v[1] *= s; v[2] *= s; return *this; }
    VECTOR3& operator/=(float s) { v[0] /= s; v[1] /= s; v[2] /= s; return *this; }
    VECTOR3 operator+(const VECTOR3& o) const { return VECTOR3(v[0] + o.v[0], v[1] + o.v[1], v[2] + o.v[2]); }
    VECTOR3 operator-(const VECTOR3& o) const { return VECTOR3(v[0] - o.v[0], v[1] - o.v[1], v[2] - o.v[2]); }
    // Adding a plane offset gives a point on the field: the height is dropped, not kept.
    VECTOR3 operator+(const VECTOR2& o) const { return VECTOR3(v[0] + o.v[0], v[1] + o.v[1], 0.0f); }
    VECTOR3 operator*(float s) const { return VECTOR3(v[0] * s, v[1] * s, v[2] * s); }
    VECTOR3 operator/(float s) const { return VECTOR3(v[0] / s, v[1] / s, v[2] / s); }

    double GetLength() const;
    void Normalize();

    // z is written only when it is not 0, unless forceZ is set.
    void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator,
                       bool forceZ = false) const;
    void ImportJsonRapid(const rapidjson::Value& value);

    union {
        struct { float x, y, z; };
        float v[3];
    };

private:
    friend class boost::serialization::access;
    // z is archived even when it is 0, so a record holds three floats in every case.
    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar & v[0];
        ar & v[1];
        ar & v[2];
    }
};

// An RGBA colour, each component 0..1.
class VECTOR4 {
public:
    // Alpha starts at 0 as well, so the default is fully transparent, not opaque black.
    VECTOR4() : v{0.0f, 0.0f, 0.0f, 0.0f} {}
    VECTOR4(float r, float g, float b, float a) : v{r, g, b, a} {}

    void Set(float r, float g, float b, float a) { v[0] = r; v[1] = g; v[2] = b; v[3] = a; }
    float& operator[](int i) { return v[i]; }
    float operator[](int i) const { return v[i]; }

    bool operator==(const VECTOR4& o) const
    {
        return v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2] && v[3] == o.v[3];
    }
    bool operator!=(const VECTOR4& o) const { return !(*this == o); }

    // Alpha takes part like the other components and nothing is clamped: 0.8 + 0.5 leaves 1.3,
    // outside the range of a colour.
    VECTOR4& operator+=(const VECTOR4& o) { for (int i = 0; i < 4; ++i) v[i] += o.v[i]; return *this; }
    VECTOR4& operator-=(const VECTOR4& o) { for (int i = 0; i < 4; ++i) v[i] -= o.v[i]; return *this; }
    VECTOR4& operator*=(float s) { for (float& c : v) c *= s; return *this; }
    VECTOR4& operator/=(float s) { for (float& c : v) c /= s; return *this; }
    VECTOR4 operator+(const VECTOR4& o) const { VECTOR4 r(*this); r += o; return r; }
    VECTOR4 operator-(const VECTOR4& o) const { VECTOR4 r(*this); r -= o; return r; }
    VECTOR4 operator*(float s) const { VECTOR4 r(*this); r *= s; return r; }

    wxColour GetWxColour() const;
    void SetFromWxColour(const wxColour& colour);
    void SetFromString(const wxString& text);
    wxString GetAsString() const;

    void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const;
    void ImportJsonRapid(const rapidjson::Value& value);

    union {
        struct { float r, g, b, a; };
        float v[4];
    };

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        for (float& c : v)
            ar & c;
    }
};

// Defined here because VECTOR3 must be complete; inline keeps several source files that include
// the header from each defining it.
inline VECTOR2::VECTOR2(const VECTOR3& other) : v{other.v[0], other.v[1]} {}
inline VECTOR2& VECTOR2::operator=(const VECTOR3& other)
{
    v[0] = other.v[0];
    v[1] = other.v[1];
    return *this;
}

// v turned about the origin by angle degrees, counter-clockwise from +x towards +y.
VECTOR2 RotateVector2(const VECTOR2& v, double angle);

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// The version reaches serialize as its second argument, which all three functions leave unread. A
// changed layout needs a higher number here and a branch on it there, or older archives would be
// read wrongly.
BOOST_CLASS_VERSION(VECTOR2, 0)
BOOST_CLASS_VERSION(VECTOR3, 0)
BOOST_CLASS_VERSION(VECTOR4, 0)
// Vectors are values: never tracked, also where a record holds them through pointers.
BOOST_CLASS_TRACKING(VECTOR2, boost::serialization::track_never)
BOOST_CLASS_TRACKING(VECTOR3, boost::serialization::track_never)
BOOST_CLASS_TRACKING(VECTOR4, boost::serialization::track_never)
