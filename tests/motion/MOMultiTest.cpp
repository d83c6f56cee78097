// The multi motion: delegation by percent, copies and splits that keep its parts, and both file forms.

#include "motion/MOBezier.h"
#include "motion/MOMulti.h"
#include "motion/MORotate.h"
#include "motion/MotionTestSupport.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <sstream>

using qvt::test::ExpectPoint;
using qvt::test::StraightMO;

namespace {

MotionObject::Ptr Part(VECTOR3 from, VECTOR3 to, float percent)
{
    auto part = StraightMO(from, to);
    part->SetPercentOfSet(percent);
    return part;
}

// Two parts: the first answers fractions up to 0.5 on y = 0, the second the rest on y = 10; both are asked
// with the fraction of the whole motion.
std::shared_ptr<MOMulti> TwoParts()
{
    auto multi = std::make_shared<MOMulti>();
    multi->AddPart(Part(VECTOR3(0, 0, 0), VECTOR3(10, 0, 0), 0.5f));
    multi->AddPart(Part(VECTOR3(0, 10, 0), VECTOR3(10, 10, 0), 1.0f));
    multi->SetCounts(6);
    multi->SetSubset(1);
    return multi;
}

void ExpectSameMotion(const MotionObject& actual, const MotionObject& expected)
{
    for (float f : {0.0f, 0.2f, 0.5f, 0.7f, 1.0f}) {
        SCOPED_TRACE(f);
        const VECTOR3 point = expected.GetPointAt(f);
        ExpectPoint(actual.GetPointAt(f), point.x, point.y);
    }
}

} // namespace

TEST(MOMultiTest, FractionGoesUnchangedToTheFirstPartThatReachesIt)
{
    const auto multi = TwoParts();
    ExpectPoint(multi->GetPointAt(0.3f), 3, 0);
    ExpectPoint(multi->GetPointAt(0.5f), 5, 0);
    ExpectPoint(multi->GetPointAt(0.7f), 7, 10);
    EXPECT_FLOAT_EQ(multi->GetLength(), 20.0f);
    EXPECT_FLOAT_EQ(multi->GetLengthBetween(0.0f, 0.25f), 5.0f);

    // Headings at the ends come from the first and the last part whatever their percents.
    auto turning = std::make_shared<MOMulti>();
    turning->AddPart(Part(VECTOR3(0, 0, 0), VECTOR3(10, 0, 0), 0.0f));
    turning->AddPart(Part(VECTOR3(0, 0, 0), VECTOR3(0, 10, 0), 0.0f));
    EXPECT_EQ(turning->GetAngleAt(0.0f), StraightMO(VECTOR3(0, 0, 0), VECTOR3(10, 0, 0))->GetAngleAt(0.0f));
    EXPECT_EQ(turning->GetAngleAt(1.0f), StraightMO(VECTOR3(0, 0, 0), VECTOR3(0, 10, 0))->GetAngleAt(1.0f));
}

TEST(MOMultiTest, UncoveredFractionsAndEmptyListsAreLogged)
{
    qvt::test::LogCapture log;
    auto multi = TwoParts();
    multi->GetParts().back()->SetPercentOfSet(0.9f);
    ExpectPoint(multi->GetPointAt(0.95f), 0, 0);
    EXPECT_TRUE(log.Contains("MOMulti::GetPointAt: Could not find requested percent: 0.950000", wxLOG_Error));
    EXPECT_EQ(multi->GetAngleAt(0.95f), 0.0f);
    EXPECT_TRUE(log.Contains("MOMulti::GetAngleAt: Could not find requested percent:", wxLOG_Error));

    log.Clear();
    MOMulti empty;
    EXPECT_EQ(empty.GetAngleAt(0.5f), 0.0f);
    EXPECT_TRUE(log.Contains("MOMulti::GetAngleAt: no paths in the list", wxLOG_Error));
    ExpectPoint(empty.GetPointAt(0.5f), 0, 0);
    EXPECT_TRUE(log.Contains("MOMulti::GetPointAt: Could not find requested percent:", wxLOG_Error));
    EXPECT_EQ(empty.GetLength(), 0.0f);
}

// A copy (as undo records and path copies make) keeps the parts, deeply.
TEST(MOMultiTest, CloneKeepsItsPartsAndSharesNone)
{
    const auto multi = TwoParts();
    const MotionObject::Ptr copy = multi->Clone();
    const auto copyMulti = std::dynamic_pointer_cast<MOMulti>(copy);
    ASSERT_TRUE(copyMulti);
    EXPECT_EQ(copy->GetCounts(), 6);
    EXPECT_EQ(copy->GetSubset(), 1);
    ASSERT_EQ(copyMulti->GetParts().size(), 2u);
    ExpectSameMotion(*copy, *multi);
    copy->SetEndPoint(VECTOR3(20, 20, 0));
    ExpectPoint(multi->GetPointAt(1.0f), 10, 10);
    ExpectPoint(copy->GetPointAt(1.0f), 20, 20);
    ExpectPoint(copy->GetPointAt(0.0f), 0, 0);
    copy->SetStartPoint(VECTOR3(-1, 0, 0));
    ExpectPoint(copy->GetPointAt(0.0f), -1, 0);
    ExpectPoint(multi->GetPointAt(0.0f), 0, 0);
}

