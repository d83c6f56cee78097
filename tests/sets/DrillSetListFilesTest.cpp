// The set list in the archive drill file and in the JSON "setData", and the rehearsal-mark labels.

#include "foundation/BoostArchive.h"
#include "sets/DrillSetListFakes.h"
#include "sets/DrillTextCtrlObj.h"
#include "support/TempDir.h"

#include <boost/archive/archive_exception.hpp>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using qvt::test::SetListFixture;

// Compares set lists as text: BuildSample makes a drill, Describe turns it into lines, and a test
// saves it, starts over with FreshList, loads, and compares the lines again. A field that Describe
// leaves out is not covered by the round trips.
class DrillSetListFilesTest : public SetListFixture {
protected:
    // A 3-set drill with subsets, halts, rehearsal marks with an override, notes over several lines, measures,
    // print pages and text boxes.
    void BuildSample()
    {
        Build({{4, 4}, {2, 2, 4}, {8}});
        // A list that lost this number would show 1, as the version 0 file does, so 5 makes the
        // loss visible.
        list->SetFirstSetNumber(5);
        list->SetTempo(120, 1);
        list->SetTempo(92.5, 2);
        list->SetTempo(300, 3);
        SetHalt(2, 1);
        Subset* opening = list->GetSubset(1, 0);
        opening->SetRehearsalMark(true);
        opening->SetNotes("Horns up\nBack field\nHold");
        opening->SetMusicalMeasures("1-4");
        opening->SetPrintUserScale(0.25, 0.5);
        opening->SetPrintOrigin(VECTOR2(1.5f, -2.0f));
        Subset* intro = list->GetSubset(2, 2);
        intro->SetRehearsalMark(true);
        intro->SetRehearsalMarkOverride(wxString("Intro"));
        intro->SetMusicalMeasures("m. 12");
        DrillTextCtrlObj box(true);
        box.SetCorners(VECTOR2(-2.0f, -1.0f), VECTOR2(3.0f, 4.0f));
        box.SetFontFieldSize(0.5f);
        list->GetSubset(2, 0)->AddTextCtrl(box).SetContent("Tempo change\nhere");
        // An empty override is not the same as no override: Describe prints override[] for the
        // first and nothing for the second. This one also has no mark flag.
        list->GetSubset(3, 0)->SetRehearsalMarkOverride(wxString(""));
    }

    // Everything the round trips must keep, as text.
    std::string Describe() const
    {
        std::ostringstream out;
        out << "first " << list->GetFirstSetNumber() << '\n';
        for (int s = 1; s <= list->GetNumberOfSets(); ++s) {
            DrillSet* set = list->GetDrillSetAt(s);
            out << "set " << s << " tempo " << set->GetTempo() << '\n';
            for (int i = 0; i < set->GetNumberOfSubsets(); ++i) {
                const Subset* sub = set->GetSubset(i);
                out << "  " << sub->GetCounts() << (sub->IsHalt() ? " halt" : "")
                    << (sub->GetRehearsalMark() ? " mark" : "");
                if (sub->GetRehearsalMarkOverride())
                    out << " override[" << *sub->GetRehearsalMarkOverride() << "]";
                out << " notes[" << sub->GetNotes() << "] measures[" << sub->GetMusicalMeasures() << "] scale "
                    << sub->GetPrintUserScale().first << "," << sub->GetPrintUserScale().second << " origin "
                    << sub->GetPrintOrigin().x << "," << sub->GetPrintOrigin().y << '\n';
                for (const DrillTextCtrlObj& box : sub->GetTextCtrls())
                    out << "    box[" << box.GetText() << "] " << box.GetFrame().minCorner.x << ","
                        << box.GetFrame().minCorner.y << " " << box.GetFrame().maxCorner.x << ","
                        << box.GetFrame().maxCorner.y << " size " << box.GetFontFieldSize() << '\n';
            }
        }
        return out.str();
    }

    // The version goes out first, outside the list, because LoadArchive hands it to the list
    // before reading the rest. The inner block destroys the archive before the text is taken, so
    // anything it writes on closing is included.
    std::string SaveArchive()
    {
        std::ostringstream stream;
        {
            qvt::TextOArchive ar(stream);
            const float version = list->GetVersion();
            ar << version;
            ar << *list;
        }
        return stream.str();
    }

