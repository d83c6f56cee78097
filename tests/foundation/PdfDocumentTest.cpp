/*
 * Writes PDF documents into a temporary folder and judges the result from outside, through the
 * pdfinfo and pdftotext commands, the file's mode and its bytes. A document goes through Open,
 * then BeginPage and EndPage for each page, then Close, or Abandon to drop it. The tests share one
 * rule: the target path holds either the complete new document or exactly what was there before.
 */
#include "foundation/PdfDocument.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/dc.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <sys/stat.h>

namespace {

wxString Output(const wxString& command)
{
    // A synchronous wxExecute returns only once the command has ended, so the lines collected are
    // complete when they are joined.
    wxArrayString output;
    wxExecute(command, output, wxEXEC_SYNC);
    return wxJoin(output, '\n');
}

wxString Read(const wxString& path)
{
    wxString text;
    wxFFile(path).ReadAll(&text);
    return text;
}

} // namespace

TEST(PdfDocumentTest, WritesPagesOfThePaperSizeWithTheirText)
{
    qvt::test::TempDir dir("pdf");
    const wxString path = wxString(dir.Path()) + "/pages.pdf";
    qvt::PdfDocument document;
    ASSERT_TRUE(document.Open(path, "Two pages"));
    for (const char* word : {"First", "Second"}) {
        wxDC* dc = document.BeginPage(279.4, 215.9);
        ASSERT_NE(dc, nullptr);
        // The page size is in drawing units, 150 to the inch: 279.4 mm is 11 inches, so 1650, and
        // 215.9 mm is 8.5 inches, so 1275. The PDF itself states 72 points to the inch, hence 792
        // x 612 below.
        EXPECT_EQ(document.GetPageSize(), wxSize(1650, 1275));
        dc->SetFont(wxFont(wxFontInfo(wxSize(0, 40)).Family(wxFONTFAMILY_SWISS)));
        dc->DrawText(word, 100, 100);
        qvt::DrawWrappedCell(*dc, wxRect(100, 300, 400, 200),
                             "a b c d e f g h i j k l m n o p q r s t u v w x y z one two three four five six seven "
                             "eight nine ten", 40, 2);
        document.EndPage();
    }
    ASSERT_TRUE(document.Close()) << document.GetError();
    const wxString info = Output("pdfinfo \"" + path + "\"");
    EXPECT_TRUE(info.Matches("*Pages: *2\n*")) << info;
    EXPECT_NE(info.Find("792 x 612 pts"), wxNOT_FOUND) << info;
    EXPECT_NE(Output("pdftotext -f 2 -l 2 \"" + path + "\" -").Find("Second"), wxNOT_FOUND);
    // The cell stops at two lines, the second ending in an ellipsis.
    const wxString first = Output("pdftotext -f 1 -l 1 \"" + path + "\" -");
    EXPECT_EQ(first.Find("ten"), wxNOT_FOUND) << first;
    EXPECT_NE(first.Find(wxString::FromUTF8("\xE2\x80\xA6")), wxNOT_FOUND) << first;
}

TEST(PdfDocumentTest, AFailedWriteLeavesTheOldFileAsItWas)
{
    qvt::test::TempDir dir("pdf");
    const wxString path = wxString(dir.Path()) + "/old.pdf";
    // The temporary wxFFile closes at the end of the statement, so the old text is on disk before
    // a document opens the same path.
    wxFFile(path, "w").Write("the old file");

    qvt::PdfDocument cancelled;
    ASSERT_TRUE(cancelled.Open(path));
    cancelled.BeginPage(100, 100);
    cancelled.Abandon();
    EXPECT_EQ(Read(path), "the old file");

    qvt::PdfDocument empty;
    ASSERT_TRUE(empty.Open(path));
    EXPECT_FALSE(empty.Close()) << "a document without pages is not written";
    EXPECT_EQ(Read(path), "the old file");

    qvt::PdfDocument nowhere;
    EXPECT_FALSE(nowhere.Open(wxString(dir.Path()) + "/missing/folder/x.pdf"));
    EXPECT_FALSE(nowhere.GetError().empty());
    EXPECT_FALSE(wxDirExists(wxString(dir.Path()) + "/missing"));

    // Nothing but the old file is left in its folder: the abandoned documents took their temporaries along.
    wxArrayString files;
    // The three documents are still in scope here, so their temporaries must already be gone
    // without help from a destructor. Hidden files are listed too, or a leftover with a dotted
    // name would go unnoticed.
    wxDir::GetAllFiles(dir.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    ASSERT_EQ(files.size(), 1u) << files[files.size() - 1];
    EXPECT_EQ(files[0], path);
}

TEST(PdfDocumentTest, AReplacedFileKeepsItsMode)
{
    qvt::test::TempDir dir("pdf");
    const wxString path = wxString(dir.Path()) + "/shared.pdf";
    wxFFile(path, "w").Write("the old file");
    // chmod sets the mode regardless of the umask; a new file under the common umask 022 would get
    // 0644, so a group write bit that survives was carried over.
    ASSERT_EQ(chmod(path.fn_str(), 0664), 0);

    qvt::PdfDocument document;
    ASSERT_TRUE(document.Open(path));
    ASSERT_NE(document.BeginPage(100, 100), nullptr);
    // Close is called with the page still open, and has to succeed without an EndPage.
    ASSERT_TRUE(document.Close()) << document.GetError();
    struct stat info {};
    ASSERT_EQ(stat(path.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
    // The PDF signature shows that the file was really replaced, so the mode above is not just
    // that of the untouched old file.
    EXPECT_EQ(Read(path).substr(0, 5), "%PDF-");
}
