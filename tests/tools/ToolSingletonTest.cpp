/*
 * Drives the tool switcher through opening, closing, resetting and input, and compares the outcome
 * with what the fakes recorded. The fixture registers a factory for each common tool id, then
 * hands the switcher a pane host and a frame; a test calls the switcher, which builds tools
 * through those factories and docks their panels in the fake host. The catalog's factories and the
 * FakeTool statics outlive a single test, so a test clears a log or takes a baseline count before
 * the step it measures.
 */
#include "tools/ToolSingleton.h"

#include "ToolTestSupport.h"
#include "tools/FakeToolHost.h"
#include "tools/ToolCatalog.h"
#include "performerlist/PerformerListSingleton.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

int qvt::test::FakeTool::s_created = 0;
int qvt::test::FakeTool::s_deleted = 0;
std::vector<ToolResetReason> qvt::test::FakeTool::s_resets;
std::vector<std::string> qvt::test::FakeTool::s_input;

namespace {

using qvt::test::FakePaneHost;
using qvt::test::FakeTool;
using qvt::test::FakeToolFrame;
using qvt::tools::ToolCatalog;
using qvt::tools::ToolOpenContext;

class ToolSingletonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TOOL_ORDERING and TOOL_SELECT are left out; the tests that open them register their own
        // factories. The id is captured by value because the loop variable is gone when the
        // factory runs.
        for (ToolId id : {TOOL_WELCOME, TOOL_FORM_LINE, TOOL_FORM_ARC, TOOL_FOLLOW_LEADER, TOOL_PATHS,
                          TOOL_PRINT_MODE, TOOL_GROUPS})
            ToolCatalog::Register(id, [id](const ToolOpenContext& context) {
                return std::make_unique<FakeTool>(id, context.openedAsDefault);
            });
        m_window = new wxFrame(nullptr, wxID_ANY, "tools");
        m_frame = std::make_unique<FakeToolFrame>(m_window);
        // The pane has to be present from the start: the fake's ShowPane ignores unknown names,
        // and one test hides this pane.
        m_host.m_panes["Information"] = {nullptr, {}, true};
        Switcher()->SetPaneHost(&m_host);
        Switcher()->SetFrame(m_frame.get());
    }
    void TearDown() override
    {
        // The switcher goes first, while the window that parents the panels still exists. The fake
        // host and frame are fixture members and outlive TearDown.
        ToolSingleton::DestroyInstance();
        m_window->Destroy();
    }

    static ToolSingleton* Switcher() { return ToolSingleton::GetInstance(); }
    // The cast holds because each factory registered in these tests builds a FakeTool.
    FakeTool* Current() const { return static_cast<FakeTool*>(Switcher()->GetCurrentTool()); }

    wxFrame* m_window = nullptr;
    std::unique_ptr<FakeToolFrame> m_frame;
    FakePaneHost m_host;
};

TEST_F(ToolSingletonTest, TheDefaultToolFollowsTheDisplayAndToolModes)
{
    struct Case {
        int displayMode;
        int toolMode;
        ToolId requested;
        ToolId opened;
    };
    // Display 700 opens the print mode tool in both of its rows, whatever the request and tool
    // mode. In the other rows path mode gives the paths tool, while performer and form mode give
    // Welcome.
    const Case cases[] = {
        {702, TOOL_MODE_PERFORMER, TOOL_DEFAULT, TOOL_WELCOME},
        {702, TOOL_MODE_PERFORMER, TOOL_WELCOME, TOOL_WELCOME},
        {700, TOOL_MODE_PERFORMER, TOOL_DEFAULT, TOOL_PRINT_MODE},
        {700, TOOL_MODE_PATH, TOOL_WELCOME, TOOL_PRINT_MODE},
        {702, TOOL_MODE_PATH, TOOL_DEFAULT, TOOL_PATHS},
        {701, TOOL_MODE_FORM, TOOL_DEFAULT, TOOL_WELCOME},
    };
    for (const Case& c : cases) {
        // A fresh switcher keeps the modes and the open tool of the row before from leaking in; it
        // has to be given the host and frame again.
        ToolSingleton::DestroyInstance();
        Switcher()->SetPaneHost(&m_host);
        Switcher()->SetFrame(m_frame.get());
        Switcher()->SetDisplayMode(c.displayMode);
        Switcher()->SetToolMode(c.toolMode);
        // Starting from the groups tool makes each row a real switch, since asking for Welcome
        // while it is open changes nothing.
        ASSERT_TRUE(Switcher()->SetTool(TOOL_GROUPS));
        EXPECT_TRUE(Switcher()->SetTool(c.requested));
        EXPECT_EQ(Switcher()->GetCurrentToolId(), c.opened)
            << "display " << c.displayMode << " mode " << c.toolMode << " asked " << c.requested;
        if (c.opened == TOOL_PRINT_MODE) {
            // Holds for the row that asked for TOOL_WELCOME too: the factory is told the tool
            // opens as the default, though the request named another id.
            EXPECT_TRUE(Current()->m_openedAsDefault);
        }
    }
}