    // Reads into a fresh list, as the drill loader does.
    void LoadArchive(const std::string& text)
    {
        // The reads must keep the order in which SaveArchive wrote. The list is emptied first, so
        // nothing from an earlier drill mixes with what is loaded.
        std::istringstream stream(text);
        qvt::TextIArchive ar(stream);
        list->ClearSetList();
        float version = 0.0f;
        ar >> version;
        list->SetVersion(version);
        ar >> *list;
    }

    // Drops the old instance so that the values checked after a load can come from the saved text
    // alone. The timeline is not linked to the new one.
    void FreshList()
    {
        DrillSetListSingleton::DestroyInstance();
        list = DrillSetListSingleton::GetInstance();
        list->SetPerformerLink(&performers);
        list->SetSegmentLink(&program);
    }

    static std::string ToText(const rapidjson::Value& value)
    {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        value.Accept(writer);
        return buffer.GetString();
    }
};

TEST_F(DrillSetListFilesTest, ArchiveRoundTripKeepsTheWholeSetList)
{
    BuildSample();
    const std::string before = Describe();
    const std::string text = SaveArchive();

    FreshList();
    LoadArchive(text);
    EXPECT_EQ(Describe(), before);
    EXPECT_FLOAT_EQ(list->GetVersion(), 0.9f);
    // rfind with position 0 tests whether the text starts with this. In the check after it, the
    // literal is broken up because a hex escape takes in all hex digits that follow, and the B of
    // "Back" is one.
    EXPECT_EQ(text.rfind("22 serialization::archive 20", 0), 0u);
    // Notes keep their line breaks as character 15 in the file.
    EXPECT_NE(text.find("Horns up\x0f" "Back field\x0f" "Hold"), std::string::npos);
}

// Files written by an earlier build: the current object (class version 1) and one of class version 0, which
// has no first set number.
TEST_F(DrillSetListFilesTest, StoredArchivesLoad)
{
    BuildSample();
    const std::string sample = Describe();
    for (const char* name : {"three-sets.txt", "three-sets-v0.txt"}) {
        SCOPED_TRACE(name);
        std::ifstream file(std::string(QUORVANT_TEST_FIXTURES) + "/setlist/" + name, std::ios::binary);
        ASSERT_TRUE(file);
        std::ostringstream text;
        text << file.rdbuf();
        FreshList();
        LoadArchive(text.str());
        // For the version 0 file the expected text differs in its first line alone: "first 5"
        // becomes "first 1", the number used when the file has none.
        std::string want = sample;
        if (std::string(name) == "three-sets-v0.txt")
            want.replace(0, want.find('\n'), "first 1");
        EXPECT_EQ(Describe(), want);
    }
}

TEST_F(DrillSetListFilesTest, AnOldListVersionIsKeptAndWrittenBack)
{
    Build({{8}, {8}});
    list->SetVersion(0.85f);
    const std::string text = SaveArchive();
    // The new list knows nothing of 0.85, so the version checked below came from the text and was
    // not raised on loading.
    FreshList();
    LoadArchive(text);
    EXPECT_FLOAT_EQ(list->GetVersion(), 0.85f);
    EXPECT_EQ(list->GetNumberOfSets(), 2);
}

TEST_F(DrillSetListFilesTest, TruncatedArchiveThrowsAndKeepsNoPartOfIt)
{
    BuildSample();
    const std::string text = SaveArchive();
    FreshList();
    // The cut falls after two thirds of the text, when some sets may already have been read. None
    // of them may stay in the list.
    EXPECT_THROW(LoadArchive(text.substr(0, text.size() * 2 / 3)), boost::archive::archive_exception);
    EXPECT_EQ(list->GetNumberOfSets(), 0);
}

