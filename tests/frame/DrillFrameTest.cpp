// The main frame's file commands: each asks its questions and hands the answer to the drill document; the
// window's title follows the document's.

#include "drillfile/DrillDocumentTestSupport.h"

#include "foundation/AdministrationSettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ProgramServices.h"
#include "frame/CommandTable.h"
#include "frame/DrillFrame.h"
#include "foundation/Misc.h"
#include "setdata/ProductionInfo.h"
#include "setdata/ProductionSegment.h"
#include "support/TempDir.h"
#include "timeline/AudioTestSupport.h"
#include "timing/DrillMediaCtrl.h"

#include <wx/menu.h>

#include <cstdlib>

namespace {

class DrillFrameTest : public qvt::test::DrillDocumentFixture {
protected:
    void SetUp() override
    {
        DrillDocumentFixture::SetUp();
        frame = std::make_unique<DrillFrame>();
    }
    void TearDown() override
    {
        frame.reset();
        DrillDocumentFixture::TearDown();
    }

    std::unique_ptr<DrillFrame> frame;
};

TEST_F(DrillFrameTest, TitleFollowsTheDocumentWhileTheFrameLives)
{
    EXPECT_EQ(frame->GetTitle(), "Quorvant ~ New Drill");
    document->SetTitle("Quorvant ~ show.drl");
    EXPECT_EQ(frame->GetTitle(), "Quorvant ~ show.drl");
    frame.reset();
    document->SetTitle("Quorvant ~ other.drl");  // no frame to tell, nothing happens
    EXPECT_EQ(document->GetTitle(), "Quorvant ~ other.drl");
}

TEST_F(DrillFrameTest, SaveAsAddsTheExtensionAndAsksBeforeReplacing)
{
    qvt::test::BuildFixtureDrill(*document);
    document->SetCurrentDrillPath(File("came-from.drlx"));
    prompt.AnswerFileDialog(File("mine"));
    prompt.AnswerMessageBox(wxOK);
    prompt.AnswerFileDialog(File("mine.Qvt"));
    frame->OnSaveAs();
    EXPECT_TRUE(wxFileExists(File("mine.drl")));
    EXPECT_EQ(frame->GetTitle(), "Quorvant ~ mine");
    EXPECT_TRUE(document->GetCurrentDrillPath().empty());

    // Declining to replace, or closing the question, leaves the file as it was and the drill unsaved under its
    // old title.
    const std::string before = qvt::test::ReadFileBytes(File("mine.drl"));
    PerformerListSingleton::GetInstance()->AddPerformer(20, 20, "James");
    for (const int answer : {wxNO, wxCANCEL}) {
        SCOPED_TRACE(answer);
        UndoSingleton::GetInstance()->SetSaved(false);
        prompt.AnswerFileDialog(File("mine.drl"));
        prompt.AnswerMessageBox(answer);
        frame->OnSaveAs();
        EXPECT_EQ(prompt.Questions().back().caption, "Quorvant: File Already Exists");
        EXPECT_FALSE(UndoSingleton::GetInstance()->IsSaved());
        EXPECT_EQ(frame->GetTitle(), "Quorvant ~ mine");
        EXPECT_EQ(qvt::test::ReadFileBytes(File("mine.drl")), before);
    }
}

// A name typed with ".drlx", in any letter case, is saved in that form under that very name (never
// "mine.drlx.drl"), without the production file's question, and becomes the drill's own file.
TEST_F(DrillFrameTest, SaveAsWritesTheArchiveFormForANameEndingInDrlx)
{
    qvt::test::BuildFixtureDrill(*document);
    const std::string drill = qvt::test::DescribeDrill(*document);
    UndoSingleton::GetInstance()->SetSaved(false);
    prompt.AnswerFileDialog(File("mine.DRLX"));
    frame->OnSaveAs();
    EXPECT_EQ(prompt.Questions().size(), 1u) << "only the file dialog";
    ASSERT_TRUE(wxFileExists(File("mine.DRLX")));
    EXPECT_FALSE(wxFileExists(File("mine.DRLX.drl")));
    EXPECT_EQ(std::system(("unzip -tqq '" + File("mine.DRLX") + "' > /dev/null").c_str()), 0);
    EXPECT_EQ(frame->GetTitle(), "Quorvant ~ mine.DRLX");
    EXPECT_TRUE(UndoSingleton::GetInstance()->IsSaved());
    EXPECT_EQ(document->GetOwnFilePath(), File("mine.DRLX"));

    document->NewDrill();
    document->LoadDrlxRapid(File("mine.DRLX"));
    EXPECT_EQ(qvt::test::DescribeDrill(*document), drill);
}

TEST_F(DrillFrameTest, SaveWritesTheDrillsOwnFileElseAsksForOne)
{
    qvt::test::BuildFixtureDrill(*document);
    // No file yet: Save asks for one, like Save As; cancelling writes nothing.
    prompt.AnswerFileDialog("");
    frame->OnSave();
    EXPECT_EQ(prompt.Questions().back().message, "Save Drill As");
    EXPECT_FALSE(document->HasFile());

    ASSERT_EQ(document->SaveDrlxRapid(File("show.drlx")), DrillDocument::SaveResult::Saved);
    document->SetCurrentDrillPath(File("show.drlx"));
    UndoSingleton::GetInstance()->SetSaved(false);
    const size_t asked = prompt.Questions().size();
    frame->OnSave();
    EXPECT_EQ(prompt.Questions().size(), asked) << "the JSON drill is written without a question";
    EXPECT_TRUE(UndoSingleton::GetInstance()->IsSaved());
}

TEST_F(DrillFrameTest, ExportAsksForAPathAndDropsTheJsonDrillPath)
{
    qvt::test::BuildFixtureDrill(*document);
    document->SetCurrentDrillPath(File("came-from.drlx"));
    prompt.AnswerFileDialog(File("export.json"));
    frame->OnExportDrlx();
    EXPECT_TRUE(wxFileExists(File("export.json.drlx")));
    EXPECT_EQ(prompt.Questions().back().caption.ToStdString(), "Export Complete");
    EXPECT_TRUE(document->GetCurrentDrillPath().empty());
}

// Save As and Export cancelled, in the file dialog or at the question whether to replace a file, change nothing:
// the drill keeps its own file, which the next Save writes without asking. Both forgot it before the answer.
TEST_F(DrillFrameTest, ACancelledSaveAsOrExportKeepsTheDrillsOwnFile)
{
    qvt::test::BuildFixtureDrill(*document);
    ASSERT_EQ(document->SaveDrlxRapid(File("show.drlx")), DrillDocument::SaveResult::Saved);
    document->SetCurrentDrillPath(File("show.drlx"));
    qvt::test::WriteFileBytes(File("taken.drl"), "kept");
    qvt::test::WriteFileBytes(File("taken.drlx"), "kept");
    struct Case {
        const char* name;
        void (DrillFrame::*command)();
        std::string chosen;  // empty: the dialog cancelled
    };
    const Case cases[] = {
        {"Save As, dialog cancelled", &DrillFrame::OnSaveAs, ""},
        {"Save As, replacing declined", &DrillFrame::OnSaveAs, File("taken.drl")},
        {"Export, dialog cancelled", &DrillFrame::OnExportDrlx, ""},
        {"Export, replacing declined", &DrillFrame::OnExportDrlx, File("taken")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoSingleton::GetInstance()->SetSaved(false);
        prompt.AnswerFileDialog(c.chosen);
        if (!c.chosen.empty())
            prompt.AnswerMessageBox(wxNO);
        (frame.get()->*c.command)();
        EXPECT_TRUE(prompt.AllAnswersUsed());
        EXPECT_EQ(document->GetOwnFilePath(), File("show.drlx"));
        const size_t asked = prompt.Questions().size();
        EXPECT_TRUE(frame->OnSave());
        EXPECT_EQ(prompt.Questions().size(), asked) << "Save writes the drill's own file without a question";
        EXPECT_EQ(qvt::test::ReadFileBytes(File("taken.drl")), "kept");
        EXPECT_EQ(qvt::test::ReadFileBytes(File("taken.drlx")), "kept");
    }
}

// Save As and Export that cannot write their file (its folder is missing) leave the drill its own file, its title
// and its changes, with the error shown, and the production file still naming the drill's file; the next Save
// writes that file without asking. Save As forgot the drill's file before the write: the archive form pointed the
// drill at the new file, the other form named it in the production, and a failure left neither as it was.
TEST_F(DrillFrameTest, ASaveAsOrExportThatFailsKeepsTheDrillsOwnFile)
{
    struct Command {
        const char* name;
        void (DrillFrame::*command)();
        const char* chosen;
    };
    const Command commands[] = {
        {"Save As", &DrillFrame::OnSaveAs, "no-such-folder/mine.drl"},
        {"Save As an archive", &DrillFrame::OnSaveAs, "no-such-folder/mine.drlx"},
        {"Export", &DrillFrame::OnExportDrlx, "no-such-folder/mine"},
    };
    for (const char* own : {"show.drl", "show.drlx"}) {
        for (const Command& c : commands) {
            SCOPED_TRACE(std::string(c.name) + " of a drill saved in " + own);
            document->NewDrill();
            qvt::test::BuildFixtureDrill(*document);
            ASSERT_TRUE(document->SaveProductionInfo(File("show.Qvt")));
            ASSERT_TRUE(document->Save(File("show.drl")));
            if (std::string(own) == "show.drlx") {
                ASSERT_EQ(document->SaveDrlxRapid(File(own)), DrillDocument::SaveResult::Saved);
                document->SetCurrentDrillPath(File(own));
            }
            document->SetTitle("Quorvant ~ show");
            const std::string before = qvt::test::ReadFileBytes(File(own));
            PerformerListSingleton::GetInstance()->AddPerformer(20, 20, "James");
            UndoSingleton::GetInstance()->SetSaved(false);

            prompt.AnswerFileDialog(File(c.chosen));
            prompt.AnswerMessageBox(wxOK);
            (frame.get()->*c.command)();
            EXPECT_TRUE(prompt.AllAnswersUsed());
            EXPECT_EQ(prompt.Questions().back().caption, "Save Error");
            EXPECT_EQ(document->GetOwnFilePath(), File(own));
            EXPECT_FALSE(UndoSingleton::GetInstance()->IsSaved());
            EXPECT_EQ(frame->GetTitle(), "Quorvant ~ show");
            ProductionInfo production;
            ASSERT_TRUE(production.ReadFile(File("show.Qvt")));
            ASSERT_NE(production.GetSegmentAt(production.GetCurrentIndex()), nullptr);
            EXPECT_EQ(production.GetSegmentAt(production.GetCurrentIndex())->GetFilePath(), File("show.drl"));

            const size_t asked = prompt.Questions().size();
            EXPECT_TRUE(frame->OnSave());
            EXPECT_EQ(prompt.Questions().size(), asked) << "Save writes the drill's own file without a question";
            EXPECT_NE(qvt::test::ReadFileBytes(File(own)), before);
        }
    }
}

TEST_F(DrillFrameTest, EnsembleCommandsAskForTheFile)
{
    qvt::test::BuildFixtureDrill(*document);
    prompt.AnswerFileDialog(File("band"));
    ASSERT_TRUE(frame->SaveEnsemble());
    prompt.AnswerFileDialog(File("band.json"));
    const auto list = frame->LoadEnsemble();
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->GetSection("Trumpet"));
    EXPECT_EQ(list->GetSection("Trumpet")->size(), 4u);

    prompt.AnswerFileDialog("");
    EXPECT_TRUE(frame->SaveEnsemble()) << "a cancel is no failure";
    prompt.AnswerFileDialog("");
    EXPECT_FALSE(frame->LoadEnsemble());
}

TEST_F(DrillFrameTest, UnsavedChangesAreOfferedForSavingFirst)
{
    UndoSingleton::GetInstance()->SetSaved(false);
    prompt.AnswerMessageBox(wxCANCEL);
    EXPECT_FALSE(frame->AskToSaveChanges());
    prompt.AnswerMessageBox(wxNO);
    EXPECT_TRUE(frame->AskToSaveChanges());
    UndoSingleton::GetInstance()->SetSaved(true);
    EXPECT_TRUE(frame->AskToSaveChanges());
    EXPECT_TRUE(prompt.AllAnswersUsed());
}

}  // namespace

