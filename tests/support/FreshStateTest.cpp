/*
 * Checks that nothing a test creates or installs survives into the next one. One test compares the
 * singleton table with the getters declared in the program's headers, and another fills the
 * program with state, resets it by hand and looks for remains. The last two share one routine that
 * first expects a clean start and then leaves a mess, so whichever runs second depends on the
 * clean-up done between tests by FreshStateListener, which must be attached to the test program.
 */
#include "support/FreshState.h"

#include "foundation/ProgramServices.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/Prompt.h"
#include "setdata/ThreadCountEvent.h"
#include "tools/Tool.h"
#include "tools/ToolCatalog.h"
#include "tools/ToolSingleton.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

using qvt::test::SingletonReset;
using qvt::test::Singletons;

// The classes whose headers under src/ declare "static X* GetInstance()".
std::set<std::string> DeclaredSingletons()
{
    namespace fs = boost::filesystem;
    // Group 1 is the class name: "static DrillFrame* GetInstance()" yields DrillFrame. Only
    // getters without parameters that return an unqualified pointer type match.
    const std::regex declaration(R"(static\s+(\w+)\s*\*\s*GetInstance\s*\(\s*\))");
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(QUORVANT_SOURCE_DIR)) {
        if (entry.path().extension() != ".h")
            continue;
        std::ifstream in(entry.path().string());
        // The whole header is read at once, so a declaration broken over several lines still
        // matches.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    return names;
}

TEST(FreshStateTest, EverySingletonOfTheProgramIsReset)
{
    const std::set<std::string> declared = DeclaredSingletons();
    // Without a known name to find, a wrong source folder would give an empty set and the loop
    // below would pass without checking anything.
    ASSERT_TRUE(declared.count("GlobalSettings")) << "the headers were not found under " << QUORVANT_SOURCE_DIR;
    std::set<std::string> reset;
    for (const SingletonReset& singleton : Singletons())
        reset.insert(singleton.name);
    for (const std::string& name : declared)
        EXPECT_TRUE(reset.count(name)) << name << " declares GetInstance, but the tests do not delete it between "
                                       << "tests: add it to Singletons() in tests/support/FreshState.cpp, in its "
                                       << "place in the shut-down order";
}

TEST(FreshStateTest, ResetDeletesEverySingletonAndPutsTheHooksBack)
{
    for (const SingletonReset& singleton : Singletons()) {
        singleton.create();
        ASSERT_TRUE(singleton.exists()) << singleton.name;
    }
    // Installed and never put back.
    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::SetPrompt(&prompt);
    qvt::ProgramServices services;
    // The prompt and the services are locals of this test, so the hooks must let go of them before
    // it returns; the reset below sees to that.
    qvt::SetProgramServices(&services);
    qvt::SetMsPerCountSource([] { return 125LL; });
    // This factory makes null, so a tool that is not null after the reset shows that the program's
    // own registration has replaced it.
    qvt::tools::ToolCatalog::Register(TOOL_WELCOME, [](const qvt::tools::ToolOpenContext&) {
        return std::unique_ptr<Tool>();
    });

    qvt::test::ResetProgramState();

    for (const SingletonReset& singleton : Singletons())
        EXPECT_FALSE(singleton.exists()) << singleton.name;
    EXPECT_NE(&qvt::platform::GetPrompt(), &prompt);
    EXPECT_NE(&qvt::GetProgramServices(), &services);
    EXPECT_EQ(qvt::GetPlaybackMsPerCount(), 0);
    EXPECT_NE(qvt::tools::ToolCatalog::Make(TOOL_WELCOME, {}), nullptr) << "the program's own tools are registered again";
}

// Both tests below run this, in either order: the second must find nothing of what the first left behind.
void ExpectAFreshStartThenLeaveStateBehind()
{
    for (const SingletonReset& singleton : Singletons())
        EXPECT_FALSE(singleton.exists()) << singleton.name;
    EXPECT_EQ(dynamic_cast<qvt::platform::ScriptedPrompt*>(&qvt::platform::GetPrompt()), nullptr);
    EXPECT_FALSE(wxFileExists(wxGetHomeDir() + "/left behind"));
    wxArrayString temporaries;
    EXPECT_EQ(wxDir::GetAllFiles(wxFileName::GetTempDir(), &temporaries), 0u);
    EXPECT_FALSE(wxTheApp->HasPendingEvents());
    EXPECT_TRUE(wxTopLevelWindows.IsEmpty()) << "a window of an earlier test is still there";

    // Static because the hook keeps pointing at it after this function returns, until the listener
    // resets the hooks at the end of the test.
    static qvt::platform::ScriptedPrompt prompt;
    qvt::platform::SetPrompt(&prompt);
    PerformerListSingleton::GetInstance()->AddPerformer(10, 10, "Left");
    std::ofstream(wxString(wxGetHomeDir() + "/left behind").ToStdString()) << "x";
    std::ofstream(wxString(wxFileName::GetTempDir() + "/left behind").ToStdString()) << "x";
    // Must be dropped, not run: if the clean-up handled the queue instead of emptying it, this
    // would fail the test.
    wxTheApp->CallAfter([] { ADD_FAILURE() << "an event queued by an earlier test was handled"; });
    // This folder is removed with the test's home, so the listener has to move the process back
    // out of it for later tests.
    wxSetWorkingDirectory(wxFileName::GetTempDir());
    // A window closed as the program closes them, which the toolkit deletes only when it next goes idle (and
    // leaves on the screen until then, being the only one shown), and a window left open.
    auto* closed = new wxFrame(nullptr, wxID_ANY, "Closed");
    closed->Show();
    closed->Destroy();
    (new wxFrame(nullptr, wxID_ANY, "Left open"))->Show();
}

TEST(FreshStateTest, OneTestLeavesStateBehind)
{
    ExpectAFreshStartThenLeaveStateBehind();
}

TEST(FreshStateTest, AnotherTestLeavesStateBehind)
{
    ExpectAFreshStartThenLeaveStateBehind();
}

} // namespace
