// The test program's entry point: a fresh folder for the run, then the toolkit, then the tests, each from the
// state of a fresh process (see FreshState.h).

#include "support/FreshState.h"
#include "support/QuietToolkit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as ctest does to find them) needs neither a display nor a home.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    qvt::test::TempDir run("quorvant-run");
    qvt::test::UseHome(run.File("home"));
    // The audio engine plays into SDL's silent dummy driver, whose position advances with the clock.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The toolkit's file dialogs keep their settings in memory: the desktop's settings service is not there.
    setenv("GSETTINGS_BACKEND", "memory", 1);

    if (!qvt::test::StartQuietToolkit(argc, argv)) {
        fprintf(stderr, "The toolkit could not start (is there a display? run the tests under xvfb-run)\n");
        return 1;
    }

    ::testing::UnitTest::GetInstance()->listeners().Append(new qvt::test::FreshStateListener(run.Path()));
    const int result = RUN_ALL_TESTS();

    qvt::test::ResetProgramState();
    wxEntryCleanup();
    return result;
}
