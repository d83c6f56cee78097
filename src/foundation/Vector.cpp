/*
 * Implements length, angle, rotation, JSON and colour conversion for the float vectors. The JSON
 * writers share one array emitter and the readers one component reader; a value that is not an
 * array or is too short resets the vector to zeros, with no error reported. Colours pass through
 * 8-bit wxColour channels, and the text forms are built on that same conversion. Lengths are
 * computed in float precision even where the result is a double.
 */
#include "foundation/Vector.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

const double kDegreesPerRadian = 57.2957795131;
const double kRadiansPerDegree = 0.01745329251;

// One component of a vector array: floats narrow, 32-bit integers convert, anything else is 0.
float ReadComponent(const rapidjson::Value& element)
{
    // JSON keeps 1 and 1.0 as different number kinds, so both must be tested for a whole-number
    // coordinate to be read.
    if (element.IsDouble())
        return static_cast<float>(element.GetDouble());
    if (element.IsInt())
        return static_cast<float>(element.GetInt());
    return 0.0f;
}

void EmitComponents(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator,
                    const float* components, int count)
{
    // Makes the value an empty array first, so whatever it held before is replaced rather than
    // extended.
    value.SetArray();
    for (int i = 0; i < count; ++i)
        value.PushBack(rapidjson::Value(static_cast<double>(components[i])), allocator);
}

unsigned char ToChannel(float component)
{
    const float scaled = component * 255.0f;
    // The cast drops the fraction instead of rounding: 0.5 scales to 127.5 and gives 127.
    const int truncated = static_cast<int>(scaled);
    return static_cast<unsigned char>(truncated & 0xff);
}

float FromChannel(unsigned char channel)
{
    return static_cast<float>(channel) / 255.0f;
}

} // namespace

double VECTOR2::GetLengthSquared() const
{
    if (v[0] == 0.0f && v[1] == 0.0f)
        return 0.0;
    const float xx = std::pow(v[0], 2.0f);
    const float yy = std::pow(v[1], 2.0f);
    const float sum = xx + yy;
    return static_cast<double>(sum);
}

double VECTOR2::GetLength() const
{
    if (v[0] == 0.0f && v[1] == 0.0f)
        return 0.0;
    return static_cast<double>(std::sqrt(static_cast<float>(GetLengthSquared())));
}

void VECTOR2::Normalize()
{
    const float length = static_cast<float>(GetLength());
    // Also catches vectors so small that their squares underflow to 0 in float, such as (1e-30,
    // 0). The fallback is itself of length 1, so callers get a usable direction in either case.
    if (length == 0.0f) {
        Set(1.0f, 0.0f);
        return;
    }
    v[0] /= length;
    v[1] /= length;
}

float VECTOR2::GetAngle() const
{
    // Handled apart because the quotient below would divide by zero. The zero vector also lands
    // here and gives -90.
    if (v[0] == 0.0f)
        return v[1] > 0.0f ? 90.0f : -90.0f;
    const float quotient = v[1] / v[0];
    const float a = static_cast<float>(static_cast<double>(std::atan(quotient)) * kDegreesPerRadian);
    // atan covers only the right half-plane, so points on the left are turned by half a circle:
    // (-1, 1) gives -45 + 180 = 135, and (-1, -1) gives 45 - 180 = -135. A point on the negative x
    // axis gives 180.
    if (v[0] < 0.0f && v[1] >= 0.0f)
        return a + 180.0f;
    if (v[0] < 0.0f && v[1] < 0.0f)
        return a - 180.0f;
    return a;
}

void VECTOR2::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    EmitComponents(value, allocator, v, 2);
}

void VECTOR2::ImportJsonRapid(const rapidjson::Value& value)
{
    if (value.IsArray() && value.Size() >= 2) {
        v[0] = ReadComponent(value[0]);
        v[1] = ReadComponent(value[1]);
    } else {
        Set(0.0f, 0.0f);
    }
}

double VECTOR3::GetLength() const
{
    if (v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f)
        return 0.0;
    const float sum = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    return static_cast<double>(std::sqrt(sum));
}

void VECTOR3::Normalize()
{
    const float length = static_cast<float>(GetLength());
    // The fallback is a unit vector along x, unlike NormalizeVector in TexturePaths.cpp, which
    // gives (1, 1, 1).
    if (length == 0.0f) {
        Set(1.0f, 0.0f, 0.0f);
        return;
    }
    v[0] /= length;
    v[1] /= length;
    v[2] /= length;
}

void VECTOR3::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator,
                            bool forceZ) const
{
    // A zero z is left out unless forced, giving a two-element array; ImportJsonRapid reads the
    // absent z back as 0, so nothing is lost.
    const bool writeZ = forceZ || !(v[2] == 0.0f);
    EmitComponents(value, allocator, v, writeZ ? 3 : 2);
}

void VECTOR3::ImportJsonRapid(const rapidjson::Value& value)
{
    if (value.IsArray() && value.Size() >= 2) {
        v[0] = ReadComponent(value[0]);
        v[1] = ReadComponent(value[1]);
        v[2] = value.Size() >= 3 ? ReadComponent(value[2]) : 0.0f;
    } else {
        Set(0.0f, 0.0f, 0.0f);
    }
}

wxColour VECTOR4::GetWxColour() const
{
    return wxColour(ToChannel(v[0]), ToChannel(v[1]), ToChannel(v[2]), ToChannel(v[3]));
}

void VECTOR4::SetFromWxColour(const wxColour& colour)
{
    // An invalid colour has no channels to read, so it becomes all zeros, alpha included.
    if (!colour.IsOk()) {
        Set(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    Set(FromChannel(colour.Red()), FromChannel(colour.Green()), FromChannel(colour.Blue()),
        FromChannel(colour.Alpha()));
}

void VECTOR4::SetFromString(const wxString& text)
{
    // A text the toolkit cannot parse gives its invalid colour, converted like any other.
    wxColour colour;
    colour.Set(text);
    SetFromWxColour(colour);
}

wxString VECTOR4::GetAsString() const
{
    // The text carries 8-bit channels, so a component of 0.5 is written as 127 and does not read
    // back as exactly 0.5.
    return GetWxColour().GetAsString(wxC2S_CSS_SYNTAX);
}

void VECTOR4::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    EmitComponents(value, allocator, v, 4);
}

void VECTOR4::ImportJsonRapid(const rapidjson::Value& value)
{
    // All four components are required: an array of three is not taken as an opaque colour but
    // gives zeros.
    if (value.IsArray() && value.Size() >= 4) {
        for (int i = 0; i < 4; ++i)
            v[i] = ReadComponent(value[i]);
    } else {
        Set(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

VECTOR2 RotateVector2(const VECTOR2& v, double angle)
{
    // The angle is in degrees, and a positive one turns x towards y: (1, 0) by 90 gives about (0,
    // 1), with a tiny remainder from the rounded constant.
    const double radians = angle * kRadiansPerDegree;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    return VECTOR2(v.v[0] * c - v.v[1] * s, v.v[0] * s + v.v[1] * c);
}
