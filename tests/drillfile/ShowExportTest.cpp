// Show archives written from the open drill: the entries and their order, what the open drill keeps, a failed
// export, and the round trip into another home opened by a fresh process.

#include "drillfile/ShowArchiveTestSupport.h"
#include "drillfile/ShowExport.h"
#include "figures/ModelGroup.h"
#include "setdata/WriteFailureSupport.h"
#include "support/FreshState.h"
#include "support/TestLog.h"
#include "support/ZipEntries.h"

#include <boost/filesystem.hpp>

namespace {

namespace fs = boost::filesystem;
using qvt::drillfile::ExportItem;
using qvt::drillfile::ExportItemType;
using qvt::test::Documents;

std::vector<std::string> EntryNames(const std::string& archive)
{
    std::vector<std::string> names;
    for (const auto& [name, content] : qvt::test::ReadZipFile(archive))
        names.push_back(name);
    return names;
}

class ShowExportTest : public qvt::test::DrillDocumentFixture {
protected:
    void SetUp() override
    {
        DrillDocumentFixture::SetUp();
        qvt::test::BuildShowOnDisk(*document);
        UndoSingleton::GetInstance()->SetSaved(true);
    }
    void TearDown() override
    {
        DrillMediaCtrl::DestroyInstance();
        DrillDocumentFixture::TearDown();
    }
    std::vector<ExportItem> Chosen(std::initializer_list<ExportItemType> types) const
    {
        std::vector<ExportItem> chosen;
        for (const ExportItem& item : qvt::drillfile::ListExportItems(*document))
            for (ExportItemType type : types)
                if (item.type == type)
                    chosen.push_back(item);
        return chosen;
    }
};

TEST_F(ShowExportTest, AShowOfTwoProductionsIsLaidOutDrillByDrillWithSharedFilesOnce)
{
    const std::string archive = File("show.Quorvant");
    qvt::test::LogCapture log;
    wxString error;
    ASSERT_TRUE(qvt::drillfile::ExportShow(*document, archive, error)) << error;
    EXPECT_TRUE(qvt::test::UnzipFindsWhole(archive));
    // A drill opened from its file keeps its field in itself (the canvas file it was read from is not named
    // again), so the field travels in each drill and no canvas file is written.
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{
                                       "Canvases/field.png", "Props/stage.png", "Music/opener.wav",
                                       "Uniforms/James/Quorvant.uniform", "Uniforms/Sally/Quorvant.uniform",
                                       "Drills/opener.drl", "Drills/closer.drl", "Drills/show.Qvt"}));
    const qvt::test::ZipEntries entries = qvt::test::ReadZipFile(archive);
    EXPECT_TRUE(entries[1].second == qvt::test::ReadBytes(Documents("Props/a/stage.png"))) << "the image met first";
    EXPECT_TRUE(log.Contains("Adding canvas image failed. image=" + Documents("Canvases/field.png"), wxLOG_Error))
        << "the closer's canvas is the opener's";

    // The drills and the production point at the archive's own entries.
    for (size_t drill : {5, 6}) {
        for (const char* reference : {"Drills/show.Qvt", "Canvases/field.png", "Props/stage.png", "Music/opener.wav"})
            EXPECT_NE(entries[drill].second.find(reference), std::string::npos) << entries[drill].first << reference;
        EXPECT_EQ(entries[drill].second.find(Documents()), std::string::npos) << "no path of the exporting home";
    }
    EXPECT_EQ(entries[7].second.find(Documents()), std::string::npos);

    // Nothing of the export stays behind: no package beside the uniforms, no staging folder.
    EXPECT_FALSE(fs::exists(Documents("Uniforms/James/Quorvant.uniform")));
    const std::string userData = std::string(qvt::misc::GetUserDataDir(false).fn_str());
    if (fs::exists(userData)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(userData)) {
            EXPECT_NE(entry.path().filename().string().rfind("TEMPSS", 0), 0u) << entry.path();
        }
    }
    EXPECT_EQ(document->GetCurrentSegment()->GetFilename(), "opener.drl") << "the drill open before is open again";
}