TEST_F(ToolSingletonTest, WelcomeKeepsItsOwnPaneWhileToolsComeAndGoInToolPane)
{
    ASSERT_TRUE(Switcher()->SetTool(TOOL_WELCOME));
    Tool* welcome = Switcher()->GetCurrentTool();
    EXPECT_TRUE(m_host.IsPaneShown("Welcome"));
    EXPECT_FALSE(m_host.Info("Welcome").closeButton);

    ASSERT_TRUE(Switcher()->SetTool(TOOL_GROUPS));
    EXPECT_FALSE(m_host.IsPaneShown("Welcome"));
    EXPECT_TRUE(m_host.IsPaneShown("ToolPane"));
    EXPECT_EQ(m_host.Info("ToolPane").caption, "Groups");
    EXPECT_EQ(m_host.Info("ToolPane").minSize, wxSize(155, 150));

    ASSERT_TRUE(Switcher()->SetTool(TOOL_DEFAULT));
    EXPECT_FALSE(m_host.Has("ToolPane"));
    EXPECT_TRUE(m_host.IsPaneShown("Welcome"));
    EXPECT_EQ(Switcher()->GetCurrentTool(), welcome) << "the same Welcome tool for the whole run";
    // The fake frame stores a highlight as the id and its removal as the negated id. After the 0
    // of the first switch, with no tool open before it, the list reads Welcome on, Welcome off,
    // groups on, groups off, Welcome on.
    EXPECT_EQ(m_frame->m_highlights, (std::vector<int>{0, TOOL_WELCOME, -TOOL_WELCOME, TOOL_GROUPS,
                                                        -TOOL_GROUPS, TOOL_WELCOME}));
}

TEST_F(ToolSingletonTest, AskingForWelcomeAgainChangesNothing)
{
    ASSERT_TRUE(Switcher()->SetTool(TOOL_WELCOME));
    const int refreshes = m_frame->m_refreshes;
    qvt::test::LogCapture log;
    EXPECT_TRUE(Switcher()->SetTool(TOOL_WELCOME));
    EXPECT_FALSE(log.Contains("New tool is same as old tool."));
    EXPECT_EQ(m_frame->m_refreshes, refreshes);
}

TEST_F(ToolSingletonTest, AskingAgainForAnOpenToolRefreshesItAndSetsItsMode)
{
    ASSERT_TRUE(Switcher()->SetTool(TOOL_FORM_LINE));
    EXPECT_EQ(Switcher()->GetToolMode(), TOOL_MODE_FORM) << "form tools open in form mode";
    FakeTool* line = Current();
    // Moves the mode away from form while the line tool stays open, so the repeated request has
    // something to put back.
    Switcher()->SetToolMode(TOOL_MODE_PERFORMER);
    const int created = FakeTool::s_created;

    EXPECT_TRUE(Switcher()->SetTool(TOOL_FORM_LINE));
    EXPECT_EQ(Current(), line);
    EXPECT_EQ(FakeTool::s_created, created);
    EXPECT_EQ(line->Panel()->m_updates, 1);
    EXPECT_EQ(Switcher()->GetToolMode(), TOOL_MODE_FORM);

    ASSERT_TRUE(Switcher()->SetTool(TOOL_FOLLOW_LEADER));
    EXPECT_TRUE(Switcher()->SetTool(TOOL_FOLLOW_LEADER));
    EXPECT_EQ(Switcher()->GetToolMode(), TOOL_MODE_PATH);
}

