// Adding performers without the panel: a batch of one type (its tags, figures and bull-pen row, the selection),
// the tree of performer types, and an ensemble file's sections (their order, figures and records).

#include "drillfile/DrillDocument.h"
#include "performers/PerformerMetadataList.h"
#include "field/BullPen.h"
#include "field/EquipmentConfiguration.h"
#include "field/Gui.h"
#include "foundation/ProgramServices.h"
#include "forms/FormLine.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "performertools/NewPerformers.h"
#include "sets/DrillSetListSingleton.h"
#include "support/TestLog.h"
#include "undo/UndoSingleton.h"
#include "views/Camera.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <map>

using qvt::performertools::NewPerformers;
using qvt::performertools::PerformerTypeTree;

namespace {

EquipmentRecord Type(int id, const char* name, const char* root1 = "Winds", const char* root2 = "Brass")
{
    EquipmentRecord record;
    record.id = id;
    record.name = name;
    record.firstRoot = root1;
    record.secondRoot = root2;
    return record;
}

// What the information panel would show.
class InfoLabels : public qvt::ProgramServices {
public:
    void SetInfoLabel(qvt::InfoLabel label, const wxString& text) override { labels[label] = text; }
    std::map<qvt::InfoLabel, wxString> labels;
};

class NewPerformersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Gui::GetInstance()->SetFieldSize(360.0f, 160.0f);
        sets = DrillSetListSingleton::GetInstance();
        for (int i = 0; i < 3; ++i)
            sets->AddNewSet(8, -1, false, true);
        performers = PerformerListSingleton::GetInstance();
        sets->SetCurrentSetAndCount(2, 3);
        UndoSingleton::GetInstance()->ClearAll();
    }

    std::vector<std::string> Tags(const std::vector<std::shared_ptr<Performer>>& added)
    {
        std::vector<std::string> tags;
        for (const auto& performer : added)
            tags.push_back(performer->GetTag());
        return tags;
    }
    // The rows of the bull pen: each row's performers, as "tag/figure".
    std::vector<std::vector<std::string>> Rows()
    {
        std::vector<std::vector<std::string>> rows;
        for (const std::shared_ptr<FormLine>& line : Gui::GetInstance()->GetBullPen()->GetForms()) {
            std::vector<std::string> row;
            for (int i = 0; i < line->GetDotCount(); ++i) {
                const std::string name = line->GetDot(i)->GetStoredName();
                if (name.empty())
                    continue;  // a row has at least a few dots
                auto performer = performers->FindPerformer(name);
                row.push_back(performer ? performer->GetTag() + "/" + performer->GetModel().ToStdString() : "?");
            }
            rows.push_back(row);
        }
        return rows;
    }

    DrillSetListSingleton* sets = nullptr;
    PerformerListSingleton* performers = nullptr;
};

TEST_F(NewPerformersTest, ABatchIsTaggedBySectionLetterAndCountFiguredByItsIdAndRowedInTheBullPen)
{
    struct Case {
        EquipmentRecord type;
        int amount;
        std::vector<std::string> tags;
        const char* figure;
    };
    const Case cases[] = {
        {Type(1801, "snare"), 2, {"S4", "S5"}, "James"},  // after the three that play it already
        {Type(1801, "snare"), 2, {"S6", "S7"}, "James"},
        {Type(1700, "whistle"), 3, {"1", "2", "3"}, "James"},  // no section letter: bare numbers
        {Type(1999, "horn"), 1, {"1"}, "James"},
        {Type(2000, "Pole"), 1, {"G1"}, "Sally"},
        {Type(2030, "Rifle"), 2, {"G1", "G2"}, "Sally"},
    };
    for (int i = 0; i < 3; ++i)
        performers->AddPerformer(0, 0, "James")->SetInstrument("snare");
    int created = performers->GetTotalPerformersCreated();
    int rows = 0;
    InfoLabels program;
    qvt::ScopedProgramServices installed{program};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.name.ToStdString());
        const auto added = NewPerformers::AddOfType(c.type, c.amount);
        ASSERT_EQ(static_cast<int>(added.size()), c.amount);
        EXPECT_EQ(Tags(added), c.tags);
        for (size_t i = 0; i < added.size(); ++i) {
            EXPECT_EQ(added[i]->GetModel(), c.figure);
            EXPECT_EQ(added[i]->GetInstrument(), c.type.name);
            EXPECT_EQ(added[i]->GetName(), std::to_string(++created)) << "numbers follow the list's counter";
            EXPECT_EQ(added[i]->GetNumberOfSets(), 3) << "in every set";
        }
        // The batch is the whole selection, in order of creation.
        const PerformerGroup* selection = performers->GetSelection(false);
        ASSERT_NE(selection, nullptr);
        ASSERT_EQ(selection->GetNumberOfMembers(), c.amount);
        for (int i = 0; i < c.amount; ++i)
            EXPECT_EQ(selection->GetMemberAt(i)->GetName(), added[static_cast<size_t>(i)]->GetName());
        // The information panel counts it (it showed "# Selected: " with no number).
        EXPECT_EQ(program.labels[qvt::InfoLabel::SelectedCount], wxString::Format("# Selected: %d", c.amount));
        const auto pen = Rows();
        ASSERT_EQ(static_cast<int>(pen.size()), ++rows) << "one row per batch";
        EXPECT_EQ(pen.back().size(), added.size());
        EXPECT_EQ(sets->GetCurrentSet(), 1);
        EXPECT_EQ(sets->GetCurrentCount(), 0);
    }
    // Standing behind the back sideline (the field is 16 units deep), in every set.
    const auto first = Gui::GetInstance()->GetBullPen()->GetForms().front();
    auto performer = performers->FindPerformer(first->GetDot(0)->GetStoredName());
    EXPECT_GT(performer->GetPosition(1, 0).y, 8.0f);
    EXPECT_EQ(performer->GetPosition(3, 0).y, performer->GetPosition(1, 0).y);
}

