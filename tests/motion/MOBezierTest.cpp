// The curve motion: points, lengths and headings along the curve, splitting, copying and both file forms.

#include "foundation/BezierTestSupport.h"
#include "motion/MOBezier.h"
#include "motion/MORotate.h"
#include "motion/MotionTestSupport.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>

using qvt::test::ExpectPoint;
using qvt::test::SaveText;
using qvt::test::StraightMO;

namespace {

// The argument is copied into a new Bezier, so the motion does not change with the caller's curve.
// The temporary pointer goes away on return, which leaves the test holding no reference to the
// curve.
std::shared_ptr<MOBezier> CurveMO(const Bezier& curve)
{
    return std::make_shared<MOBezier>(std::make_shared<Bezier>(curve));
}

// Saves to the text archive form and loads into a fresh object. The inner scope destroys the
// writing archive before the reading one opens on the same stream, so whatever it still writes at
// its end is there to be read.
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

// Positions in the JSON are ten times the motion's own units: 10 and 30 load as x = 1 and x = 3,
// which gives length 2. The middle half, from 0.25 to 0.75, is then 0.5 x 2 = 1 long.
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

// "line" needs both a single segment and a straight one. Two straight segments round a corner are
// already written as "bezier", since the two ends alone would lose the middle node.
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

        // Whatever type was written, a motion loaded from the same document has to run through the
        // same points, the inner fractions 0.3 and 0.7 included, where a curve reduced to its ends
        // would differ.
        MOBezier loaded;
        loaded.LoadJsonRapid(document);
        EXPECT_NEAR(loaded.GetLength(), object->GetLength(), 1e-4);
        for (float f : {0.0f, 0.3f, 0.7f, 1.0f}) {
            const VECTOR3 expected = object->GetPointAt(f);
            ExpectPoint(loaded.GetPointAt(f), expected.x, expected.y);
        }
    }
}

// The split object itself becomes the second part and keeps its counts, subset and multiplier,
// while the returned part starts with default ones. Its 8 counts are not 4 counts times the
// multiplier 2: the split of a 6-count multi motion gives 8 as well. Neither part has its counts
// divided by the fraction, so a caller that wants them shared out has to set them.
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
    // Moving the end of the copy shows that the curve was copied too: with a shared one the
    // original would also end at (5, 5).
    copy->SetEndPoint(VECTOR3(5, 5, 0));
    ExpectPoint(object->GetPointAt(1.0f), 2, 0);
    ExpectPoint(copy->GetPointAt(1.0f), 5, 5);

    qvt::test::LogCapture log;
    MORotate rotation;
    // Subset 7 differs from the object's 1, so the check below shows that a refused assignment
    // leaves the shared members alone as well as the curve. The cast to MotionObject picks the
    // assignment that takes any kind of motion and finds the mismatch at run time; it logs the
    // failed cast and does not throw it on to the caller.
    rotation.SetSubset(7);
    *object = static_cast<const MotionObject&>(rotation);
    EXPECT_TRUE(log.Contains("MotionObject::operator= - bad_cast:", wxLOG_Error));
    EXPECT_EQ(object->GetSubset(), 1);
    ExpectPoint(object->GetPointAt(1.0f), 2, 0);

    // A null curve is logged and refused, so GetBezier still has a curve to give afterwards.
    object->SetBezier(nullptr);
    EXPECT_TRUE(log.Contains("MOBezier::SetBezier New path is NULL", wxLOG_Error));
    ASSERT_TRUE(object->GetBezier());
}

// Node 1 is the end of the move; taken to (4, 3) it makes the length sqrt(16 + 9) = 5. Node 9 does
// not exist, and moving it has to leave the length at 5.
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
    // Subset, counts and multiplier are set away from the values a new motion has (0, 8 and 1), so
    // a member left out of the archive would show up after loading.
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
        // The values 1, 5 and 2.0 come back as subset, counts and step multiplier. The order of
        // the fields is the format: the archive is read by position, so one value more or less
        // shifts all that follow.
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
        // Without headers the three values follow the curve directly, as subset, counts and
        // percent of the set.
        ar << 3 << 12 << 0.5f;
    }
    // Reports drill format 0.8, below the 0.9 limit. The stream carries no version of its own and
    // Load is not passed one, so this object has to exist before Load runs and outlive it;
    // otherwise the first numbers of the curve could be taken for a class header.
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

