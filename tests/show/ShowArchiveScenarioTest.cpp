// The real program exports a show through its export dialog and opens the archive in a fresh home, driven by its
// automation script (app/Automation.h): File > Export Production over a saved drill of two productions, every
// line ticked, the archive saved; then a second program, started on the archive in a home of its own, imports it
// and opens its drill. Screenshots of the dialog and of the opened drill are kept in the build tree
// (screenshots/export-dialog.png, screenshots/show-imported.png).

#include "drillfile/ShowArchiveTestSupport.h"
#include "foundation/CommandIds.h"
#include "support/ProgramEnvironment.h"
#include "support/ZipEntries.h"

#include <wx/dir.h>
#include <wx/ffile.h>

namespace {

class ShowArchiveScenarioTest : public qvt::test::DrillDocumentFixture {
protected:
    void TearDown() override
    {
        DrillMediaCtrl::DestroyInstance();
        DrillDocumentFixture::TearDown();
    }

    // Runs the program in home with the script and the file given on its command line; its exit code. Its log is
    // kept.
    int Run(const wxString& home, const wxString& file, const wxString& script)
    {
        wxExecuteEnv audio;
        audio.env["SDL_AUDIODRIVER"] = "dummy";
        return qvt::test::RunProgram(home, "otherwise=ok;" + script, file, m_log, &audio);
    }

    wxString m_log;
};

TEST_F(ShowArchiveScenarioTest, TheExportDialogWritesAnArchiveThatAFreshHomeOpens)
{
    qvt::test::BuildShowOnDisk(*document);
    if (HasFatalFailure())
        return;
    const wxString home = wxString::FromUTF8(std::getenv("HOME"));
    const wxString drill = wxString::FromUTF8(qvt::test::Documents("Drills/opener.drl").c_str());
    const wxString archive = wxString::FromUTF8(File("exported").c_str());  // ".Quorvant" is appended
    const wxString dialogShot = qvt::test::ScreenshotPath("export-dialog.png");
    const wxString openedShot = qvt::test::ScreenshotPath("show-imported.png");

    ASSERT_EQ(Run(home, drill,
                  "size=1280,900;settle;" + wxString::Format("modal=%d", qvt::commands::CMD_EXPORT_PRODUCTION) +
                      ";exportdialog=select,1;exportdialog=all;wait=300;dialogshot=" + dialogShot +
                      ";file=" + archive + ";exportdialog=export;state;close"),
              0)
        << m_log;
    EXPECT_TRUE(m_log.Contains("Automation: export line 0 ticked \"Production 1: Opener\"")) << m_log;
    EXPECT_TRUE(m_log.Contains("Automation: export line 1 ticked \"Canvas: field.png\"")) << m_log;
    EXPECT_TRUE(m_log.Contains("asked \"Exporting to file exported.Quorvant has been completed successfully!\""))
        << m_log;
    EXPECT_TRUE(wxFileExists(dialogShot));
    const std::string written = (archive + ".Quorvant").ToStdString();
    ASSERT_TRUE(qvt::test::UnzipFindsWhole(written));
    std::vector<std::string> names;
    for (const auto& [name, content] : qvt::test::ReadZipFile(written))
        names.push_back(name);
    EXPECT_EQ(names.front(), "Canvases/field.png");
    EXPECT_EQ(names[names.size() - 2], "Drills/opener.drl");
    EXPECT_EQ(names.back(), "Drills/show.Qvt");

    qvt::test::TempDir fresh("quorvant-fresh-home");
    ASSERT_EQ(Run(wxString::FromUTF8(fresh.Path().c_str()), archive + ".Quorvant",
                  "size=1280,900;settle;view=2d;settle;screenshot=" + openedShot + ";state;close"),
              0)
        << m_log;
    EXPECT_TRUE(m_log.Contains("asked \"Congratulations! You have just imported a production!")) << m_log;
    EXPECT_TRUE(m_log.Contains("performers=7 set=1 subset=0 count=0")) << m_log;
    EXPECT_TRUE(m_log.Contains("title=\"Quorvant ~ opener.drl\"")) << m_log;
    EXPECT_FALSE(m_log.Contains("Automation: unanswered")) << m_log;
    EXPECT_TRUE(wxFileExists(openedShot));
    for (const std::string& name : names)
        if (wxFileName(name).GetExt() != "uniform") {
            EXPECT_TRUE(wxFileExists(fresh.File("Quorvant/" + name))) << name;
        }
}

}  // namespace
