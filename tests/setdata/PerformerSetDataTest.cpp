// The per-set and per-subset records that the performer and its motion control use: lookups by subset, record
// edits, start state copies, and the set's and the subset record's file forms.

#include "foundation/BoostArchive.h"
#include "motion/MotionControl.h"
#include "motion/MotionTestSupport.h"
#include "setdata/CEAngleLowerBody.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CEEquipmentChange.h"
#include "setdata/CEEquipmentTexture.h"
#include "setdata/CEInstrumentPose.h"
#include "setdata/CEMarchingTechnique.h"
#include "setdata/CEUniformChange.h"
#include "setdata/CountControl.h"
#include "setdata/CountEventState.h"
#include "setdata/PerformerSetData.h"
#include "support/TestLog.h"

#include <boost/archive/archive_exception.hpp>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// Records 0 and 2, record 0 with a label and a form.
void FillTwoRecords(PerformerSetData& data)
{
    // A new set already has record 0, so this insert returns that record, and the set ends up with
    // two records, not three.
    PerformerSubsetData& first = data.InsertSubset(0);
    first.SetLabel(VECTOR2(1, 0), 2.0f);
    first.SetFormName("Form 1 Set 1 Subset 0");
    data.InsertSubset(2).SetLabel(VECTOR2(0, 1), 5.0f);
}

// Ids come out in list order, so comparing with a vector checks the sorting of the records as well
// as which ones exist.
std::vector<int> IdsOf(const PerformerSetData& data)
{
    std::vector<int> ids;
    for (const PerformerSubsetData& record : data.GetSubsetList())
        ids.push_back(record.GetId());
    return ids;
}

} // namespace

// A set is never born empty: it starts with record 0, which has no form, groups or label, and with
// a path of one move. Other tests count on this record when they insert only the later subsets.
TEST(PerformerSetDataTest, NewSetDataHasOneRecordAndADefaultPath)
{
    PerformerSetData data;
    ASSERT_EQ(data.GetNumberOfSubsets(), 1);
    const PerformerSubsetData& record = data.GetSubsetList().front();
    EXPECT_EQ(record.GetId(), 0);
    EXPECT_TRUE(record.GetFormName().empty());
    EXPECT_TRUE(record.GetGroups().empty());
    EXPECT_EQ(record.GetLabelDirection(), VECTOR2(0, 0));
    EXPECT_EQ(record.GetLabelLength(), 0.0f);
    ASSERT_NE(data.GetMotionControl(), nullptr);
    EXPECT_EQ(data.GetMotionControl()->GetNumberOfMOs(), 1);
    EXPECT_EQ(data.GetPosition(), VECTOR3(0, 0, 0));
}

TEST(PerformerSetDataTest, LookupsAreExactOrNearestLower)
{
    PerformerSetData data;
    FillTwoRecords(data);
    struct Case {
        int subset;
        bool nearest;
        int id;   // -1: none
    };
    // With records 0 and 2, subset 1 has no exact match but falls back to 0, and subset 3 falls
    // back to 2. The fallback goes downwards only, so 1 never yields 2.
    const Case cases[] = {{0, false, 0}, {1, false, -1}, {1, true, 0}, {2, false, 2}, {3, true, 2}, {3, false, -1}};
    for (const Case& c : cases) {
        // The trace number joins both inputs: subset 3 with the nearest lookup shows as 31, and
        // the exact lookup as 30.
        SCOPED_TRACE(c.subset * 10 + c.nearest);
        const PerformerSubsetData* record = data.GetSubsetData(c.subset, c.nearest);
        if (c.id < 0) {
            EXPECT_EQ(record, nullptr);
        } else {
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->GetId(), c.id);
        }
    }
}