TEST_F(DrillSetListFilesTest, JsonRoundTripKeepsTheWholeSetList)
{
    BuildSample();
    list->SetFirstSetNumber(1); // travels with the production segment, not in "setData"
    const std::string before = Describe();

    rapidjson::Document document(rapidjson::kObjectType);
    rapidjson::Value setData;
    // Built with the document's allocator because setData becomes part of that document below.
    list->EmitJsonRapid(setData, document.GetAllocator());
    ASSERT_TRUE(setData.IsArray());
    ASSERT_EQ(setData.Size(), 3u);
    // setId counts from 0, so the second set has 1. No timeline is linked here, and setTime is
    // expected to be absent.
    EXPECT_EQ(setData[1]["setId"].GetInt(), 1);
    EXPECT_FALSE(setData[1].HasMember("setTime"));
    // AddMember moves setData into the document and leaves it null, so the checks on it have to
    // come before.
    document.AddMember("setData", setData, document.GetAllocator());
    const std::string text = ToText(document);

    // The text is JSON that another reader accepts.
    qvt::test::TempDir dir;
    {
        std::ofstream file(dir.File("production.json"));
        file << text;
    }
    // Needs python3 and a shell with /dev/null. The block above has closed the file by now, so its
    // whole text can be read.
    const std::string check = "python3 -m json.tool " + dir.File("production.json") + " > /dev/null";
    EXPECT_EQ(std::system(check.c_str()), 0);

    FreshList();
    rapidjson::Document read;
    ASSERT_FALSE(read.Parse(text.c_str()).HasParseError());
    // The sets must exist before the subsets are read into them. With 4 as the second argument set
    // times are taken as they stand; with 3 a beat is added.
    list->ImportSetsJsonRapid(read["setData"], 4);
    list->ImportSubsetsJsonRapid(read["setData"]);
    EXPECT_EQ(Describe(), before);
}

TEST_F(DrillSetListFilesTest, JsonWritesSetTimesWhenTheTimelineUsesMusicTimes)
{
    Build({{8}, {8}});
    // The fake's flag counts for nothing until the timeline is linked, since the fixture leaves it
    // out.
    list->SetTimelinePanel(&timeline);
    timeline.usingMusicTimes = true;
    rapidjson::Document document(rapidjson::kObjectType);
    rapidjson::Value setData;
    list->EmitJsonRapid(setData, document.GetAllocator());
    EXPECT_EQ(setData[0]["setTime"].GetInt(), 1001); // the fake's time of set 1, count 1
    EXPECT_EQ(setData[1]["setTime"].GetInt(), 2001);
}

TEST_F(DrillSetListFilesTest, DamagedSetDataMovesNoSet)
{
    const char* json = R"([{"tempo": 120, "subsets": [{"counts": 4}, {"counts": 4}]}, 7,
                          {"tempo": 130, "subsets": [{"counts": 6, "notes": "second"}]}, "x"])";
    rapidjson::Document document;
    document.Parse(json);
    // 7 and "x" are not objects and get no set, so the third entry becomes set 2. Both imports
    // must skip alike, or the note "second" would miss its set.
    list->ImportSetsJsonRapid(document, 4);
    list->ImportSubsetsJsonRapid(document);
    EXPECT_EQ(Shape(), "[4,4] [6]");
    EXPECT_EQ(list->GetTempo(2), 130.0);
    EXPECT_EQ(list->GetSubset(2, 0)->GetNotes(), "second");

    rapidjson::Document notArray;
    notArray.Parse(R"({"tempo": 120})");
    // Input that is not an array still clears the list: the two sets imported above are gone.
    list->ImportSetsJsonRapid(notArray, 4);
    EXPECT_EQ(list->GetNumberOfSets(), 0);
}

TEST_F(DrillSetListFilesTest, JsonTempoIsKeptWithinItsRange)
{
    rapidjson::Document document;
    document.Parse(R"([{"tempo": 20}, {"tempo": 400}, {"tempo": 0}, {"tempo": -5.5}, {"tempo": 96}])");
    list->ImportSetsJsonRapid(document, 4);
    // Tempos are clamped to the range 40 to 300; zero and negative values end at 40 too.
    const double want[] = {40, 300, 40, 40, 96};
    for (int set = 1; set <= 5; ++set)
        EXPECT_EQ(list->GetTempo(set), want[set - 1]) << "set " << set;
}

TEST_F(DrillSetListFilesTest, OldDocumentsGetOneBeatAddedToTheirSetTimes)
{
    const char* json = R"([{"tempo": 120, "setTime": 0}, {"tempo": 160, "setTime": 4000}, 3,
                          {"tempo": 100, "setTime": "late"}])";
    rapidjson::Document document;
    document.Parse(json);
    list->SetTimelinePanel(&timeline);

    // A beat is 60000 / tempo milliseconds, and from set 2 on it is that of the set before: 4000 +
    // 60000 / 120 = 4500. The time "late" counts as 0, so set 3 gets 60000 / 160 = 375. Set 1 gets
    // 500, which matches its own tempo of 120. The bare 3 is skipped and uses up no set number.
    list->ImportSetsJsonRapid(document, 3);
    EXPECT_EQ(timeline.setTimes, (std::map<int, long>{{1, 500}, {2, 4500}, {3, 375}}));

    timeline.setTimes.clear();
    list->ImportSetsJsonRapid(document, 4);
    EXPECT_EQ(timeline.setTimes, (std::map<int, long>{{1, 0}, {2, 4000}, {3, 0}}));
}