namespace {

std::string MoveJson(const MOBezier& object)
{
    rapidjson::Document document;
    document.SetObject();
    object.EmitJsonRapid(document, document.GetAllocator());
    return qvt::test::ToJsonText(document);
}

// Compares exactly and includes z, where ExpectPoint allows a tolerance. NaN does not equal NaN,
// so a NaN component fails even when both sides have it.
void ExpectSamePoint(const VECTOR3& actual, const VECTOR3& expected)
{
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(actual[c], expected[c]) << "component " << c;
}

// The same straight move twice: kept as its ends, and as a curve that the caller shares (so it stays a curve).
struct StraightTwins {
    std::shared_ptr<MOBezier> straight = std::make_shared<MOBezier>();
    // This second reference is what keeps the other twin a curve. It has to be declared before the
    // member below, because members are initialised in declaration order and that one is built
    // from it.
    std::shared_ptr<Bezier> shared = std::make_shared<Bezier>(true);
    std::shared_ptr<MOBezier> curve = std::make_shared<MOBezier>(shared);

    StraightTwins(const VECTOR3& from, const VECTOR3& to)
    {
        for (const auto& object : {straight, curve}) {
            object->SetStartPoint(from);
            object->SetEndPoint(to);
        }
    }
};

// In order: a move of no length, one of length 5 (3 across, 4 up), one with ends that floats
// cannot hold exactly, a vertical one with exact ends, and one so short that its squared
// differences, around 1e-40, fall below the normal float range.
const std::pair<VECTOR3, VECTOR3> kStraightEnds[] = {
    {VECTOR3(0, 0, 0), VECTOR3(0, 0, 0)},
    {VECTOR3(1, 2, 0), VECTOR3(4, 6, 0)},
    {VECTOR3(-3.3f, 0.7f, 0), VECTOR3(5.1f, -2.9f, 0)},
    {VECTOR3(7.25f, -1.5f, 0), VECTOR3(7.25f, 11.125f, 0)},
    {VECTOR3(1e-20f, 0, 0), VECTOR3(3e-20f, 1e-20f, 0)},
};

// Besides ordinary fractions these take in values outside 0 to 1, values just inside both ends,
// and NaN, so clamping and end cases must agree between the two forms too.
const float kPercents[] = {-0.25f, 0.0f, 1e-7f, 0.1f, 0.25f, 1.0f / 3.0f, 0.5f, 0.7f, 0.999999f, 1.0f, 1.25f,
                           std::nanf("")};

} // namespace

// A straight move kept as its two ends answers, writes and cuts to the bit as the curve of the same line does.
TEST(MOBezierTest, AStraightMoveAnswersAsItsCurveWould)
{
    for (const auto& [from, to] : kStraightEnds) {
        SCOPED_TRACE(testing::Message() << "from " << from.x << "," << from.y << " to " << to.x << "," << to.y);
        StraightTwins twins(from, to);
        // Without these two checks the comparison could pass on two objects of the same form and
        // prove nothing.
        ASSERT_TRUE(twins.straight->IsStraight());
        ASSERT_FALSE(twins.curve->IsStraight());
        EXPECT_EQ(twins.straight->GetLength(), twins.curve->GetLength());
        for (float pct : kPercents) {
            SCOPED_TRACE(testing::Message() << "at " << pct);
            ExpectSamePoint(twins.straight->GetPointAt(pct), twins.curve->GetPointAt(pct));
            EXPECT_EQ(twins.straight->GetAngleAt(pct), twins.curve->GetAngleAt(pct));
        }
        EXPECT_EQ(SaveText(*twins.straight), SaveText(*twins.curve));
        EXPECT_EQ(MoveJson(*twins.straight), MoveJson(*twins.curve));

        for (float pct : kPercents) {
            SCOPED_TRACE(testing::Message() << "cut at " << pct);
            // SplitAt leaves the object holding the rest of the move, so each cut needs a fresh
            // pair.
            StraightTwins cut(from, to);
            const MotionObject::Ptr straightBefore = cut.straight->SplitAt(pct);
            const MotionObject::Ptr curveBefore = cut.curve->SplitAt(pct);
            const auto& a = static_cast<const MOBezier&>(*straightBefore);
            const auto& b = static_cast<const MOBezier&>(*curveBefore);
            // The form is compared on the returned parts alone. The rest of the curve twin still
            // has its curve held by the pair, so for the remainders the saved text and the points
            // are compared instead.
            EXPECT_EQ(a.IsStraight(), b.IsStraight());
            EXPECT_EQ(SaveText(a), SaveText(b));
            EXPECT_EQ(SaveText(*cut.straight), SaveText(*cut.curve));
            for (float at : {0.0f, 0.5f, 1.0f}) {
                ExpectSamePoint(a.GetPointAt(at), b.GetPointAt(at));
                ExpectSamePoint(cut.straight->GetPointAt(at), cut.curve->GetPointAt(at));
            }
        }
    }
}

