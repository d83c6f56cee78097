// The rotation motion: its 51 samples, points and headings, start and end edits, splitting and both file forms.

#include "motion/MOBezier.h"
#include "motion/MORotate.h"
#include "motion/MotionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using qvt::test::ExpectPoint;

namespace {

const float kPi = 3.14159265f;

// A rotation of `angle` degrees about centres c1 -> c2 from start.
std::shared_ptr<MORotate> Rotation(VECTOR2 start, VECTOR2 c1, VECTOR2 c2, float angle, bool follows = false)
{
    auto rotation = std::make_shared<MORotate>();
    rotation->SetAngle(angle);
    rotation->SetCenters(VECTOR3(c1), VECTOR3(c2));
    rotation->SetStartPoint(VECTOR3(start));
    if (c1 != c2) {
        // SetStartPoint without the flag puts both centres on the first; set the travel again.
        rotation->SetCenters(VECTOR3(c1), VECTOR3(c2));
    }
    rotation->SetCenterFollowsStart(follows);
    return rotation;
}

} // namespace

TEST(MORotateTest, SamplesFollowTheTurnAboutTheTravellingCentre)
{
    struct Case {
        const char* name;
        VECTOR2 start, c1, c2;
        float angle;
        VECTOR2 end;
        float length;
    };
    const float quarter = 5.0f * 50.0f * 2.0f * std::sin(kPi / 4.0f / 50.0f);
    const float full = 5.0f * 50.0f * 2.0f * std::sin(kPi / 50.0f);
    const Case cases[] = {
        {"on the centre: straight travel", VECTOR2(1, 1), VECTOR2(1, 1), VECTOR2(4, 5), 90, VECTOR2(4, 5), 5},
        {"on the centre, no travel", VECTOR2(1, 1), VECTOR2(1, 1), VECTOR2(1, 1), 90, VECTOR2(1, 1), 0},
        {"angle 0", VECTOR2(5, 0), VECTOR2(0, 0), VECTOR2(0, 0), 0, VECTOR2(5, 0), 0},
        {"quarter turn counter-clockwise", VECTOR2(5, 0), VECTOR2(0, 0), VECTOR2(0, 0), 90, VECTOR2(0, 5), quarter},
        {"quarter turn clockwise", VECTOR2(5, 0), VECTOR2(0, 0), VECTOR2(0, 0), -90, VECTOR2(0, -5), quarter},
        {"full turn", VECTOR2(5, 0), VECTOR2(0, 0), VECTOR2(0, 0), 360, VECTOR2(5, 0), full},
        {"half turn while the centre travels", VECTOR2(1, 0), VECTOR2(0, 0), VECTOR2(10, 0), 180, VECTOR2(9, 0),
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rotation = Rotation(c.start, c.c1, c.c2, c.angle);
        ASSERT_EQ(rotation->GetSamples().size(), 51u);
        ExpectPoint(rotation->GetPointAt(0.0f), c.start.x, c.start.y);
        ExpectPoint(rotation->GetPointAt(1.0f), c.end.x, c.end.y);
        EXPECT_NEAR(rotation->GetEnd().x, c.end.x, 1e-4);
        EXPECT_NEAR(rotation->GetEnd().y, c.end.y, 1e-4);
        if (c.length >= 0) {
            EXPECT_NEAR(rotation->GetLength(), c.length, 1e-3);
        }
        EXPECT_NEAR(rotation->GetLengthBetween(0.25f, 0.75f), rotation->GetLength() / 2, 1e-5);
    }
}

TEST(MORotateTest, PointsAndHeadingsAtFractions)
{
    const auto rotation = Rotation(VECTOR2(5, 0), VECTOR2(0, 0), VECTOR2(0, 0), 90);
    const auto& samples = rotation->GetSamples();
    // The sample index is the fraction times 51: from 50/51 on the point is the last sample.
    ExpectPoint(rotation->GetPointAt(50.0f / 51.0f), 0, 5);
    ExpectPoint(rotation->GetPointAt(0.99f), 0, 5);
    ExpectPoint(rotation->GetPointAt(-0.5f), 5, 0);
    ExpectPoint(rotation->GetPointAt(-0.001f), 5, 0);
    const VECTOR2 middle = samples[25] + (samples[26] - samples[25]) * 0.5f;
    ExpectPoint(rotation->GetPointAt(25.5f / 51.0f), middle.x, middle.y);
    // The heading is the direction of travel plus 90: the first chord of the quarter turn runs at 90.9 degrees.
    EXPECT_NEAR(rotation->GetAngleAt(0.0f), 180.9f, 1e-3);
    EXPECT_NEAR(rotation->GetAngleAt(1.0f), 269.1f, 1e-3);

    EXPECT_EQ(Rotation(VECTOR2(5, 0), VECTOR2(0, 0), VECTOR2(0, 0), 0)->GetAngleAt(0.5f), 0.0f);
    EXPECT_EQ(Rotation(VECTOR2(1, 1), VECTOR2(1, 1), VECTOR2(1, 1), 45)->GetAngleAt(0.5f), 0.0f);
}

TEST(MORotateTest, StartAndEndEditsMoveTheCentres)
{
    // Without the flag the start turns about a pivot that stays, and both centres end on the first.
    auto preview = Rotation(VECTOR2(5, 0), VECTOR2(0, 0), VECTOR2(2, 0), 90);
    preview->SetStartPoint(VECTOR3(0, 3, 0));
    EXPECT_EQ(preview->GetCenter2(), preview->GetCenter1());
    ExpectPoint(preview->GetPointAt(0.0f), 0, 3);

    // With it the first centre follows the start: radius and turn stay.
    auto committed = Rotation(VECTOR2(5, 0), VECTOR2(0, 0), VECTOR2(0, 0), 90, true);
    committed->SetStartPoint(VECTOR3(6, 1, 0));
    EXPECT_EQ(committed->GetCenter1(), VECTOR2(1, 1));
    EXPECT_EQ(committed->GetCenter2(), VECTOR2(0, 0));
    EXPECT_NEAR((committed->GetStart() - committed->GetCenter1()).GetLength(), 5.0, 1e-5);
    ExpectPoint(committed->GetPointAt(1.0f), 0, 5);

    // Onto the current end: start and first centre go there, the path becomes the travel to the second centre.
    auto ontoEnd = Rotation(VECTOR2(5, 0), VECTOR2(0, 0), VECTOR2(0, 0), 90, true);
    const VECTOR2 end = ontoEnd->GetEnd();
    ontoEnd->SetStartPoint(VECTOR3(end));
    EXPECT_EQ(ontoEnd->GetStart(), end);
    EXPECT_EQ(ontoEnd->GetCenter1(), end);
    EXPECT_EQ(ontoEnd->GetEnd(), VECTOR2(0, 0));

    // The end moves the second centre by the offset.
    auto moved = Rotation(VECTOR2(5, 0), VECTOR2(0, 0), VECTOR2(0, 0), 90);
    const std::vector<VECTOR2> before = moved->GetSamples();
    moved->SetEndPoint(VECTOR3(moved->GetEnd()));
    EXPECT_EQ(moved->GetSamples(), before);
    moved->SetEndPoint(VECTOR3(2, 7, 0));
    EXPECT_NEAR(moved->GetCenter2().x, 2, 1e-5);
    EXPECT_NEAR(moved->GetCenter2().y, 2, 1e-5);
    ExpectPoint(moved->GetPointAt(1.0f), 2, 7);
}

// A rotation the rotate-path tool installed and the same rotation read back from a drill file behave alike when
// the performer is moved at its start (a drag, then the undo that puts it back): the performer still arrives
// where the next set holds it, and the move back gives the very path again. Read with the flag off, the start
// turned about the first centre and the centre's travel was lost: the rotation ended some 7 steps off its
// arrival, and the move back left it 24 steps off.
TEST(MORotateTest, ARotationReadFromADrillFileKeepsItsArrivalWhenItsStartMoves)
{
    const auto installed = Rotation(VECTOR2(5, 0), VECTOR2(0, 0), VECTOR2(4, 2), 90, true);
    rapidjson::Document document;
    document.SetObject();
    installed->EmitJsonRapid(document, document.GetAllocator());
    auto read = std::make_shared<MORotate>();
    read->LoadJsonRapid(document);

    for (const auto& [name, rotation] : {std::pair{"installed", installed}, std::pair{"read from a file", read}}) {
        SCOPED_TRACE(name);
        const std::vector<VECTOR2> before = rotation->GetSamples();
        const VECTOR2 arrival = rotation->GetEnd();
        ExpectPoint(rotation->GetPointAt(1.0f), 4, 7);
        rotation->SetStartPoint(VECTOR3(6, -1, 0));
        ExpectPoint(rotation->GetPointAt(0.0f), 6, -1);
        ExpectPoint(rotation->GetPointAt(1.0f), arrival.x, arrival.y);
        rotation->SetStartPoint(VECTOR3(5, 0, 0));
        const std::vector<VECTOR2> after = rotation->GetSamples();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(after[i].x, before[i].x, 1e-4) << i;
            EXPECT_NEAR(after[i].y, before[i].y, 1e-4) << i;
        }
    }
}