TEST_F(ShowExportTest, TheDialogListsTheDrillsItemsAndWritesOnlyWhatIsTicked)
{
    ASSERT_TRUE(Gui::GetInstance()->GetModelGroup("James")->GetUniformByName("Quorvant"));
    std::vector<std::string> labels;
    for (const ExportItem& item : qvt::drillfile::ListExportItems(*document))
        labels.push_back(item.label.utf8_string());
    // A prop's tag as the drill shows it, its accent too (the list once read it as Windows-1252: "ScÃ¨ne").
    EXPECT_EQ(labels, (std::vector<std::string>{"Production 1: Opener", "Canvas: field.png", "Prop: Stage left",
                                                "Prop: Scène droite", "Music: opener.wav",
                                                "James Uniform: Quorvant", "Sally Uniform: Quorvant"}));

    // Without the drill: the items alone, and the open drill keeps every path it had. The field was last saved
    // to its canvas file, which travels too, naming its image by the image's entry.
    Gui::GetInstance()->SetCanvasFilePath(wxString::FromUTF8(Documents("Canvases/field.cnv").c_str()));
    // A face whose image is gone keeps its path and adds no entry.
    auto* prop = dynamic_cast<Prop*>(PerformerListSingleton::GetInstance()->FindPerformer("6")->GetProp());
    ASSERT_TRUE(prop);
    const wxString side = wxString::FromUTF8(Documents("Props/a/missing.png").c_str());
    prop->GetFace(PROP_FACE_FRONT + 1).path = side;
    const std::string before = qvt::test::DescribeShowDrill(*document);
    const std::string items = File("items.Quorvant");
    wxString error;
    ASSERT_TRUE(qvt::drillfile::ExportChosenItems(
        *document, items, Chosen({ExportItemType::Canvas, ExportItemType::Prop, ExportItemType::Music}), error));
    EXPECT_TRUE(qvt::test::UnzipFindsWhole(items));
    EXPECT_EQ(EntryNames(items), (std::vector<std::string>{"Canvases/field.png", "Canvases/field.cnv",
                                                           "Props/stage.png", "Music/opener.wav"}));
    const qvt::test::ZipEntries written = qvt::test::ReadZipFile(items);
    EXPECT_NE(written[1].second.find("Canvases/field.png"), std::string::npos);
    EXPECT_EQ(written[1].second.find(Documents()), std::string::npos);
    EXPECT_EQ(qvt::test::DescribeShowDrill(*document), before);
    EXPECT_EQ(Gui::GetInstance()->GetCanvasFilePath().ToStdString(), Documents("Canvases/field.cnv"));
    EXPECT_EQ(prop->GetFace(PROP_FACE_FRONT).path.ToStdString(), Documents("Props/a/stage.png"));
    EXPECT_EQ(prop->GetFace(PROP_FACE_FRONT + 1).path, side);

    // The drill alone: the drill and its production cut down to the drill's segment; the open production keeps
    // both.
    const std::string drill = File("drill.Quorvant");
    ASSERT_TRUE(qvt::drillfile::ExportChosenItems(*document, drill, Chosen({ExportItemType::Drill}), error));
    EXPECT_EQ(EntryNames(drill), (std::vector<std::string>{"Drills/opener.drl", "Drills/show.Qvt"}));
    ProductionInfo inside;
    fs::create_directories(File("inside"));
    qvt::test::WriteBytes(File("inside/show.Qvt"), qvt::test::ReadZipFile(drill)[1].second);
    ASSERT_TRUE(inside.ReadFile(File("inside/show.Qvt")));
    ASSERT_EQ(inside.GetNumberOfSegments(), 1);
    EXPECT_EQ(inside.GetSegmentAt(0)->GetTitle(), "Opener");
    EXPECT_EQ(inside.GetSegmentAt(0)->GetDirectory().ToStdString(), Documents("Drills"))
        << "\"Drills\": where the import puts the drill";
    EXPECT_EQ(document->GetProduction().GetNumberOfSegments(), 2);
    EXPECT_EQ(qvt::test::DescribeShowDrill(*document), before);

    // Nothing ticked: an archive with no entries, still written.
    const std::string empty = File("empty.Quorvant");
    ASSERT_TRUE(qvt::drillfile::ExportChosenItems(*document, empty, {}, error));
    EXPECT_TRUE(EntryNames(empty).empty());
    EXPECT_TRUE(fs::exists(empty));
}