TEST_F(ToolSingletonTest, APanelThatRefusesToCloseKeepsItsToolOpen)
{
    ASSERT_TRUE(Switcher()->SetTool(TOOL_GROUPS));
    FakeTool* groups = Current();
    groups->Panel()->m_refuseClose = true;

    // The panel vetoes its close event, so SetTool gives up and returns false; tool, id and mode
    // stay as they were.
    EXPECT_FALSE(Switcher()->SetTool(TOOL_FORM_ARC));
    EXPECT_EQ(Current(), groups);
    EXPECT_EQ(Switcher()->GetCurrentToolId(), TOOL_GROUPS);
    EXPECT_EQ(Switcher()->GetToolMode(), TOOL_MODE_PERFORMER) << "the mode is not touched";
    ASSERT_TRUE(m_host.Has("ToolPane"));
    EXPECT_EQ(m_host.Window("ToolPane"), groups->Panel()) << "docked again after the refusal";

    groups->Panel()->m_refuseClose = false;
    const int deleted = FakeTool::s_deleted;
    // This switch deletes the groups tool, so the groups pointer must not be used below.
    EXPECT_TRUE(Switcher()->SetTool(TOOL_FORM_ARC));
    EXPECT_EQ(FakeTool::s_deleted, deleted + 1);
    EXPECT_EQ(m_host.m_log.back(), "add ToolPane");
}

TEST_F(ToolSingletonTest, AnIdWithoutAToolIsRefusedBeforeTheOpenToolCloses)
{
    ASSERT_TRUE(Switcher()->SetTool(TOOL_GROUPS));
    FakeTool* groups = Current();
    // The id is checked before the open tool is closed, so a failed request cannot leave the pane
    // empty.
    EXPECT_FALSE(Switcher()->SetTool(static_cast<ToolId>(803)));
    EXPECT_EQ(Current(), groups);
    EXPECT_TRUE(m_host.IsPaneShown("ToolPane"));
}

TEST_F(ToolSingletonTest, ASwitchFromInsideASwitchIsRefusedAndForwardingStops)
{
    // Both start as true, the wrong answer, so a factory that never ran would fail the checks
    // below.
    bool nestedResult = true;
    bool activeDuringSwitch = true;
    // The factory runs in the middle of SetTool, which makes it the place to try a nested switch.
    // It captures locals by reference, so it must not stay in the catalog after this test.
    ToolCatalog::Register(TOOL_ORDERING, [&](const ToolOpenContext&) {
        nestedResult = Switcher()->SetTool(TOOL_GROUPS);
        // Welcome was current just before, yet during the switch neither question may be answered
        // with yes.
        activeDuringSwitch = Switcher()->HasActiveTool() || Switcher()->IsCurrentTool(TOOL_WELCOME);
        return std::make_unique<FakeTool>(TOOL_ORDERING);
    });
    ASSERT_TRUE(Switcher()->SetTool(TOOL_WELCOME));
    qvt::test::LogCapture log;
    EXPECT_TRUE(Switcher()->SetTool(TOOL_ORDERING));
    EXPECT_FALSE(nestedResult);
    EXPECT_FALSE(activeDuringSwitch);
    EXPECT_TRUE(log.Contains("ToolSingleton::SetTool: 802", wxLOG_Status)) << "refused calls are logged too";
    EXPECT_EQ(Switcher()->GetCurrentToolId(), TOOL_ORDERING);
    EXPECT_FALSE(Switcher()->IsLocked());
    // Replaces the factory whose references to nestedResult and activeDuringSwitch end with this
    // test.
    ToolCatalog::Register(TOOL_ORDERING, [](const ToolOpenContext&) { return std::make_unique<FakeTool>(TOOL_ORDERING); });
}

// A new drill under the open tool: a tool that lets go of the old drill stays open and is refreshed; any other is
// closed without asking its panel, and the default tool opens. The program's close resets the tool once more.
TEST_F(ToolSingletonTest, AResetKeepsAToolThatLetsGoOfTheDrillAndClosesAnyOther)
{
    ASSERT_TRUE(Switcher()->SetTool(TOOL_GROUPS));
    FakeTool* groups = Current();
    groups->m_staysOnReset = true;
    FakeTool::s_resets.clear();
    const int updates = groups->Panel()->m_updates;
    Switcher()->ResetTool(ToolResetReason::DrillReplaced);
    EXPECT_EQ(Current(), groups);
    EXPECT_EQ(FakeTool::s_resets, std::vector<ToolResetReason>{ToolResetReason::DrillReplaced});
    EXPECT_EQ(groups->Panel()->m_updates, updates + 1);

    groups->m_staysOnReset = false;
    // With the veto armed an ordinary close would fail, so the deletion counted below proves that
    // ResetTool goes past it.
    groups->Panel()->m_refuseClose = true;
    const int deleted = FakeTool::s_deleted;
    Switcher()->ResetTool(ToolResetReason::SegmentSwitched);
    EXPECT_EQ(FakeTool::s_deleted, deleted + 1) << "a reset does not ask the panel";
    EXPECT_EQ(Switcher()->GetCurrentToolId(), TOOL_WELCOME);
    EXPECT_FALSE(m_host.Has("ToolPane"));
    EXPECT_TRUE(m_host.IsPaneShown("Welcome"));

    ASSERT_TRUE(Switcher()->SetTool(TOOL_FORM_LINE));
    FakeTool::s_resets.clear();
    ToolSingleton::DestroyInstance();
    // Exactly one entry: Welcome also exists by now but gets no reset, as it is not the open tool.
    // TearDown calls DestroyInstance again, so that call has to accept that no instance is left.
    EXPECT_EQ(FakeTool::s_resets, std::vector<ToolResetReason>{ToolResetReason::Shutdown});
}

