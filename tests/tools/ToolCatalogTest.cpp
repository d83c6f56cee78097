// The tool catalog: one complete row per tool, registrations only for ids with a row, and the open rules that
// also enable the tools' commands.

#include "tools/ToolCatalog.h"

#include "app/ToolRegistry.h"
#include "foundation/ResourcePaths.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "support/TestLog.h"
#include "tools/Tool.h"
#include "tools/ToolPanel.h"
#include "timing/TimeAxisTestSupport.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <set>

namespace {

using qvt::tools::PageHitKind;
using qvt::tools::ToolCatalog;
using qvt::tools::ToolKind;
using qvt::tools::ToolOpenContext;
using qvt::tools::ToolRow;

// Exists only to give Register a factory to refuse; it makes no panel, as none is asked for.
class NothingTool : public Tool {
public:
    ToolPanel* CreatePanel(wxWindow*) override { return nullptr; }
};

TEST(ToolCatalogTest, EveryRowHasATitleACommandAnIconAndAnIdOfItsOwn)
{
    // An insert into a set reports false for a value already there, which is how a repeated id or
    // command is caught.
    std::set<int> ids;
    std::set<int> commands;
    for (const ToolRow& row : ToolCatalog::Rows()) {
        SCOPED_TRACE(row.id);
        EXPECT_TRUE(ids.insert(row.id).second) << "a second row";
        EXPECT_NE(*row.title, '\0');
        EXPECT_NE(*row.tooltip, '\0');
        EXPECT_GT(row.command, 0);
        // Only a row with a command of its own must be unique and found again by it. A row without
        // one still carries a positive command, but FindByCommand need not lead back to it.
        if (row.ownCommand) {
            EXPECT_TRUE(commands.insert(row.command).second) << "two tools on one command";
        }
        // Each icon name stands for four bitmaps, one per button state, all of which must exist on
        // disk.
        for (const char* suffix : {"_off.gif", "_click.gif", "_onover.gif", "_disabled.gif"})
            EXPECT_TRUE(wxFileName::FileExists(
                qvt::ResourcePaths::GetPath(wxString("bitmaps/Tools/") + row.icon + suffix)))
                << row.icon << suffix;
        // Compares addresses, so Find must return the table's own row and not a copy.
        EXPECT_EQ(ToolCatalog::Find(row.id), &row);
        if (row.ownCommand) {
            EXPECT_EQ(ToolCatalog::FindByCommand(row.command), &row);
        }
    }
    // As the ids were shown to be distinct, this is also the number of rows; it changes whenever a
    // tool is added or removed.
    EXPECT_EQ(ids.size(), 36u);
    // Print Mode opens with the drill page, Paths with path mode, Welcome as the default: no command of theirs.
    EXPECT_EQ(ToolCatalog::FindByCommand(TOOL_PRINT_MODE), nullptr);
    EXPECT_EQ(ToolCatalog::FindByCommand(TOOL_PATHS), nullptr);
    EXPECT_EQ(ToolCatalog::FindByCommand(qvt::tools::kRevertCommand)->id, TOOL_REVERT);
    EXPECT_EQ(ToolCatalog::FindByPageHit(PageHitKind::Label)->id, TOOL_PERFORMER_LABEL);
    EXPECT_EQ(ToolCatalog::FindByPageHit(PageHitKind::TextBox)->id, TOOL_PRINT_TEXT_BOXES);
    EXPECT_EQ(ToolCatalog::FindByPageHit(PageHitKind::ArrowNode)->id, TOOL_PRINT_ARROWS);
}

TEST(ToolCatalogTest, EveryRegisteredToolHasARowAndAnIdWithoutOneIsRefused)
{
    // The registry is filled here, so the test does not depend on another one having run before
    // it.
    qvt::app::RegisterTools();
    const std::vector<ToolId> registered = ToolCatalog::RegisteredIds();
    // Without this an empty registry would pass, because the loop below would check nothing.
    EXPECT_FALSE(registered.empty());
    for (ToolId id : registered) {
        EXPECT_NE(ToolCatalog::Find(id), nullptr) << id;
        // An empty context must be enough for every factory to make its tool.
        EXPECT_NE(ToolCatalog::Make(id, {}), nullptr) << id;
    }
    // Names some tools outright, since the loop above looks only at what is registered and cannot
    // notice one that is absent.
    for (ToolId id : {TOOL_WELCOME, TOOL_CAMERA, TOOL_DISPLAY_OPTIONS, TOOL_OPTIONS, TOOL_FORM_LINE, TOOL_FORM_ARC,
                      TOOL_FORM_CIRCLE})
        EXPECT_TRUE(ToolCatalog::IsRegistered(id)) << id;

    qvt::test::LogCapture log;
    // No row has the id 803, so Register must answer false, log an error and store nothing. Make
    // then returns null for it instead of a tool.
    EXPECT_FALSE(ToolCatalog::Register(static_cast<ToolId>(803), [](const ToolOpenContext&) {
        return std::make_unique<NothingTool>();
    }));
    EXPECT_FALSE(ToolCatalog::IsRegistered(static_cast<ToolId>(803)));
    EXPECT_EQ(ToolCatalog::Make(static_cast<ToolId>(803), {}), nullptr);
    EXPECT_TRUE(log.Contains("has no row", wxLOG_Error));
}

TEST(ToolCatalogTest, KindsGiveTheSwitchersModesAndTheViewsClosingRules)
{
    for (ToolId id : {TOOL_FORM_BEZIER, TOOL_FORM_LINE, TOOL_FORM_CIRCLE, TOOL_FORM_BLOCK, TOOL_FORM_ARC,
                      TOOL_FORM_CLONE})
        EXPECT_TRUE(ToolCatalog::IsKind(id, ToolKind::Form)) << id;
    for (ToolId id : {TOOL_FOLLOW_LEADER, TOOL_ROTATE_PATH, TOOL_CASCADE, TOOL_PATHS})
        EXPECT_TRUE(ToolCatalog::IsKind(id, ToolKind::Path)) << id;
    for (ToolId id : {TOOL_CANVAS_EDITOR, TOOL_PROPS, TOOL_UNIFORM_EDITOR, TOOL_FLAG_EDITOR, TOOL_DRUM_EDITOR})
        EXPECT_TRUE(ToolCatalog::IsKind(id, ToolKind::Editor)) << id;
    for (ToolId id : {TOOL_PRINT_MODE, TOOL_PRINT_TEXT_BOXES, TOOL_PRINT_ARROWS, TOOL_PRINT_DOT_SHEETS})
        EXPECT_TRUE(ToolCatalog::IsKind(id, ToolKind::Page)) << id;
    EXPECT_FALSE(ToolCatalog::Find(TOOL_PRINT_MODE)->closeButton);
    // The kind does not settle the drag: Bezier and Line are both forms, yet a drag goes to the
    // tool only for Line.
    EXPECT_EQ(ToolCatalog::Find(TOOL_FORM_BEZIER)->drag, qvt::views::PressDrag::None);
    EXPECT_EQ(ToolCatalog::Find(TOOL_FORM_LINE)->drag, qvt::views::PressDrag::Tool);
    EXPECT_EQ(ToolCatalog::Find(TOOL_FOLLOW_LEADER)->drag, qvt::views::PressDrag::None);
    EXPECT_EQ(ToolCatalog::Find(TOOL_FORM_BLOCK)->drag, qvt::views::PressDrag::Tool);
    EXPECT_STREQ(ToolCatalog::Title(TOOL_CASCADE), "Cascade Stepoff/Halt");
    // An unknown id gives an empty string rather than null, so the title can be used without a
    // check.
    EXPECT_STREQ(ToolCatalog::Title(static_cast<ToolId>(803)), "");
}

// The open rules, which the commands' enable rules share: the tools that need a selection, a selection of two
// or a path into the current moment; the cascade opens in every set, the drill's last included.
TEST(ToolCatalogTest, OpenRulesFollowTheSelectionAndTheMoment)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    // The moment stays on count 0 of the drill's last set, so the subsets of set 2 come before it.
    qvt::test::BuildSets(*sets, {{{8}, 120}, {{4, 4}, 120}, {{8}, 120}});
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    // Three performers, while the cases select at most two, so a selection never covers everyone.
    for (int i = 0; i < 3; ++i)
        performers->AddPerformer(2.0f * i, 0.0f, "Pat");
    sets->SetCurrentSetAndCount(1, 0);
    performers->ClearSelection();