namespace {

class DrillFrameFilesTest : public DrillFrameTest {
protected:
    AdministrationSettings* Admin() { return GlobalSettings::GetInstance()->GetAdministrationSettings(); }
    static std::vector<std::pair<wxString, bool>> Items(wxMenu* menu)
    {
        std::vector<std::pair<wxString, bool>> items;
        for (wxMenuItem* item : menu->GetMenuItems())
            items.push_back({item->GetItemLabelText(), item->IsEnabled()});
        return items;
    }
};

TEST_F(DrillFrameFilesTest, RecentFilesMenuFollowsTheListDisablingFilesThatAreGone)
{
    Admin()->ClearRecentFiles();
    frame->BuildRecentFilesMenu(frame->GetRecentFilesMenu());
    EXPECT_EQ(Items(frame->GetRecentFilesMenu()),
              (std::vector<std::pair<wxString, bool>>{{"(no recent files yet)", false}}));

    qvt::test::BuildFixtureDrill(*document);
    ASSERT_TRUE(document->SaveDrl(File("kept.drl")));
    Admin()->SetLastOpenedDrill(File("gone.drl"));
    Admin()->SetLastOpenedDrill(File("kept.drl"));
    frame->BuildRecentFilesMenu(frame->GetRecentFilesMenu());
    const auto items = Items(frame->GetRecentFilesMenu());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].first.StartsWith(File("kept.drl") + " (")) << items[0].first;
    EXPECT_TRUE(items[0].second);
    EXPECT_TRUE(items[1].first.StartsWith(File("gone.drl")));
    EXPECT_FALSE(items[1].second);
    EXPECT_EQ(frame->GetRecentFilesMenu()->FindItemByPosition(1)->GetId(), qvt::frame::CMD_RECENT_FIRST + 1);

    // Clearing the list (Ctrl+Alt+C) takes the entries out of the menu as well.
    wxCommandEvent clear(wxEVT_MENU, qvt::frame::CMD_CLEAR_RECENT);
    frame->ProcessWindowEvent(clear);
    EXPECT_EQ(Admin()->GetRecentFileCount(), 0u);
    EXPECT_EQ(Items(frame->GetRecentFilesMenu()).size(), 1u);
}