TEST_F(ToolSingletonTest, LeavingPathModeClosesThePathsTool)
{
    Switcher()->SetToolMode(TOOL_MODE_PATH);
    ASSERT_TRUE(Switcher()->SetTool(TOOL_DEFAULT));
    ASSERT_EQ(Switcher()->GetCurrentToolId(), TOOL_PATHS);

    // 1099 is one below the lowest accepted code, so path mode stays.
    Switcher()->SetToolMode(1099);
    EXPECT_EQ(Switcher()->GetToolMode(), TOOL_MODE_PATH) << "codes outside 1100..1148 are ignored";
    Switcher()->SetToolMode(TOOL_MODE_PERFORMER);
    EXPECT_EQ(Switcher()->GetCurrentToolId(), TOOL_WELCOME);
    EXPECT_EQ(m_frame->m_modeToggles.back(), TOOL_MODE_PERFORMER);
}

TEST_F(ToolSingletonTest, TheSwitcherForwardsOnlyToAnOpenUnlockedTool)
{
    EXPECT_FALSE(Switcher()->IsFunctionalityRestricted()) << "no tool open";
    ASSERT_TRUE(Switcher()->SetTool(TOOL_GROUPS));
    Current()->m_restricting = true;
    EXPECT_TRUE(Switcher()->IsFunctionalityRestricted());
    Switcher()->Lock();
    // The tool itself would still answer true; the lock alone turns the result to false.
    EXPECT_FALSE(Switcher()->IsFunctionalityRestricted());
    Switcher()->Unlock();

    Switcher()->PostSetTool(TOOL_FORM_LINE);
    EXPECT_EQ(m_frame->m_queued, (std::vector<int>{TOOL_FORM_LINE}));
    EXPECT_EQ(Switcher()->GetCurrentToolId(), TOOL_GROUPS) << "a posted switch waits for the frame";
}

TEST_F(ToolSingletonTest, AHiddenInformationPaneIsToggledBackWithTheToolPane)
{
    m_host.ShowPane("Information", false);
    ASSERT_TRUE(Switcher()->SetTool(TOOL_GROUPS));
    EXPECT_EQ(m_frame->m_toggled, (std::vector<int>{16}));
}

