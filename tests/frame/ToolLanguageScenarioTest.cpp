// The tools' panels in another language: each tool of the catalog that opens over a drill with its performers
// selected is opened in English and again in Spanish, and every text its panel shows (captions, buttons, boxes, the
// items of its lists) is Spanish, or a word the catalog keeps as it is. The editors are opened too. (The panels
// whose fit in every language matters most are checked in all three, with their screens, in
// show/ToolPanelsTranslatedScenarioTest.cpp.)

#include "support/FrameFixture.h"
#include "support/ShownTexts.h"

#include "app/wxTranslationHelper.h"
#include "foundation/CommandIds.h"
#include "foundation/Misc.h"
#include "performerlist/PerformerListSingleton.h"
#include "tools/ToolCatalog.h"
#include "tools/ToolSingleton.h"
#include "views/PanelMain.h"

#include <wx/aui/framemanager.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

using qvt::tools::ToolCatalog;
using qvt::tools::ToolKind;
using qvt::tools::ToolRow;

class ToolLanguageScenarioTest : public qvt::test::FrameFixture {
protected:
    // The tool opened as its command opens it, its panel's texts, and the tool closed again; empty when the tool
    // did not open its panel over this drill.
    std::set<wxString> TextsOf(const ToolRow& row)
    {
        ToolSingleton* tools = ToolSingleton::GetInstance();
        PerformerListSingleton::GetInstance()->SelectAll();
        if (row.kind == ToolKind::Page)
            MenuCommand(qvt::frame::CMD_VIEW_PRINT);
        else
            MenuCommand(qvt::frame::CMD_VIEW_2D);
        std::set<wxString> texts;
        if (row.canOpen && !row.canOpen())
            return texts;
        tools->SetTool(row.id);
        Settle();
        const wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane("ToolPane");
        if (tools->GetCurrentToolId() == row.id && pane.IsOk() && pane.IsShown() && pane.window)
            texts = qvt::test::ShownTexts(pane.window);
        tools->SetTool(TOOL_WELCOME);
        Settle();
        return texts;
    }
};

TEST_F(ToolLanguageScenarioTest, EveryToolPanelSpeaksTheChosenLanguage)
{
    PanelMain* panel = nullptr;
    GL_Window* canvas = nullptr;
    ShowMainView(panel, canvas);
    if (IsSkipped() || HasFatalFailure())
        return;
    BuildThreeSetDrill();

    const std::set<ToolKind> paneKinds = {ToolKind::Pane, ToolKind::Form, ToolKind::Path, ToolKind::Page,
                                          ToolKind::Editor};
    std::map<ToolId, std::set<wxString>> english;
    for (const ToolRow& row : ToolCatalog::Rows())
        if (paneKinds.count(row.kind))
            english[row.id] = TextsOf(row);

    // The drill's own names (its sets, the performers' markers, an equipment's key) are shown as the drill has them.
    const auto isDrillsOwn = [](const wxString& text) {
        const bool key = !text.Contains(" ") && std::any_of(text.begin(), text.end(), wxIsdigit);  // "cymbalLeft18"
        return text.StartsWith("Set ") || text.StartsWith("Set: ") || text.EndsWith(".png") || text == "James" || key;
    };
    int opened = 0, words = 0;
    {
        wxTranslationHelper helper;
        helper.prv_CreateLocale(wxLANGUAGE_SPANISH);
        for (const ToolRow& row : ToolCatalog::Rows()) {
            if (!paneKinds.count(row.kind))
                continue;
            const std::set<wxString>& before = english[row.id];
            opened += !before.empty();
            words += qvt::test::ExpectNoEnglishLeft(before, TextsOf(row), row.title, isDrillsOwn);
        }
    }
    // The language leaves with the helper; the choice it stored at its end is taken back.
    ASSERT_TRUE(qvt::misc::WriteStoreString("Quorvant", "wxTranslation_Language", ""));

    EXPECT_GT(opened, 15) << "the tools opened";
    EXPECT_GT(words, 200) << "their texts were found";
}

}  // namespace
