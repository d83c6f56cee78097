// The panels of the show manager, the props tool, the render panel, the uniform, drum-set and flag editors, the
// set's properties and the tools that work on the selected performers (revert, switch, rotate path, follow the
// leader) and the canvas usage map, opened in the real main frame over the same drill in English and then in frames
// made in Spanish, Dutch and Chinese: every text a panel shows is either another text than in English or one the
// language's catalog keeps as it is on purpose (a text left out of the catalog, or shown without passing through
// it, reads the same in both), every control stands within the panel's width, and a caption or button label
// wrapped to its width keeps its words whole (a word wider than the row is cut in two). The screens, each panel at
// its top and wheeled to its end, are kept in the build tree.

#include "app/wxTranslationHelper.h"
#include "foundation/CommandIds.h"
#include "foundation/Misc.h"
#include "support/FrameFixture.h"
#include "support/ShownTexts.h"
#include "tools/ToolPanel.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/myStaticText.h"

#include <wx/dcclient.h>
#include <wx/tokenzr.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace qvt::show {
namespace {

struct Opened {
    unsigned int command;
    const char* name;
    bool onSelection = false;  // opens over the whole band selected, in set 2 (where a path leads in)
    int leastTexts = 6;        // what the panel shows at the least
};

const Opened kPanels[] = {
    {commands::CMD_SHOW_MANAGER, "show-manager"},
    {commands::CMD_PROPS, "props"},
    {commands::CMD_RENDER_VIDEO, "render"},
    {commands::CMD_UNIFORM_EDITOR, "uniform-editor"},
    {commands::CMD_DRUM_EDITOR, "drum-editor"},
    {commands::CMD_FLAG_EDITOR, "flag-editor"},
    {commands::CMD_SET_PROPERTIES, "set-properties"},
    {commands::CMD_REVERT_PERFORMER, "revert", true},
    {commands::CMD_SWITCH_PERFORMER, "switch-performers", true},
    {commands::CMD_ROTATE_PATH, "rotate-path", true, 3},
    {commands::CMD_FOLLOW_LEADER, "follow-the-leader", true},
    {commands::CMD_CANVAS_USAGE, "canvas-usage", false, 1},
    {commands::CMD_CANVAS_EDITOR, "canvas-editor"},
    {commands::CMD_CAMERA, "camera"},
    {commands::CMD_DISPLAY_OPTIONS, "display-options"},
    {commands::CMD_OPTIONS, "options"},
};

struct Language {
    int language;
    const char* prefix;
    const char* file;  // "&File" in the language, which tells its catalog is applied
    bool spacedWords;  // words stand between blanks, which a wrap must keep whole
};

const Language kLanguages[] = {
    {wxLANGUAGE_SPANISH, "spanish", "&Archivo", true},
    {wxLANGUAGE_DUTCH, "dutch", "&Bestand", true},
    {wxLANGUAGE_CHINESE_SIMPLIFIED, "chinese", "\xE6\x96\x87\xE4\xBB\xB6(&F)", false},
};

// A text shown as the catalog keeps it although not whole: a moment's label made of the kept "Set " and the
// drill's number ("Set 2"), or a label the catalog keeps with the blank it is shown after (" Curve").
bool KeptAsBuilt(const wxString& text)
{
    if (text.StartsWith("Set ") && wxGetTranslation("Set ") == "Set ")
        return true;
    const wxString padded = " " + text;
    const wxString* kept = wxTranslations::Get()->GetTranslatedString(padded, wxTranslationHelper::kCatalogName);
    return kept && *kept == padded;
}

wxString WordsOf(const wxString& text)
{
    return wxJoin(wxStringTokenize(text, " \t\n", wxTOKEN_STRTOK), ' ', '\0');
}

class ToolPanelsTranslatedScenarioTest : public test::FrameFixture {
protected:
    void SetUp() override
    {
        m_storedLanguage = misc::ReadStoreString(wxTranslationHelper::kStoreName, wxTranslationHelper::kLanguageKey);
    }
    void TearDown() override
    {
        test::FrameFixture::TearDown();
        m_language.reset();  // writes its choice, which is set back
        misc::WriteStoreString(wxTranslationHelper::kStoreName, wxTranslationHelper::kLanguageKey, m_storedLanguage);
    }