TEST_F(DrillFrameFilesTest, ARecentFileThatIsGoneIsReportedAndDroppedNotOpenedAsAnEmptyDrill)
{
    qvt::test::BuildFixtureDrill(*document);
    const int performers = PerformerListSingleton::GetInstance()->GetNumberOfPerformers();
    Admin()->ClearRecentFiles();
    Admin()->SetLastOpenedDrill(File("gone.drl"));
    prompt.AnswerMessageBox(wxOK);
    frame->OpenRecent(0);
    ASSERT_FALSE(prompt.Questions().empty());
    EXPECT_TRUE(prompt.Questions().back().message.Contains("no longer exists"));
    EXPECT_EQ(Admin()->GetRecentFileCount(), 0u);
    EXPECT_EQ(PerformerListSingleton::GetInstance()->GetNumberOfPerformers(), performers) << "the drill stays";
}

TEST_F(DrillFrameFilesTest, OpeningARecentFileGivesBackTheSavedDrill)
{
    qvt::test::BuildFixtureDrill(*document);
    prompt.AnswerFileDialog(File("show.drl"));
    prompt.AnswerFileDialog("");  // no production file
    frame->OnSaveAs();
    ASSERT_TRUE(wxFileExists(File("show.drl")));
    document->NewDrill();
    EXPECT_EQ(PerformerListSingleton::GetInstance()->GetNumberOfPerformers(), 0);

    frame->OpenRecent(0);
    EXPECT_EQ(PerformerListSingleton::GetInstance()->GetNumberOfPerformers(), 5);
    EXPECT_EQ(DrillSetListSingleton::GetInstance()->GetNumberOfSets(), 3);
    EXPECT_EQ(frame->GetTitle(), "Quorvant ~ show.drl");
}

