// File > Export Show and Export Production through the command registry: the drill is saved first or the export
// is cancelled, the save dialog names the archive, and the user is told how it went.

#include "drillfile/ShowArchiveTestSupport.h"
#include "foundation/CommandIds.h"
#include "foundation/GlobalSettings.h"
#include "show/Register.h"
#include "show/ShowArchiveCommands.h"
#include "tools/CommandRegistry.h"
#include "tools/FakeToolHost.h"

namespace {

using qvt::tools::Command;
using qvt::tools::CommandRegistry;

class ShowArchiveCommandsTest : public qvt::test::DrillDocumentFixture {
protected:
    void SetUp() override
    {
        DrillDocumentFixture::SetUp();
        qvt::test::BuildShowOnDisk(*document);
        CommandRegistry::ForgetRegistrations();
        qvt::show::RegisterCommands();
        // Save As as the frame's would end: saved to a file the user chose, or not at all.
        CommandRegistry::Register(wxID_SAVEAS, [this](ToolHost& host, const Command&) {
            ++m_savesAsked;
            if (m_saveAsSaves)
                host.GetDocument().Save(qvt::test::Documents("Drills/opener.drl"));
        });
    }
    void TearDown() override
    {
        // The wxID_SAVEAS handler captures this fixture, so it has to leave the registry before
        // the fixture is destroyed.
        CommandRegistry::ForgetRegistrations();
        DrillMediaCtrl::DestroyInstance();
        DrillDocumentFixture::TearDown();
    }
    void Run(int id) { CommandRegistry::Run(host, Command{id, false, wxString(), wxString()}); }
    // Flattens the recorded questions into one ordered list: a save dialog gives its message
    // behind "file: ", anything else its caption, so one comparison checks both kinds and their
    // order.
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> captions;
        for (const auto& question : prompt.Questions())
            captions.push_back(question.kind == qvt::platform::ScriptedPrompt::Kind::SaveFile
                                   ? "file: " + question.message.ToStdString()
                                   : question.caption.ToStdString());
        return captions;
    }

    qvt::test::FakeToolHost host;
    int m_savesAsked = 0;
    bool m_saveAsSaves = true;
};

TEST_F(ShowArchiveCommandsTest, AnUnsavedDrillIsSavedFirstOrTheExportIsCancelled)
{
    struct Case {
        const char* name;
        bool changed;
        int answer;
        bool saveAsSaves;
        bool exported;
    };
    // An answer of 0 marks the row where no question is expected. Only wxYES reaches Save As, so
    // the third row counts one save asked and still exports nothing.
    const Case cases[] = {
        {"saved: no question", false, 0, true, true},
        {"changed, Yes and saved", true, wxYES, true, true},
        {"changed, Yes but the save cancelled", true, wxYES, false, false},
        {"changed, No", true, wxNO, true, false},
        {"changed, Cancel", true, wxCANCEL, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A cancelled export leaves its file dialog answer unused; a fresh prompt keeps that
        // answer and the old questions out of the next row.
        prompt = qvt::platform::ScriptedPrompt();
        m_savesAsked = 0;
        m_saveAsSaves = c.saveAsSaves;
        UndoSingleton::GetInstance()->SetSaved(!c.changed);
        // The row's index gives each case its own archive, show-0 to show-4, named without the
        // extension because the export appends ".Quorvant".
        const std::string archive = File(std::string("show-") + std::to_string(&c - cases));
        wxRemoveFile(archive + ".Quorvant");
        // Must be queued before the wxOK below: message box answers are taken in order, and
        // "Save?" comes first.
        if (c.changed)
            prompt.AnswerMessageBox(c.answer);
        prompt.AnswerFileDialog(wxString::FromUTF8(archive.c_str()));
        prompt.AnswerMessageBox(wxOK);
        Run(qvt::commands::CMD_EXPORT_SHOW);
        EXPECT_EQ(m_savesAsked, c.answer == wxYES ? 1 : 0);
        EXPECT_EQ(wxFileExists(archive + ".Quorvant"), c.exported);
        std::vector<std::string> expected;
        if (c.changed)
            expected.push_back("Save?");
        if (c.exported) {
            expected.push_back("file: Save Archive As");
            expected.push_back("Export Complete");
            EXPECT_EQ(prompt.Questions().back().message,
                      "Exporting to file " + wxFileName(archive).GetFullName() +
                          ".Quorvant has been completed successfully!");
            EXPECT_EQ(GlobalSettings::GetInstance()->GetLastDirectory(), wxString::FromUTF8(dir.Path().c_str()));
        } else {
            expected.push_back("Exporting");
            EXPECT_EQ(prompt.Questions().back().message, "Exporting has been cancelled");
        }
        EXPECT_EQ(Captions(), expected);
    }
}

TEST_F(ShowArchiveCommandsTest, ACancelledSaveDialogWritesNothingAndAFailedExportSaysSo)
{
    // An empty path stands for a cancelled dialog. The export then ends silently, without the
    // "Exporting" message that a declined save question brings.
    prompt.AnswerFileDialog("");
    Run(qvt::commands::CMD_EXPORT_SHOW);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"file: Save Archive As"}));

    prompt = qvt::platform::ScriptedPrompt();
    prompt.AnswerFileDialog(wxString::FromUTF8(File("missing-folder/show.Quorvant").c_str()));
    prompt.AnswerMessageBox(wxOK);
    Run(qvt::commands::CMD_EXPORT_SHOW);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"file: Save Archive As", "Export Failed"}));
    EXPECT_TRUE(prompt.Questions().back().message.Contains("No file was changed."));
    EXPECT_FALSE(wxFileExists(File("missing-folder/show.Quorvant")));
}

}  // namespace
