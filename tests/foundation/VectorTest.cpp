/*
 * Pins down the arithmetic, colour conversion and storage formats of VECTOR2, VECTOR3 and VECTOR4.
 * Most tests compare with exact equality, which the vectors themselves define without tolerance;
 * results that pass through trigonometry use a small margin. The JSON tests write through
 * EmitJsonRapid and read through ImportJsonRapid, with Parse supplying the input. The archive test
 * fixes the exact text written, then reads it back from the same stream.
 */
#include "foundation/BoostArchive.h"
#include "foundation/Vector.h"
#include "support/JsonText.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace {

using qvt::test::JsonText;

// Parsed without the parse-error check: some rows are deliberately not arrays.
rapidjson::Document Parse(const char* json)
{
    rapidjson::Document doc;
    doc.Parse(json);
    return doc;
}

} // namespace

TEST(VectorTest, AngleOfEachQuadrantAndAxis)
{
    struct Case { float x, y, angle; };
    // Degrees counter-clockwise from the positive x axis, with 180 rather than -180 for (-1, 0).
    // The zero vector has no direction and gives -90, where atan2 would give 0.
    const Case cases[] = {
        {0, 0, -90}, {0, 5, 90}, {0, -5, -90}, {-1, 0, 180},
        {-1, -1, -135}, {1, -1, -45}, {1, 1, 45}, {1, 0, 0}, {-1, 1, 135},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VECTOR2(c.x, c.y).GetAngle(), c.angle, 1e-4) << c.x << "," << c.y;
}

TEST(VectorTest, NormalizeNeverLeavesTheZeroVector)
{
    // A zero length cannot be divided by, so the result is the x axis instead of NaN.
    // misc::NormalizeVector differs: it turns the zero vector into (1, 1, 1).
    VECTOR2 zero2;
    zero2.Normalize();
    EXPECT_EQ(zero2, VECTOR2(1, 0));
    VECTOR3 zero3;
    zero3.Normalize();
    EXPECT_EQ(zero3, VECTOR3(1, 0, 0));
    VECTOR2 v(3, 4);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    EXPECT_EQ(VECTOR2().GetLength(), 0.0);
    EXPECT_EQ(VECTOR2().GetLengthSquared(), 0.0);
    EXPECT_EQ(VECTOR3().GetLength(), 0.0);
    EXPECT_DOUBLE_EQ(VECTOR2(3, 4).GetLength(), 5.0);
}

TEST(VectorTest, RotationTurnsCounterClockwise)
{
    const VECTOR2 a = RotateVector2(VECTOR2(1, 0), 90);
    // In floating point the cosine of 90 degrees comes out near zero but not exactly zero, so this
    // component needs a margin.
    EXPECT_NEAR(a.x, 0, 1e-6);
    EXPECT_FLOAT_EQ(a.y, 1);
    const VECTOR2 b = RotateVector2(VECTOR2(0, 1), 90);
    EXPECT_FLOAT_EQ(b.x, -1);
    EXPECT_NEAR(b.y, 0, 1e-6);
}

TEST(VectorTest, MixedArithmeticAndConversions)
{
    // Adding a VECTOR2 drops z: the 3 becomes 0 instead of being kept.
    EXPECT_EQ(VECTOR3(1, 2, 3) + VECTOR2(1, 1), VECTOR3(2, 3, 0));
    EXPECT_EQ(VECTOR2(VECTOR3(1, 2, 3)), VECTOR2(1, 2));
    EXPECT_EQ(VECTOR3(VECTOR2(1, 2)), VECTOR3(1, 2, 0));
    VECTOR3 v(1, 2, 3);
    // Assigning a VECTOR2 clears z as well, so the old 3 does not survive.
    v = VECTOR2(4, 5);
    EXPECT_EQ(v, VECTOR3(4, 5, 0));
    EXPECT_EQ(VECTOR3(2, 4, 6) / 2.0f, VECTOR3(1, 2, 3));
}

TEST(VectorTest, EqualityHasNoToleranceAndNaNEqualsNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const VECTOR2 withNaN(nan, 1);
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(VECTOR2(0, -0.0f) == VECTOR2(0, 0));
    EXPECT_TRUE(VECTOR2(1, 2) == VECTOR2(1, 2));
    // 2.0000002f is the next float above 2, so even the smallest difference counts.
    EXPECT_FALSE(VECTOR2(1, 2) == VECTOR2(1, 2.0000002f));
}

TEST(VectorTest, ColourChannelsTruncateAndRoundTrip)
{
    const wxColour colour = VECTOR4(1, 0.5f, 0, 1).GetWxColour();
    EXPECT_EQ(colour.Red(), 255);
    // 0.5 * 255 is 127.5, and the fraction is cut off, not rounded.
    EXPECT_EQ(colour.Green(), 127);
    EXPECT_EQ(colour.Blue(), 0);
    EXPECT_EQ(colour.Alpha(), 255);

    // Because the conversion back truncates, a channel stored slightly too low would come back one
    // less. Trying the 256 values shows that none does.
    for (int channel = 0; channel < 256; ++channel) {
        VECTOR4 c;
        c.SetFromWxColour(wxColour(channel, channel, channel, channel));
        EXPECT_EQ(c.GetWxColour().Red(), channel);
    }
    VECTOR4 c;
    c.SetFromWxColour(wxColour(255, 127, 0, 255));
    EXPECT_NEAR(c.g, 0.498039f, 1e-6);

    c.SetFromString("red");
    EXPECT_EQ(c, VECTOR4(1, 0, 0, 1));
    // The colour is still red here, so this also shows that an unknown name resets the vector and
    // does not keep the old value.
    c.SetFromString("no such colour");
    EXPECT_EQ(c, VECTOR4());
    EXPECT_EQ(VECTOR4(0, 0, 1, 1).GetAsString(), "rgb(0, 0, 255)");
}