// The curve of a straight move is made when asked and kept: changes made through it reach the move. A curve no
// one else holds goes back to two ends when it is a plain line, in copies and in files; a shared one stays shared.
TEST(MOBezierTest, TheCurveOfAStraightMoveIsMadeOnceAskedAndSharedCurvesStayShared)
{
    auto object = StraightMO(VECTOR3(1, 1, 0), VECTOR3(5, 4, 0));
    // Taken before GetBezier is called, since that call turns the two ends into a curve. The same
    // text afterwards shows that the change of form does not reach the file.
    const std::string saved = SaveText(*object);
    const std::shared_ptr<Bezier> curve = object->GetBezier();
    ASSERT_TRUE(curve);
    EXPECT_FALSE(object->IsStraight());
    EXPECT_EQ(curve.get(), object->GetBezier().get());
    EXPECT_EQ(SaveText(*object), saved);
    ExpectSamePoint(*curve->GetNodePosition(0), VECTOR3(1, 1, 0));
    ExpectSamePoint(*curve->GetNodePosition(1), VECTOR3(5, 4, 0));

    const MotionObject::Ptr copy = object->Clone();
    EXPECT_TRUE(static_cast<const MOBezier&>(*copy).IsStraight());
    EXPECT_EQ(SaveText(static_cast<const MOBezier&>(*copy)), saved);
    const auto loaded = RoundTripArchive(*object);
    EXPECT_TRUE(loaded->IsStraight());
    EXPECT_EQ(SaveText(*loaded), saved);

    // The edit goes straight to the curve, and the move is not told of it. Its saved text changes
    // all the same, because it holds this very curve. The segment is no longer a plain line, so
    // from here on copies and loaded files keep the curve; the ends stay where they were.
    curve->SetSegmentTypeAfter(BezierPartCurve, 0);
    curve->Recalculate();
    EXPECT_NE(SaveText(*object), saved);
    const MotionObject::Ptr curvedCopy = object->Clone();
    EXPECT_FALSE(static_cast<const MOBezier&>(*curvedCopy).IsStraight());
    EXPECT_EQ(SaveText(static_cast<const MOBezier&>(*curvedCopy)), SaveText(*object));
    EXPECT_FALSE(RoundTripArchive(*object)->IsStraight());
    ExpectSamePoint(object->GetPointAt(0.0f), VECTOR3(1, 1, 0));
    ExpectSamePoint(object->GetPointAt(1.0f), VECTOR3(5, 4, 0));

    // A copy into an object whose curve someone holds goes into that curve.
    auto target = std::make_shared<MOBezier>();
    // Holding the pointer across the assignment shows that the new values are written into the
    // existing curve. Were the curve replaced, this holder would be left with the old points.
    const std::shared_ptr<Bezier> held = target->GetBezier();
    *target = *StraightMO(VECTOR3(2, 0, 0), VECTOR3(2, 9, 0));
    EXPECT_EQ(target->GetBezier().get(), held.get());
    ExpectSamePoint(*held->GetNodePosition(1), VECTOR3(2, 9, 0));

    // A plain line by shape, but the test also holds it, so the motion must not reduce it to two
    // ends: the node moved afterwards from (3, 0) to (3, 3) has to show in the motion's end point.
    auto line = std::make_shared<Bezier>(std::vector<VECTOR3>{VECTOR3(0, 0, 0), VECTOR3(3, 0, 0)});
    MOBezier sharing(line);
    line->MoveNodeTo(VECTOR3(3, 3, 0), 1);
    EXPECT_FALSE(sharing.IsStraight());
    ExpectSamePoint(sharing.GetPointAt(1.0f), VECTOR3(3, 3, 0));
}