TEST_F(DrillSetListFilesTest, LegacyFormListsAreReadOnlyBeforeVersionPointNine)
{
    Build({{8}, {8}});
    std::ostringstream stream;
    {
        qvt::TextOArchive ar(stream);
        const int none = 0;
        ar << none << none;
    }
    for (float version : {0.8f, 0.9f}) {
        list->SetVersion(version);
        std::istringstream in(stream.str());
        qvt::TextIArchive ar(in);
        // The stream holds two counts. Before 0.9 both are consumed, so one more read fails; at
        // 0.9 nothing is read and the first count is still there.
        list->LoadLegacyForms(ar);
        int left = -1;
        if (version < 0.9f)
            EXPECT_THROW(ar >> left, boost::archive::archive_exception); // both counts were read
        else
            EXPECT_NO_THROW(ar >> left);
    }
}

TEST_F(DrillSetListFilesTest, RehearsalMarkLabels)
{
    Build({{8}, {8}, {4, 4}, {8}, {8}, {8}});
    list->GetSubset(1, 0)->SetRehearsalMark(true);
    list->GetSubset(3, 1)->SetRehearsalMark(true);
    list->GetSubset(5, 0)->SetRehearsalMark(true);
    struct LabelCase {
        int set, subset;
        const char* want;
    };
    // The label comes from the latest flagged subset at or before the position: 3,0 is still A
    // because the mark in set 3 sits on subset 1. A position past the end, such as 9,9, takes the
    // last mark.
    for (const LabelCase& c : {LabelCase{1, 0, "[A]"}, LabelCase{2, 0, "[A]"}, LabelCase{3, 0, "[A]"},
                               LabelCase{3, 1, "[B]"}, LabelCase{4, 0, "[B]"}, LabelCase{5, 0, "[C]"},
                               LabelCase{9, 9, "[C]"}})
        EXPECT_EQ(list->GetRehearsalMarkLabel(c.set, c.subset), c.want) << c.set << "," << c.subset;

    program.startingMark = 'C';
    EXPECT_EQ(list->GetRehearsalMarkLabel(1, 0), "[C]");
    program.startingMark = 'A';

    // Now no mark precedes set 2, so it reads Top, and the letters of the later marks move down by
    // one.
    list->GetSubset(1, 0)->SetRehearsalMark(false);
    EXPECT_EQ(list->GetRehearsalMarkLabel(2, 0), "[Top]");
    EXPECT_EQ(list->GetRehearsalMarkLabel(3, 1), "[A]");

    // An override shows its own text and still counts as a mark when flagged.
    list->GetSubset(3, 1)->SetRehearsalMarkOverride(wxString("Intro"));
    EXPECT_EQ(list->GetRehearsalMarkLabel(3, 1), "[Intro]");
    EXPECT_EQ(list->GetRehearsalMarkLabel(5, 0), "[B]");

    EXPECT_TRUE(list->HasRehearsalMark(3, 1));
    EXPECT_FALSE(list->HasRehearsalMark(3, 0));
    EXPECT_FALSE(list->HasRehearsalMark(3, 7));
}

TEST_F(DrillSetListFilesTest, RehearsalMarksWrapPastZ)
{
    std::vector<std::vector<int>> drill(80, std::vector<int>{8});
    Build(drill);
    for (int set = 1; set <= 80; ++set)
        list->GetSubset(set, 0)->SetRehearsalMark(true);
    struct WrapCase {
        int set;
        const char* want;
    };
    // The last letter is number (n - 1) % 26, and the first (n - 1) / 26 letters of the alphabet
    // stand before it. Mark 53 has 52 / 26 = 2, so AB and then A; mark 79 has 3, so ABC and then
    // A.
    for (const WrapCase& c : {WrapCase{1, "[A]"}, WrapCase{26, "[Z]"}, WrapCase{27, "[AA]"}, WrapCase{52, "[AZ]"},
                              WrapCase{53, "[ABA]"}, WrapCase{78, "[ABZ]"}, WrapCase{79, "[ABCA]"}})
        EXPECT_EQ(list->GetRehearsalMarkLabel(c.set, 0), c.want) << "mark " << c.set;
}

} // namespace
