// The curve motion: points, lengths and headings along the curve, splitting, copying and both file forms.

#include "foundation/BezierTestSupport.h"
#include "motion/MOBezier.h"
#include "motion/MORotate.h"
#include "motion/MotionTestSupport.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <sstream>

using qvt::test::ExpectPoint;
using qvt::test::StraightMO;

namespace {

std::shared_ptr<MOBezier> CurveMO(const Bezier& curve)
{
    return std::make_shared<MOBezier>(std::make_shared<Bezier>(curve));
}

std::shared_ptr<MOBezier> RoundTripArchive(const MOBezier& object)
{
    std::stringstream stream;
    {
        qvt::TextOArchive ar(stream);
        object.Save(ar);
    }
    qvt::TextIArchive ar(stream);
    auto loaded = std::make_shared<MOBezier>();
    loaded->Load(ar);
    return loaded;
}

} // namespace

TEST(MOBezierTest, NewCurveMotionStandsAtTheOrigin)
{
    MOBezier object;
    EXPECT_EQ(object.GetLength(), 0.0f);
    for (float f : {0.0f, 0.5f, 1.0f})
        ExpectPoint(object.GetPointAt(f), 0, 0);
}

TEST(MOBezierTest, ReadsAStraightMoveFromItsPositions)
{
    rapidjson::Document document;
    document.Parse(R"({"subset": 1, "counts": 4, "position": [10, 0], "positionEnd": [30, 0],
                       "path": {"type": "line"}})");
    MOBezier object;
    object.LoadJsonRapid(document);
    EXPECT_EQ(object.GetSubset(), 1);
    EXPECT_EQ(object.GetCounts(), 4);
    EXPECT_FLOAT_EQ(object.GetLength(), 2.0f);
    ExpectPoint(object.GetPointAt(0.0f), 1, 0);
    ExpectPoint(object.GetPointAt(0.5f), 2, 0);
    ExpectPoint(object.GetPointAt(1.0f), 3, 0);
    EXPECT_FLOAT_EQ(object.GetLengthBetween(0.25f, 0.75f), 1.0f);
}

