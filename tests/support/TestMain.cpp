// The test program's entry point: a fresh folder for the run, then the toolkit, then the tests, each from the
// state of a fresh process (see FreshState.h).

#include "support/FreshState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// Logs go nowhere unless a test captures them; no log window or message box may pop up in a test.
class QuietLog : public wxLog {
protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override {}
};

// A loaded virtual display refuses now and then a new connection (it resets it during the handshake); a second
// try a moment later gets through. Only a display that refuses every try is reported.
bool StartToolkit(int& argc, char** argv)
{
    constexpr int kAttempts = 5;
    // Set before the toolkit starts, so that the toolkit's complaint goes to stderr and not into a dialog later.
    delete wxLog::SetActiveTarget(new wxLogStderr());
    for (int attempt = 1;; ++attempt) {
        wxApp::SetInstance(new wxApp());
        if (wxEntryStart(argc, argv))
            return true;
        if (attempt == kAttempts)
            return false;
        fprintf(stderr, "The display refused the connection; trying again (%d of %d)\n", attempt + 1, kAttempts);
        std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
    }
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as ctest does to find them) needs neither a display nor a home.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    qvt::test::TempDir run("quorvant-run");
    qvt::test::UseHome(run.File("home"));
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    // The audio engine plays into SDL's silent dummy driver, whose position advances with the clock.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    if (!StartToolkit(argc, argv)) {
        fprintf(stderr, "The toolkit could not start (is there a display? run the tests under xvfb-run)\n");
        return 1;
    }
    wxTheApp->SetAppName("Quorvant");
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
    delete wxLog::SetActiveTarget(new QuietLog());
    wxLog::SetLogLevel(wxLOG_Info);

    ::testing::UnitTest::GetInstance()->listeners().Append(new qvt::test::FreshStateListener(run.Path()));
    const int result = RUN_ALL_TESTS();

    qvt::test::ResetProgramState();
    wxEntryCleanup();
    return result;
}