TEST(PerformerSetDataTest, NewRecordsGoInSubsetOrderWithTheLabelBefore)
{
    PerformerSetData data;
    FillTwoRecords(data);
    // The new record goes between 0 and 2 and takes its label, direction (1, 0) and length 2, from
    // record 0 below it, not from record 2 above. The form name is left out of that copy.
    PerformerSubsetData& inserted = data.InsertSubset(1);
    EXPECT_EQ(IdsOf(data), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(inserted.GetLabelDirection(), VECTOR2(1, 0));
    EXPECT_EQ(inserted.GetLabelLength(), 2.0f);
    EXPECT_TRUE(inserted.GetFormName().empty());
    inserted.SetFormName("mine");
    // Inserting a subset that already has a record returns that record unchanged, so an insert
    // also serves as find-or-create and makes no duplicates.
    EXPECT_EQ(data.InsertSubset(1).GetFormName(), "mine");
    EXPECT_EQ(data.GetNumberOfSubsets(), 3);

    // Ids may have gaps: 7 follows 2 directly and takes over length 5 from record 2, its nearest
    // lower neighbour.
    data.InsertSubset(7);
    EXPECT_EQ(IdsOf(data), (std::vector<int>{0, 1, 2, 7}));
    EXPECT_EQ(data.GetSubsetData(7, false)->GetLabelLength(), 5.0f);
}

TEST(PerformerSubsetDataTest, JsonAndArchiveForms)
{
    PerformerSubsetData record;
    record.SetId(3);
    record.SetFormName("Form 2 Set 4 Subset 3");
    // The second group is held with the single byte E9 for its last letter; the JSON form must
    // turn that into the two UTF-8 bytes C3 A9, and reading must turn it back.
    record.GetGroups() = {"Brass", "Caf\xe9"};
    record.SetLabel(VECTOR2(0.5f, -1), 40.0f);

    rapidjson::Document document;
    document.SetObject();
    record.EmitJsonRapid(document, document.GetAllocator());
    // The JSON form holds a tenth of the length in memory: 40 is written as 4 and multiplied by
    // ten again on reading. A change to one side needs the same change on the other.
    EXPECT_EQ(document["labelLength"].GetDouble(), 4.0);
    EXPECT_STREQ(document["groups"][1].GetString(), "Caf\xc3\xa9");
    PerformerSubsetData fromJson;
    fromJson.ImportJsonRapid(document);
    EXPECT_EQ(fromJson.GetFormName(), record.GetFormName());
    EXPECT_EQ(fromJson.GetGroups(), record.GetGroups());
    EXPECT_EQ(fromJson.GetLabelDirection(), record.GetLabelDirection());
    EXPECT_EQ(fromJson.GetLabelLength(), 40.0f);

    // Imports into the record already filled above, which shows what each bad member does. A
    // direction with one number becomes (0, 0), a form name that is not text leaves the old one in
    // place, and the groups are replaced by just those entries that are text.
    rapidjson::Document odd;
    odd.Parse(R"({"labelDirection": [1], "labelLength": 4, "formName": 7, "groups": ["a", 1]})");
    fromJson.ImportJsonRapid(odd);
    EXPECT_EQ(fromJson.GetLabelDirection(), VECTOR2(0, 0));
    EXPECT_EQ(fromJson.GetLabelLength(), 40.0f);
    EXPECT_EQ(fromJson.GetFormName(), record.GetFormName());
    EXPECT_EQ(fromJson.GetGroups(), (std::vector<std::string>{"a"}));

    std::stringstream stream;
    {
        // The inner scope ends the writing archive before the stream is read back.
        qvt::TextOArchive ar(stream);
        ar << record;
    }
    PerformerSubsetData fromArchive;
    qvt::TextIArchive ar(stream);
    ar >> fromArchive;
    EXPECT_EQ(fromArchive.GetId(), 3);
    EXPECT_EQ(fromArchive.GetFormName(), record.GetFormName());
    EXPECT_EQ(fromArchive.GetGroups(), record.GetGroups());
    // The offset is direction times length: 0.5 * 40 = 20 and -1 * 40 = -40.
    EXPECT_EQ(fromArchive.GetLabelOffset(), VECTOR2(20, -40));
}

TEST(PerformerSetDataTest, RecordEditsKeepIdsInStep)
{
    PerformerSetData data;
    for (int id : {1, 2, 3})
        data.InsertSubset(id);
    PerformerSetData target;
    target.InsertSubset(4);
    // Records 1 and 2 leave for the target. What stays is renumbered without a gap, so record 3
    // becomes 1. The target's former records 0 and 4 give way to the moved ones, which count from
    // 0 there.
    data.MoveSubsetsTo(1, 2, target);
    EXPECT_EQ(IdsOf(data), (std::vector<int>{0, 1}));
    EXPECT_EQ(IdsOf(target), (std::vector<int>{0, 1}));

    data.InsertSubset(3);
    // Ids from 1 up grow by 1, so 1 and 3 become 2 and 4, while record 0 stays where it is.
    data.ShiftSubsetIds(1, 1);
    EXPECT_EQ(IdsOf(data), (std::vector<int>{0, 2, 4}));
    EXPECT_TRUE(data.DeleteSubset(2));
    EXPECT_FALSE(data.DeleteSubset(2));
    // Only 4 is left beside record 0 at this point; the call drops it and keeps record 0.
    data.DeleteSubsetData(false);
    EXPECT_EQ(IdsOf(data), (std::vector<int>{0}));

    PerformerSetData empty;
    empty.ClearSubsetData();
    qvt::test::LogCapture log;
    // Even an exact lookup gives a record with id 0 here instead of null, because the set has no
    // records at all; the logged error is the sign that something was wrong. On a set with
    // records, an exact miss gives null.
    EXPECT_EQ(empty.GetSubsetData(3, false)->GetId(), 0);
    EXPECT_TRUE(log.Contains("PerformerSetData::GetSubsetData(set=3) set data is empty", wxLOG_Error));
    // Clears once more so that the insert meets an empty list, with no lower record to take a
    // label from. The new record still gets the id asked for, not 0.
    empty.ClearSubsetData();
    EXPECT_EQ(empty.InsertSubset(5).GetId(), 5);
}

TEST(PerformerSetDataTest, PerSubsetValuesGoByIdAndNearestLower)
{
    PerformerSetData data;
    FillTwoRecords(data);
    // Reading a value falls back to the nearest lower record: subset 3 reads the length 5 of
    // record 2, and subset 1 reads record 0, whose offset is (1, 0) * 2 = (2, 0).
    EXPECT_EQ(data.GetLabelLength(3), 5.0f);
    EXPECT_EQ(data.GetLabelOffset(1), VECTOR2(2, 0));
    EXPECT_EQ(data.GetFormName(3), "");
    // Writing does not fall back or create: subset 3 has no record, so the set still has two
    // afterwards. The label setters report the same case by returning null, as for subset 1 below.
    data.SetFormName("x", 3);
    EXPECT_EQ(data.GetNumberOfSubsets(), 2);
    EXPECT_EQ(data.SetLabel(VECTOR2(1, 1), 3.0f, 1), nullptr);
    ASSERT_NE(data.SetLabelLength(7.0f, 2), nullptr);
    EXPECT_EQ(data.GetLabelLength(2), 7.0f);

    PerformerSetData other;
    other.GetEventState()->GetUniformChange()->SetUniform("Red");
    other.InsertSubset(0).SetFormName("theirs");
    other.InsertSubset(1);
    other.SetPosition(VECTOR3(5, 5, 0));
    // Assigning a set to itself must leave its records as they were.
    data.Assign(data);
    EXPECT_EQ(data.GetFormName(0), "Form 1 Set 1 Subset 0");
    // Assignment takes over the form name of record 0 and the event state but keeps the target's
    // own list and place: record 1 is not added, record 2 is not dropped, and the position stays
    // at the origin instead of (5, 5, 0).
    data = other;
    EXPECT_EQ(data.GetFormName(0), "theirs");
    EXPECT_EQ(data.GetEventState()->GetUniformChange()->GetUniform(), "Red");
    EXPECT_EQ(IdsOf(data), (std::vector<int>{0, 2}));
    EXPECT_EQ(data.GetPosition(), VECTOR3(0, 0, 0));
}

TEST(PerformerSetDataTest, AppendingASetRenumbersItsRecordsAndPath)
{
    qvt::test::FakeSetQueries queries({{1, 8}, {2, 8}});
    PerformerSetData data;
    PerformerSetData next;
    next.InsertSubset(1).SetFormName("b");
    next.GetMotionControl()->GetCountControl()->AddEvent(2, std::make_unique<CEUniformChange>("Blue"));
    // The one record of the first set stays 0, and the appended records 0 and 1 become 1 and 2, so
    // the form "b" is found at 2. Events move along with the path: with 8 counts in front, the
    // event at count 2 is found at 8 + 2 = 10.
    data.AppendSubsetsFrom(next, 0);
    EXPECT_EQ(IdsOf(data), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(data.GetFormName(2), "b");
    EXPECT_EQ(data.GetMotionControl()->GetTotalCounts(), 16);
    EXPECT_TRUE(data.GetMotionControl()->GetCountControl()->HasEvent(1707, 10));
    EXPECT_TRUE(data.GetMotionControl()->HasSubset(1));
}

TEST(PerformerSetDataTest, JsonWritesRecordsOnFirstMovesAndReadsThemBack)
{
    qvt::test::FakeSetQueries queries({{1, 8}, {2, 8}});
    PerformerSetData data;
    MotionControl& path = *data.GetMotionControl();
    // Three moves of 2, 2 and 4 counts, 8 together, the first two in subset 0 and the last in
    // subset 1. Subset 0 thus has a second move, which must not repeat the subset's record.
    path.SetMOList({qvt::test::StraightMO(VECTOR3(0, 0, 0), VECTOR3(2, 0, 0), 2, 0),
                    qvt::test::StraightMO(VECTOR3(2, 0, 0), VECTOR3(4, 0, 0), 2, 0),
                    qvt::test::StraightMO(VECTOR3(4, 0, 0), VECTOR3(8, 0, 0), 4, 1)});
    path.RecalculatePercents(8);
    data.InsertSubset(0).SetFormName("first");
    data.InsertSubset(1).SetFormName("second");
    data.GetEventState()->GetUniformChange()->SetUniform("Red");
    path.GetCountControl()->AddEvent(3, std::make_unique<CEUniformChange>("Blue"));

    rapidjson::Document document;
    document.SetArray();
    // The last argument becomes the set id in the written object, which is appended to the given
    // array.
    ASSERT_TRUE(data.EmitJsonRapid(document, document.GetAllocator(), 1));
    const rapidjson::Value& set = document[0];
    EXPECT_EQ(set["setId"].GetInt(), 1);
    ASSERT_EQ(set["moves"].Size(), 3u);
    // The same list is written under two names, and the two must stay equal.
    EXPECT_EQ(set["dots"], set["moves"]);
    // Each subset's first move carries that subset's own record, also after a subhold (moves 0 and 1).
    EXPECT_STREQ(set["moves"][0]["formName"].GetString(), "first");
    EXPECT_FALSE(set["moves"][1].HasMember("formName"));
    EXPECT_STREQ(set["moves"][2]["formName"].GetString(), "second");

    // Goes through text, so that the import works on a freshly parsed document and not on the
    // values just built in memory.
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    set.Accept(writer);
    rapidjson::Document parsed;
    parsed.Parse(text.GetString());
    ASSERT_FALSE(parsed.HasParseError());
    PerformerSetData read;
    read.ImportJsonRapid(parsed);
    EXPECT_EQ(IdsOf(read), (std::vector<int>{0, 1}));
    EXPECT_EQ(read.GetFormName(0), "first");
    EXPECT_EQ(read.GetFormName(1), "second");
    EXPECT_EQ(read.GetMotionControl()->GetNumberOfMOs(), 3);
    EXPECT_EQ(read.GetEventState()->GetUniformChange()->GetUniform(), "Red");
    EXPECT_TRUE(read.GetMotionControl()->GetCountControl()->HasEvent(1707, 3));
    EXPECT_EQ(read.GetPosition(), VECTOR3(0, 0, 0));

    // A cancelled write appends nothing.
    rapidjson::Document cancelled;
    cancelled.SetArray();
    // The progress callback stops the write by returning false; the write then returns false too.
    EXPECT_FALSE(data.EmitJsonRapid(cancelled, cancelled.GetAllocator(), 0,
                                    [](int, int, const wxString&) { return false; }));
    EXPECT_EQ(cancelled.Size(), 0u);

    rapidjson::Document noMoves;
    // An object with no moves is refused with an exception, unlike a single bad member in a
    // record, which is passed over.
    noMoves.Parse(R"({"setId": 0, "eventState": {}})");
    EXPECT_THROW(read.ImportJsonRapid(noMoves), std::runtime_error);
}

TEST(PerformerSetDataTest, SubsetsAreReadFromTheFirstMoveOfEachSubset)
{
    rapidjson::Document moves;
    // Only a move that opens a higher subset than those before gives a record. The second move of
    // subset 0 is passed over, so "a" stays; subset 2 comes after 3 and gives none; the bare
    // number 5 is no move and is skipped. The label length 4 is read as 40.
    moves.Parse(R"([{"subset": 0, "formName": "a"}, {"subset": 0, "formName": "b"}, {"subset": 1},
                    {"subset": 3, "labelLength": 4}, {"subset": 2, "formName": "late"}, 5])");
    PerformerSetData data;
    data.ImportSubsetsJsonRapid(moves);
    EXPECT_EQ(IdsOf(data), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(data.GetFormName(0), "a");
    EXPECT_EQ(data.GetLabelLength(3), 40.0f);
}

TEST(PerformerSetDataTest, ArchiveRoundTrip)
{
    PerformerSetData data;
    data.SetPosition(VECTOR3(1, 2, 0));
    FillTwoRecords(data);
    CountEventState& state = *data.GetEventState();
    // The values differ from each other and from what a new state would plainly hold, so a field
    // lost or swapped between writing and reading shows up below.
    state.GetAngleUpperBody()->SetAngle(45.0f);
    state.GetAngleUpperBody()->SetFacingType(2);
    state.GetAngleLowerBody()->SetAngle(30.0f);
    state.GetEquipmentChange()->SetEquipmentId(1850);
    state.GetInstrumentPose()->SetPoseType(1711);
    state.GetMarchingTechnique()->SetStyle(1721);
    state.GetUniformChange()->SetUniform("Red");
    state.GetEquipmentTexture()->SetName("Silk");
    data.GetMotionControl()->GetCountControl()->AddEvent(4, std::make_unique<CEUniformChange>("Blue"));

    std::stringstream stream;
    {
        qvt::TextOArchive ar(stream);
        ar << data;
    }
    PerformerSetData read;
    {
        qvt::TextIArchive ar(stream);
        ar >> read;
    }
    // The set being loaded is published through a static pointer while the archive is read; it
    // must be null again afterwards, or later code would take the finished set for one still
    // loading.
    EXPECT_EQ(PerformerSetData::GetSetDataBeingLoaded(), nullptr);
    EXPECT_EQ(read.GetPosition(), VECTOR3(1, 2, 0));
    // The reader starts with its own record 0, yet the result is exactly the saved list, not a
    // merge of the two.
    EXPECT_EQ(IdsOf(read), (std::vector<int>{0, 2}));
    EXPECT_EQ(read.GetFormName(0), "Form 1 Set 1 Subset 0");
    EXPECT_EQ(read.GetLabelLength(2), 5.0f);
    const CountEventState& got = *read.GetEventState();
    EXPECT_EQ(got.GetAngleUpperBody()->GetAngle(), 45.0f);
    EXPECT_EQ(got.GetAngleUpperBody()->GetFacingType(), 2);
    EXPECT_EQ(got.GetAngleLowerBody()->GetAngle(), 30.0f);
    EXPECT_EQ(got.GetEquipmentChange()->GetEquipmentId(), 1850);
    EXPECT_EQ(got.GetInstrumentPose()->GetPoseType(), 1711);
    EXPECT_EQ(got.GetMarchingTechnique()->GetStyle(), 1721);
    EXPECT_EQ(got.GetUniformChange()->GetUniform(), "Red");
    EXPECT_EQ(got.GetEquipmentTexture()->GetName(), "Silk");
    EXPECT_TRUE(read.GetMotionControl()->GetCountControl()->HasEvent(1707, 4));
    EXPECT_EQ(read.GetMotionControl()->GetNumberOfMOs(), data.GetMotionControl()->GetNumberOfMOs());
}

namespace {

// The text with the token `back` places before marker (counted from 1) replaced by `value`; `was` receives the
// token replaced.
std::string WithTokenBefore(const std::string& text, const std::string& marker, int back, const std::string& value,
                            std::string& was)
{
    std::size_t end = text.find(marker);
    // Without the marker, `was` stays as the caller passed it, so the caller's check on the
    // replaced token fails instead of the test running on unchanged text.
    if (end == std::string::npos)
        return text;
    std::size_t start = end;
    for (int i = 0; i < back; ++i) {
        // Each round steps one token to the left. In "1 0 6 zzform" with marker "6 zzform", one
        // step picks "0" and two pick "1". Only blanks part tokens; a line break would count as
        // part of one.
        end = start - 1;  // the blank before the token
        // When no blank is left, rfind gives npos and adding 1 wraps it to 0, so the first token
        // of the text is found too.
        start = text.rfind(' ', end - 1) + 1;
    }
    was = text.substr(start, end - start);
    // The rest starts with the blank after the old token, so the spacing holds even if the new
    // value is longer.
    return text.substr(0, start) + value + text.substr(end);
}

} // namespace

// A damaged drill can state any number of subset records or group names; more than a set can hold is refused
// before the reader takes memory for them, however many bytes follow.
TEST(PerformerSetDataTest, ListsStatingMoreItemsThanTheyMayHoldAreRefused)
{
    PerformerSetData data;
    PerformerSubsetData& record = data.InsertSubset(0);
    // The archive writes a text as its length and then its characters, so these six-letter names
    // appear as "6 zzform" and "6 zzmark". Each is used once, which makes it a sure landmark for
    // finding the counts before it.
    record.SetFormName("zzform");
    record.GetGroups() = {"zzmark"};
    std::stringstream stream;
    {
        qvt::TextOArchive ar(stream);
        ar << data;
    }
    const std::string text = stream.str();
    // With over a million bytes following, counts such as 100001 and 65536 cannot be turned down
    // merely for exceeding the input left, so those cases test the lists' own limits. The cases of
    // four billion have no padding.
    const std::string padding(1 << 20, ' ');
    struct Case {
        const char* name;
        const char* marker;
        int back;  // where the list's count stands before the marker
        std::string count;
        std::string padding;
    };
    const Case cases[] = {
        {"four billion subset records", "6 zzform", 5, "4000000000", ""},
        {"one subset record more than a set's subsets", "6 zzform", 5, "100001", padding},
        {"four billion group names", "6 zzmark", 2, "4000000000", ""},
        {"65536 group names", "6 zzmark", 2, "65536", padding},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string was;
        std::istringstream in(WithTokenBefore(text, c.marker, c.back, c.count, was) + c.padding);
        // The set holds one record with one group, so the replaced token must have been "1". If
        // the archive layout changes and the step count no longer hits the list's count, this
        // stops the test before it passes for the wrong reason.
        ASSERT_EQ(was, "1") << text;
        PerformerSetData read;
        qvt::TextIArchive ar(in);
        EXPECT_THROW(ar >> read, boost::archive::archive_exception);
    }
}
