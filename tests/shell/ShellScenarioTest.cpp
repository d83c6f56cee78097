// The real program after a crash, driven by its automation script (app/Automation.h) under the test's display: a
// killed run; a start that asks whether to send that run's log (screenshot), sends it to a local HTTPS service on
// 127.0.0.1 that the program is told to trust, then switches the language to Spanish over an unsaved drill
// (Cancel keeps the English frame, Yes rebuilds it in Spanish; screenshots of both), opens About and Credits
// (screenshots) and dies in its turn; a last start that finds the crash, does not ask again (the box was left
// ticked) and sends the Spanish run's log.

#include "support/LocalHttpServer.h"
#include "support/ProgramEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <iostream>
#include <string>

namespace {

using qvt::test::LocalHttpServer;

const wxString kFixtures = QUORVANT_TEST_FIXTURES "/web/";

class ShellScenarioTest : public ::testing::Test {
protected:
    int Run(const wxString& script)
    {
        wxExecuteEnv env = qvt::test::ProgramEnvironment(m_home.Path(), script);
        wxArrayString output, errors;
        // A run stuck at a dialog its script gave up on is ended well inside the time the test is given, so that
        // the test fails with that run's log rather than being stopped with none (three runs of 240 s outlasted
        // ctest's 600 s once, under the sanitizers on a loaded machine).
        const wxString command = wxString("timeout -s KILL 150 \"") + QUORVANT_PROGRAM + "\"";
        const int code = static_cast<int>(wxExecute(command, output, errors, wxEXEC_BLOCK | wxEXEC_NOEVENTS, &env));
        if (code != 0 && !script.EndsWith("kill"))
            std::cerr << wxJoin(errors, '\n', '\0') << std::endl;
        return code;
    }
    // A file of the product folder (where the logs are), as bytes.
    std::string Read(const wxString& name) const
    {
        wxArrayString logs;
        wxDir::GetAllFiles(m_home.Path(), &logs, "QuorvantLog_1.log", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        std::string bytes;
        if (logs.empty())
            return bytes;
        wxFFile file(wxFileName(logs[0]).GetPath() + "/" + name, "rb");
        if (file.IsOpened()) {
            bytes.resize(file.Length());
            file.Read(bytes.data(), bytes.size());
        }
        return bytes;
    }

    qvt::test::TempDir m_home{"quorvant-shell"};
};

TEST_F(ShellScenarioTest, ACrashedRunsLogIsOfferedAndSentAndTheLanguageSwitchKeepsCrashDetection)
{
    LocalHttpServer server({(kFixtures + "localhost-cert.pem").ToStdString(),
                            (kFixtures + "localhost-key.pem").ToStdString()},
                           std::chrono::seconds(280));
    server.SetFallback([](const std::string&) { return std::string("stored"); });
    {
        wxFileName::Mkdir(m_home.Path() + "/.config/QuorvantV2", 0700, wxPATH_MKDIR_FULL);
        wxFFile store(m_home.Path() + "/.config/QuorvantV2/QuorvantV2.conf", "w");
        store.Write("LOG_UPLOAD_URL=" + server.Url("/logs") + "\nCV_API_CA_FILE=" + kFixtures + "localhost-cert.pem\n");
    }

    Run("kill");
    EXPECT_TRUE(server.Requests().empty()) << "a first run asks nothing";

    const wxString question = qvt::test::ScreenshotPath("shell-log-question.png");
    const wxString kept = qvt::test::ScreenshotPath("shell-language-cancelled.png");
    const wxString spanish = qvt::test::ScreenshotPath("shell-spanish-frame.png");
    const wxString about = qvt::test::ScreenshotPath("shell-about.png");
    const wxString credits = qvt::test::ScreenshotPath("shell-credits.png");
    const wxString drill = m_home.Path() + "/before-spanish.drl";
    const wxString production = m_home.Path() + "/before-spanish.Qvt";
    // Cancel on the unsaved drill; Yes, then its name and that of its production file. The script is ASCII (the
    // program reads its environment in the C locale): the Spanish title of Credits is found by its end.
    Run("answers=cancel,yes,ok;files=" + drill + "," + production +
        ";dialog=Quorvant Drill Designer;wait=500;dialogshot=" + question +
        ";dialogpress=Send;wait=1500;change;modal=16021;dialog=Language;dialogselect=Spanish;dialogpress=OK;"
        "wait=500;screenshot=" + kept + ";modal=16021;dialog=Idioma;dialogselect=Spanish;dialogpress=OK;settle;"
        "wait=1000;screenshot=" + spanish + ";modal=5014;dialog=Acerca de Quorvant;wait=500;dialogshot=" + about +
        ";dialogpress=Cerrar;settle;modal=16020;dialog=ditos de Quorvant;wait=500;dialogshot=" + credits +
        ";dialogpress=Cerrar;settle;change;autosave;kill");
    const std::string second = Read("QuorvantLog_1.log");
    EXPECT_TRUE(second.find("Quorvant didn't close properly last time!") != std::string::npos) << second;
    EXPECT_TRUE(second.find("Wrote Log to server successfully. QuorvantLog") != std::string::npos) << second;
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "POST");
    EXPECT_EQ(server.Requests()[0].body, Read("QuorvantLog_2.log")) << "the killed run's log";
    // Cancel kept the frame; Yes saved the drill and rebuilt it, whose autosave and crash detection go on.
    EXPECT_TRUE(second.find("answered cancel") != std::string::npos) << second;
    EXPECT_TRUE(wxFileExists(drill)) << second;
    EXPECT_TRUE(second.find("DrillFrame::StartAsRebuilt") != std::string::npos) << second;
    EXPECT_TRUE(second.find("] Saved.") != std::string::npos) << second;
    EXPECT_EQ(second.find("gave up"), std::string::npos) << second;
    EXPECT_EQ(second.find("Automation: unanswered"), std::string::npos) << second;
    EXPECT_EQ(second.find("Automation: no "), std::string::npos) << second;
    for (const wxString& shot : {question, kept, spanish, about, credits}) {
        wxImage image;
        EXPECT_TRUE(wxFileExists(shot) && image.LoadFile(shot, wxBITMAP_TYPE_PNG)) << shot;
    }

    // The killed Spanish run is seen as a crash; the box left ticked means no question, and its log is sent.
    Run("otherwise=no;wait=1500;close");
    const std::string third = Read("QuorvantLog_1.log");
    EXPECT_TRUE(third.find("Quorvant didn't close properly last time!") != std::string::npos) << third;
    EXPECT_TRUE(third.find("User does not want to be asked if the logs should be sent or not") != std::string::npos);
    EXPECT_TRUE(third.find("Wrote Log to server successfully.") != std::string::npos) << third;
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[1].body, Read("QuorvantLog_2.log")) << "the Spanish run's log";
    EXPECT_NE(Read("QuorvantLog_2.log").find("StartAsRebuilt"), std::string::npos);
}

}  // namespace
