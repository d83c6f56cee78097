// The main frame's file commands: each asks its questions and hands the answer to the drill document; the
// window's title follows the document's.

#include "drillfile/DrillDocumentTestSupport.h"

#include "foundation/ProgramServices.h"
#include "frame/DrillFrame.h"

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

    // Declining to replace leaves the drill unsaved under its old title.
    UndoSingleton::GetInstance()->SetSaved(false);
    prompt.AnswerFileDialog(File("mine.drl"));
    prompt.AnswerMessageBox(wxNO);
    frame->OnSaveAs();
    EXPECT_EQ(prompt.Questions().back().caption, "Quorvant: File Already Exists");
    EXPECT_FALSE(UndoSingleton::GetInstance()->IsSaved());
    EXPECT_EQ(frame->GetTitle(), "Quorvant ~ mine");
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

TEST_F(DrillFrameTest, EnsembleCommandsAskForTheFile)
{
    qvt::test::BuildFixtureDrill(*document);
    prompt.AnswerFileDialog(File("band"));
    ASSERT_TRUE(frame->SaveEnsemble());
    prompt.AnswerFileDialog(File("band.json"));
    const auto list = frame->LoadEnsemble();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetMusicians().size(), 4u);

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