    // A frame in the 3D view, where the model editors open, over the three-set drill (built by the first frame,
    // kept by the next); false when the display gives no GL context.
    bool ShowFrameIn3D(bool buildDrill)
    {
        ShowMainView(panel, canvas);
        if (IsSkipped() || HasFatalFailure())
            return false;
        if (buildDrill)
            BuildThreeSetDrill();
        MenuCommand(commands::CMD_VIEW_3D);
        return true;
    }
    void CloseFrame()
    {
        ASSERT_TRUE(ToolSingleton::GetInstance()->SetTool(TOOL_DEFAULT));
        Settle();
        test::FrameFixture::TearDown();
    }
    ToolPanel* Open(const Opened& opened)
    {
        if (opened.onSelection) {
            sets->SetCurrentSetAndCount(2, 0);
            performers->SelectAll();
        }
        const unsigned int command = opened.command;
        MenuCommand(static_cast<int>(command));
        const wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane("ToolPane");
        auto* shown = pane.IsOk() && pane.IsShown() ? dynamic_cast<ToolPanel*>(pane.window) : nullptr;
        EXPECT_NE(shown, nullptr) << command;
        if (shown) {
            EXPECT_TRUE(test::WaitUntil([shown] {
                wxTheApp->Yield(true);
                return shown->IsShownOnScreen();
            }));
        }
        return shown;
    }
    // The panel wheeled down, as the user scrolls it, until its lowest control is in view.
    static void WheelToTheEnd(ToolPanel* shown)
    {
        for (int i = 0; i < 40; ++i) {
            int bottom = 0;
            for (wxWindow* child : shown->GetChildren())
                if (child->IsShown())
                    bottom = std::max(bottom, child->GetRect().GetBottom());
            if (bottom < shown->GetClientSize().y)
                break;
            WheelDown(shown);
        }
        Settle();
    }

    // The lines a caption or a button's label is shown in, wrapped to its width; false for other controls.
    static bool WrappedLines(wxWindow* control, wxArrayString& lines)
    {
        if (const auto* caption = dynamic_cast<myStaticText*>(control)) {
            lines = caption->GetLines();
            return true;
        }
        if (const auto* button = dynamic_cast<myCaptionButton*>(control)) {
            wxClientDC dc(control);
            dc.SetFont(button->CaptionFont());
            lines = button->CaptionLines(dc);
            return true;
        }
        return false;
    }

    PanelMain* panel = nullptr;
    GL_Window* canvas = nullptr;
    wxString m_storedLanguage;
    std::unique_ptr<wxTranslationHelper> m_language;
    platform::ScriptedPrompt prompt;
    platform::ScopedPrompt scoped{prompt};
};

TEST_F(ToolPanelsTranslatedScenarioTest, EveryTextOfThePanelsIsTranslatedAndFitsThePanel)
{
    std::map<unsigned int, std::set<wxString>> english;
    if (!ShowFrameIn3D(true))
        return;
    for (const Opened& opened : kPanels)
        if (ToolPanel* shown = Open(opened))
            english[opened.command] = test::ShownTexts(shown);
    CloseFrame();

    m_language = std::make_unique<wxTranslationHelper>();
    for (const Language& language : kLanguages) {
        m_language->prv_CreateLocale(language.language);
        ASSERT_EQ(wxGetTranslation("&File"), wxString::FromUTF8(language.file));
        if (!ShowFrameIn3D(false))
            return;
        for (const Opened& opened : kPanels) {
            const wxString name = wxString(language.prefix) + "-" + opened.name;
            ToolPanel* shown = Open(opened);
            if (!shown)
                continue;
            const int shownTexts = test::ExpectNoEnglishLeft(english[opened.command], test::ShownTexts(shown),
                                                             name.utf8_string(), KeptAsBuilt);
            EXPECT_GE(shownTexts, opened.leastTexts) << name;
            const int width = shown->GetClientSize().x;
            for (wxWindow* child : shown->GetChildren()) {
                if (!child->IsShown())
                    continue;
                EXPECT_LE(child->GetRect().GetRight(), width)
                    << name << ": \"" << child->GetLabel().utf8_string() << "\" runs past the panel's edge";
                wxArrayString lines;
                if (language.spacedWords && WrappedLines(child, lines)) {
                    EXPECT_EQ(WordsOf(wxJoin(lines, ' ', '\0')).utf8_string(), WordsOf(child->GetLabel()).utf8_string())
                        << name << ": a word is cut where the caption wraps";
                }
            }
            WaitForWholeField();
            ScreenShot(name + ".png");
            WheelToTheEnd(shown);
            ScreenShot(name + "-end.png");
        }
        CloseFrame();
    }
    EXPECT_EQ(prompt.Unanswered(), 0) << "opening and closing the panels asks nothing";
}

}  // namespace
}  // namespace qvt::show
