// The test program's entry point: a fresh HOME for the run, then the toolkit, then the tests.

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>
#include <string>

namespace {

// Logs go nowhere unless a test captures them; no log window or message box may pop up in a test.
class QuietLog : public wxLog {
protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override {}
};

void UseTemporaryHome(const std::string& home)
{
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home + "/Documents").c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as ctest does to find them) needs neither a display nor a home.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    qvt::test::TempDir home("quorvant-home");
    UseTemporaryHome(home.Path());

    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "The toolkit could not start (is there a display? run the tests under xvfb-run)\n");
        return 1;
    }
    wxTheApp->SetAppName("Quorvant");
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
    delete wxLog::SetActiveTarget(new QuietLog());
    wxLog::SetLogLevel(wxLOG_Info);

    const int result = RUN_ALL_TESTS();

    wxEntryCleanup();
    return result;
}