// Splitting must not open a gap in the path, also when the centre travels.
TEST(MORotateTest, SplitPiecesJoinAndKeepTheWholeTurn)
{
    struct Case {
        const char* name;
        VECTOR2 start, c1, c2;
        float angle, at;
    };
    const Case cases[] = {
        {"one centre", VECTOR2(5, 0), VECTOR2(0, 0), VECTOR2(0, 0), 90, 0.5f},
        {"travelling centre", VECTOR2(5, 0), VECTOR2(0, 0), VECTOR2(4, 2), 120, 0.25f},
        {"on the centre", VECTOR2(0, 0), VECTOR2(0, 0), VECTOR2(4, 0), 90, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rotation = Rotation(c.start, c.c1, c.c2, c.angle);
        const VECTOR2 wholeEnd = rotation->GetEnd();
        const float wholeLength = rotation->GetLength();
        const MotionObject::Ptr first = rotation->SplitAt(c.at);
        auto firstRotation = std::dynamic_pointer_cast<MORotate>(first);
        ASSERT_TRUE(firstRotation);
        EXPECT_TRUE(firstRotation->GetCenterFollowsStart());
        EXPECT_EQ(first->GetCounts(), 8);
        ExpectPoint(first->GetPointAt(0.0f), c.start.x, c.start.y);
        const VECTOR3 join = first->GetPointAt(1.0f);
        ExpectPoint(rotation->GetPointAt(0.0f), join.x, join.y);
        ExpectPoint(rotation->GetPointAt(1.0f), wholeEnd.x, wholeEnd.y);
        EXPECT_NEAR(firstRotation->GetAngle(), c.angle * c.at, 1e-4);
        EXPECT_NEAR(rotation->GetAngle(), c.angle * (1 - c.at), 1e-4);
        EXPECT_NEAR(first->GetLength() + rotation->GetLength(), wholeLength, 2e-3);
    }
}

TEST(MORotateTest, CopiesOnlyFromRotations)
{
    auto rotation = Rotation(VECTOR2(5, 0), VECTOR2(0, 0), VECTOR2(1, 0), 90, true);
    rotation->SetSubset(2);
    rotation->SetColour(VECTOR4(1, 0, 0, 1));
    const auto copy = std::dynamic_pointer_cast<MORotate>(rotation->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetSamples(), rotation->GetSamples());
    EXPECT_EQ(copy->GetSubset(), 2);
    EXPECT_TRUE(copy->GetCenterFollowsStart());
    EXPECT_EQ(copy->GetColour(), VECTOR4(1, 0, 0, 1));

    const std::vector<VECTOR2> before = rotation->GetSamples();
    *rotation = static_cast<const MotionObject&>(MOBezier());
    EXPECT_EQ(rotation->GetSamples(), before);
    EXPECT_EQ(rotation->GetSubset(), 2);
}

TEST(MORotateTest, JsonRoundTripAndLenientReading)
{
    auto rotation = Rotation(VECTOR2(5, 0), VECTOR2(0, 0), VECTOR2(1, 1), 90);
    rotation->SetCounts(6);
    rotation->SetSubset(1);
    rapidjson::Document document;
    document.SetObject();
    rotation->EmitJsonRapid(document, document.GetAllocator());
    const rapidjson::Value& path = document["path"];
    EXPECT_STREQ(path["type"].GetString(), "rotate");
    EXPECT_EQ(path["start"][0].GetDouble(), 50.0);
    EXPECT_EQ(path["center2"][1].GetDouble(), 10.0);
    EXPECT_EQ(path["angle"].GetDouble(), 90.0);
    ASSERT_TRUE(MotionObject::CreateForJsonMove(document));
    EXPECT_TRUE(std::dynamic_pointer_cast<MORotate>(MotionObject::CreateForJsonMove(document)));

    MORotate loaded;
    loaded.LoadJsonRapid(document);
    EXPECT_EQ(loaded.GetCounts(), 6);
    EXPECT_EQ(loaded.GetSubset(), 1);
    EXPECT_TRUE(loaded.GetCenterFollowsStart()) << "a stored rotation is an installed one";
    for (float f : {0.0f, 0.4f, 1.0f}) {
        const VECTOR3 expected = rotation->GetPointAt(f);
        ExpectPoint(loaded.GetPointAt(f), expected.x, expected.y);
    }

    rapidjson::Document lenient;
    lenient.Parse(R"({"path": {"type": "rotate", "start": [50, 0], "center1": [7], "angle": 90}})");
    MORotate partial;
    partial.LoadJsonRapid(lenient);
    EXPECT_EQ(partial.GetAngle(), 90.0f);
    EXPECT_EQ(partial.GetCenter1(), VECTOR2(0, 0));
    ExpectPoint(partial.GetPointAt(1.0f), 0, 5);
}

TEST(MORotateTest, ArchiveRoundTripAndOlderDrillLayout)
{
    auto rotation = Rotation(VECTOR2(5, 0), VECTOR2(0, 0), VECTOR2(1, 0), 90, true);
    rotation->SetCounts(4);
    rotation->SetPercentOfSet(0.5f);
    std::stringstream stream;
    {
        qvt::TextOArchive ar(stream);
        rotation->SaveWithType(ar, 0);
    }
    {
        qvt::TextIArchive ar(stream);
        const auto loaded = std::dynamic_pointer_cast<MORotate>(MotionObject::LoadThisMO(ar, 0));
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(loaded->GetCenterFollowsStart());
        EXPECT_EQ(loaded->GetCounts(), 4);
        EXPECT_EQ(loaded->GetPercentOfSet(), 0.5f);
        EXPECT_EQ(loaded->GetSamples(), rotation->GetSamples());
    }

    std::ostringstream older;
    {
        qvt::TextOArchive ar(older);
        ar << VECTOR2(0, 0) << VECTOR2(5, 0) << VECTOR2(0, 5) << VECTOR2(0, 0);
        ar << 1.0f << 2.0f << 3.0f;
        ar << false << 7.0f << 90.0f;
        ar << 2 << 5 << 1.0f;
    }
    qvt::test::FakeSetQueries oldDrill({}, 0.8f);
    std::istringstream in(older.str());
    qvt::TextIArchive ar(in);
    MORotate loaded;
    loaded.Load(ar);
    EXPECT_EQ(loaded.GetSubset(), 2);
    EXPECT_EQ(loaded.GetCounts(), 5);
    ExpectPoint(loaded.GetPointAt(1.0f), 0, 5);
    EXPECT_NEAR(loaded.GetLength(), 5.0f * 100.0f * std::sin(kPi / 200.0f), 1e-3);
}
