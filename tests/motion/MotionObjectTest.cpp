// The members every motion object shares: defaults, the factories, the JSON members and the archive versions.

#include "motion/MOBezier.h"
#include "motion/MOMulti.h"
#include "motion/MORotate.h"
#include "motion/MotionTestSupport.h"
#include "setdata/PerformerSetData.h"
#include "support/TestLog.h"
#include "support/JsonText.h"

#include <gtest/gtest.h>

#include <sstream>

using qvt::test::ExpectPoint;
using qvt::test::SaveText;
using qvt::test::StraightMO;

namespace {

// Checks the state that the curve, rotate and multi motion objects have in common, along three
// routes: the type codes, JSON and the text archive. The JSON tests read into an object whose
// members already differ from the defaults, or compare the exact text written. The archive tests
// save a straight move, cut the common record off its end, put a record of another version after
// the unchanged head, and read the result into a new MOBezier through the helper below.
std::shared_ptr<MOBezier> LoadBezierText(const std::string& text)
{
    std::istringstream in(text);
    qvt::TextIArchive ar(in);
    auto object = std::make_shared<MOBezier>();
    object->Load(ar);
    return object;
}

rapidjson::Document Parse(const char* text)
{
    return qvt::test::ParseJson(text);
}

} // namespace

TEST(MotionObjectTest, NewObjectsOfEveryKindHaveTheSharedDefaults)
{
    // The multi object is made directly because CreateMO knows no code for it: its type is 2, yet
    // CreateMO(2) gives null, as does the unused code 7.
    const MotionObject::Ptr objects[] = {MotionObject::CreateMO(0), MotionObject::CreateMO(1),
                                         std::make_shared<MOMulti>()};
    const int types[] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(objects[i]);
        EXPECT_EQ(objects[i]->GetType(), types[i]);
        EXPECT_EQ(objects[i]->GetSubset(), 0);
        EXPECT_EQ(objects[i]->GetCounts(), 8);
        EXPECT_EQ(objects[i]->GetPercentOfSet(), 0.0f);
        EXPECT_EQ(objects[i]->GetStepMultiplier(), 1.0f);
        EXPECT_FALSE(objects[i]->IsSubhold());
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<MOBezier>(objects[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<MORotate>(objects[1]));
    EXPECT_FALSE(MotionObject::CreateMO(2));
    EXPECT_FALSE(MotionObject::CreateMO(7));
}

TEST(MotionObjectTest, JsonReaderPlacesTheEndsAndResetsMissingMembers)
{
    // JSON positions are ten times the object's own units, so [10, 20] is read as (1, 2). For the
    // start, positionStart wins over positionBegin, which wins over position. A position on its
    // own also moves the end, but beside positionBegin it leaves the end at (9, 9). A missing
    // multiplier or hold goes back to 1 or false, while a missing subset stays 5. Values of the
    // wrong kind, such as "2" for the subset or 1 for the hold, count as missing, and 4294967295
    // wraps to -1.
    struct Case {
        const char* json;
        float startX, startY, endX, endY;
        float multiplier;
        bool hold;
        int subset;
    };
    // Every object starts as subset 5, multiplier 3, a hold, from (9, 9) to (9, 9).
    const Case cases[] = {
        {R"({"position": [10, 20]})", 1, 2, 1, 2, 1.0f, false, 5},
        {R"({"position": [10, 20], "positionEnd": [30, 0]})", 1, 2, 3, 0, 1.0f, false, 5},
        {R"({"positionStart": [10, 0], "positionBegin": [50, 0], "position": [70, 0], "positionEnd": [30, 0]})",
         1, 0, 3, 0, 1.0f, false, 5},
        {R"({"positionBegin": [50, 0], "position": [70, 0]})", 5, 0, 9, 9, 1.0f, false, 5},
        {R"({"stepMultiplier": 2, "isSubhold": true, "subset": 2})", 9, 9, 9, 9, 2.0f, true, 2},
        {R"({"stepMultiplier": 0.5, "isSubhold": 1, "subset": "2"})", 9, 9, 9, 9, 0.5f, false, 5},
        {R"({"position": {"x": 1}, "subset": 4294967295})", 9, 9, 9, 9, 1.0f, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto object = StraightMO(VECTOR3(9, 9, 0), VECTOR3(9, 9, 0), 8, 5);
        // Neither 3 nor true is a default, so a reset can be told from a member left alone.
        object->SetStepMultiplier(3.0f);
        object->SetIsSubhold(true);
        object->LoadJsonRapid(Parse(c.json));
        ExpectPoint(object->GetPointAt(0.0f), c.startX, c.startY);
        ExpectPoint(object->GetPointAt(1.0f), c.endX, c.endY);
        EXPECT_EQ(object->GetStepMultiplier(), c.multiplier);
        EXPECT_EQ(object->IsSubhold(), c.hold);
        EXPECT_EQ(object->GetSubset(), c.subset);
    }
}

TEST(MotionObjectTest, JsonWriterGivesPositionsInFeetAndHoldsOnlyWhenSet)
{
    auto object = StraightMO(VECTOR3(1, 0.5f, 0), VECTOR3(3, 0, 0), 4, 1);
    object->SetStepMultiplier(2.0f);
    rapidjson::Document document;
    // A new rapidjson document is null, and members can be added only once it is an object.
    document.SetObject();
    object->EmitJsonRapid(document, document.GetAllocator());
    EXPECT_EQ(qvt::test::ToJsonText(document),
              R"({"subset":1,"counts":4,"stepMultiplier":2.0,"position":[10.0,5.0],"positionBegin":[10.0,5.0],)"
              R"("positionEnd":[30.0,0.0],"path":{"type":"line"}})");

    object->SetIsSubhold(true);
    // A second document keeps the members written above from appearing twice.
    rapidjson::Document hold;
    hold.SetObject();
    object->EmitJsonRapid(hold, hold.GetAllocator());
    ASSERT_TRUE(hold.HasMember("isSubhold"));
    EXPECT_TRUE(hold["isSubhold"].GetBool());
}

// The base's archive record is the tail of every kind's record: "0 4" (not tracked, version 4), then type,
// subset, counts, percentOfSet, stepMultiplier, isSubhold. Older versions are made from it by rewriting that tail.
TEST(MotionObjectTest, ArchiveReadsEveryOlderClassVersion)
{
    // 0.25 and 1.5 are exact in binary, so the loaded values can be compared with EXPECT_EQ.
    auto object = StraightMO(VECTOR3(1, 2, 0), VECTOR3(3, 4, 0), 6, 2);
    object->SetPercentOfSet(0.25f);
    object->SetStepMultiplier(1.5f);
    object->SetIsSubhold(true);
    const std::string text = SaveText(*object);
    const std::string tail = " 0 4 0 2 6 2.500000000e-01 1.500000000e+00 1\n";
    // Sizes are unsigned: with a text shorter than the tail, the subtraction below would wrap and
    // substr would throw instead of the test failing cleanly.
    ASSERT_GE(text.size(), tail.size());
    ASSERT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    const std::string head = text.substr(0, text.size() - tail.size());

    struct Case {
        const char* tail;
        float multiplier;
        bool hold;
    };
    // Each older tail ends sooner: version 3 has no hold, which then reads as false, and versions
    // 2 and 0 have no multiplier either, which then reads as 1.
    const Case cases[] = {
        {" 0 4 0 2 6 0.25 1.5 1\n", 1.5f, true},
        {" 0 3 0 2 6 0.25 1.5\n", 1.5f, false},
        {" 0 2 0 2 6 0.25\n", 1.0f, false},
        {" 0 0 0 2 6 0.25\n", 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        auto loaded = LoadBezierText(head + c.tail);
        EXPECT_EQ(loaded->GetSubset(), 2);
        EXPECT_EQ(loaded->GetCounts(), 6);
        EXPECT_EQ(loaded->GetPercentOfSet(), 0.25f);
        EXPECT_EQ(loaded->GetStepMultiplier(), c.multiplier);
        EXPECT_EQ(loaded->IsSubhold(), c.hold);
        ExpectPoint(loaded->GetPointAt(1.0f), 3, 4);
    }

    // Version 1 carried the subset's label, which goes into the set data being read (when there is one).
    const std::string version1 = head + " 0 1 0 2 6 0.25 0 0 0.5 -1 3\n";
    PerformerSetData setData;
    PerformerSetData::SetSetDataBeingLoaded(&setData);
    auto loaded = LoadBezierText(version1);
    // The pointer is shared state and setData is local, so it is cleared before setData goes away;
    // the last load of this test also relies on it being null.
    PerformerSetData::SetSetDataBeingLoaded(nullptr);
    EXPECT_EQ(loaded->GetCounts(), 6);
    EXPECT_EQ(loaded->GetStepMultiplier(), 1.0f);
    const PerformerSubsetData* record = setData.GetSubsetData(2, false);
    ASSERT_NE(record, nullptr);
    // The last three numbers of the version 1 tail, 0.5 -1 3, come back as the direction (0.5, -1)
    // and the length 3.
    EXPECT_EQ(record->GetLabelDirection(), VECTOR2(0.5f, -1.0f));
    EXPECT_EQ(record->GetLabelLength(), 3.0f);
    EXPECT_EQ(setData.GetNumberOfSubsets(), 2);

    // Without set data the label is read and dropped.
    EXPECT_EQ(LoadBezierText(version1)->GetPercentOfSet(), 0.25f);
}

TEST(MotionObjectTest, ArchiveRefusesNewerClassVersion)
{
    const std::string text = SaveText(*StraightMO(VECTOR3(), VECTOR3(1, 0, 0)));
    const std::string tail = " 0 4 0 0 8 0.000000000e+00 1.000000000e+00 0\n";
    ASSERT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    // Version 5 is one above the current 4, and the fields after it keep the current layout, so
    // the version number alone causes the refusal.
    const std::string newer = text.substr(0, text.size() - tail.size()) + " 0 5 0 0 8 0 1 0\n";
    EXPECT_THROW(LoadBezierText(newer), boost::archive::archive_exception);
}

TEST(MotionObjectTest, UnknownTypeCodeIsLoggedAndReadAsCurve)
{
    std::ostringstream out;
    {
        // The inner scope destroys the archive before out.str() is taken, so the text is complete
        // when it is read.
        qvt::TextOArchive ar(out);
        // The code stands ahead of the object's own record, which still holds type 0; LoadThisMO
        // chooses the kind by this leading code.
        const int code = 7;
        ar << code;
        StraightMO(VECTOR3(0, 0, 0), VECTOR3(2, 0, 0), 3)->Save(ar);
    }
    qvt::test::LogCapture log;
    std::istringstream in(out.str());
    qvt::TextIArchive ar(in);
    const MotionObject::Ptr object = MotionObject::LoadThisMO(ar, 0);
    EXPECT_TRUE(log.Contains("MotionObject::Load Defaulted! type=7", wxLOG_Error));
    ASSERT_TRUE(std::dynamic_pointer_cast<MOBezier>(object));
    // The counts of 3 and the length of 2 show that the record after the unknown code was still
    // read in full, not replaced by a default curve.
    EXPECT_EQ(object->GetCounts(), 3);
    EXPECT_FLOAT_EQ(object->GetLength(), 2.0f);
}