// The views' input: a picked press goes to the open tool and, when it leaves it, to the default tool; the drag and
// the release follow the one that took the press, never a tool opened since; a press before picking reaches only
// an open tool that takes presses; moves reach both; Delete closes the open tool before the default tool gets it.
TEST_F(ToolSingletonTest, PressesGoToTheOpenToolThenTheDefaultToolAndTheDragFollowsTheTaker)
{
    // The select tool sits behind the open tool as the default one for input, and takes whatever
    // press it is offered.
    ToolCatalog::Register(TOOL_SELECT, [](const ToolOpenContext&) {
        auto select = std::make_unique<FakeTool>(TOOL_SELECT);
        select->m_takesPresses = true;
        return select;
    });
    ASSERT_TRUE(Switcher()->SetTool(TOOL_GROUPS));
    const qvt::views::ToolPointer pointer;
    // Hands out the log and empties it in one step, so each check sees just the events since the
    // one before.
    auto input = [] { return std::exchange(FakeTool::s_input, {}); };
    using Log = std::vector<std::string>;

    FakeTool::s_input.clear();
    EXPECT_TRUE(Switcher()->Press(pointer));
    Switcher()->Drag(pointer);
    Switcher()->Release(pointer);
    Switcher()->Drag(pointer);
    // 802, the groups tool, is offered the press and declines, so 898, the select tool, takes it
    // along with the drag and release. The second drag comes after the release and leaves no
    // entry.
    EXPECT_EQ(input(), (Log{"802 press", "898 press", "898 drag", "898 release"})) << "the groups tool left it";

    Current()->m_takesPresses = true;
    EXPECT_TRUE(Switcher()->Press(pointer));
    Switcher()->Drag(pointer);
    // The groups tool takes the press, so 898 is not offered it. No release follows, which leaves
    // the press unfinished for the switch below.
    EXPECT_EQ(input(), (Log{"802 press", "802 drag"}));
    // Another tool opens: the drag of the press the groups tool took reaches nobody.
    ASSERT_TRUE(Switcher()->SetTool(TOOL_FORM_LINE));
    Switcher()->Drag(pointer);
    Switcher()->Release(pointer);
    EXPECT_EQ(input(), Log{});

    // A press before picking, only for a tool that takes presses; then it is not offered the picked press again.
    EXPECT_FALSE(Switcher()->PressBeforePick(pointer));
    Current()->SetTakesLeftMouseDown(true);
    EXPECT_FALSE(Switcher()->PressBeforePick(pointer));
    EXPECT_TRUE(Switcher()->Press(pointer));
    // One 811 entry for three calls: the first asked nobody, the second asked the line tool, which
    // declined, and Press went straight to 898.
    EXPECT_EQ(input(), (Log{"811 press", "898 press"}));

    Switcher()->Hover(pointer);
    EXPECT_EQ(input(), (Log{"811 hover", "898 hover"}));
    EXPECT_FALSE(Switcher()->Key('A'));
    // 65 is the code of 'A'. An ordinary key that the open tool declines ends there; 898 does not
    // see it.
    EXPECT_EQ(input(), (Log{"811 key 65"}));
    Switcher()->Key(WXK_DELETE);
    EXPECT_EQ(Switcher()->GetCurrentToolId(), TOOL_WELCOME) << "Delete closes the open tool first";
    // 127 is WXK_DELETE. The line tool declines it and is closed, then 898 gets the key.
    EXPECT_EQ(input(), (Log{"811 key 127", "898 key 127"}));

    // The select-and-drag never opens in the tool pane.
    EXPECT_FALSE(Switcher()->SetTool(TOOL_SELECT));
    EXPECT_EQ(Switcher()->GetCurrentToolId(), TOOL_WELCOME);

    // Nothing reaches a tool while a switch runs.
    Switcher()->Lock();
    EXPECT_FALSE(Switcher()->Press(pointer));
    Switcher()->Hover(pointer);
    EXPECT_FALSE(Switcher()->Key(WXK_DELETE));
    Switcher()->Unlock();
    EXPECT_EQ(input(), Log{});
}

// The frame's chores that the views ask of the switcher's link go to the frame.
TEST_F(ToolSingletonTest, TheLinkHandsTheFramesChoresToTheFrame)
{
    qvt::views::ToolLink& link = ToolSingleton::Link();
    link.TogglePanes(64);
    link.UpdateToggleToolbar();
    EXPECT_EQ(m_frame->m_toggled, std::vector<int>{64});
    EXPECT_EQ(m_frame->m_toggleUpdates, 1);
    link.SetDisplayMode(700);
    EXPECT_EQ(Switcher()->GetDisplayMode(), 700);
}

}  // namespace

// Every tool the switcher opens, the Welcome tool too, works in the host the switcher was given.
TEST_F(ToolSingletonTest, EveryOpenedToolIsGivenTheSwitchersHost)
{
    qvt::test::FakeToolHost host;
    ASSERT_TRUE(Switcher()->SetTool(TOOL_FORM_LINE));
    EXPECT_EQ(Current()->GetHost(), nullptr);
    Switcher()->SetHost(&host);
    EXPECT_EQ(Current()->GetHost(), &host) << "the open tool follows";
    ASSERT_TRUE(Switcher()->SetTool(TOOL_GROUPS));
    EXPECT_EQ(Current()->GetHost(), &host);
    ASSERT_TRUE(Switcher()->SetTool(TOOL_WELCOME));
    EXPECT_EQ(Current()->GetHost(), &host);
    // The host is a local and ends before TearDown runs, so the switcher must let go of it here.
    Switcher()->SetHost(nullptr);
}
