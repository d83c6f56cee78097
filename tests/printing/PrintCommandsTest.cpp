// The print commands' file handling and PDF writing: the PDF's name and extension, the question about a file that
// only the added extension names, a cancelled or failed PDF that leaves no file, the progress of a one-page PDF,
// and the page setup that Cancel leaves alone.

#include "printing/PrintCommands.h"

#include "app/wxTranslationHelper.h"
#include "drillfile/DrillDocument.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "foundation/PdfDocument.h"
#include "platform/ProgressReporter.h"
#include "platform/Prompt.h"
#include "printing/PrintMenu.h"
#include "printing/PrintSettings.h"
#include "setdata/ProductionSegment.h"
#include "support/TempDir.h"
#include "tools/FakeToolHost.h"

#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/ffile.h>
#include <wx/filename.h>

namespace qvt::printing {
namespace {

// Runs the PDF and page-setup commands with scripted answers in place of dialogs and progress
// windows, so that no user is needed. Pages() builds a job whose drawPage callback is
// DrawBlankPage; WritePdf takes that job with a path, and the tests compare the outcome with the
// file on disk and the questions recorded. Answers have to be queued before the call that asks for
// them, in the order of its questions. The drill document and the settings are singletons, so a
// test that depends on their state sets it or checks it first.
bool DrawBlankPage(PdfDocument& document, int index)
{
    wxDC* dc = document.BeginPage(210.0, 297.0);
    if (!dc)
        return false;
    dc->SetFont(wxFontInfo(wxSize(0, 20)));
    dc->DrawText(wxString::Format("page %d", index + 1), 100, 100);
    document.EndPage();
    return true;
}

// Four pages make four calls of drawPage, with indexes from 0. A test that needs a failing page
// replaces drawPage in the returned job.
PdfJob Pages(int count)
{
    PdfJob job;
    job.title = "Test";
    job.progressMessage = "Saving to PDF";
    // The cancel test compares the question asked with this text, so the two have to change
    // together.
    job.cancelQuestion = "Do you really want to cancel PDF saving?";
    job.pages = count;
    job.drawPage = DrawBlankPage;
    return job;
}

// The file has to exist. Its bytes are decoded as text, which serves for a short word or for the
// first characters of a PDF, not for comparing whole binary files.
wxString ReadFile(const wxString& path)
{
    wxString text;
    wxFFile(path).ReadAll(&text);
    return text;
}

TEST(PrintCommandsTest, PdfIsAddedUnlessTheNameAlreadyEndsSoInAnyCase)
{
    // Only an ending of ".pdf" counts, whatever its case, and the typed case is kept. Any other
    // ending is part of the name: "show.drl" becomes "show.drl.pdf", and the ".2" of "v1.2" is not
    // replaced.
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/show", "/tmp/show.pdf"},       {"/tmp/show.pdf", "/tmp/show.pdf"},
        {"/tmp/SHOW.PDF", "/tmp/SHOW.PDF"},   {"/tmp/show.Pdf", "/tmp/show.Pdf"},
        {"/tmp/show.drl", "/tmp/show.drl.pdf"}, {"/tmp/v1.2", "/tmp/v1.2.pdf"},
    };
    for (const auto& [typed, written] : cases)
        EXPECT_EQ(WithPdfExtension(typed), written) << typed;
}

TEST(PrintCommandsTest, TheDefaultNameIsTheSegmentsTitleElseTheDrillsOwn)
{
    DrillDocument* document = DrillDocument::GetInstance();
    // The default name takes the part after "~ " without ".drl", then the suffix, then ".pdf":
    // "Opener" + "_DotSheets" + ".pdf".
    document->SetTitle("Quorvant ~ Opener.drl");
    // A segment's title would win over the drill's own, and the document is shared, so any segment
    // is removed first.
    document->GetProduction().DeleteAllSegments();
    EXPECT_EQ(DefaultPdfName("_DotSheets"), "Opener_DotSheets.pdf") << "no segment";
    ProductionSegment segment;
    // The colon and the slash each become an underscore while the spaces stay, which gives
    // "Finale_ Part 2_3".
    segment.SetTitle("Finale: Part 2/3");
    document->GetProduction().SetCurrentSegment(segment);
    EXPECT_EQ(DefaultPdfName(), "Finale_ Part 2_3.pdf") << "no character that a file name may not hold";
}

TEST(PrintCommandsTest, AFileThatOnlyTheAddedExtensionNamesIsAskedAbout)
{
    test::TempDir dir;
    const wxString typed = dir.File("show");
    // Only "show.pdf" exists, not the typed "show", so a check of the typed name alone would find
    // nothing to overwrite. The temporary file object closes at the end of the statement, before
    // the question is asked.
    wxFFile(typed + ".pdf", "w").Write("old");
    platform::ScriptedPrompt prompt;
    platform::ScopedPrompt scoped(prompt);
    prompt.AnswerFileDialog(typed);
    prompt.AnswerMessageBox(wxNO);
    EXPECT_TRUE(AskForPdfPath("show.pdf").empty()) << "No keeps the old file";
    // The file dialog is counted as a question too: index 0 is the dialog, index 1 the message box
    // about the existing file.
    ASSERT_EQ(prompt.Questions().size(), 2u);
    EXPECT_NE(prompt.Questions()[1].message.Find("show.pdf"), wxNOT_FOUND);

    prompt.AnswerFileDialog(typed);
    prompt.AnswerMessageBox(wxYES);
    EXPECT_EQ(AskForPdfPath("show.pdf"), typed + ".pdf");

    // Typed with its extension the file dialog asked already.
    prompt.AnswerFileDialog(typed + ".pdf");
    EXPECT_EQ(AskForPdfPath("show.pdf"), typed + ".pdf");
    // Two questions for the round answered No, two for the round answered Yes, and one file dialog
    // for the name typed in full, with no message box after it.
    EXPECT_EQ(prompt.Questions().size(), 5u);
    EXPECT_EQ(GlobalSettings::GetInstance()->GetLastDirectory(), wxString(dir.Path())) << "the folder is remembered";
}

TEST(PrintCommandsTest, CancelAsksAndYesLeavesTheOldFileWhileNoGoesOn)
{
    test::TempDir dir;
    const wxString path = dir.File("drill.pdf");
    wxFFile(path, "w").Write("old");
    platform::ScriptedPrompt prompt;
    platform::ScopedPrompt scoped(prompt);
    {
        // Each block has its own progress, so the resumes and values checked below belong to the
        // second run alone.
        platform::ScriptedProgress progress;
        progress.CancelAtUpdate(1);
        prompt.AnswerMessageBox(wxYES);
        EXPECT_EQ(WritePdf(path, Pages(4)), PdfOutcome::Cancelled);
        // The old content has to survive a cancel in the middle of the job, so the path may not be
        // overwritten before the document is complete.
        EXPECT_EQ(ReadFile(path), "old");
        EXPECT_EQ(prompt.Questions().back().message, "Do you really want to cancel PDF saving?");
    }
    {
        platform::ScriptedProgress progress;
        progress.CancelAtUpdate(1);
        prompt.AnswerMessageBox(wxNO);
        EXPECT_EQ(WritePdf(path, Pages(4)), PdfOutcome::Written);
        EXPECT_EQ(progress.Resumes(), 1);
        // A refused cancel neither skips nor repeats a page: four pages still report 1 to 4.
        EXPECT_EQ(progress.Values(), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_TRUE(ReadFile(path).StartsWith("%PDF"));
    }
    EXPECT_TRUE(prompt.AllAnswersUsed());
}

TEST(PrintCommandsTest, ANewPdfCancelledLeavesNoFile)
{
    test::TempDir dir;
    const wxString path = dir.File("never.pdf");
    platform::ScriptedPrompt prompt;
    platform::ScopedPrompt scoped(prompt);
    platform::ScriptedProgress progress;
    progress.CancelAtUpdate(0);
    prompt.AnswerMessageBox(wxYES);
    // Unlike the test above there is no earlier file at the path, so whatever was begun has to be
    // gone.
    EXPECT_EQ(WritePdf(path, Pages(3)), PdfOutcome::Cancelled);
    EXPECT_FALSE(wxFileName::FileExists(path));
}

TEST(PrintCommandsTest, AOnePagePdfHasAProgressRangeOfOne)
{
    test::TempDir dir;
    platform::ScriptedProgress progress;
    EXPECT_EQ(WritePdf(dir.File("one.pdf"), Pages(1)), PdfOutcome::Written);
    ASSERT_EQ(progress.Reporters().size(), 1u);
    // The maximum is the number of pages; the index of the last page would give an empty range of
    // 0 here.
    EXPECT_EQ(progress.Reporters()[0].maximum, 1);
}

TEST(PrintCommandsTest, APdfThatCannotBeWrittenIsReportedNeverShownAsWritten)
{
    test::TempDir dir;
    platform::ScriptedPrompt prompt;
    platform::ScopedPrompt scoped(prompt);
    // The folder is not created, so no file can be opened in it.
    const wxString path = dir.File("missing-folder/drill.pdf");
    wxString error;
    EXPECT_EQ(WritePdf(path, Pages(2), &error), PdfOutcome::Failed);
    EXPECT_FALSE(error.empty());
    // The failure is told once to the user, besides the text handed back through the error
    // argument.
    ASSERT_EQ(prompt.Questions().size(), 1u);
    EXPECT_TRUE(prompt.Questions()[0].message.StartsWith("The PDF could not be written."));
    EXPECT_FALSE(wxFileName::FileExists(path));

    // A page that cannot be drawn ends the document as a failure too, and leaves no file.
    PdfJob broken = Pages(3);
    // Page 0 is drawn and page 1 fails before it is begun, so the failure comes when the document
    // already has content.
    broken.drawPage = [](PdfDocument& document, int index) { return index < 1 && DrawBlankPage(document, index); };
    EXPECT_EQ(WritePdf(dir.File("broken.pdf"), broken), PdfOutcome::Failed);
    EXPECT_FALSE(wxFileName::FileExists(dir.File("broken.pdf")));
}

// Under another language the reason a PDF could not be written is told in that language too: the message named the
// file in English words ("Cannot write ... cannot create a file beside it") under the translated first line.
TEST(PrintCommandsTest, APdfThatCannotBeWrittenIsToldInTheUsersLanguage)
{
    test::TempDir dir;
    platform::ScriptedPrompt prompt;
    platform::ScopedPrompt scoped(prompt);
    const wxString path = dir.File("missing-folder/drill.pdf");
    {
        wxTranslationHelper helper;
        helper.prv_CreateLocale(wxLANGUAGE_SPANISH);
        EXPECT_EQ(WritePdf(path, Pages(2)), PdfOutcome::Failed);
    }
    // Reset once the helper is gone, so that the language does not carry over to whatever reads
    // the store next.
    ASSERT_TRUE(misc::WriteStoreString("Quorvant", "wxTranslation_Language", ""));
    ASSERT_EQ(prompt.Questions().size(), 1u);
    const wxString message = prompt.Questions()[0].message;
    EXPECT_TRUE(message.Contains(path)) << message;
    // Pieces of both the first line and the reason, so a message translated only in part fails as
    // well. The path reads the same in each language and is checked by itself.
    for (const char* english : {"PDF could not be written", "Cannot write", "cannot create a file beside it"})
        EXPECT_FALSE(message.Contains(english)) << english << " in: " << message;
}

TEST(PrintCommandsTest, PageSetupCancelKeepsTheOldPaperAndMarginsAndOkKeepsTheNew)
{
    test::FakeToolHost host;
    const PageSetupMm before = CurrentPageSetup();
    // The test relies on starting margins of 10 mm; a test that changes the page setup before it
    // would break this.
    EXPECT_EQ(before.marginLeft, 10.0);
    platform::ScriptedPrompt prompt;
    platform::ScopedPrompt scoped(prompt);
    SetUpPages(host);  // cancelled
    ASSERT_EQ(prompt.Questions().size(), 1u);
    EXPECT_EQ(prompt.Questions().back().kind, platform::ScriptedPrompt::Kind::PageSetup);
    EXPECT_EQ(CurrentPageSetup().marginLeft, 10.0);
    EXPECT_EQ(host.m_refreshes, 0);

    prompt.AnswerPageSetup([](wxPageSetupDialogData& data) {
        data.SetMarginTopLeft(wxPoint(25, 20));
        data.GetPrintData().SetPaperId(wxPAPER_A4);
        // Setting the id in the print data does not touch the page setup's own paper size, so the
        // size is worked out from the id here.
        data.CalculatePaperSizeFromId();
    });
    SetUpPages(host);
    EXPECT_EQ(host.m_refreshes, 1) << "the views drawn on the new paper";
    const PageSetupMm after = ToPageSetupMm(PrintSettings::Get().GetPageSetupData());
    EXPECT_EQ(after.marginLeft, 25.0);
    EXPECT_EQ(after.marginTop, 20.0);
    EXPECT_EQ(after.paperWidth, 210.0);
    EXPECT_EQ(GlobalSettings::GetInstance()->GetPrintData().GetPaperId(), wxPAPER_A4) << "stored for the next run";
    EXPECT_EQ(CurrentPageSetup().marginLeft, 25.0) << "what the pages read";
}

// A paper the toolkit knows by name is as large as its name says, to the tenth of a millimetre (US Letter was
// taken as 216 x 279 mm from the data's whole millimetres); a paper of the user's own keeps its millimetres.
TEST(PrintCommandsTest, ThePagesPaperIsTheNamedPapersExactSize)
{
    const struct {
        wxPaperSize id;
        wxSize size;
        double width, height;
    } cases[] = {
        {wxPAPER_LETTER, {216, 279}, 215.9, 279.4},
        {wxPAPER_A4, {210, 297}, 210.0, 297.0},
        {wxPAPER_LEGAL, {216, 356}, 215.9, 355.6},
        {wxPAPER_NONE, {300, 200}, 200.0, 300.0},
    };
    for (const auto& c : cases) {
        wxPageSetupDialogData data;
        // The last case has no named paper: its 300 x 200 comes back as 200 x 300, with the
        // shorter side as the width.
        data.GetPrintData().SetPaperId(c.id);
        data.SetPaperSize(c.size);
        // SetPaperSize works the id out again from the size in whole millimetres, so the wanted id
        // is put back after it.
        data.GetPrintData().SetPaperId(c.id);
        const PageSetupMm setup = ToPageSetupMm(data);
        EXPECT_DOUBLE_EQ(setup.paperWidth, c.width) << c.id;
        EXPECT_DOUBLE_EQ(setup.paperHeight, c.height) << c.id;
    }
}

TEST(PrintCommandsTest, DrillPagePdfRangesBeyondTheDrillAreRefused)
{
    // The upper bound is inclusive: an end of 12 passes against 12 and 13 does not. Equal ends are
    // a valid range, and a start below 0 is refused.
    EXPECT_TRUE(IsValidPageRange(0, 12, 12));
    EXPECT_TRUE(IsValidPageRange(3, 3, 12));
    EXPECT_FALSE(IsValidPageRange(-1, 4, 12));
    EXPECT_FALSE(IsValidPageRange(0, 13, 12));
}

}  // namespace
}  // namespace qvt::printing