// The view moves to the new row only when it does not show it: one that shows it already stays where the user left
// it (it jumped to the bull pen at every Add).
TEST_F(NewPerformersTest, TheViewMovesToTheNewRowOnlyWhenItDoesNotShowIt)
{
    Camera camera;
    camera.SetViewType(702);
    camera.SetViewport(800, 600);
    camera.SetOrthoZoom(0.4f);
    camera.SetFocus(VECTOR3(0.0f, 0.0f, 0.0f));
    Gui::GetInstance()->SetCamera(&camera);
    const auto inView = [&camera](const std::shared_ptr<Performer>& performer) {
        double x = 0.0, y = 0.0, depth = 0.0;
        return camera.Project(performer->GetCurrentPosition().GetPosition(), x, y, depth) && x >= 0.0 && y >= 0.0 &&
               x <= 800.0 && y <= 600.0;
    };
    const int left = camera.GetOrthoLocationX(), top = camera.GetOrthoLocationY();
    auto added = NewPerformers::AddOfType(Type(1801, "snare"), 2);
    ASSERT_TRUE(inView(added.back()));
    EXPECT_EQ(camera.GetOrthoLocationX(), left);
    EXPECT_EQ(camera.GetOrthoLocationY(), top);

    camera.SetFocus(VECTOR3(1000.0f, 1000.0f, 0.0f));
    added = NewPerformers::AddOfType(Type(1801, "snare"), 2);
    EXPECT_TRUE(inView(added.back())) << "a view far off is brought to the new row";
    Gui::GetInstance()->SetCamera(nullptr);
}

TEST_F(NewPerformersTest, AddingRecordsNoStepButMarksTheDrillChanged)
{
    UndoSingleton* undo = UndoSingleton::GetInstance();
    NewPerformers::AddOfType(Type(1901, "trumpet"), 1);
    EXPECT_EQ(undo->GetUndoCount(), 0);
    EXPECT_FALSE(undo->IsSaved());
}

TEST_F(NewPerformersTest, TheTypeTreeGroupsByRootsAndKeepsTheFirstOfARepeatedName)
{
    // A group is found by its category and its name together, whatever the order of the records: the cymbals come
    // back to the percussion's group after other groups, and the guard's "Marching" is a group of its own.
    const EquipmentRecord records[] = {
        Type(1801, "snare", "Percussion", "Marching"), Type(1802, "tenorDrums", "Percussion", "Marching"),
        Type(1901, "trumpet", "Winds", "Brass"),       Type(1905, "trumpet", "Winds", "Brass"),
        Type(1930, "clarinet", "Winds", "Woodwinds"),  Type(2001, "Flag", "Guard", "Flags"),
        Type(2040, "Saber", "Guard", "Marching"),      Type(1820, "cymbal", "Percussion", "Marching"),
    };
    std::vector<const EquipmentRecord*> list;
    for (const EquipmentRecord& record : records)
        list.push_back(&record);
    const PerformerTypeTree tree = PerformerTypeTree::Build(list);
    std::vector<std::string> shown;
    for (const auto& category : tree.categories)
        for (const auto& group : category.groups)
            for (const EquipmentRecord* type : group.types)
                shown.push_back((category.name + "/" + group.name + "/" + type->name).ToStdString() + "/" +
                                std::to_string(type->id));
    EXPECT_EQ(shown, (std::vector<std::string>{"Percussion/Marching/snare/1801", "Percussion/Marching/tenorDrums/1802",
                                               "Percussion/Marching/cymbal/1820", "Winds/Brass/trumpet/1901",
                                               "Winds/Woodwinds/clarinet/1930", "Guard/Flags/Flag/2001",
                                               "Guard/Marching/Saber/2040"}));
}

