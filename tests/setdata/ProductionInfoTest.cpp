/*
 * Tests a production: named show data, a list of segments and an index to the current one. The
 * first tests edit the list and follow what happens to the index, which some edits carry along and
 * others leave alone, even past the end. The rest take a production through its two stored forms:
 * the archive file holds all segments, while JSON holds only the current one, with paths relative
 * to a drill file. Paths are checked on reading in both forms, and a failed read or write must
 * leave the object or the old file as it was.
 */
#include "foundation/Misc.h"
#include "setdata/ProductionInfo.h"
#include "setdata/WriteFailureSupport.h"
#include "support/FileBytes.h"
#include "support/JsonText.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using qvt::test::JsonText;
using qvt::test::ParseJson;
using qvt::test::ReadBytes;
using qvt::test::WriteBytes;

namespace {

// Titles in list order stand for the whole list in the tests below, so one comparison shows order,
// count and identity.
std::vector<std::string> Titles(const ProductionInfo& production)
{
    std::vector<std::string> titles;
    for (int i = 0; i < production.GetNumberOfSegments(); ++i)
        titles.push_back(production.GetSegmentAt(i)->GetTitle().ToStdString());
    return titles;
}

// A production of three segments "A", "B", "C" with current index `current`.
ProductionInfo ThreeSegments(int current)
{
    // A new production already has one segment; setting the count to 3 adds the other two, and the
    // titles then overwrite all three.
    ProductionInfo production;
    production.SetNumberOfSegments(3);
    production.GetSegmentAt(0)->SetTitle("A");
    production.GetSegmentAt(1)->SetTitle("B");
    production.GetSegmentAt(2)->SetTitle("C");
    production.SetCurrentIndex(current);
    return production;
}

// Fields not passed in keep the defaults of a new segment, so two calls with the same arguments
// give segments that compare as equal.
ProductionSegment Segment(const wxString& title, const wxString& writer, char letter)
{
    ProductionSegment segment;
    segment.SetTitle(title);
    segment.SetWriter(writer);
    segment.SetStartingRehearsalMarkLetter(letter);
    return segment;
}

// Compares field by field, the production path included, so both sides must belong to the same
// production path. A field added to the segment must be added here too, or its loss in a round
// trip goes unnoticed.
void ExpectSameSegment(const ProductionSegment& expected, const ProductionSegment& actual)
{
    EXPECT_EQ(expected.GetTitle(), actual.GetTitle());
    EXPECT_EQ(expected.GetWriter(), actual.GetWriter());
    EXPECT_EQ(expected.GetMusicPath(), actual.GetMusicPath());
    EXPECT_EQ(expected.GetDirectory(), actual.GetDirectory());
    EXPECT_EQ(expected.GetFilename(), actual.GetFilename());
    EXPECT_EQ(expected.GetProductionPath(), actual.GetProductionPath());
    EXPECT_EQ(expected.GetStartingSet(), actual.GetStartingSet());
    EXPECT_EQ(expected.GetStartingRehearsalMarkLetter(), actual.GetStartingRehearsalMarkLetter());
}

class ProductionInfoTest : public ::testing::Test {
protected:
    // A folder inside the product's documents folder, where paths read from files are allowed.
    wxString DrillsDir() const { return qvt::misc::GetQvtDocumentsDir(true) + "Drills"; }

