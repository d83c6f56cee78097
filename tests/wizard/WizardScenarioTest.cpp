// The real program in a fresh home opens the new-drill wizard at start-up and its script walks it: every page by
// Next (the ensemble page's preset "Drumline Small (6)" chosen) to Finish, which builds the drill; then Home runs
// it again and Cancel on the ensemble page leaves that drill as it was. A screenshot of every page is kept in the
// build tree (screenshots/wizard-*.png), and of the wardrobe of a band with its guard.

#include "foundation/CommandIds.h"
#include "support/ProgramEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The steps that show a page and keep its picture.
wxString Shows(const wxString& title, const wxString& shot)
{
    return "dialogshows=" + title + ";dialogshot=" + qvt::test::ScreenshotPath("wizard-" + shot + ".png") + ";";
}

TEST(WizardScenarioTest, NextToFinishBuildsTheDrillAndCancelOnTheEnsemblePageKeepsIt)
{
    qvt::test::TempDir home("quorvant-wizard-home");
    const wxString script =
        "otherwise=no;startupwizard;dialog=New Drill Wizard;" + Shows("Start a New Show", "1-welcome") +
        "dialogpress=#0;" + Shows("Show Info", "2-show-info") + "dialogpress=Next >;" +
        Shows("Productions", "3-productions") + "dialogpress=Next >;dialogshows=Ensemble;" +
        "dialogchoose=Drumline Small (6);" + Shows("Ensemble", "4-ensemble") + "dialogpress=Next >;" +
        Shows("Wardrobe", "5-wardrobe") + "dialogpress=Next >;" + Shows("Canvas", "6-canvas") +
        "dialogpress=Finish;settle;state;size=1280,900;settle;view=2d;settle;screenshot=" +
        qvt::test::ScreenshotPath("wizard-7-new-drill.png") + ";" +
        // Home again: on to the ensemble page, another preset chosen, then Cancel.
        wxString::Format("modal=%d;", qvt::commands::CMD_WIZARD) +
        "dialog=New Drill Wizard;dialogpress=#0;dialogshows=Show Info;dialogpress=Next >;dialogshows=Productions;"
        "dialogpress=Next >;dialogshows=Ensemble;dialogchoose=Band Small (48);dialogpress=Cancel;settle;state;close";
    wxString log;
    ASSERT_EQ(qvt::test::RunProgram(wxString::FromUTF8(home.Path().c_str()), script, wxString(), log), 0) << log;
    for (const char* sign : {"Automation: unanswered", "Automation: no ", "gave up", "Automation: unknown"})
        EXPECT_FALSE(log.Contains(sign)) << sign << "\n" << log;
    // Both states: the six of the drumline, in one set at its start; the cancelled run changed nothing.
    const wxString built = "state sets=1 performers=6 set=1 subset=0 count=0";
    size_t states = 0;
    for (const wxString& line : wxSplit(log, '\n'))
        if (line.Contains("Automation: state sets=")) {
            ++states;
            EXPECT_TRUE(line.Contains(built)) << line;
        }
    EXPECT_EQ(states, 2u) << log;
}

// A band with its guard: the wardrobe shows the picture of the stock uniform of the band (James) and, the guard's
// row chosen (the flags, row 13), of the guard (Sally).
TEST(WizardScenarioTest, TheWardrobeShowsTheUniformOfTheBandAndOfTheGuard)
{
    qvt::test::TempDir home("quorvant-wizard-home");
    const wxString script = "otherwise=no;startupwizard;dialog=New Drill Wizard;dialogpress=#0;dialogshows=Show Info;"
                            "dialogpress=Next >;dialogshows=Productions;dialogpress=Next >;dialogshows=Ensemble;"
                            "dialogchoose=Band Small (48);dialogpress=Next >;" +
                            Shows("Wardrobe", "5-wardrobe-band") + "dialogselect=13;" +
                            Shows("Wardrobe", "5-wardrobe-guard") + "dialogpress=Cancel;settle;close";
    wxString log;
    ASSERT_EQ(qvt::test::RunProgram(wxString::FromUTF8(home.Path().c_str()), script, wxString(), log), 0) << log;
    for (const char* sign : {"Automation: unanswered", "Automation: no ", "gave up", "Automation: unknown"})
        EXPECT_FALSE(log.Contains(sign)) << sign << "\n" << log;
}

// Closing the main window while the wizard is open cancels the wizard first; the program then ends cleanly.
TEST(WizardScenarioTest, ClosingTheProgramWithTheWizardOpenEndsCleanly)
{
    qvt::test::TempDir home("quorvant-wizard-home");
    const wxString script = "otherwise=no;startupwizard;dialog=New Drill Wizard;dialogpress=#0;dialogshows=Show Info;"
                            "close";
    wxString log;
    ASSERT_EQ(qvt::test::RunProgram(wxString::FromUTF8(home.Path().c_str()), script, wxString(), log), 0) << log;
    EXPECT_TRUE(log.Contains("Shutdown completed successfully")) << log;
    EXPECT_FALSE(log.Contains("gave up")) << log;
}

}  // namespace
