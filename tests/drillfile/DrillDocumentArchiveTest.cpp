// The archive drill file and its production file: a whole drill saved by one process and opened by a fresh
// one, newer and oldest files, failed saves, the production file search and the file-name helper.

#include "drillfile/DrillDocumentTestSupport.h"

#include "field/Gui.h"
#include "foundation/AppVersion.h"
#include "groups/PerformerGroup.h"
#include "platform/FileRefusals.h"
#include "setdata/WriteFailureSupport.h"

#include <boost/serialization/version.hpp>
#include <wx/dir.h>
#include <wx/filefn.h>

namespace {

using qvt::test::DrillDocumentFixture;
using qvt::test::ReadFileBytes;

class DrillDocumentArchiveTest : public DrillDocumentFixture {
protected:
    // Saves the fixture drill with its production file in a folder of its own; the first save asks for the
    // production file's name.
    std::string SaveFixture(const std::string& name = "show.drl")
    {
        qvt::test::BuildFixtureDrill(*document, dir.Path());
        prompt.AnswerMessageBox(wxOK);
        prompt.AnswerFileDialog(File("show.Qvt"));
        EXPECT_TRUE(document->Save(File(name)));
        return File(name);
    }

    bool IsEmptyDrill() const
    {
        return DrillSetListSingleton::GetInstance()->GetNumberOfSets() == 1 &&
               PerformerListSingleton::GetInstance()->GetNumberOfPerformers() == 0 && !document->HasFile();
    }

