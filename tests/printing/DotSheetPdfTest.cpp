// Dot sheets written as PDF and read back with poppler's tools: the page count the pagination predicts for each
// format, and the card's texts (the header, the titles, worded coordinates); a performer with a Chinese name
// gets a face that has its glyphs.

#include "printing/DotSheetOutput.h"
#include "printing/PrintoutDotSheet.h"

#include "foundation/GlobalSettings.h"
#include "printing/PrintingTestSupport.h"
#include "support/SyntheticDrill.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

namespace qvt::printing {
namespace {

using test::PdfPages;
using test::RunTool;

// Six performers over 15 sets of two subsets; the range from set 1 to set 15 is 29 rows, a card of 34 lines.
TEST(DotSheetPdfTest, EachFormatWritesThePagesItsPaginationPredicts)
{
    test::BuildSyntheticDrill({6, 15});
    test::TempDir dir;
    struct Case {
        int format;
        int fontSize;
        int pages;
    };
    // Single and multiple: a card a page (21 lines are left, too few for the next card's 34); halves: two a page;
    // quarters at font 9 (36 lines a quarter): four a page.
    const Case cases[] = {{0, 12, 6}, {1, 12, 6}, {2, 9, 3}, {3, 9, 2}};
    for (const Case& c : cases) {
        GlobalSettings::GetInstance()->SetDotSheetFormat(c.format);
        PrintoutDotSheet printout(c.fontSize, "Dot Sheet");
        printout.SetRange(SetSubsetCount(1, 0, 0), SetSubsetCount(15, 0, 0));
        ASSERT_EQ(printout.Paginate(), c.pages) << "format " << c.format;
        const wxString path = dir.File("format" + std::to_string(c.format) + ".pdf");
        ASSERT_EQ(WriteDotSheetPdf(printout, 1, printout.GetPageCount(), path), PdfOutcome::Written);
        EXPECT_EQ(PdfPages(path), c.pages) << "format " << c.format;
        // The first page as an image in the build tree, to be looked at.
        RunTool(wxString::Format("pdftoppm -png -r 60 -f 1 -l 1 \"%s\" \"%s/dot-sheets-format%d\"", path,
                                 QUORVANT_TEST_BINARY_DIR, c.format));
    }
}

TEST(DotSheetPdfTest, TheCardsReadAsADrillWriterExpects)
{
    test::HaltDrill drill;
    test::UseAllDotSheetColumns();
    drill.second->SetDisplayName(wxString::FromUTF8("王小明"));
    GlobalSettings::GetInstance()->SetDotSheetFormat(DOT_SHEET_MULTIPLE_PERFORMERS);
    test::TempDir dir;
    PrintoutDotSheet printout(12, "Dot Sheet");
    printout.SetRange(SetSubsetCount(1, 0, 0), SetSubsetCount(3, 0, 0));
    ASSERT_EQ(printout.Paginate(), 1);
    const wxString path = dir.File("sheets.pdf");
    ASSERT_EQ(WriteDotSheetPdf(printout, 1, 1, path), PdfOutcome::Written);

    const wxString text = RunTool("pdftotext -layout \"" + path + "\" -");
    for (const char* expected : {"Printed on:", "Cts In", "Cts Out", "Stepsize", "Left-Right", "Front-Back",
                                 "Name: Ann", "Label: A1", "On 50", "On 45 Stage Left", "4.00 Outside 45 Stage Left",
                                 "8 to 5", "2Halt", "You don't stop on this subset", "Quorvant"})
        EXPECT_NE(text.Find(wxString::FromUTF8(expected)), wxNOT_FOUND) << expected << " in\n" << text;
    EXPECT_NE(text.Find(wxString::FromUTF8("王小明")), wxNOT_FOUND) << "the Chinese name is drawn";
    RunTool("pdftoppm -png -r 90 \"" + path + "\" \"" + wxString(QUORVANT_TEST_BINARY_DIR) + "/dot-sheets-halt-drill\"");
    // Its glyphs come from an installed CJK face, embedded as a CID font (cairo renames the subset it embeds).
    EXPECT_NE(RunTool("pdffonts \"" + path + "\"").Find("Identity-H"), wxNOT_FOUND)
        << RunTool("pdffonts \"" + path + "\"");
}

TEST(DotSheetPdfTest, WithoutPerformersThePageSaysSo)
{
    DrillSetListSingleton::GetInstance()->GetDrillSetAt(1);
    test::TempDir dir;
    PrintoutDotSheet printout(12, "Dot Sheet");
    EXPECT_EQ(printout.Paginate(), 1);
    const wxString path = dir.File("empty.pdf");
    ASSERT_EQ(WriteDotSheetPdf(printout, 1, 1, path), PdfOutcome::Written);
    EXPECT_NE(RunTool("pdftotext \"" + path + "\" -").Find("No dots to display"), wxNOT_FOUND);
}

}  // namespace
}  // namespace qvt::printing
