// The options tool: each preference written and saved at once; the operative status behind its password, asked
// for hidden and compared with a stored hash, the clear text nowhere in the program.

#include "tools/ToolOptions.h"

#include "PanelClick.h"
#include "foundation/AdministrationSettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "platform/Prompt.h"
#include "support/TestLog.h"
#include "tools/OperativePassword.h"
#include "tools/mySkinCheckBox.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/frame.h>

#include <functional>

namespace {

using qvt::platform::ScriptedPrompt;
using qvt::test::ClickControl;

class ToolOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = new wxFrame(nullptr, wxID_ANY, "options");
        m_panel = new ToolOpPanel(m_window);
        // Shown, as a click takes the mouse.
        m_window->Show();
        m_window->Layout();
    }
    void TearDown() override { m_window->Destroy(); }

    static AdministrationSettings& Admin() { return *GlobalSettings::GetInstance()->GetAdministrationSettings(); }
    // The settings as the next run reads them from the file.
    static void ReadBackFromFile() { GlobalSettings::DestroyInstance(); }

    wxFrame* m_window = nullptr;
    ToolOpPanel* m_panel = nullptr;
    ScriptedPrompt m_prompt;
    qvt::platform::ScopedPrompt m_scoped{m_prompt};
};

TEST_F(ToolOptionsTest, EachPreferenceIsWrittenShownAndSavedAtOnce)
{
    struct Case {
        const char* name;
        std::function<mySkinCheckBox*()> box;
        std::function<bool()> value;
    };
    const Case cases[] = {
        {"Auto Scroll", [this] { return m_panel->GetAutoScrollBox(); },
         [] { return GlobalSettings::GetInstance()->GetAutoScroll(); }},
        {"Send Logs", [this] { return m_panel->GetSendLogsBox(); }, [] { return Admin().GetSendLogs(); }},
        {"Ask To Send Logs", [this] { return m_panel->GetAskToSendLogsBox(); },
         [] { return Admin().GetAskToSendLogs(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int click = 0; click < 2; ++click) {
            const bool before = c.value();
            EXPECT_EQ(c.box()->GetValue(), before);
            ClickControl(c.box()->GetControl());
            EXPECT_EQ(c.value(), !before);
            EXPECT_EQ(c.box()->GetValue(), !before);
            ReadBackFromFile();
            EXPECT_EQ(c.value(), !before) << "saved at once";
        }
    }
    EXPECT_TRUE(m_prompt.Questions().empty());
}

// Exact, case-sensitive, whole: only the right text enables the status; a refusal and a cancel leave it off. Every
// answer but the cancel is shown in a message box, and the box reads the flag back; the settings are saved.
TEST_F(ToolOptionsTest, OperateAsksForThePasswordAndAcceptsOnlyTheRightOne)
{
    struct Case {
        const char* typed;  // null: the dialog is cancelled
        bool operative;
        const char* caption;
    };
    const Case cases[] = {
        {"greatmarchday", false, "Invalid password"},
        {" GreatMarchDay", false, "Invalid password"},
        {"GreatMarchDay ", false, "Invalid password"},
        {"", false, "Invalid password"},
        {nullptr, false, nullptr},
        {"GreatMarchDay", true, "Congratulations!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(cancelled)");
        ScriptedPrompt prompt;
        qvt::platform::ScopedPrompt scoped(prompt);
        if (c.typed)
            prompt.AnswerPassword(c.typed);
        qvt::test::LogCapture log;
        ClickControl(m_panel->GetOperateBox()->GetControl());
        EXPECT_EQ(Admin().GetOperative(), c.operative);
        EXPECT_EQ(m_panel->GetOperateBox()->GetValue(), c.operative);
        ASSERT_FALSE(prompt.Questions().empty());
        EXPECT_EQ(prompt.Questions()[0].kind, ScriptedPrompt::Kind::Password);
        EXPECT_EQ(prompt.Questions()[0].caption, "Quorvant Operatives password");
        ASSERT_EQ(prompt.Questions().size(), c.caption ? 2u : 1u);
        if (c.caption) {
            EXPECT_EQ(prompt.Questions()[1].caption, c.caption);
        }
        if (c.typed && *c.typed) {
            EXPECT_FALSE(log.Contains(c.typed)) << "the typed text is never logged";
        }
        ReadBackFromFile();
        EXPECT_EQ(Admin().GetOperative(), c.operative) << "saved after every answer";
        m_panel->UpdateToolDisplay();
    }

    // Switching it off asks nothing and saves nothing: the file keeps the flag until the next save.
    ScriptedPrompt quiet;
    qvt::platform::ScopedPrompt scoped(quiet);
    ClickControl(m_panel->GetOperateBox()->GetControl());
    EXPECT_FALSE(Admin().GetOperative());
    EXPECT_TRUE(quiet.Questions().empty());
    ReadBackFromFile();
    EXPECT_TRUE(Admin().GetOperative());
}

// The settings store may name another password by its hash; the program's own then no longer opens the status.
TEST_F(ToolOptionsTest, ThePasswordIsCheckedAgainstTheStoredHash)
{
    EXPECT_TRUE(qvt::tools::IsOperativePassword("GreatMarchDay")) << "the program's own hash";
    ASSERT_TRUE(qvt::misc::WriteConfigString(qvt::tools::kOperativePasswordHashKey,
                                             qvt::tools::HashOperativePassword("Drum Major 7", "pepper", 1000)));
    EXPECT_TRUE(qvt::tools::IsOperativePassword("Drum Major 7"));
    EXPECT_FALSE(qvt::tools::IsOperativePassword("drum major 7"));
    EXPECT_FALSE(qvt::tools::IsOperativePassword("GreatMarchDay"));

    qvt::test::LogCapture log;
    for (const char* broken : {"plain text", "pbkdf2-sha256$0$00$00", "pbkdf2-sha256$1000$zz$00", "md5$1$00$00"})
        EXPECT_FALSE(qvt::tools::MatchesPasswordHash("Drum Major 7", broken)) << broken;
}

// Nothing in the program's file spells the password: it holds a hash of it only.
TEST(OperativePasswordTest, TheProgramHoldsNoClearPassword)
{
    wxFFile program(QUORVANT_PROGRAM, "rb");
    ASSERT_TRUE(program.IsOpened());
    wxString bytes;
    ASSERT_TRUE(program.ReadAll(&bytes, wxConvISO8859_1));
    EXPECT_GT(bytes.length(), 100000u);
    EXPECT_EQ(bytes.Find("GreatMarchDay"), wxNOT_FOUND);
    EXPECT_NE(bytes.Find(wxString(qvt::tools::DefaultOperativePasswordHash()).Left(40)), wxNOT_FOUND);
}

}  // namespace