    bool Asked(const wxString& text) const
    {
        for (const auto& question : prompt.Questions())
            if (question.message.Contains(text))
                return true;
        return false;
    }
};

// The helper run by OpenInFreshProcess: opens the file named by QVT_FRESH_OPEN and writes the description of
// the drill it loaded to QVT_FRESH_OUT; an archive drill is also saved again beside that, as QVT_FRESH_OUT.drl.
class DrillFileFreshProcess : public DrillDocumentFixture {};
TEST_F(DrillFileFreshProcess, DISABLED_OpenAndDescribe)
{
    const char* open = std::getenv("QVT_FRESH_OPEN");
    const char* out = std::getenv("QVT_FRESH_OUT");
    if (!open || !out)
        GTEST_SKIP() << "run by OpenInFreshProcess";
    prompt.AnswerMessageBox(wxOK);
    document->OpenFile(open);
    std::string description = qvt::test::DescribeDrill(*document);
    description += "has file " + std::to_string(document->HasFile()) + " json path '" +
                   wxFileName(document->GetCurrentDrillPath()).GetFullName().ToStdString() + "' title '" +
                   document->GetTitle().ToStdString() + "'\n";
    if (wxFileName(open).GetExt() == "drl") {
        ASSERT_TRUE(document->SaveDrl(std::string(out) + ".drl"));
    }
    qvt::test::WriteFileBytes(out, description);
}

TEST_F(DrillDocumentArchiveTest, WholeDrillRoundTripsThroughAFreshProcess)
{
    const std::string drill = SaveFixture();
    ASSERT_TRUE(wxFileExists(File("show.Qvt")));
    EXPECT_TRUE(UndoSingleton::GetInstance()->IsSaved());
    EXPECT_TRUE(document->HasFile());
    const std::string expected = qvt::test::DescribeDrill(*document) + "has file 1 json path '' title 'Quorvant ~ show.drl'\n";
    // The fixture really holds what the description names.
    EXPECT_NE(expected.find("set 2 tempo 144 counts 12"), std::string::npos) << expected;
    EXPECT_NE(expected.find("form 'Form 1 Set 2 Subset 0' dots 2 [ 4 5 ]"), std::string::npos) << expected;
    EXPECT_NE(expected.find("group Brass members 2"), std::string::npos) << expected;
    EXPECT_NE(expected.find("times 0 4000 10000"), std::string::npos) << expected;

    const std::string out = File("fresh.txt");
    ASSERT_TRUE(qvt::test::OpenInFreshProcess(drill, out)) << ReadFileBytes(out + ".log");
    EXPECT_EQ(ReadFileBytes(out), expected);
    // Saving what was read gives the same file back.
    EXPECT_EQ(ReadFileBytes(out + ".drl"), ReadFileBytes(drill));
}

// A performer taken out of a subset stays out of it in the drill file, after the views have drawn its label there:
// reading the label at the subset left a record of it, which the file kept and the reader took for a subset of
// the performer's path (show.drlx: performers removed from set 1's subset A came back into it, saved as .drl).
TEST_F(DrillDocumentArchiveTest, APerformerTakenOutOfASubsetIsOutOfItWhenReopened)
{
    qvt::test::BuildFixtureDrill(*document, dir.Path());
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    std::shared_ptr<Performer> performer = list->GetPerformerByName(std::string("4"));
    PerformerGroup taken("");
    taken.SetShouldPop(false);
    taken.AddMember(performer);
    list->RemoveFromSubset(&taken, 1, 1);
    ASSERT_FALSE(performer->HasSubset(1, 1));
    // What drawing the drill page at set 1's second subset reads.
    performer->GetShownLabelOffset(1, 1);
    VECTOR2 direction;
    performer->GetLabelDirection(direction, 1, 1);

    prompt.AnswerMessageBox(wxOK);
    prompt.AnswerFileDialog(File("show.Qvt"));
    ASSERT_TRUE(document->Save(File("show.drl")));
    EXPECT_EQ(performer->GetSetData(1)->GetSubsetList().size(), 1u) << "no record of the subset it left";
    const std::string expected = qvt::test::DescribeDrill(*document);
    const std::string out = File("fresh.txt");
    ASSERT_TRUE(qvt::test::OpenInFreshProcess(File("show.drl"), out)) << ReadFileBytes(out + ".log");
    EXPECT_EQ(ReadFileBytes(out), expected + "has file 1 json path '' title 'Quorvant ~ show.drl'\n");
}

TEST_F(DrillDocumentArchiveTest, FileHeadHasTheRecordVersionAndTheDrillFileVersion)
{
    const std::string bytes = ReadFileBytes(SaveFixture());
    EXPECT_EQ(bytes.rfind("22 serialization::archive 20 0 5 32 ", 0), 0u) << bytes.substr(0, 60);
}

// A newer drill-file version at the top, a newer archive library, or a record of a class newer than this program
// writes (refused by the archive reader for every class), gives the same message.
TEST_F(DrillDocumentArchiveTest, NewerFileShowsTheMessageAndLeavesAnEmptyDrill)
{
    const std::string saved = ReadFileBytes(SaveFixture());
    const std::pair<const char*, const char*> newerParts[] = {
        {" 0 5 32 ", " 0 5 33 "},  // drill-file version
        {"archive 20 ", "archive 21 "},  // archive library version
        {" 0 5 32 ", " 0 6 32 "},  // the document's record
        {" 8.999999762e-01 1 2\n", " 8.999999762e-01 1 3\n"},  // the production segment's record
    };
    for (const auto& [from, to] : newerParts) {
        SCOPED_TRACE(to);
        std::string bytes = saved;
        ASSERT_NE(bytes.find(from), std::string::npos) << bytes.substr(0, 80);
        bytes.replace(bytes.find(from), std::string(from).size(), to);
        const std::string newer = File("newer.drl");
        qvt::test::WriteFileBytes(newer, bytes);

        ProductionSegment segment;
        segment.SetTitle("untouched");
        EXPECT_FALSE(document->LoadProduction(newer, segment));
        EXPECT_EQ(segment.GetTitle(), "untouched");

        qvt::test::BuildFixtureDrill(*document);
        prompt.AnswerMessageBox(wxOK);
        document->OpenFile(newer);
        EXPECT_EQ(prompt.Questions().back().message.BeforeFirst('\n'),
                  "The file you are trying to open is from a newer version of Quorvant.");
        EXPECT_EQ(prompt.Questions().back().caption, "Quorvant Error");
        EXPECT_TRUE(IsEmptyDrill());
        EXPECT_EQ(document->GetTitle(), "Quorvant ~ New Drill");
    }
}

TEST_F(DrillDocumentArchiveTest, DamagedOrMissingFileIsAnArchiveErrorAndLeavesAnEmptyDrill)
{
    std::string bytes = ReadFileBytes(SaveFixture());
    const std::string damaged = File("damaged.drl");
    qvt::test::WriteFileBytes(damaged, bytes.substr(0, bytes.size() / 2));
    for (const std::string& path : {damaged, File("missing.drl"), File("notes.txt")}) {
        SCOPED_TRACE(path);
        qvt::test::WriteFileBytes(File("notes.txt"), "just some words");
        prompt.AnswerMessageBox(wxOK);
        document->OpenFile(path);
        // The message names the file and what is wrong with it.
        const wxString& message = prompt.Questions().back().message;
        EXPECT_TRUE(message.StartsWith("An Error occurred while trying to load this file\n" + path + "\nError code "))
            << message;
        EXPECT_TRUE(message.EndsWith(path == File("missing.drl") ? "\nIt does not exist."
                                                                 : "\nThe file is damaged or was not written by Quorvant."))
            << message;
        EXPECT_TRUE(IsEmptyDrill());
    }
}

// A damaged drill (tests/fixtures/drills/count-object-twice.drl: a one-set drill with lower-body angles at counts 0
// and 4 on performer 1, saved, then given by hand a third entry at count 6 that names the count-0 object again) is
// refused with the load error, and what was read of it is deleted without freeing that object twice.
TEST_F(DrillDocumentArchiveTest, CountObjectNamedUnderTwoCountsIsRefusedAndFreedOnce)
{
    const std::string fixture = std::string(QUORVANT_TEST_FIXTURES) + "/drills/count-object-twice.drl";
    const std::string drill = File("count-object-twice.drl");
    qvt::test::WriteFileBytes(drill, ReadFileBytes(fixture));
    prompt.AnswerMessageBox(wxOK);
    EXPECT_FALSE(document->LoadDrl(drill));
    ASSERT_FALSE(prompt.Questions().empty());
    EXPECT_TRUE(prompt.Questions().back().message.StartsWith("An Error occurred while trying to load this file"))
        << prompt.Questions().back().message;
    EXPECT_TRUE(IsEmptyDrill());
    EXPECT_EQ(ReadFileBytes(drill), ReadFileBytes(fixture)) << "the file is left as it was";
}

TEST_F(DrillDocumentArchiveTest, LoadProductionReadsOnlyTheSegment)
{
    const std::string drill = SaveFixture();
    ProductionSegment segment;
    ASSERT_TRUE(document->LoadProduction(drill, segment));
    EXPECT_EQ(segment.GetTitle(), "Opener");
    EXPECT_EQ(segment.GetWriter(), "A. Writer");
    EXPECT_EQ(segment.GetStartingRehearsalMarkLetter(), 'B');
}

// The oldest layout: drill version, performer list, set list, timeline, then the timeline's music part.
struct OldestDrill {
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        float drillVersion = DrillSetListSingleton::kCurrentVersion;
        ar & drillVersion;
        ar & *PerformerListSingleton::GetInstance();
        ar & *DrillSetListSingleton::GetInstance();
        ar & *DrillDocument::GetInstance()->GetTimeAxis();
        bool musicLoaded = false;
        int oldValue = 0;
        int musicStart = 500;
        ar & musicLoaded & oldValue & musicStart;
    }
};

}  // namespace