TEST(VectorTest, JsonWritesWidenedFloatsAndZOnlyWhenNeeded)
{
    rapidjson::Document doc;
    rapidjson::Value value;
    // The float nearest 0.1 is widened to double before writing, which brings out the extra
    // digits.
    VECTOR2(0.1f, 2).EmitJsonRapid(value, doc.GetAllocator());
    EXPECT_EQ(JsonText(value), "[0.10000000149011612,2.0]");
    VECTOR3(1, 2, 0).EmitJsonRapid(value, doc.GetAllocator());
    EXPECT_EQ(JsonText(value), "[1.0,2.0]");
    // Negative zero equals zero, so z is left out here too. The extra argument further down forces
    // it to be written.
    VECTOR3(1, 2, -0.0f).EmitJsonRapid(value, doc.GetAllocator());
    EXPECT_EQ(JsonText(value), "[1.0,2.0]");
    VECTOR3(1, 2, 0).EmitJsonRapid(value, doc.GetAllocator(), true);
    EXPECT_EQ(JsonText(value), "[1.0,2.0,0.0]");
    VECTOR4(1, 0, 0.5f, 1).EmitJsonRapid(value, doc.GetAllocator());
    EXPECT_EQ(JsonText(value), "[1.0,0.0,0.5,1.0]");
}

TEST(VectorTest, JsonReadersAreTolerant)
{
    struct Case { const char* json; VECTOR2 expected; };
    // Fewer than two elements, or a value that is not an array, gives zero for both components. A
    // single element that is not a number gives zero in its own place. 3000000000 is too large for
    // a signed 32-bit integer and reads as 0, while 1e2 reads as 100. Elements after the second
    // are ignored.
    const Case cases[] = {
        {"[1, 2.5]", VECTOR2(1, 2.5f)},
        {"[1]", VECTOR2(0, 0)},
        {"[1, \"x\"]", VECTOR2(1, 0)},
        {"\"text\"", VECTOR2(0, 0)},
        {"{\"x\": 1}", VECTOR2(0, 0)},
        {"[3000000000, 1]", VECTOR2(0, 1)},
        {"[true, null, 7]", VECTOR2(0, 0)},
        {"[-4, 1e2, 9]", VECTOR2(-4, 100)},
    };
    for (const Case& c : cases) {
        // Starting from 9 shows that a failed read overwrites the old components with zero.
        VECTOR2 v(9, 9);
        v.ImportJsonRapid(Parse(c.json));
        EXPECT_EQ(v, c.expected) << c.json;
    }

    VECTOR3 v3(9, 9, 9);
    // A missing z reads as 0, but fewer than two elements clears the whole vector. VECTOR4 below
    // is stricter: three elements already give zeros.
    v3.ImportJsonRapid(Parse("[1, 2]"));
    EXPECT_EQ(v3, VECTOR3(1, 2, 0));
    v3.ImportJsonRapid(Parse("[1, 2, 3, 4]"));
    EXPECT_EQ(v3, VECTOR3(1, 2, 3));
    v3.ImportJsonRapid(Parse("[1]"));
    EXPECT_EQ(v3, VECTOR3(0, 0, 0));

    VECTOR4 v4(9, 9, 9, 9);
    v4.ImportJsonRapid(Parse("[1, 0, 0]"));
    EXPECT_EQ(v4, VECTOR4(0, 0, 0, 0));
    v4.ImportJsonRapid(Parse("[1, 0.5, 0, 1]"));
    EXPECT_EQ(v4, VECTOR4(1, 0.5f, 0, 1));
}

TEST(VectorTest, ArchiveStoresTheComponentsInOrder)
{
    std::stringstream stream;
    {
        // The archive writes its closing newline when it is destroyed, so it must go out of scope
        // before the text is compared.
        qvt::TextOArchive ar(stream);
        const VECTOR2 a(1.5f, -2);
        const VECTOR3 b(1, 2, 3);
        const VECTOR4 c(0.25f, 0.5f, 0.75f, 1);
        ar << a << b << c;
    }
    // Class header (untracked, version 0) once per type, then the components in the library's float form.
    EXPECT_EQ(stream.str(),
              "22 serialization::archive 20 0 0 1.500000000e+00 -2.000000000e+00 "
              "0 0 1.000000000e+00 2.000000000e+00 3.000000000e+00 "
              "0 0 2.500000000e-01 5.000000000e-01 7.500000000e-01 1.000000000e+00\n");

    // Taking str() does not move the read position, so the input archive starts at the beginning
    // of the same stream.
    qvt::TextIArchive in(stream);
    VECTOR2 a;
    VECTOR3 b;
    VECTOR4 c;
    in >> a >> b >> c;
    // Exact comparison works because these values are exact binary fractions and lose nothing in
    // decimal form.
    EXPECT_EQ(a, VECTOR2(1.5f, -2));
    EXPECT_EQ(b, VECTOR3(1, 2, 3));
    EXPECT_EQ(c, VECTOR4(0.25f, 0.5f, 0.75f, 1));
}