TEST_F(NewPerformersTest, TypeNamesAreShownInWords)
{
    const std::pair<const char*, const char*> cases[] = {
        {"snare", "Snare"}, {"tenorDrums", "Tenor Drums"}, {"bass18", "Bass 18"},
        {"baritoneSax", "Baritone Sax"}, {"Flag", "Flag"}, {"", ""},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(NewPerformers::DisplayName(name), shown) << name;
}

TEST_F(NewPerformersTest, AnEnsembleGivesARowPerInstrumentMusiciansFirstInOrderOfTheirText)
{
    performers->AddPerformer(0, 0, "James");
    performers->SelectPerformer("1", true);
    const std::unique_ptr<PerformerMetadataList> ensemble =
        DrillDocument::GetInstance()->LoadEnsemble(wxString(QUORVANT_TEST_FIXTURES) + "/drills/band-sections.json");
    ASSERT_TRUE(ensemble);

    EXPECT_EQ(NewPerformers::AddEnsemble(*ensemble), 5);
    // Baritone before Trumpet; the guard's Flag before its flag (upper case first); props and dancers left out.
    EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{
                          {"B1/James"}, {"T1/James", "/James"}, {"G1/Sally"}, {"g2/Sally"}}));
    EXPECT_EQ(performers->FindPerformer("2")->GetDisplayName(), "Ben") << "numbers come from the list's counter";
    EXPECT_EQ(performers->FindPerformer("103"), nullptr) << "not from the file's ids";
    std::shared_ptr<Performer> byName[6];
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        if (performer->GetDisplayName() == "Ann")
            byName[0] = performer;
        else if (performer->GetDisplayName() == "Dee")
            byName[1] = performer;
    ASSERT_TRUE(byName[0] && byName[1]);
    EXPECT_EQ(byName[0]->GetChair(), "1st");
    EXPECT_EQ(byName[0]->GetInstrument(), "Trumpet");
    EXPECT_EQ(byName[0]->GetMarker(), "X3.png");
    EXPECT_EQ(byName[1]->GetTag(), "") << "a record without a tag";
    EXPECT_EQ(byName[1]->GetMarker(), "X3.png") << "a record without a marker keeps the default";

    const PerformerGroup* selection = performers->GetSelection(false);
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->GetNumberOfMembers(), 1) << "the selection stays as it was";
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 0);
    EXPECT_FALSE(UndoSingleton::GetInstance()->IsSaved());

    // Loaded again: every performer again, in new rows with new numbers.
    EXPECT_EQ(NewPerformers::AddEnsemble(*ensemble), 5);
    EXPECT_EQ(Rows().size(), 8u);
    EXPECT_EQ(performers->GetNumberOfPerformers(), 11);
}

// An ensemble's tags are shown as the file has them: they went in as Windows-1252 bytes, which the views, lists and
// dot sheets read as UTF-8, so a tag such as "Ó1" showed as nothing.
TEST_F(NewPerformersTest, AnEnsembleTagKeepsItsAccents)
{
    rapidjson::Document root;
    root.Parse(u8R"({"type":"QuorvantEnsemble","performers":[
        {"type":"musician","id":"1","name":"Ana","tag":"Ó1","instrument":"Trumpet","chair":"1st","marker":"X3"}]})");
    PerformerMetadataList ensemble;
    ASSERT_TRUE(ensemble.ParseRapid(root));
    ASSERT_EQ(NewPerformers::AddEnsemble(ensemble), 1);
    EXPECT_EQ(PerformerListSingleton::GetPerformers().back()->GetTag(), "\xC3\x93" "1");
}

TEST_F(NewPerformersTest, AnEnsembleWithoutPerformersAddsNothingAndLeavesTheDrillSaved)
{
    PerformerMetadataList empty;
    sets->SetCurrentSetAndCount(2, 2);
    EXPECT_EQ(NewPerformers::AddEnsemble(empty), 0);
    EXPECT_TRUE(UndoSingleton::GetInstance()->IsSaved());
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(sets->GetCurrentSet(), 1) << "the moment still goes to the start";
}

}  // namespace