BOOST_CLASS_VERSION(OldestDrill, 0)

namespace {

TEST_F(DrillDocumentArchiveTest, OldestDrillWithoutASegmentOpensWithASegmentOfItsOwn)
{
    qvt::test::BuildFixtureDrill(*document);
    const std::string path = File("oldest.drl");
    {
        std::ofstream out(path);
        qvt::TextOArchive ar(out);
        const OldestDrill drill;
        ar << drill;
    }
    document->OpenFile(path);
    EXPECT_EQ(qvt::app::GetLoadFileVersion(), 0);
    ASSERT_TRUE(document->GetCurrentSegment());
    EXPECT_EQ(document->GetCurrentSegment()->GetFilename(), "oldest.drl");
    EXPECT_EQ(document->GetProduction().GetNumberOfSegments(), 1);
    EXPECT_EQ(PerformerListSingleton::GetInstance()->GetNumberOfPerformers(), 5);
    EXPECT_EQ(DrillSetListSingleton::GetInstance()->GetNumberOfSets(), 3);
    EXPECT_EQ(document->GetTimeAxis()->GetMusicStart(), 500);
    EXPECT_EQ(document->GetTitle(), "Quorvant ~ oldest.drl");
    EXPECT_TRUE(document->HasFile());
}

TEST_F(DrillDocumentArchiveTest, FailedSaveSaysSoKeepsTheOldFileAndStaysUnsaved)
{
    const wxDateTime savedAt(18, wxDateTime::Dec, 2026, 1, 0, 0);
    document->SetClock([savedAt] { return savedAt; });
    const std::string drill = SaveFixture();
    // The show manager's "Last Saved On" is the time of the save that wrote the drill, not of a later one that failed.
    document->SetClock([savedAt] { return savedAt + wxTimeSpan::Hour(); });
    const std::string before = ReadFileBytes(drill);
    const std::string productionBefore = ReadFileBytes(File("show.Qvt"));
    DrillSetListSingleton::GetInstance()->SetTempo(60, 1);
    UndoSingleton::GetInstance()->SetSaved(false);
    prompt.AnswerMessageBox(wxOK);
    {
        qvt::test::FileSizeLimit limit(64);
        EXPECT_FALSE(document->Save(drill));
        EXPECT_FALSE(document->SaveDrl(drill));
    }
    EXPECT_EQ(ReadFileBytes(drill), before);
    EXPECT_EQ(ReadFileBytes(File("show.Qvt")), productionBefore);
    EXPECT_EQ(prompt.Questions().back().caption, "Save Error");
    EXPECT_FALSE(UndoSingleton::GetInstance()->IsSaved());
    EXPECT_TRUE(document->HasUnsavedChanges());
    EXPECT_EQ(document->GetProduction().GetSaveDate(), savedAt);
    wxArrayString leftovers;
    wxDir::GetAllFiles(dir.Path(), &leftovers);
    EXPECT_EQ(leftovers.size(), 2u);  // the drill and its production file, no temporary file
}

// The drill saves but its show file does not: the show file kept on disk (one too large for the disk's room) and
// one newly named (a name that is a folder). The user is told which show file was not written; the drill is saved.
TEST_F(DrillDocumentArchiveTest, AShowFileThatCannotBeWrittenIsToldWhileTheDrillSaves)
{
    const std::string drill = SaveFixture();
    // Notes that make the show file far larger than the drill, which does not hold them.
    document->GetProduction().SetNotes(wxString('n', 200000));
    PerformerListSingleton::GetInstance()->AddPerformer(20, 20, "James");
    const std::string productionBefore = ReadFileBytes(File("show.Qvt"));
    {
        qvt::test::FileSizeLimit limit(100000);
        EXPECT_TRUE(document->Save(drill));
    }
    EXPECT_EQ(ReadFileBytes(File("show.Qvt")), productionBefore);
    ASSERT_FALSE(prompt.Questions().empty());
    EXPECT_EQ(prompt.Questions().back().caption, "Save Error");
    EXPECT_EQ(prompt.Questions().back().message,
              "The show file could not be saved to\n" + File("show.Qvt") + "\nThe file on disk is unchanged.");
    EXPECT_TRUE(UndoSingleton::GetInstance()->IsSaved());

    // A new drill whose show file is named after a folder.
    document->NewDrill();
    qvt::test::BuildFixtureDrill(*document);
    ASSERT_TRUE(wxMkdir(File("folder.Qvt")));
    prompt.AnswerMessageBox(wxOK);
    prompt.AnswerFileDialog(File("folder.Qvt"));
    EXPECT_TRUE(document->Save(File("other.drl")));
    EXPECT_TRUE(wxFileExists(File("other.drl")));
    EXPECT_TRUE(wxDirExists(File("folder.Qvt")));
    EXPECT_EQ(prompt.Questions().back().message,
              "The show file could not be saved to\n" + File("folder.Qvt") + "\nThe file on disk is unchanged.");

    // A show file that is written says nothing.
    const size_t asked = prompt.Questions().size();
    prompt.AnswerMessageBox(wxOK);
    prompt.AnswerFileDialog(File("fine.Qvt"));
    EXPECT_TRUE(document->Save(File("other.drl")));
    EXPECT_EQ(prompt.Questions().size(), asked + 2);  // only the request for the show file's name and its dialog
}

// A production file moved beside its drill is taken without a question.
TEST_F(DrillDocumentArchiveTest, MovedProductionFileBesideTheDrillIsTakenWithoutAsking)
{
    wxMkdir(File("shows"));
    qvt::test::BuildFixtureDrill(*document);
    prompt.AnswerMessageBox(wxOK);
    prompt.AnswerFileDialog(File("shows/show.Qvt"));
    ASSERT_TRUE(document->Save(File("show.drl")));
    ASSERT_TRUE(wxRenameFile(File("shows/show.Qvt"), File("show.Qvt")));
    wxRmdir(File("shows"));

    document->OpenFile(File("show.drl"));
    EXPECT_FALSE(Asked("Would you like to load this show file?"));
    EXPECT_EQ(document->GetProduction().GetName(), "Autumn Show");
    EXPECT_EQ(document->GetProduction().GetNumberOfSegments(), 2);
    EXPECT_EQ(document->GetProduction().GetProductionPath(), File("show.Qvt"));
    EXPECT_EQ(document->GetCurrentSegment()->GetTitle(), "Opener");
}

// Save As into another folder: the drill keeps naming its show file where that stays, and the show file names the
// drill where it went. Reopened, each still finds the other, in both folders' orders and without a question.
TEST_F(DrillDocumentArchiveTest, ADrillSavedIntoAnotherFolderAndItsShowFileStillFindEachOther)
{
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{{"a", "b"}, {"b/c", "b"}}) {
        SCOPED_TRACE(from + " to " + to);
        wxFileName::Mkdir(File(from), 0777, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(File(to), 0777, wxPATH_MKDIR_FULL);
        document->NewDrill();
        qvt::test::BuildFixtureDrill(*document, dir.Path());
        prompt.AnswerMessageBox(wxOK);
        prompt.AnswerFileDialog(File(from + "/show.Qvt"));
        ASSERT_TRUE(document->Save(File(from + "/opener.drl")));
        ASSERT_TRUE(document->Save(File(to + "/opener.drl")));
        const size_t asked = prompt.Questions().size();

        // A fresh process, as the user reopens it, finds the show: its name and notes come with it.
        const std::string out = File(to + "/fresh.txt");
        ASSERT_TRUE(qvt::test::OpenInFreshProcess(File(to + "/opener.drl"), out)) << ReadFileBytes(out + ".log");
        EXPECT_NE(ReadFileBytes(out).find("production 'Autumn Show' 'Central Marching Band'"), std::string::npos)
            << ReadFileBytes(out);

        document->NewDrill();
        document->OpenFile(File(to + "/opener.drl"));
        EXPECT_EQ(prompt.Questions().size(), asked);
        EXPECT_EQ(document->GetProduction().GetProductionPath(), File(from + "/show.Qvt"));
        EXPECT_EQ(document->GetProduction().GetName(), "Autumn Show");
        EXPECT_EQ(document->GetProduction().GetNumberOfSegments(), 2);
        ProductionSegment segment;
        ASSERT_TRUE(document->LoadProduction(File(to + "/opener.drl"), segment));
        EXPECT_EQ(segment.GetProductionPath(), File(from + "/show.Qvt"));

        // The show file, read on its own (as the show manager does for its other drills), lists the moved drill.
        document->LoadProductionInfo(File(from + "/show.Qvt"), File(from), true);
        ASSERT_TRUE(document->GetProduction().GetSegmentAt(0));
        EXPECT_EQ(document->GetProduction().GetSegmentAt(0)->GetFilePath(), File(to + "/opener.drl"));
        EXPECT_EQ(prompt.Questions().size(), asked);
    }
}

// A drill that names a show file in a folder it may not reach is refused that show file unless the show file lists
// the drill; a show file that names a drill elsewhere keeps it only when the drill names the show file.
TEST_F(DrillDocumentArchiveTest, AShowFileElsewhereIsTakenOnlyWhenItAndTheDrillNameEachOther)
{
    wxMkdir(File("a"));
    wxMkdir(File("b"));
    qvt::test::BuildFixtureDrill(*document, dir.Path());
    prompt.AnswerMessageBox(wxOK);
    prompt.AnswerFileDialog(File("a/show.Qvt"));
    ASSERT_TRUE(document->Save(File("a/opener.drl")));
    // A copy of the drill in b names the show file in a, which lists only a's drill.
    ASSERT_TRUE(wxCopyFile(File("a/opener.drl"), File("b/opener.drl")));

    ProductionSegment segment;
    ASSERT_TRUE(document->LoadProduction(File("b/opener.drl"), segment));
    EXPECT_EQ(segment.GetProductionPath(), "show.Qvt");

    // A show file in b naming a drill in a that names another show file.
    document->GetProduction().SetProductionPath(File("b/other.Qvt"));
    document->GetProduction().GetSegmentAt(0)->SetDirectory(File("a"));
    ASSERT_TRUE(document->GetProduction().WriteFile(File("b/other.Qvt")));
    document->LoadProductionInfo(File("b/other.Qvt"), File("b"), true);
    ASSERT_TRUE(document->GetProduction().GetSegmentAt(0));
    EXPECT_EQ(document->GetProduction().GetSegmentAt(0)->GetDirectory(), File("b"));
}

// A production file of a newer program beside the drill: the drill opens without it, and the user is told which
// file was not read and why (the next save asks for a production file).
TEST_F(DrillDocumentArchiveTest, ANewerProductionFileIsToldAndTheDrillOpensWithoutIt)
{
    const std::string drill = SaveFixture();
    std::string production = ReadFileBytes(File("show.Qvt"));
    ASSERT_NE(production.find("archive 20 "), std::string::npos);
    production.replace(production.find("archive 20 "), 11, "archive 21 ");
    qvt::test::WriteFileBytes(File("show.Qvt"), production);

    document->OpenFile(drill);
    EXPECT_TRUE(document->HasFile());
    EXPECT_EQ(qvt::platform::QueuedRefusals(),
              std::vector<wxString>{File("show.Qvt") + ": it was written by a newer version of Quorvant"});
}

TEST(DrillDocumentExtensionTest, EnsureExtension)
{
    const std::string sep(1, static_cast<char>(wxFileName::GetPathSeparator()));
    struct Case {
        wxString name, extension, expected;
    } cases[] = {
        {"show", "drl", "show.drl"},
        {"show.tar", "drl", "show.tar.drl"},
        {"show.tar", ".drl", "show.tar.drl"},
        {"SHOW.DRL", "drl", "SHOW.DRL"},
        {"band.qvt", "Qvt", "band.qvt"},
        {"band", "Qvt", "band.Qvt"},
        {"show.json", "drlx", "show.json.drlx"},
        {"/tmp/x/show", "drl", "/tmp/x" + sep + "show.drl"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrillDocument::EnsureExtension(c.name, c.extension), c.expected) << c.name;
}

// A drill names its canvas by the path it had where it was made; moved together with the canvas to another
// folder, it finds the canvas beside it without asking.
TEST_F(DrillDocumentArchiveTest, CanvasBesideAMovedDrillIsFoundWithoutAsking)
{
    for (const char* name : {"canvas.drl", "field.cnv", "show.Qvt"})
        ASSERT_TRUE(wxCopyFile(wxString(QUORVANT_TEST_FIXTURES) + "/drills/" + name, File(name)));
    document->OpenFile(File("canvas.drl"));
    for (const auto& question : prompt.Questions())
        ADD_FAILURE() << "asked: " << question.message;
    // The field is the canvas file's.
    Gui* gui = Gui::GetInstance();
    const int type = gui->GetFieldType();
    const float width = gui->GetHalfSize().x, depth = gui->GetHalfSize().y;
    gui->Reset();
    ASSERT_TRUE(gui->LoadField(File("field.cnv"), nullptr));
    EXPECT_EQ(gui->GetFieldType(), type);
    EXPECT_FLOAT_EQ(gui->GetHalfSize().x, width);
    EXPECT_FLOAT_EQ(gui->GetHalfSize().y, depth);
}

}  // namespace