    // A full production inside the content folders: three segments, two-line notes, current index 1.
    ProductionInfo Sample()
    {
        // Creates missing parent folders as well and accepts a folder that is already there, so
        // the sample can be built repeatedly. A later test writes a drill file into this folder.
        wxFileName::Mkdir(DrillsDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        ProductionInfo production;
        production.SetName("Fall Show");
        production.SetEnsemble("Central Band");
        production.SetNotes("Line one\nLine two");
        production.SetNumberOfSegments(3);
        const char* titles[] = {"Opener", "Ballad", "Closer"};
        for (int i = 0; i < 3; ++i) {
            ProductionSegment& segment = *production.GetSegmentAt(i);
            segment.SetTitle(titles[i]);
            segment.SetWriter("Writer " + wxString::Format("%d", i));
            segment.SetDirectory(DrillsDir());
            segment.SetFilename(wxString(titles[i]) + ".drl");
            segment.SetMusicPath(qvt::misc::GetQvtDocumentsDir(true) + "Music/" + titles[i] + ".mp3");
            // Gives starting sets 1, 11 and 21 and letters A, B and C, so each segment can be told
            // apart by its values as well as its title.
            segment.SetStartingSet(10 * i + 1);
            segment.SetStartingRehearsalMarkLetter(static_cast<char>('A' + i));
        }
        // Comes after the segments are made, because the production hands its path on to each
        // segment it has.
        production.SetProductionPath(DrillsDir() + "/Fall Show.Qvt");
        // The middle segment is current, so code that wrongly takes the first or the last one is
        // noticed.
        production.SetCurrentIndex(1);
        return production;
    }

    // Each test gets its own fixture object and with it its own folder, so file names can be
    // reused from test to test.
    qvt::test::TempDir m_dir;
};

TEST_F(ProductionInfoTest, NewAndClearedProductions)
{
    ProductionInfo production;
    ASSERT_EQ(1, production.GetNumberOfSegments());
    EXPECT_EQ(0, production.GetCurrentIndex());
    // Index -1 asks for the current segment, here the single default one.
    const ProductionSegment* segment = production.GetSegment(-1);
    ASSERT_NE(nullptr, segment);
    EXPECT_EQ("Best Drill Ever", segment->GetTitle());
    EXPECT_EQ(1, segment->GetStartingSet());
    EXPECT_EQ('A', segment->GetStartingRehearsalMarkLetter());

    const wxDateTime date(1, wxDateTime::Mar, 2024, 10, 30);
    production.SetName("Show");
    production.SetSaveDate(date);
    production.SetCurrentIndex(0);
    // Clearing removes even the default segment, so a cleared production has none, unlike a new
    // one, and the current segment is null. The save date survives while the name does not.
    production.Clear();
    EXPECT_EQ(0, production.GetNumberOfSegments());
    EXPECT_EQ(nullptr, production.GetSegment(-1));
    EXPECT_EQ(nullptr, production.GetSegmentAt(0));
    EXPECT_TRUE(production.GetName().empty());
    EXPECT_EQ(date, production.GetSaveDate());
}

TEST_F(ProductionInfoTest, DeletingKeepsTheCurrentSegment)
{
    const struct {
        int current;
        int deleted;
        int currentAfter;
        // Deleting before the current segment moves the index down with it: B stays current when A
        // goes. Deleting the current one makes the segment before it current, and deleting a later
        // one changes nothing. Positions 3 and -1 are ignored; -1 does not mean the current
        // segment here, as it does for GetSegment.
        std::vector<std::string> titles;
    } cases[] = {
        {1, 0, 0, {"B", "C"}},
        {1, 1, 0, {"A", "C"}},
        {1, 2, 1, {"A", "B"}},
        {1, 3, 1, {"A", "B", "C"}},
        {1, -1, 1, {"A", "B", "C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        ProductionInfo production = ThreeSegments(c.current);
        production.DeleteSegment(c.deleted);
        EXPECT_EQ(c.currentAfter, production.GetCurrentIndex());
        EXPECT_EQ(c.titles, Titles(production));
    }
}

TEST_F(ProductionInfoTest, MovingSegmentsCarriesTheCurrentIndex)
{
    ProductionInfo production = ThreeSegments(2);
    qvt::test::LogCapture log;
    // C is current and moves from 2 to 1, and the index follows it.
    EXPECT_TRUE(production.MoveSegmentUp(2));
    EXPECT_EQ((std::vector<std::string>{"A", "C", "B"}), Titles(production));
    EXPECT_EQ(1, production.GetCurrentIndex());

    // Here the current segment is not the one being moved: A goes down past C, which pushes C from
    // 1 to 0, and the index must still follow C.
    EXPECT_TRUE(production.MoveSegmentDown(0));
    EXPECT_EQ((std::vector<std::string>{"C", "A", "B"}), Titles(production));
    EXPECT_EQ(0, production.GetCurrentIndex());

    const struct {
        bool down;
        int loc;
        // The ends of the list differ by direction: the last segment cannot go down and the first
        // cannot go up. Each refusal logs its own message with the position and leaves the order
        // alone.
        const char* message;
    } refused[] = {
        {true, 2, "ProductionInfo::MoveSegmentDown(2) loc is too big."},
        {true, -1, "ProductionInfo::MoveSegmentDown(-1) loc is too small."},
        {false, 0, "ProductionInfo::MoveSegmentUp(0) loc is too small."},
        {false, 3, "ProductionInfo::MoveSegmentUp(3) loc is too big."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.message);
        // Empties the log so that each case is judged by its own message, not by one left from the
        // case before.
        log.Clear();
        EXPECT_FALSE(r.down ? production.MoveSegmentDown(r.loc) : production.MoveSegmentUp(r.loc));
        EXPECT_TRUE(log.Contains(r.message, wxLOG_Error));
        EXPECT_EQ((std::vector<std::string>{"C", "A", "B"}), Titles(production));
    }
}

TEST_F(ProductionInfoTest, InsertingAndResizingLeaveTheIndexAlone)
{
    ProductionInfo production = ThreeSegments(2);
    // Position 3 is one past the last segment; inserting does not append there, so the count stays
    // 3.
    production.InsertSegment(3);
    EXPECT_EQ(3, production.GetNumberOfSegments());
    // The index stays 2 while the list shifts under it, so the current segment changes from C to
    // B. Callers who want to keep the same segment must move the index themselves.
    production.InsertSegment(0);
    EXPECT_EQ((std::vector<std::string>{"Best Drill Ever", "A", "B", "C"}), Titles(production));
    EXPECT_EQ(2, production.GetCurrentIndex());

    // Returns the new count and cuts the list from the end. The index is not pulled back into
    // range: it stays 2 with one segment left, and so there is no current segment.
    EXPECT_EQ(1, production.SetNumberOfSegments(1));
    EXPECT_EQ((std::vector<std::string>{"Best Drill Ever"}), Titles(production));
    EXPECT_EQ(2, production.GetCurrentIndex());
    EXPECT_EQ(nullptr, production.GetSegment(-1));
}

TEST_F(ProductionInfoTest, TitlesLookupsAndRenames)
{
    ProductionInfo production = ThreeSegments(0);
    production.GetSegmentAt(2)->SetTitle("B");
    // With the title B at both 1 and 2, the last match is the one found. Upper and lower case
    // count as different.
    EXPECT_EQ(2, production.FindSegmentByTitle("B"));
    EXPECT_EQ(-1, production.FindSegmentByTitle("b"));

    // Index -1 stands for the current segment here too, and a segment may be given the title it
    // already has.
    EXPECT_TRUE(production.SetSegmentTitleIfUnique("A", -1));   // its own title
    EXPECT_FALSE(production.SetSegmentTitleIfUnique("", 0));
    EXPECT_FALSE(production.SetSegmentTitleIfUnique("B", 0));   // another segment's
    // Position 3 is past the end, so even an unused title is refused.
    EXPECT_FALSE(production.SetSegmentTitleIfUnique("New", 3));
    EXPECT_TRUE(production.SetSegmentTitleIfUnique("New", 1));
    EXPECT_EQ((std::vector<std::string>{"A", "New", "B"}), Titles(production));

    // A known title becomes current without touching the list; an unknown one is appended as a copy.
    production.SetCurrentSegment(Segment("New", "someone else", 'Q'));
    EXPECT_EQ(1, production.GetCurrentIndex());
    // The writer and letter passed in are dropped, because a match on the title only selects the
    // segment already in the list.
    EXPECT_EQ("", production.GetSegmentAt(1)->GetWriter());
    production.SetCurrentSegment(Segment("Encore", "Pat", 'C'));
    EXPECT_EQ(3, production.GetCurrentIndex());
    ExpectSameSegment(Segment("Encore", "Pat", 'C'), *production.GetSegment(-1));
}

TEST_F(ProductionInfoTest, AssignmentCopiesTheShowButNotItsPlace)
{
    ProductionInfo source = Sample();
    source.SetSaveDate(wxDateTime(5, wxDateTime::Jun, 2023));
    ProductionInfo target;
    target.SetProductionPath("/target.Qvt");
    // Index 7 is beyond any segment of the target, and assignment still keeps it as it is.
    target.SetCurrentIndex(7);
    target = source;
    EXPECT_EQ("Fall Show", target.GetName());
    EXPECT_EQ("Line one\nLine two", target.GetNotes());
    EXPECT_EQ(source.GetSaveDate(), target.GetSaveDate());
    // Only the production's own path is kept. The copied segments bring the source's production
    // path with them, as the field-by-field comparison below requires.
    EXPECT_EQ("/target.Qvt", target.GetProductionPath());
    EXPECT_EQ(7, target.GetCurrentIndex());
    ASSERT_EQ(3, target.GetNumberOfSegments());
    for (int i = 0; i < 3; ++i)
        ExpectSameSegment(*source.GetSegmentAt(i), *target.GetSegmentAt(i));

    // The copies are the target's own.
    source.GetSegmentAt(0)->SetTitle("Changed");
    EXPECT_EQ("Opener", target.GetSegmentAt(0)->GetTitle());
}

TEST_F(ProductionInfoTest, ProductionFileRoundTrips)
{
    const ProductionInfo saved = Sample();
    const std::string path = m_dir.File("show.Qvt");
    ASSERT_TRUE(saved.WriteFile(path));

    const std::string bytes = ReadBytes(path);
    // Texts are stored as length and characters. The line break in the notes is written as the
    // single byte 0F, so "Line one" and "Line two" still make 8 + 1 + 8 = 17. Files must keep
    // these exact bytes to stay readable.
    const std::string expectedStart =
        "22 serialization::archive 20 0 0 0 0 9 Fall Show 12 Central Band 17 Line one\x0FLine two ";
    EXPECT_EQ(0u, bytes.find(expectedStart)) << bytes;
    // The segments: the list's preamble, count 3, item version, then the first pointer's class, tracking and version.
    EXPECT_NE(std::string::npos, bytes.find("Fall Show.Qvt 0 0 3 0 3 1 2\n0 6 Opener ")) << bytes;

    ProductionInfo loaded;
    // The index and the date are given marked values before loading, to show what reading does to
    // each: the index goes to 0, though 2 was set here and 1 was current when saving, while the
    // date is left alone.
    loaded.SetCurrentIndex(2);
    const wxDateTime date(2, wxDateTime::Feb, 2022);
    loaded.SetSaveDate(date);
    ASSERT_TRUE(loaded.ReadFile(path));
    EXPECT_EQ("Fall Show", loaded.GetName());
    EXPECT_EQ("Central Band", loaded.GetEnsemble());
    EXPECT_EQ("Line one\nLine two", loaded.GetNotes());
    EXPECT_EQ(saved.GetProductionPath(), loaded.GetProductionPath());
    EXPECT_EQ(0, loaded.GetCurrentIndex());
    EXPECT_EQ(date, loaded.GetSaveDate());
    ASSERT_EQ(3, loaded.GetNumberOfSegments());
    for (int i = 0; i < 3; ++i)
        ExpectSameSegment(*saved.GetSegmentAt(i), *loaded.GetSegmentAt(i));
}

TEST_F(ProductionInfoTest, OlderSegmentVersionsGetTheMissingDefaults)
{
    // A production of one segment: class version 0 stores six texts, version 1 adds the starting set.
    const struct {
        // Two blanks in a row surround an empty text, which is written as length 0 and no
        // characters. The version is the last number before the line break. Version 0 has no
        // starting set and gets 1, version 1 gives 12, and neither has a letter, so both get A.
        const char* file;
        int startingSet;
    } cases[] = {
        {"22 serialization::archive 20 0 0 0 0 4 Show 0  0  0  0 0 1 0 3 1 0\n0 5 Intro 3 Ann 0  0  5 a.drl 0 \n", 1},
        {"22 serialization::archive 20 0 0 0 0 4 Show 0  0  0  0 0 1 0 3 1 1\n0 5 Intro 3 Ann 0  0  5 a.drl 0  12\n",
         12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startingSet);
        const std::string path = m_dir.File("old.Qvt");
        WriteBytes(path, c.file);
        ProductionInfo production;
        ASSERT_TRUE(production.ReadFile(path));
        ASSERT_EQ(1, production.GetNumberOfSegments());
        const ProductionSegment& intro = *production.GetSegmentAt(0);
        EXPECT_EQ("Intro", intro.GetTitle());
        EXPECT_EQ("Ann", intro.GetWriter());
        EXPECT_EQ("a.drl", intro.GetFilename());
        EXPECT_EQ("", intro.GetMusicPath());
        EXPECT_EQ(c.startingSet, intro.GetStartingSet());
        EXPECT_EQ('A', intro.GetStartingRehearsalMarkLetter());
    }
}

TEST_F(ProductionInfoTest, DamagedProductionFilesChangeNothing)
{
    const std::string good = m_dir.File("good.Qvt");
    ASSERT_TRUE(Sample().WriteFile(good));
    const std::string bytes = ReadBytes(good);
    const struct {
        const char* name;
        // The two "newer" cases differ from readable files by a version number: production version
        // 1 where files are written with 0, and segment version 3 where they are written with 2.
        std::string content;
    } cases[] = {
        {"cut short in the segment list", bytes.substr(0, bytes.size() / 2)},
        {"newer production version", "22 serialization::archive 20 0 1 0 0 4 Show 0  0  0  0 0 0 0\n"},
        {"newer segment version", "22 serialization::archive 20 0 0 0 0 4 Show 0  0  0  0 0 1 0 3 1 3\n0 1 X"},
        {"not an archive", "hello"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.File("bad.Qvt");
        WriteBytes(path, c.content);
        ProductionInfo production = ThreeSegments(2);
        // Name, titles and index all differ from what any of these files would give, so a partly
        // applied read shows.
        production.SetName("Kept");
        qvt::test::LogCapture log;
        EXPECT_FALSE(production.ReadFile(path));
        EXPECT_TRUE(log.Contains("ProductionInfo::ReadFile", wxLOG_Error));
        EXPECT_EQ("Kept", production.GetName());
        EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), Titles(production));
        EXPECT_EQ(2, production.GetCurrentIndex());
    }
    ProductionInfo production;
    EXPECT_FALSE(production.ReadFile(m_dir.File("missing.Qvt")));

    // Cut anywhere: nothing half read is kept, or lost track of (the sanitizer build sees any leak).
    for (size_t length = 28; length + 10 < bytes.size(); length += 1 + bytes.size() / 30) {
        // The lengths start at 28, just the archive's opening "22 serialization::archive 20", and
        // grow by about a thirtieth of the file, so the cuts fall in many different fields and
        // segments. The same production is used for all of them.
        WriteBytes(m_dir.File("cut.Qvt"), bytes.substr(0, length));
        EXPECT_FALSE(production.ReadFile(m_dir.File("cut.Qvt"))) << length;
    }
}

TEST_F(ProductionInfoTest, FailedWriteLeavesTheOldFile)
{
    const std::string path = m_dir.File("show.Qvt");
    ProductionInfo small;
    small.SetName("Small");
    ASSERT_TRUE(small.WriteFile(path));
    const std::string before = ReadBytes(path);

    qvt::test::LogCapture log;
    {
        // Leaves room for only 8 bytes more than the small file, while the three-segment sample
        // needs far more, so its write breaks off partway. The limit ends with the scope, before
        // the files are examined.
        qvt::test::FileSizeLimit limit(before.size() + 8);
        EXPECT_FALSE(Sample().WriteFile(path));
    }
    EXPECT_TRUE(log.Contains("ProductionInfo::WriteFile", wxLOG_Error));
    EXPECT_EQ(before, ReadBytes(path));
    wxArrayString leftovers;
    // Exactly one file may be in the folder: the old one. A partly written file left beside it
    // would make this 2.
    EXPECT_EQ(1u, wxDir::GetAllFiles(m_dir.Path(), &leftovers));

    // Writing does not create missing folders; it fails.
    EXPECT_FALSE(small.WriteFile(m_dir.File("no-such-folder/show.Qvt")));
}

TEST_F(ProductionInfoTest, PathsFromAFileStayInTheContentFoldersOrBesideIt)
{
    ProductionInfo production = Sample();
    ProductionSegment& segment = *production.GetSegmentAt(0);
    segment.SetMusicPath("/etc/passwd");
    segment.SetDirectory("/etc");
    segment.SetFilename("../../etc/shadow");
    ProductionSegment& beside = *production.GetSegmentAt(1);
    // This spells the folder of the production file in a roundabout way. It must be resolved
    // before it is judged, and then counts as lying beside the file, so it is accepted in its
    // plain form.
    beside.SetDirectory(m_dir.Path() + "/sub/..");
    // Backslashes have to count as separators on every platform; otherwise the whole text would be
    // taken as one file name instead of being cut to "song.mp3".
    beside.SetMusicPath("C:\\Users\\pat\\Music\\song.mp3");
    const std::string path = m_dir.File("show.Qvt");
    ASSERT_TRUE(production.WriteFile(path));

    qvt::test::LogCapture log;
    ProductionInfo loaded;
    ASSERT_TRUE(loaded.ReadFile(path));
    const ProductionSegment& refused = *loaded.GetSegmentAt(0);
    // A refused file path is cut to its last part, while a refused directory is replaced by the
    // folder of the file being read. The result is a name to look for beside that file.
    EXPECT_EQ("passwd", refused.GetMusicPath());
    EXPECT_EQ(wxString(m_dir.Path()), refused.GetDirectory());
    EXPECT_EQ("shadow", refused.GetFilename());
    EXPECT_TRUE(log.Contains("refused the path '/etc/passwd'", wxLOG_Warning));
    EXPECT_EQ(wxString(m_dir.Path()), loaded.GetSegmentAt(1)->GetDirectory());
    EXPECT_EQ("song.mp3", loaded.GetSegmentAt(1)->GetMusicPath());
    // Inside the content folders nothing changes.
    ExpectSameSegment(*production.GetSegmentAt(2), *loaded.GetSegmentAt(2));
}

TEST_F(ProductionInfoTest, JsonRoundTripWithPathsRelativeToTheDrill)
{
    const ProductionInfo saved = Sample();
    const wxString drill = DrillsDir() + "/Fall Show.drlx";
    rapidjson::Document doc(rapidjson::kObjectType);
    saved.EmitJsonRapid(doc, drill, doc.GetAllocator());

    // Only the current segment is written, at the same level as the show's own fields: Ballad,
    // with starting set 11 and letter B. Paths are taken from the drill's folder, so music in the
    // neighbouring folder becomes "../Music/Ballad.mp3".
    const rapidjson::Document expected = ParseJson(
        R"({"notes":"Line one\nLine two","ensemble":"Central Band","name":"Fall Show","saveDate":"X",)"
        R"("path":"Fall Show.Qvt","productionName":"Ballad","writer":"Writer 1","startingSet":11,)"
        R"("startingRehearsalMarkLetter":"B","musicPath":"../Music/Ballad.mp3","productionPath":"Fall Show.Qvt",)"
        R"("directory":"../Drills","filename":"Ballad.drl"})");
    ASSERT_TRUE(doc["saveDate"].IsString());
    // The sample sets no date, so only the ISO form is checked; the value is then replaced by a
    // fixed "X" to let the rest be compared as text.
    wxDateTime written;
    EXPECT_TRUE(written.ParseISOCombined(doc["saveDate"].GetString(), 'T')) << doc["saveDate"].GetString();
    doc["saveDate"].SetString("X");
    EXPECT_EQ(JsonText(expected), JsonText(doc));

    ProductionInfo loaded;
    // A new production has a default segment. Clearing it first leaves the imported segment as the
    // only one, at index 0, although it was at index 1 when saved.
    loaded.Clear();
    loaded.ImportJsonRapid(doc, drill);
    EXPECT_EQ("Fall Show", loaded.GetName());
    EXPECT_EQ("Line one\nLine two", loaded.GetNotes());
    EXPECT_EQ(saved.GetProductionPath(), loaded.GetProductionPath());
    ASSERT_EQ(1, loaded.GetNumberOfSegments());
    EXPECT_EQ(0, loaded.GetCurrentIndex());
    ProductionSegment current = *saved.GetSegmentAt(1);
    current.SetProductionPath(saved.GetProductionPath());
    ExpectSameSegment(current, *loaded.GetSegment(-1));
}

TEST_F(ProductionInfoTest, JsonReaderRules)
{
    // Without a reference file no path is written or read.
    const ProductionInfo saved = Sample();
    rapidjson::Document doc(rapidjson::kObjectType);
    saved.EmitJsonRapid(doc, wxString(), doc.GetAllocator());
    for (const char* key : {"path", "musicPath", "productionPath", "directory", "filename"})
        EXPECT_FALSE(doc.HasMember(key)) << key;
    ProductionSegment segment;
    // Without a reference file the path members are skipped, not reset: the directory set here
    // stays although the JSON names another.
    segment.SetDirectory("/kept");
    segment.ImportJsonRapid(ParseJson(R"({"directory":"elsewhere","filename":"x.drl"})"), wxString());
    EXPECT_EQ("/kept", segment.GetDirectory());
    EXPECT_EQ("", segment.GetFilename());

    const struct {
        const char* json;
        char letter;
    } letters[] = {
        {R"({"startingRehearsalMarkLetter":""})", 'A'},
        {R"({"startingRehearsalMarkLetter":"Bx"})", 'B'},
        {R"({"startingRehearsalMarkLetter":7})", 'A'},
        {R"({"writer":"W"})", 'A'},
    };
    for (const auto& l : letters) {
        SCOPED_TRACE(l.json);
        ProductionSegment read;
        // Z shows that the letter is set on every import. The first character of a text counts,
        // and an empty text, another type or a missing member all give A; Z does not survive.
        read.SetStartingRehearsalMarkLetter('Z');
        read.ImportJsonRapid(ParseJson(l.json), wxString());
        EXPECT_EQ(l.letter, read.GetStartingRehearsalMarkLetter());
    }
    ProductionSegment typed;
    // Members of the wrong type are passed over one by one: 2.5 is not a whole number and leaves
    // starting set 1, the numeric writer leaves an empty text, and the title is still read.
    typed.ImportJsonRapid(ParseJson(R"({"startingSet":2.5,"writer":5,"productionName":"T"})"), wxString());
    EXPECT_EQ(1, typed.GetStartingSet());
    EXPECT_EQ("", typed.GetWriter());
    EXPECT_EQ("T", typed.GetTitle());

    // An object without any segment member adds no segment; missing notes empty them; a bad date becomes now.
    ProductionInfo production;
    production.Clear();
    production.SetNotes("old");
    const wxDateTime before = wxDateTime::Now();
    production.ImportJsonRapid(ParseJson(R"({"name":"N","saveDate":"yesterday"})"), wxString());
    EXPECT_EQ(0, production.GetNumberOfSegments());
    EXPECT_EQ("", production.GetNotes());
    EXPECT_EQ("N", production.GetName());
    EXPECT_TRUE(production.GetSaveDate().IsValid());
    // One second of slack keeps the comparison with the time noted before the import from failing
    // on fractions of a second.
    EXPECT_GE(production.GetSaveDate(), before.Subtract(wxTimeSpan::Seconds(1)));
    production.ImportJsonRapid(ParseJson(R"({"saveDate":"2021-04-05T06:07:08"})"), wxString());
    EXPECT_EQ(wxDateTime(5, wxDateTime::Apr, 2021, 6, 7, 8), production.GetSaveDate());
}

TEST_F(ProductionInfoTest, JsonPathsThatEscapeAreRefused)
{
    const wxString drill = DrillsDir() + "/show.drlx";
    // Relative paths start from the drill's folder and climb out of the content folders; the music
    // path is absolute and lies outside them.
    const rapidjson::Document doc = ParseJson(
        R"({"path":"../../../../../../etc/show.Qvt","productionName":"P","musicPath":"/usr/share/x.mp3",)"
        R"("directory":"../../../..","filename":"../up.drl"})");
    qvt::test::LogCapture log;
    ProductionInfo production;
    production.Clear();
    production.ImportJsonRapid(doc, drill);
    EXPECT_EQ("show.Qvt", production.GetProductionPath());
    const ProductionSegment& segment = *production.GetSegment(-1);
    EXPECT_EQ("x.mp3", segment.GetMusicPath());
    // A refused directory falls back to the drill's own folder, as it does to the production
    // file's folder in the archive form.
    EXPECT_EQ(DrillsDir(), segment.GetDirectory());
    EXPECT_EQ("up.drl", segment.GetFilename());
    // The show's path and the segment's paths are checked by separate readers, and each logs a
    // refusal under its own name.
    EXPECT_TRUE(log.Contains("ProductionSegment::ImportJsonRapid - refused", wxLOG_Warning));
    EXPECT_TRUE(log.Contains("ProductionInfo::ImportJsonRapid - refused", wxLOG_Warning));
}

TEST_F(ProductionInfoTest, SegmentFilesAndBulkSetters)
{
    ProductionInfo production = Sample();
    const std::string drill = (DrillsDir() + "/Opener.drl").ToStdString();
    WriteBytes(drill, "x");
    // Only the opener's file has been created. Segment 1 names a file that does not exist, and 3
    // is not a segment; both answer false without failing.
    EXPECT_TRUE(production.SegmentFileExists(0));
    EXPECT_FALSE(production.SegmentFileExists(1));
    EXPECT_FALSE(production.SegmentFileExists(3));
    EXPECT_EQ(DrillsDir() + "/Opener.drl", production.GetSegmentAt(0)->GetFilePath());

    production.SetWriterForAll("Sam");
    production.SetProductionPath("/p.Qvt");
    // Changes the current segment alone, here index 1, whereas the writer and the production path
    // go to all three.
    production.SetCurrentMusicPath("/m.mp3");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ("Sam", production.GetSegmentAt(i)->GetWriter());
        EXPECT_EQ("/p.Qvt", production.GetSegmentAt(i)->GetProductionPath());
    }
    EXPECT_EQ("/m.mp3", production.GetSegmentAt(1)->GetMusicPath());
    // An index past the end is accepted as it is, so calls working on the current segment must
    // cope with there being none.
    production.SetCurrentIndex(9);
    production.SetCurrentMusicPath("/n.mp3");  // no current segment: nothing happens
}

}  // namespace
