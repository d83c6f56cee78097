// The real frame on the test's display, its commands chosen from its menu bar as the user chooses them: one command
// of each folder that registers commands (the tools, the timeline, the frame itself, printing), the print commands
// answered through the program's prompt, and a command that is not built yet. The frame decodes none of them; the
// screenshot is kept in the build tree.

#include "foundation/CommandIds.h"
#include "groups/PerformerGroup.h"
#include "platform/Prompt.h"
#include "printing/PrintingTestSupport.h"
#include "support/FrameFixture.h"
#include "support/TestLog.h"
#include "support/TempDir.h"
#include "timeline/PlaybackCommands.h"
#include "tools/ToolSingleton.h"

#include <wx/menu.h>

namespace {

using namespace qvt::commands;

class CommandScenarioTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override
    {
        ShowMainView(panel, canvas);
        if (IsSkipped() || HasFatalFailure())
            return;
        OpenFixtureDrill("show.drl");
        ASSERT_GT(sets->GetNumberOfSets(), 2);
        sets->SetCurrentSetSubsetAndCount(1, 0, 0);
    }

    // The menu item of the id chosen as a click on it chooses it: a check item flips first.
    void Choose(int id)
    {
        wxMenu* menu = nullptr;
        wxMenuItem* item = frame->GetMenuBar()->FindItem(id, &menu);
        ASSERT_NE(item, nullptr) << id;
        ASSERT_TRUE(item->IsEnabled()) << item->GetItemLabelText();
        if (item->IsCheck())
            item->Check(!item->IsChecked());
        menu->SendEvent(id, item->IsCheckable() ? item->IsChecked() : -1);
        for (int i = 0; i < 5; ++i)
            wxTheApp->Yield(true);
    }

    static ToolSingleton& Switcher() { return *ToolSingleton::GetInstance(); }

    PanelMain* panel = nullptr;
    GL_Window* canvas = nullptr;
    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt scoped{prompt};
    qvt::test::TempDir dir;
};

TEST_F(CommandScenarioTest, MenuCommandsOfEveryFolderAndThePrintCommandsRunFromTheMenuBar)
{
    // The tools: Select All in performer mode, then the Line tool from the Forms menu.
    Choose(wxID_SELECTALL);
    const PerformerGroup* selection = performers->GetSelection(false);
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->GetNumberOfMembers(), performers->GetNumberOfPerformers());
    Choose(CMD_LINE);
    EXPECT_EQ(Switcher().GetCurrentToolId(), TOOL_FORM_LINE);
    EXPECT_EQ(Switcher().GetToolMode(), TOOL_MODE_FORM) << "a form tool sets form mode";
    Choose(CMD_MODE_PERFORMER);
    EXPECT_EQ(Switcher().GetToolMode(), TOOL_MODE_PERFORMER);

    // The timeline: the next set (or subset), and Loop switched on shows on the pane's toggle's rule.
    auto page = [this] {
        int subset = 0;
        const int set = sets->GetCurrentSet(&subset);
        return sets->GetAbsoluteSubsetNumber(set, subset);
    };
    Choose(CMD_NEXT_SET);
    EXPECT_EQ(page(), 1);
    Choose(CMD_LOOP);
    EXPECT_TRUE(qvt::timeline::PlaybackCommands::IsChecked(CMD_LOOP));

    // The frame's own: the drill page, which opens print mode.
    Choose(CMD_VIEW_PRINT);
    EXPECT_EQ(Switcher().GetDisplayMode(), CMD_VIEW_PRINT);
    EXPECT_EQ(Switcher().GetCurrentToolId(), TOOL_PRINT_MODE);

    // Printing: File > Print through the printer dialog, which the prompt answers, then File > Print to PDF into
    // a file the prompt names; both leave the view and the moment as they found them.
    prompt.AnswerPrint(qvt::platform::PrintResult::Printed);
    Choose(wxID_PRINT);
    ASSERT_FALSE(prompt.Questions().empty());
    EXPECT_EQ(prompt.Questions().back().kind, qvt::platform::ScriptedPrompt::Kind::Print);
    EXPECT_EQ(prompt.Questions().back().message, "Quorvant Drill");
    const wxString pdf = dir.File("show-pages.pdf");
    prompt.AnswerFileDialog(pdf);
    Choose(CMD_PRINT_TO_PDF);
    EXPECT_EQ(qvt::test::PdfPages(pdf), sets->GetNumberOfSubsets()) << "every drill page";
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(Switcher().GetDisplayMode(), CMD_VIEW_PRINT);

    // A command still to come says so, and changes nothing.
    prompt.AnswerMessageBox(wxOK);
    Choose(wxID_HELP);
    EXPECT_EQ(prompt.Questions().back().message, "\"Online Help\" is not available in this version of Quorvant yet.");
    EXPECT_TRUE(prompt.AllAnswersUsed());
    EXPECT_EQ(prompt.Unanswered(), 0);

    ASSERT_TRUE(WaitForWholeField());
    const wxImage shot = ScreenShot("menu-commands-of-every-folder.png");
    ASSERT_TRUE(shot.IsOk());
}

// Help > Log Set Data writes its report into the program's log, at the log level the program runs at (which
// leaves out debug lines), and only then says it is complete; the level is as it was afterwards.
TEST_F(CommandScenarioTest, LogSetDataWritesItsReportIntoTheLogAtTheProgramsLevel)
{
    ASSERT_EQ(wxLog::GetLogLevel(), wxLOG_Info);
    qvt::test::LogCapture log;
    prompt.AnswerMessageBox(wxOK);
    Choose(CMD_LOG_SET_DATA);
    EXPECT_EQ(prompt.Questions().back().message, "Logging Set Data Complete");
    const std::string prefix = "PerformerListSingleton::ValidatePerformerSetData: ";
    EXPECT_TRUE(log.Contains(prefix + "Start"));
    EXPECT_TRUE(log.Contains(prefix + "Performer: " + performers->GetPerformers().front()->GetName()));
    EXPECT_TRUE(log.Contains("MotionControl::LogSubsets: Size="));
    EXPECT_TRUE(log.Contains(prefix + "End"));
    EXPECT_EQ(wxLog::GetLogLevel(), wxLOG_Info);
}

}  // namespace
