// The real main frame with the set-properties and new-performers tools: each opens from its command, its panel's
// controls change the drill as a user's clicks and typing would, the frame's Undo takes an edit back, and a
// screenshot of each panel is saved into the build tree. "Delete Set" pressed in the panel closes the panel only
// after the click has returned.

#include "support/FrameFixture.h"

#include "drillfile/DrillDocument.h"
#include "field/BullPen.h"
#include "field/Gui.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "performertools/ToolNewPerformer.h"
#include "performertools/ToolSetProperties.h"
#include "platform/Prompt.h"
#include "sets/DrillSet.h"
#include "sets/Subset.h"
#include "support/TestLog.h"
#include "tools/PanelClick.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"
#include "undo/UndoSingleton.h"
#include "views/DrillPanel.h"
#include "views/PanelMain.h"

#include <wx/aui/framemanager.h>
#include <wx/choice.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

namespace {

class SetToolsScenarioTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override
    {
        MakeFrame(wxPoint(0, 0), wxSize(1200, 1000));
        BuildThreeSetDrill();
        ShowFrame(frame->GetPanelMain());
        frame->InitializeMainPanel();
        frame->GetPanelMain()->SetViewMode(PanelMain::kTopView);
        UndoSingleton::GetInstance()->ClearAll();
    }

    // The command as its menu item sends it; the pane's window once it is on the screen.
    template <class Panel>
    Panel* Open(int command, const wxString& caption)
    {
        wxCommandEvent event(wxEVT_MENU, command);
        frame->ProcessWindowEvent(event);
        return ShownToolPanel<Panel>(caption);
    }
    // Typing a number into a spin control and pausing.
    static void Type(mySpinCtrl* spin, int value)
    {
        spin->GetText()->ChangeValue(wxString::Format("%d", value));
        spin->ApplyTypedText();
    }
    std::vector<int> SubsetCounts(int set) { return qvt::test::SubsetCounts(*sets, set); }
    bool Unsaved() { return frame->GetDocument().HasUnsavedChanges(); }
};

TEST_F(SetToolsScenarioTest, SetPropertiesChangesTheSetAtTheCurrentMoment)
{
    ToolSPPanel* panel = Open<ToolSPPanel>(TOOL_SET_PROPERTIES, "Set Properties");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetSetLabel()->GetLabel(), "1");
    EXPECT_FALSE(panel->GetPreviousButton()->IsEnabled());

    qvt::test::ClickControl(panel->GetNextButton());
    EXPECT_EQ(sets->GetCurrentSet(), 2);
    EXPECT_EQ(panel->GetSetLabel()->GetLabel(), "2");
    EXPECT_EQ(panel->GetCountsSpin()->GetValue(), 8);
    qvt::test::ClickControl(panel->GetNextButton());
    EXPECT_EQ(panel->GetSetLabel()->GetLabel(), "2A");
    EXPECT_FALSE(panel->GetTempoSpin()->IsEnabled()) << "the tempo is the set's, at its first subset";
    EXPECT_TRUE(panel->GetSubsetRadio()->GetValue());

    // Counts typed while the second subset is current: 4 + 4 becomes 4 + 12, and undo takes it back.
    Type(panel->GetCountsSpin(), 16);
    EXPECT_EQ(SubsetCounts(2), (std::vector<int>{4, 12}));
    EXPECT_TRUE(Unsaved());
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    frame->ProcessWindowEvent(undo);
    EXPECT_EQ(SubsetCounts(2), (std::vector<int>{4, 4}));
    EXPECT_EQ(panel->GetCountsSpin()->GetValue(), 8) << "the panel follows the undo";
    EXPECT_FALSE(Unsaved());

    // A halt, a rehearsal mark and notes: recorded by no step, yet the drill is unsaved after each.
    qvt::test::ClickControl(panel->GetHaltCheck()->GetControl());
    EXPECT_TRUE(sets->GetSubset(2, 1)->IsHalt());
    EXPECT_EQ(panel->GetSetLabel()->GetLabel(), "2Halt");
    EXPECT_TRUE(Unsaved());
    UndoSingleton::GetInstance()->SetSaved(true);
    qvt::test::ClickControl(panel->GetRehearsalCheck()->GetControl());
    EXPECT_EQ(panel->GetRehearsalCheck()->GetLabelWindow()->GetLabel(), "Rehearsal Mark: [A]");
    EXPECT_TRUE(Unsaved());
    UndoSingleton::GetInstance()->SetSaved(true);
    panel->GetMeasuresText()->SetValue("17-24");
    panel->GetNotesText()->SetValue("Horns up on 5");
    EXPECT_EQ(sets->GetSubset(2, 1)->GetMusicalMeasures(), "17-24");
    EXPECT_EQ(sets->GetSubset(2, 1)->GetNotes(), "Horns up on 5");
    EXPECT_TRUE(Unsaved());

    // "Set ": the second subset becomes set 3.
    qvt::test::ClickControl(panel->GetSetRadio()->GetControl());
    EXPECT_EQ(sets->GetNumberOfSets(), 4);
    EXPECT_EQ(panel->GetSetLabel()->GetLabel(), "3");
    EXPECT_EQ(SubsetCounts(3), (std::vector<int>{4}));
    ScreenShot("tool-set-properties.png");
}