TEST(MOBezierTest, JsonWritesTheFullCurveOnlyWhenItIsNotOneLine)
{
    using qvt::test::Curve;
    using qvt::test::Line;
    using qvt::test::MakeCurve;
    struct Case {
        const char* name;
        Bezier curve;
        const char* type;
    };
    const Case cases[] = {
        {"line", MakeCurve({VECTOR3(0, 0, 0), VECTOR3(2, 0, 0)}, {Line()}), "line"},
        {"three nodes", MakeCurve({VECTOR3(0, 0, 0), VECTOR3(2, 0, 0), VECTOR3(2, 2, 0)}, {Line(), Line()}),
         "bezier"},
        {"curved", MakeCurve({VECTOR3(0, 0, 0), VECTOR3(4, 0, 0)}, {Curve(VECTOR3(1, 2, 0), VECTOR3(3, 2, 0))}),
         "bezier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = CurveMO(c.curve);
        rapidjson::Document document;
        document.SetObject();
        object->EmitJsonRapid(document, document.GetAllocator());
        ASSERT_TRUE(document.HasMember("path"));
        EXPECT_STREQ(document["path"]["type"].GetString(), c.type);

        MOBezier loaded;
        loaded.LoadJsonRapid(document);
        EXPECT_NEAR(loaded.GetLength(), object->GetLength(), 1e-4);
        for (float f : {0.0f, 0.3f, 0.7f, 1.0f}) {
            const VECTOR3 expected = object->GetPointAt(f);
            ExpectPoint(loaded.GetPointAt(f), expected.x, expected.y);
        }
    }
}

TEST(MOBezierTest, SplitGivesTheFirstPartAsANewObject)
{
    auto object = StraightMO(VECTOR3(0, 0, 0), VECTOR3(2, 0, 0), 4, 3);
    object->SetStepMultiplier(2.0f);
    const MotionObject::Ptr before = object->SplitAt(0.5f);
    ASSERT_TRUE(std::dynamic_pointer_cast<MOBezier>(before));
    ExpectPoint(before->GetPointAt(0.0f), 0, 0);
    ExpectPoint(before->GetPointAt(1.0f), 1, 0);
    EXPECT_EQ(before->GetCounts(), 8);
    EXPECT_EQ(before->GetSubset(), 0);
    EXPECT_EQ(before->GetStepMultiplier(), 1.0f);
    ExpectPoint(object->GetPointAt(0.0f), 1, 0);
    ExpectPoint(object->GetPointAt(1.0f), 2, 0);
    EXPECT_EQ(object->GetCounts(), 4);
    EXPECT_EQ(object->GetSubset(), 3);
    EXPECT_EQ(object->GetStepMultiplier(), 2.0f);
}

TEST(MOBezierTest, CloneOwnsItsCurveAndOtherKindsAreRefused)
{
    auto object = StraightMO(VECTOR3(0, 0, 0), VECTOR3(2, 0, 0), 4, 1);
    object->SetIsSubhold(true);
    const MotionObject::Ptr copy = object->Clone();
    EXPECT_EQ(copy->GetCounts(), 4);
    EXPECT_EQ(copy->GetSubset(), 1);
    EXPECT_TRUE(copy->IsSubhold());
    copy->SetEndPoint(VECTOR3(5, 5, 0));
    ExpectPoint(object->GetPointAt(1.0f), 2, 0);
    ExpectPoint(copy->GetPointAt(1.0f), 5, 5);

    qvt::test::LogCapture log;
    MORotate rotation;
    rotation.SetSubset(7);
    *object = static_cast<const MotionObject&>(rotation);
    EXPECT_TRUE(log.Contains("MotionObject::operator= - bad_cast:", wxLOG_Error));
    EXPECT_EQ(object->GetSubset(), 1);
    ExpectPoint(object->GetPointAt(1.0f), 2, 0);

    object->SetBezier(nullptr);
    EXPECT_TRUE(log.Contains("MOBezier::SetBezier New path is NULL", wxLOG_Error));
    ASSERT_TRUE(object->GetBezier());
}

TEST(MOBezierTest, MovingAndClickingHandlesReachTheCurve)
{
    auto object = StraightMO(VECTOR3(0, 0, 0), VECTOR3(2, 0, 0));
    object->MovePoint(2, {BezierHandleNode, 1}, VECTOR3(4, 3, 0), true);
    EXPECT_FLOAT_EQ(object->GetLength(), 5.0f);
    object->MovePoint(2, {BezierHandleNode, 9}, VECTOR3(1, 1, 0), true);
    EXPECT_FLOAT_EQ(object->GetLength(), 5.0f);
}

TEST(MOBezierTest, ArchiveRoundTripsTheCurveAndTheSharedMembers)
{
    using qvt::test::Curve;
    using qvt::test::Line;
    auto object = CurveMO(qvt::test::MakeCurve({VECTOR3(0, 0, 0), VECTOR3(4, 0, 0), VECTOR3(4, 4, 0)},
                                               {Curve(VECTOR3(1, 2, 0), VECTOR3(3, 2, 0)), Line()}));
    object->SetSubset(2);
    object->SetCounts(6);
    object->SetPercentOfSet(0.75f);
    object->SetStepMultiplier(0.5f);
    const auto loaded = RoundTripArchive(*object);
    EXPECT_EQ(loaded->GetSubset(), 2);
    EXPECT_EQ(loaded->GetCounts(), 6);
    EXPECT_EQ(loaded->GetPercentOfSet(), 0.75f);
    EXPECT_EQ(loaded->GetStepMultiplier(), 0.5f);
    EXPECT_EQ(loaded->GetBezier()->GetNodeCount(), 3);
    EXPECT_NEAR(loaded->GetLength(), object->GetLength(), 1e-5);
    for (float f : {0.2f, 0.5f, 0.9f}) {
        const VECTOR3 expected = object->GetPointAt(f);
        ExpectPoint(loaded->GetPointAt(f), expected.x, expected.y, 1e-5);
    }
}

// Class version 0 held the curve object inline; drills older than format 0.9 held the curve and three members
// with no header at all. Both are written here field by field as those versions did.
TEST(MOBezierTest, ArchiveReadsTheInlineCurveOfOlderFiles)
{
    const Bezier curve = qvt::test::MakeCurve({VECTOR3(1, 0, 0), VECTOR3(1, 3, 0)}, {qvt::test::Line()});

    std::ostringstream version0;
    {
        qvt::TextOArchive ar(version0);
        ar << 0 << 0;   // MOBezier: not tracked, class version 0
        ar << curve;
        ar << 0 << 4;   // MotionObject: not tracked, class version 4
        ar << 0 << 1 << 5 << 0.5f << 2.0f << false;
    }
    {
        std::istringstream in(version0.str());
        qvt::TextIArchive ar(in);
        MOBezier loaded;
        loaded.Load(ar);
        EXPECT_EQ(loaded.GetSubset(), 1);
        EXPECT_EQ(loaded.GetCounts(), 5);
        EXPECT_EQ(loaded.GetStepMultiplier(), 2.0f);
        ExpectPoint(loaded.GetPointAt(1.0f), 1, 3);
    }

    std::ostringstream older;
    {
        qvt::TextOArchive ar(older);
        ar << curve;
        ar << 3 << 12 << 0.5f;
    }
    qvt::test::FakeSetQueries oldDrill({}, 0.8f);
    std::istringstream in(older.str());
    qvt::TextIArchive ar(in);
    MOBezier loaded;
    loaded.Load(ar);
    EXPECT_EQ(loaded.GetSubset(), 3);
    EXPECT_EQ(loaded.GetCounts(), 12);
    EXPECT_EQ(loaded.GetPercentOfSet(), 0.5f);
    EXPECT_FLOAT_EQ(loaded.GetLength(), 3.0f);
}