// Exported as ".drlx", opened with File > Open and again from the recent list: the same drill each time, sets,
// paths, count events and forms included.
TEST_F(DrillFrameFilesTest, ADrlxDrillOpensAgainFromTheRecentListAsItWasExported)
{
    qvt::test::BuildFixtureDrill(*document);
    const std::string exported = qvt::test::DescribeDrill(*document);
    auto command = [this](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    };
    prompt.AnswerFileDialog(File("show"));
    prompt.AnswerMessageBox(wxOK);
    command(qvt::frame::CMD_EXPORT_DRLX);
    ASSERT_TRUE(wxFileExists(File("show.drlx")));
    UndoSingleton::GetInstance()->SetSaved(true);

    document->NewDrill();
    prompt.AnswerFileDialog(File("show.drlx"));
    command(wxID_OPEN);
    EXPECT_EQ(qvt::test::DescribeDrill(*document), exported);
    EXPECT_EQ(Admin()->GetRecentFiles(false).Index(File("show.drlx")), 0);

    document->NewDrill();
    ASSERT_EQ(PerformerListSingleton::GetInstance()->GetNumberOfPerformers(), 0);
    frame->OpenRecent(0);
    EXPECT_EQ(qvt::test::DescribeDrill(*document), exported);
    EXPECT_EQ(frame->GetTitle(), "Quorvant ~ show.drlx");
}