    struct Case {
        const char* when;
        int selected;
        int set;
        int subset;
        bool revert, switchPerformers, followLeader, cascade;
    };
    // Each rule is tried on both sides of its limit. One selected performer is enough for revert
    // but not for switching, which takes two. Follow the leader needs a selection and also a
    // moment after the start: two selected in set 1 are refused, while one selected in subset 1 of
    // set 2 is accepted.
    const Case cases[] = {
        {"nothing selected at the start", 0, 1, 0, false, false, false, true},
        {"one selected at the start", 1, 1, 0, true, false, false, true},
        {"two selected at the start", 2, 1, 0, true, true, false, true},
        {"one selected in a later subset", 1, 2, 1, true, false, true, true},
        {"nothing selected in the last set", 0, 3, 0, false, false, false, true},
        {"two selected in the last set", 2, 3, 0, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // The selection lives in a singleton and would carry over from the case before, so it is
        // emptied first. The loop then selects "1", and "2" as well when two are wanted.
        performers->ClearSelection();
        for (int i = 0; i < c.selected; ++i)
            performers->SelectPerformer(std::to_string(i + 1), false);
        sets->SetCurrentSetSubsetAndCount(c.set, c.subset, 0);
        // Starts at a value no case expects, so a subset that was never filled in fails the check
        // below.
        int subset = -1;
        // Stops the test if the moment is elsewhere, since the rules would then be judged against
        // the wrong set.
        ASSERT_EQ(sets->GetCurrentSet(&subset), c.set);
        ASSERT_EQ(subset, c.subset) << "the moment is where the row says";
        EXPECT_EQ(ToolCatalog::CanOpen(TOOL_REVERT), c.revert);
        EXPECT_EQ(ToolCatalog::CanOpen(TOOL_SWITCH_PERFORMER), c.switchPerformers);
        EXPECT_EQ(ToolCatalog::CanOpen(TOOL_FOLLOW_LEADER), c.followLeader);
        // Rotating a path has the same conditions as following the leader, so both are checked
        // against one column.
        EXPECT_EQ(ToolCatalog::CanOpen(TOOL_ROTATE_PATH), c.followLeader);
        EXPECT_EQ(ToolCatalog::CanOpen(TOOL_CASCADE), c.cascade);
        // The camera tool is the counterexample: it opens in every case, whatever the selection or
        // the moment.
        EXPECT_TRUE(ToolCatalog::CanOpen(TOOL_CAMERA));
    }
}

}  // namespace
