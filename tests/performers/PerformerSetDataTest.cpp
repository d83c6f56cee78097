// The per-set and per-subset records that the performer and its motion control use: lookups by subset, new
// records in subset order, and the subset record's file forms.

#include "foundation/BoostArchive.h"
#include "performers/MotionControl.h"
#include "setdata/PerformerSetData.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Records 0 and 2, record 0 with a label and a form.
void FillTwoRecords(PerformerSetData& data)
{
    // A new set already holds record 0, so this returns that record and adds no second one.
    PerformerSubsetData& first = data.InsertSubset(0);
    first.SetLabel(VECTOR2(1, 0), 2.0f);
    first.SetFormName("Form 1 Set 1 Subset 0");
    // Record 2 gets its own label, length 5 against 2, so that a later insertion shows which
    // neighbour its label came from.
    data.InsertSubset(2).SetLabel(VECTOR2(0, 1), 5.0f);
}

std::vector<int> IdsOf(const PerformerSetData& data)
{
    std::vector<int> ids;
    for (const PerformerSubsetData& record : data.GetSubsetList())
        ids.push_back(record.GetId());
    return ids;
}

} // namespace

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
    // The assertion ends the test on null, before the next line reads through the pointer.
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
    // With records 0 and 2, subset 1 has no exact match and falls back to 0 when nearest is set;
    // subset 3 falls back to 2.
    const Case cases[] = {{0, false, 0}, {1, false, -1}, {1, true, 0}, {2, false, 2}, {3, true, 2}, {3, false, -1}};
    for (const Case& c : cases) {
        // Folds both inputs into one number for the failure message: subset 3 with nearest set
        // shows as 31.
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
    // The new record lands between 0 and 2 and takes the label of record 0, length 2 and not 5.
    // The form name of record 0 is not copied.
    PerformerSubsetData& inserted = data.InsertSubset(1);
    EXPECT_EQ(IdsOf(data), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(inserted.GetLabelDirection(), VECTOR2(1, 0));
    EXPECT_EQ(inserted.GetLabelLength(), 2.0f);
    EXPECT_TRUE(inserted.GetFormName().empty());
    inserted.SetFormName("mine");
    // Inserting a subset that exists hands back its record with the name intact, so the count
    // stays at 3.
    EXPECT_EQ(data.InsertSubset(1).GetFormName(), "mine");
    EXPECT_EQ(data.GetNumberOfSubsets(), 3);

    // Ids may leave gaps: 7 follows 2 directly and takes its label length of 5.
    data.InsertSubset(7);
    EXPECT_EQ(IdsOf(data), (std::vector<int>{0, 1, 2, 7}));
    EXPECT_EQ(data.GetSubsetData(7, false)->GetLabelLength(), 5.0f);
}

TEST(PerformerSubsetDataTest, JsonAndArchiveForms)
{
    PerformerSubsetData record;
    record.SetId(3);
    record.SetFormName("Form 2 Set 4 Subset 3");
    // The name is one byte per character in memory, with e9 for the accented letter. JSON holds it
    // as UTF-8, c3 a9, and the import turns it back.
    record.GetGroups() = {"Brass", "Caf\xe9"};
    record.SetLabel(VECTOR2(0.5f, -1), 40.0f);

    rapidjson::Document document;
    document.SetObject();
    record.EmitJsonRapid(document, document.GetAllocator());
    // JSON stores the length divided by ten, so 40 is written as 4 and read back as 40.
    EXPECT_EQ(document["labelLength"].GetDouble(), 4.0);
    EXPECT_STREQ(document["groups"][1].GetString(), "Caf\xc3\xa9");
    PerformerSubsetData fromJson;
    fromJson.ImportJsonRapid(document);
    EXPECT_EQ(fromJson.GetFormName(), record.GetFormName());
    EXPECT_EQ(fromJson.GetGroups(), record.GetGroups());
    EXPECT_EQ(fromJson.GetLabelDirection(), record.GetLabelDirection());
    EXPECT_EQ(fromJson.GetLabelLength(), 40.0f);

    rapidjson::Document odd;
    odd.Parse(R"({"labelDirection": [1], "labelLength": 4, "formName": 7, "groups": ["a", 1]})");
    // Importing into the filled record tells kept fields from replaced ones: a one-element
    // direction becomes zero, a numeric form name leaves the old one, and the group list is
    // replaced, without its non-string entry.
    fromJson.ImportJsonRapid(odd);
    EXPECT_EQ(fromJson.GetLabelDirection(), VECTOR2(0, 0));
    EXPECT_EQ(fromJson.GetLabelLength(), 40.0f);
    EXPECT_EQ(fromJson.GetFormName(), record.GetFormName());
    EXPECT_EQ(fromJson.GetGroups(), (std::vector<std::string>{"a"}));

    std::stringstream stream;
    {
        // The inner scope destroys the output archive, which completes its output, before the
        // stream is read.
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