TEST_F(DrillFrameFilesTest, YesWithAFailedSaveKeepsTheDrillOpen)
{
    qvt::test::BuildFixtureDrill(*document);
    UndoSingleton::GetInstance()->SetSaved(false);
    // Yes, then a Save As into a folder that does not exist: the write fails and is reported.
    prompt.AnswerMessageBox(wxYES);
    prompt.AnswerFileDialog(File("missing/folder/show.drl"));
    prompt.AnswerFileDialog("");
    prompt.AnswerMessageBox(wxOK);
    EXPECT_FALSE(frame->AskToSaveChanges());
    EXPECT_EQ(prompt.Questions().back().caption, "Save Error");
    EXPECT_EQ(frame->GetTitle(), "Quorvant ~ New Drill") << "the title names no file that was not written";
    EXPECT_EQ(Admin()->GetRecentFiles(false).Index(File("missing/folder/show.drl")), wxNOT_FOUND);

    // Yes, then cancelling Save As: the caller stops too.
    prompt.AnswerMessageBox(wxYES);
    prompt.AnswerFileDialog("");
    EXPECT_FALSE(frame->AskToSaveChanges());
}

// Music chosen in a folder that a drill may not read from again is kept in the Music folder: the drill names
// the copy, so it plays again when the drill is opened again. Music beside the drill stays where it is.
TEST_F(DrillFrameTest, MusicFromAnotherFolderIsFoundAgainWhenTheDrillIsOpened)
{
    qvt::test::UseSilentAudio();
    qvt::test::BuildFixtureDrill(*document);
    qvt::test::TempDir elsewhere("quorvant-downloads");
    const std::string song = elsewhere.File("song.wav");
    ASSERT_TRUE(qvt::test::WriteTone(song, qvt::test::AudioFormat::Wav, 44100, 2, 500));
    prompt.AnswerFileDialog(song);
    frame->LoadMusic();
    const wxString kept = document->GetCurrentSegment()->GetMusicPath();
    EXPECT_EQ(kept, qvt::misc::GetMusicDir(true) + "song.wav");
    EXPECT_TRUE(wxFileExists(kept));

    prompt.AnswerFileDialog("");  // no production file
    ASSERT_TRUE(document->Save(File("show.drl")));
    DrillMediaCtrl::DestroyInstance();
    document->NewDrill();
    document->OpenFile(File("show.drl"));
    EXPECT_TRUE(DrillMediaCtrl::GetInstance()->IsLoaded());
    EXPECT_EQ(DrillMediaCtrl::GetInstance()->GetFileName(), kept);

    // Beside the drill: no copy.
    ASSERT_TRUE(qvt::test::WriteTone(File("beside.wav"), qvt::test::AudioFormat::Wav, 44100, 2, 500));
    prompt.AnswerFileDialog(File("beside.wav"));
    frame->LoadMusic();
    EXPECT_EQ(document->GetCurrentSegment()->GetMusicPath(), wxString(File("beside.wav")));
}

}  // namespace