TEST_F(ShowExportTest, AFailedExportSaysSoAndLeavesTheOldArchiveAsItWas)
{
    const std::string archive = File("show.Quorvant");
    qvt::test::WriteBytes(archive, "an archive made earlier");
    wxString error;
    {
        qvt::test::FileSizeLimit limit(4096);
        EXPECT_FALSE(qvt::drillfile::ExportShow(*document, archive, error));
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(qvt::test::ReadBytes(archive), "an archive made earlier");
    for (const fs::directory_entry& file : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(file.path().filename().string().find(".qvtsave-"), std::string::npos) << file.path();
    EXPECT_EQ(document->GetCurrentSegment()->GetFilename(), "opener.drl");

    EXPECT_EQ(qvt::drillfile::ShowArchivePath("a/show"), "a/show.Quorvant");
    EXPECT_EQ(qvt::drillfile::ShowArchivePath("a/show.quorvant"), "a/show.quorvant.Quorvant");
    EXPECT_EQ(qvt::drillfile::ShowArchivePath("a/show.Quorvant"), "a/show.Quorvant");
}

// The helper run by ImportInFreshProcess: in the home QVT_FRESH_HOME, opens the archive QVT_FRESH_OPEN as File >
// Open does and writes the description of the drill it opened to QVT_FRESH_OUT.
class ShowArchiveFreshProcess : public qvt::test::DrillDocumentFixture {};
TEST_F(ShowArchiveFreshProcess, DISABLED_ImportAndDescribe)
{
    const char* home = std::getenv("QVT_FRESH_HOME");
    const char* open = std::getenv("QVT_FRESH_OPEN");
    const char* out = std::getenv("QVT_FRESH_OUT");
    if (!home || !open || !out)
        GTEST_SKIP() << "run by ImportInFreshProcess";
    qvt::test::UseHome(home);
    qvt::test::UseSilentAudio();
    prompt.AnswerMessageBox(wxOK);
    document->OpenFile(open);
    ASSERT_EQ(prompt.Questions().size(), 1u);
    qvt::test::WriteBytes(out, prompt.Questions()[0].caption.ToStdString() + "\n" +
                                   qvt::test::DescribeShowDrill(*document));
}

// Opens the archive in a fresh process with a home of its own, as File > Open does there; what it wrote (the
// caption of its message and the drill it opened), or the process's log when it failed.
std::string ImportInFreshProcess(const std::string& archive, const std::string& home, const std::string& out)
{
    const std::string command = "QVT_FRESH_HOME='" + home + "' QVT_FRESH_OPEN='" + archive + "' QVT_FRESH_OUT='" +
                                out + "' '" + QUORVANT_TEST_BINARY_DIR +
                                "/quorvant_tests' --gtest_also_run_disabled_tests"
                                " --gtest_filter=ShowArchiveFreshProcess.DISABLED_ImportAndDescribe > '" +
                                out + ".log' 2>&1";
    if (std::system(command.c_str()) != 0)
        return "failed: " + qvt::test::ReadBytes(out + ".log");
    return qvt::test::ReadBytes(out);
}

TEST_F(ShowExportTest, AnArchiveExportedInOneHomeOpensTheSameDrillInAnotherWithEveryFileAlike)
{
    const std::string archive = File("show.Quorvant");
    const std::string exportingDocuments = Documents();
    wxString error;
    ASSERT_TRUE(qvt::drillfile::ExportShow(*document, archive, error)) << error;
    ASSERT_TRUE(qvt::test::UnzipFindsWhole(archive));
    const std::string expected = qvt::test::DescribeShowDrill(*document);

    const std::string home = File("another-home");
    EXPECT_EQ(ImportInFreshProcess(archive, home, File("opened.txt")), "Import Complete\n" + expected);

    // The documents folder the other home gives.
    const std::string ownHome = std::getenv("HOME");
    qvt::test::UseHome(home);
    const std::string importingDocuments = Documents();
    qvt::test::UseHome(ownHome);
    for (const auto& [name, content] : qvt::test::ReadZipFile(archive)) {
        SCOPED_TRACE(name);
        if (wxFileName(name).GetExt() == "uniform") {
            EXPECT_FALSE(fs::exists(importingDocuments + "/" + name));
            for (const auto& [inner, bytes] : qvt::test::ReadZipBytes(content))
                EXPECT_EQ(qvt::test::ReadBytes(importingDocuments + "/" + inner), bytes) << inner;
            continue;
        }
        EXPECT_EQ(qvt::test::ReadBytes(importingDocuments + "/" + name), content);
    }
    for (const char* same : {"Canvases/field.png", "Music/opener.wav", "Props/stage.png",
                             "Uniforms/James/Quorvant.uni", "Uniforms/Sally/Quorvant/Hair_material.xrf"}) {
        const std::string source = exportingDocuments + "/" + (std::string(same) == "Props/stage.png"
                                                                    ? std::string("Props/a/stage.png")
                                                                    : std::string(same));
        EXPECT_EQ(qvt::test::ReadBytes(importingDocuments + "/" + same), qvt::test::ReadBytes(source)) << same;
    }
}

// A drill opened from a .drlx has no drill file of its segment's own: it travels in the show as the .drlx holds
// it, named after its production, and the export tells nothing of the loads it makes.
TEST_F(ShowExportTest, ADrillOpenedFromADrlxTravelsInTheShowAndOpensInAnotherHome)
{
    const std::string drlx = File("opener.drlx");
    ASSERT_EQ(document->SaveDrlxRapid(drlx), DrillDocument::SaveResult::Saved);
    prompt.AnswerMessageBox(wxOK);
    ASSERT_TRUE(document->LoadDrlxRapid(drlx));
    ASSERT_EQ(document->GetCurrentDrillPath(), drlx);
    const std::string expected = qvt::test::DescribeShowDrill(*document);
    const size_t asked = prompt.Questions().size();

    const std::string archive = File("fromdrlx.Quorvant");
    wxString error;
    ASSERT_TRUE(qvt::drillfile::ExportShow(*document, archive, error)) << error;
    EXPECT_EQ(prompt.Questions().size(), asked) << "no message of the export's own loads";
    EXPECT_TRUE(qvt::test::UnzipFindsWhole(archive));
    const std::vector<std::string> names = EntryNames(archive);
    ASSERT_GE(names.size(), 2u);
    const std::string drill = names[names.size() - 2];
    EXPECT_EQ(drill.rfind("Drills/", 0), 0u) << drill;
    EXPECT_EQ(wxFileName(drill).GetExt(), "drl");
    EXPECT_EQ(wxFileName(names.back()).GetExt(), "Qvt");
    EXPECT_EQ(document->GetCurrentDrillPath(), drlx) << "the .drlx is open again";
    EXPECT_EQ(qvt::test::DescribeShowDrill(*document), expected);

    EXPECT_EQ(ImportInFreshProcess(archive, File("drlx-home"), File("drlx-opened.txt")), "Import Complete\n" + expected);
}

}  // namespace