// Undoing a change of the set's counts lays the drill page out again, which took the keyboard for the page even
// while the field view showed instead: the keys went to the hidden page, and Ctrl-S, Ctrl-Z or Ctrl-Y did nothing
// until a click somewhere.
TEST_F(SetToolsScenarioTest, UndoingACountsChangeLeavesTheKeyboardWhereItWas)
{
    ToolSPPanel* panel = Open<ToolSPPanel>(TOOL_SET_PROPERTIES, "Set Properties");
    ASSERT_NE(panel, nullptr);
    wxWindow* field = frame->GetPanelMain()->GetGLWindow();
    ASSERT_FALSE(frame->GetPanelMain()->GetDrillPanel()->IsShownOnScreen());
    // No window manager hands out the focus on the test's display: it follows the pointer.
    wxUIActionSimulator().MouseMove(field->GetScreenRect().GetPosition() + wxPoint(60, 60));
    field->SetFocus();
    ASSERT_TRUE(qvt::test::WaitUntil([field] {
        wxTheApp->Yield(true);
        return wxWindow::FindFocus() == field;
    }));
    sets->SetCurrentSetAndCount(2, 0);
    Type(panel->GetCountsSpin(), 12);
    ASSERT_NE(SubsetCounts(2), (std::vector<int>{4, 4}));
    MenuCommand(wxID_UNDO);
    ASSERT_EQ(SubsetCounts(2), (std::vector<int>{4, 4}));
    wxTheApp->Yield(true);
    EXPECT_EQ(wxWindow::FindFocus(), field);
}

// The frame's Delete, pressed in the panel: the click returns to a panel that still exists; the set goes and the
// panel closes on the event loop's next turn.
TEST_F(SetToolsScenarioTest, DeleteSetClosesThePanelOnlyAfterItsClick)
{
    ToolSPPanel* panel = Open<ToolSPPanel>(TOOL_SET_PROPERTIES, "Set Properties");
    ASSERT_NE(panel, nullptr);
    sets->SetCurrentSetAndCount(2, 0);
    bool gone = false;
    panel->Bind(wxEVT_DESTROY, [&gone, panel](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == panel)
            gone = true;
        event.Skip();
    });

    qvt::test::ClickControl(panel->GetDeleteButton());
    EXPECT_FALSE(gone) << "the panel outlives its own click";
    EXPECT_EQ(sets->GetNumberOfSets(), 3);
    ASSERT_TRUE(qvt::test::WaitUntil([this] {
        wxTheApp->ProcessPendingEvents();
        return sets->GetNumberOfSets() == 2;
    }));
    EXPECT_TRUE(gone);
    EXPECT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_WELCOME);
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 1);
}

TEST_F(SetToolsScenarioTest, NewPerformersAddABatchAndAnEnsembleToTheBullPen)
{
    ToolNPPanel* panel = Open<ToolNPPanel>(TOOL_NEW_PERFORMER, "New Performers");
    ASSERT_NE(panel, nullptr);
    wxTreeCtrl* tree = panel->GetTypeTree();
    EXPECT_FALSE(panel->GetAddButton()->IsEnabled());

    // The first category, its first group, its first type.
    wxTreeItemIdValue cookie;
    const wxTreeItemId category = tree->GetFirstChild(tree->GetRootItem(), cookie);
    ASSERT_TRUE(category.IsOk());
    const wxTreeItemId group = tree->GetFirstChild(category, cookie);
    const wxTreeItemId type = tree->GetFirstChild(group, cookie);
    ASSERT_TRUE(type.IsOk());
    tree->SelectItem(group);
    EXPECT_FALSE(panel->GetAddButton()->IsEnabled()) << "a group is no type";
    tree->SelectItem(type);
    EXPECT_TRUE(panel->GetAddButton()->IsEnabled());
    ASSERT_NE(panel->GetSelectedType(), nullptr);
    const wxString instrument = panel->GetSelectedType()->name;

    qvt::test::LogCapture log;
    Type(panel->GetAmount(), 3);
    qvt::test::ClickControl(panel->GetAddButton());
    EXPECT_EQ(performers->GetNumberOfPerformers(), 7);
    const PerformerGroup* selection = performers->GetSelection(false);
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->GetNumberOfMembers(), 3);
    EXPECT_EQ(selection->GetPerformerAt<Performer>(0)->GetInstrument(), instrument);
    EXPECT_EQ(Gui::GetInstance()->GetBullPen()->GetNumberOfForms(), 1);
    EXPECT_TRUE(log.Contains("ToolNPPanel::OnButtonAdd - Successfully Created Performers"));
    EXPECT_TRUE(Unsaved());

    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt scripted(prompt);
    prompt.AnswerFileDialog(wxString(QUORVANT_TEST_FIXTURES) + "/drills/band-sections.json");
    qvt::test::ClickControl(panel->GetLoadButton());
    EXPECT_EQ(performers->GetNumberOfPerformers(), 12);
    EXPECT_EQ(Gui::GetInstance()->GetBullPen()->GetNumberOfForms(), 5);
    EXPECT_EQ(sets->GetCurrentSet(), 1);

    // An ensemble without musicians or guard members creates nothing and says so.
    log.Clear();
    const wxString propsOnly = wxFileName::GetTempDir() + "/props-only.json";
    wxFile(propsOnly, wxFile::write).Write(R"({"type": "QuorvantEnsemble", "performers": [{"type": "prop"}]})");
    prompt.AnswerFileDialog(propsOnly);
    qvt::test::ClickControl(panel->GetLoadButton());
    EXPECT_EQ(performers->GetNumberOfPerformers(), 12);
    EXPECT_FALSE(log.Contains("Successfully Created Performers"));

    tree->ExpandAll();
    tree->SelectItem(type);
    ScreenShot("tool-new-performers.png");
}

}  // namespace