// Splitting at f: the first piece answers u as the whole did u x f, this one answers u as the whole did
// f + u x (1 - f).
TEST(MOMultiTest, SplitPiecesReplayTheirShareOfTheMotion)
{
    for (float at : {0.25f, 0.5f, 0.8f}) {
        SCOPED_TRACE(at);
        const auto whole = TwoParts();
        auto rest = TwoParts();
        const MotionObject::Ptr first = rest->SplitAt(at);
        ASSERT_TRUE(std::dynamic_pointer_cast<MOMulti>(first));
        EXPECT_EQ(first->GetCounts(), 8);
        EXPECT_EQ(rest->GetCounts(), 6);
        for (float u : {0.0f, 0.3f, 0.6f, 1.0f}) {
            SCOPED_TRACE(u);
            const VECTOR3 before = whole->GetPointAt(u * at);
            ExpectPoint(first->GetPointAt(u), before.x, before.y);
            const VECTOR3 after = whole->GetPointAt(at + u * (1.0f - at));
            ExpectPoint(rest->GetPointAt(u), after.x, after.y);
        }
    }
}

TEST(MOMultiTest, ArchiveKeepsNestedPartsOfEveryKind)
{
    auto multi = TwoParts();
    auto rotation = std::make_shared<MORotate>();
    rotation->SetAngle(90);
    rotation->SetCenters(VECTOR3(0, 0, 0), VECTOR3(0, 0, 0));
    rotation->SetStartPoint(VECTOR3(5, 0, 0));
    rotation->SetPercentOfSet(1.0f);
    auto inner = std::make_shared<MOMulti>();
    inner->AddPart(rotation);
    inner->SetPercentOfSet(1.0f);
    multi->GetParts().back()->SetPercentOfSet(0.75f);
    multi->AddPart(inner);
    multi->SetPercentOfSet(0.5f);
    multi->SetStepMultiplier(2.0f);

    std::stringstream stream;
    {
        qvt::TextOArchive ar(stream);
        multi->SaveWithType(ar, 0);
        StraightMO(VECTOR3(1, 1, 0), VECTOR3(2, 2, 0), 3)->SaveWithType(ar, 0);
    }
    // A part's class is named at its first pointer in the archive.
    EXPECT_NE(stream.str().find("8 MOBezier"), std::string::npos) << stream.str();
    EXPECT_NE(stream.str().find("8 MORotate"), std::string::npos) << stream.str();

    qvt::test::LogCapture log;
    qvt::TextIArchive ar(stream);
    const MotionObject::Ptr loaded = MotionObject::LoadThisMO(ar, 0);
    const auto loadedMulti = std::dynamic_pointer_cast<MOMulti>(loaded);
    ASSERT_TRUE(loadedMulti);
    EXPECT_FALSE(log.Contains("Defaulted"));
    ASSERT_EQ(loadedMulti->GetParts().size(), 3u);
    EXPECT_EQ(loaded->GetCounts(), 6);
    EXPECT_EQ(loaded->GetPercentOfSet(), 0.5f);
    EXPECT_EQ(loaded->GetStepMultiplier(), 2.0f);
    ExpectSameMotion(*loaded, *multi);
    ExpectPoint(loaded->GetPointAt(0.9f), rotation->GetPointAt(0.9f).x, rotation->GetPointAt(0.9f).y);

    // What follows the multi motion in the archive still reads.
    const MotionObject::Ptr next = MotionObject::LoadThisMO(ar, 0);
    EXPECT_EQ(next->GetCounts(), 3);
    ExpectPoint(next->GetPointAt(1.0f), 2, 2);
}

TEST(MOMultiTest, JsonRoundTripKeepsTheParts)
{
    auto multi = TwoParts();
    rapidjson::Document document;
    document.SetObject();
    multi->EmitJsonRapid(document, document.GetAllocator());
    EXPECT_STREQ(document["path"]["type"].GetString(), "multi");
    // The shared members give other readers the ends of the motion.
    EXPECT_EQ(document["positionEnd"][0].GetDouble(), 100.0);

    const MotionObject::Ptr loaded = MotionObject::CreateForJsonMove(document);
    ASSERT_TRUE(std::dynamic_pointer_cast<MOMulti>(loaded));
    loaded->LoadJsonRapid(document);
    EXPECT_EQ(loaded->GetCounts(), 6);
    EXPECT_EQ(loaded->GetSubset(), 1);
    ExpectSameMotion(*loaded, *multi);
}
