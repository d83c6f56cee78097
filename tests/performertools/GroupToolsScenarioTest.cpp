// The real main frame over the fixture drill "show.drl" with the groups and ordering tools: each opens from its
// tool-bar button and lists the drill's groups or the selection; groups are made, renamed, recoloured and deleted
// through the panel as a user's clicks and typing would, the frame's Undo and Redo take each edit back and forth,
// and a screenshot of each panel is saved into the build tree.

#include "support/FrameFixture.h"

#include "drillfile/DrillDocument.h"
#include "frame/InfoPanel.h"
#include "frame/MainToolbar.h"
#include "groups/PerformerGroup.h"
#include "performers/Performer.h"
#include "performertools/ToolGroups.h"
#include "performertools/ToolOrdering.h"
#include "platform/Prompt.h"
#include "platform/QvtTextCtrl.h"
#include "platform/SkinSlider.h"
#include "sets/Groups.h"
#include "sets/Subset.h"
#include "tools/PanelClick.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "undo/UndoSingleton.h"
#include "views/PanelMain.h"

#include <wx/aui/framemanager.h>
#include <wx/bmpbuttn.h>
#include <wx/clrpicker.h>
#include <wx/listbox.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace {

using OrderOperation = qvt::performertools::SelectionOrder::Operation;

// Works the tools through the controls and events a user would reach, then checks two sides of
// each edit: what the panel shows and what the performers, the sets and the undo history hold.
// SetUp builds the frame, opens the drill and clears the history, so a step count starts at zero.
// A test opens a tool before it touches the panel, because Open returns the panel that the button
// brings up. The model is shared through singletons, so a change made directly on it, as Select
// does, has to be followed by a refresh of the tool's display.
class GroupToolsScenarioTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override
    {
        MakeFrame(wxPoint(0, 0), wxSize(1200, 1000));
        ShowFrame(frame->GetPanelMain());
        frame->InitializeMainPanel();
        frame->GetPanelMain()->SetViewMode(PanelMain::kTopView);
        OpenFixtureDrill("show.drl");
        // Tests use performers 0, 1 and 2 by index, so fewer than three would make the rest
        // meaningless.
        ASSERT_GT(performers->GetNumberOfPerformers(), 2);
        // Tests compare Steps() with plain numbers such as 1 after the first edit, so nothing
        // recorded while opening may remain.
        UndoSingleton::GetInstance()->ClearAll();
    }

    // A click on the tool's button of the main tool bar; the pane's panel once it is on the screen.
    template <class Panel>
    Panel* Open(ToolId id, const wxString& caption)
    {
        PressButton(id);
        return ShownToolPanel<Panel>(caption);
    }
    // A row chosen with the mouse.
    static void ChooseRow(wxListBox* list, int row)
    {
        list->SetSelection(row);
        // SetSelection on a wxListBox raises no event, so the one a mouse click would cause is
        // built here. It carries the row and the list, and the panel's handler has run by the time
        // the call returns.
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(row);
        list->ProcessWindowEvent(event);
    }
    static void ChooseRow(wxListBox* list, const std::string& text)
    {
        // The search is case-sensitive and takes the whole text. A missing row ends this helper
        // with a failure, but the calling test goes on to its next line.
        const int row = list->FindString(wxString::FromUTF8(text), true);
        ASSERT_NE(row, wxNOT_FOUND) << text;
        ChooseRow(list, row);
    }
    void Command(int id)
    {
        // The event goes to the frame under a menu id, as from its own Undo or Redo item, and is
        // handled before the call returns, so results can be checked at once.
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    void Select(const std::vector<std::string>& names)
    {
        // The old selection goes first, so the new one holds just these names in the order given.
        performers->ClearSelection();
        for (const std::string& name : names)
            performers->SelectPerformer(name, false);
        // The selection was changed behind the panel's back; without this refresh its lists and
        // buttons would still describe the old one.
        ToolSingleton::GetInstance()->UpdateToolDisplay();
    }
    std::vector<std::string> SelectedNames()
    {
        // Members are read by index, so the result keeps the selection's order, which the ordering
        // test compares.
        std::vector<std::string> names;
        const PerformerGroup* selection = performers->GetSelection(true);
        for (int i = 0; i < selection->GetNumberOfMembers(); ++i)
            names.push_back(selection->GetMemberAt(i)->GetName());
        return names;
    }
    // The index counts in the performer list, not in the selection; at() throws when it is out of
    // range.
    std::string Name(int index) { return PerformerListSingleton::GetPerformers().at(index)->GetName(); }
    // Looked up by name at each call, so no pointer is kept across a delete, undo or redo. Null
    // means that the drill has no such group.
    Group* Drill(const std::string& name) { return performers->GetPerformerGroups().GetGroup(name); }
    // The same lookup among the groups of subset 0 of set 1, which is where a set-specific group
    // is expected to land.
    Group* OfSubset(const std::string& name) { return sets->GetSubset(1, 0)->GetPerformerGroups().GetGroup(name); }
    int Steps() { return UndoSingleton::GetInstance()->GetUndoCount(); }
};

// The history is counted along the way: creating makes step 1, renaming step 2, the refused name
// none, recolouring step 3. The undo and redo commands that follow rely on that order.
TEST_F(GroupToolsScenarioTest, GroupsAreMadeRenamedRecolouredAndDeletedWithUndoAndRedo)
{
    ToolGRPanel* panel = Open<ToolGRPanel>(TOOL_GROUPS, "Groups");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsSectionShown(0));
    EXPECT_FALSE(panel->IsSectionShown(1)) << "only Select starts open";

    // The drill's instrument, its own group and the form of set 1 are listed.
    const std::string instrument = PerformerListSingleton::GetPerformers().front()->GetInstrument().ToStdString();
    EXPECT_TRUE(panel->FindTreeItem(instrument).IsOk()) << instrument;
    EXPECT_TRUE(panel->FindTreeItem("Brass").IsOk());
    EXPECT_NE(panel->GetSetGroupList()->FindString("Form 1 Set 1 Subset 0"), wxNOT_FOUND);

    // The instrument's group chosen in the tree becomes the selection, as a copy the Edit section cannot change.
    panel->GetTree()->SelectItem(panel->FindTreeItem(instrument));
    EXPECT_FALSE(panel->GetDeletePermanentButton()->IsEnabled()) << "an instrument's group is not deleted";
    qvt::test::ClickControl(panel->GetSelectPermanentButton());
    // The expected number is counted from the performers themselves, so it holds whatever
    // instruments the drill has.
    int playing = 0;
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        playing += performer->GetInstrument().ToStdString() == instrument ? 1 : 0;
    EXPECT_EQ(performers->GetSelectionCount(), playing);
    EXPECT_EQ(frame->GetInfoPanel()->GetInfoLabel(qvt::InfoLabel::SelectedCount),
              wxString::Format("# Selected: %d", playing))
        << "the information pane counts the chosen group";
    EXPECT_FALSE(panel->GetGroupName()->IsEnabled());

    // A new drill group of two performers.
    panel->ExpandSection1();
    // Section 1 is Create and section 2 is Edit; both start folded, and the checks below use their
    // controls.
    panel->ExpandSection2();
    // Performer 1 is named before performer 0 on purpose: a group built in list order would have
    // performer 0 first and fail the check of member 0.
    Select({Name(1), Name(0)});
    EXPECT_EQ(panel->GetSelectionList()->GetCount(), 2u);
    // Two performers are selected but no name has been typed, and both are needed before a group
    // can be made.
    EXPECT_FALSE(panel->GetCreateButton()->IsEnabled());
    panel->GetNewName()->SetValue("Brass");
    EXPECT_FALSE(panel->GetCreateButton()->IsEnabled()) << "the drill has a group of that name";
    panel->GetNewName()->SetValue("Front");
    ASSERT_TRUE(panel->GetCreateButton()->IsEnabled());
    qvt::test::ClickControl(panel->GetCreateButton());
    ASSERT_NE(Drill("Front"), nullptr);
    EXPECT_EQ(Drill("Front")->GetMemberAt(0)->GetName(), Name(1)) << "in selection order";
    EXPECT_EQ(panel->GetGroupName()->GetValue(), "Front");
    EXPECT_EQ(panel->GetMemberList()->GetCount(), 2u);
    // Creating empties the name box, which in turn disables Create, so a second click cannot make
    // the same group twice.
    EXPECT_TRUE(panel->GetNewName()->GetValue().empty());
    EXPECT_FALSE(panel->GetCreateButton()->IsEnabled());
    EXPECT_EQ(Steps(), 1);

    panel->GetGroupName()->SetValue("Front Line");
    // The typed name takes effect through this button, as the second undo step.
    qvt::test::ClickControl(panel->GetChangeNameButton());
    EXPECT_NE(Drill("Front Line"), nullptr);
    {
        // A name the drill has for another group is refused with the new group's warning, and the box shows the
        // group's own name again.
        qvt::platform::ScriptedPrompt prompt;
        // While this object lives, the warning goes to the scripted prompt, which records it for
        // the checks below. The block ends its life before the later steps.
        qvt::platform::ScopedPrompt scoped(prompt);
        panel->GetGroupName()->SetValue("Brass");
        qvt::test::ClickControl(panel->GetChangeNameButton());
        ASSERT_EQ(prompt.Questions().size(), 1u);
        EXPECT_NE(prompt.Questions()[0].message.Find("already"), wxNOT_FOUND);
        EXPECT_EQ(panel->GetGroupName()->GetValue(), "Front Line");
        EXPECT_NE(Drill("Front Line"), nullptr);
        // Still creation and renaming; the refused name left no step behind.
        EXPECT_EQ(Steps(), 2);
    }
    // Setting the picker's colour from code does not stand for a user's choice, so the event is
    // made by hand. A red of 255 is stored as 255 / 255 = 1.0 in the group's first colour
    // component.
    wxColourPickerEvent picked(panel->GetColourPicker(), panel->GetColourPicker()->GetId(), wxColour(255, 0, 0));
    panel->GetColourPicker()->SetColour(wxColour(255, 0, 0));
    panel->GetColourPicker()->ProcessWindowEvent(picked);
    EXPECT_FLOAT_EQ(Drill("Front Line")->GetColor()[0], 1.0f);
    EXPECT_EQ(Steps(), 3);
    // The branch is opened so that the new group's row can be seen in the screenshot.
    panel->GetTree()->Expand(panel->FindTreeItem("User", false));
    panel->GetTree()->SelectItem(panel->FindTreeItem("Front Line"));
    ScreenShot("tool-groups.png");
    // The Create and Edit sections, with Select folded away.
    panel->CollapseSection0(false);
    ScreenShot("tool-groups-edit.png");
    // The tree is in the Select section and is used again below.
    panel->ExpandSection0();

    // The first undo takes back step 3, the colour, and the second takes back step 2, the name.
    // The group itself stays, as its creation is step 1. The redo then restores the name but not
    // the colour.
    Command(wxID_UNDO);
    EXPECT_NE(Drill("Front Line")->GetColor()[0], 1.0f);
    Command(wxID_UNDO);
    EXPECT_NE(Drill("Front"), nullptr);
    EXPECT_EQ(panel->GetGroupName()->GetValue(), "Front") << "the panel follows the undo";
    Command(wxID_REDO);
    ASSERT_NE(Drill("Front Line"), nullptr);

    // Deleting the current group empties the Edit section; undo brings the group back, and the tool no longer
    // points at it once redo takes it away again.
    panel->GetTree()->SelectItem(panel->FindTreeItem("Front Line"));
    EXPECT_TRUE(panel->GetDeletePermanentButton()->IsEnabled());
    qvt::test::ClickControl(panel->GetDeletePermanentButton());
    EXPECT_EQ(Drill("Front Line"), nullptr);
    EXPECT_TRUE(panel->GetGroupName()->GetValue().empty());
    EXPECT_FALSE(panel->GetGroupName()->IsEnabled());
    Command(wxID_UNDO);
    ASSERT_NE(Drill("Front Line"), nullptr);
    // The delete had cleared the tool's current group, so the group is chosen again. That way the
    // redo removes a group the tool is holding, which is the case to be checked.
    panel->GetTree()->SelectItem(panel->FindTreeItem("Front Line"));
    qvt::test::ClickControl(panel->GetSelectPermanentButton());
    EXPECT_EQ(panel->GetGroupName()->GetValue(), "Front Line");
    Command(wxID_REDO);
    EXPECT_EQ(Drill("Front Line"), nullptr);
    EXPECT_TRUE(panel->GetGroupName()->GetValue().empty()) << "the tool let the deleted group go";
    EXPECT_FALSE(panel->FindTreeItem("Front Line").IsOk());
}

TEST_F(GroupToolsScenarioTest, ASetGroupIsDeletedInOneStepAndAFormIsNot)
{
    ToolGRPanel* panel = Open<ToolGRPanel>(TOOL_GROUPS, "Groups");
    ASSERT_NE(panel, nullptr);
    panel->ExpandSection1();
    Select({Name(0), Name(2)});
    // The choice has to be made before Create is pressed: it sends the group to the subset, so
    // OfSubset finds "Block" and Drill does not.
    qvt::test::ClickControl(panel->GetSetSpecificRadio()->GetControl());
    panel->GetNewName()->SetValue("Block");
    qvt::test::ClickControl(panel->GetCreateButton());
    ASSERT_NE(OfSubset("Block"), nullptr);
    EXPECT_EQ(Drill("Block"), nullptr);
    EXPECT_EQ(panel->GetSetGroupList()->GetString(0), "Block") << "the subset's groups come before its forms";

    // A form can be selected but not deleted.
    ChooseRow(panel->GetSetGroupList(), "Form 1 Set 1 Subset 0");
    EXPECT_FALSE(panel->GetDeleteSetButton()->IsEnabled());
    EXPECT_TRUE(panel->GetSelectSetButton()->IsEnabled());
    // Taken after the creation, so the checks below measure just what the delete presses add.
    const int before = Steps();
    qvt::test::ClickControl(panel->GetDeleteSetButton());
    // An event sent straight to the button reaches its handler even though the button is disabled,
    // so the handler itself has to refuse to delete a form.
    wxCommandEvent press(wxEVT_BUTTON, panel->GetDeleteSetButton()->GetId());
    press.SetEventObject(panel->GetDeleteSetButton());
    panel->GetDeleteSetButton()->ProcessWindowEvent(press);
    EXPECT_EQ(Steps(), before) << "nothing deleted, nothing recorded";
    qvt::test::ClickControl(panel->GetSelectSetButton());
    EXPECT_GT(performers->GetSelectionCount(), 0);

    ChooseRow(panel->GetSetGroupList(), "Block");
    EXPECT_TRUE(panel->GetDeleteSetButton()->IsEnabled());
    qvt::test::ClickControl(panel->GetDeleteSetButton());
    EXPECT_EQ(OfSubset("Block"), nullptr);
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(panel->GetSetGroupList()->FindString("Block"), wxNOT_FOUND);
    Command(wxID_UNDO);
    ASSERT_NE(OfSubset("Block"), nullptr);
    // Undo must bring back the two members as well as the name.
    EXPECT_EQ(OfSubset("Block")->GetNumberOfMembers(), 2);
    EXPECT_NE(panel->GetSetGroupList()->FindString("Block"), wxNOT_FOUND);
    Command(wxID_REDO);
    EXPECT_EQ(OfSubset("Block"), nullptr);
}

// While the group "Brass" is edited, its line widens under the pointer (a segment of the tool's own drawing, or the
// group's line among the group lines of editing mode) and narrows off it; a press on a segment marks a cut there.
TEST_F(GroupToolsScenarioTest, TheEditedGroupsLineWidensUnderThePointerAndAPressCutsIt)
{
    ToolGRPanel* panel = Open<ToolGRPanel>(TOOL_GROUPS, "Groups");
    ASSERT_NE(panel, nullptr);
    // The hover state and the cuts are read from the tool, not from the panel, so the test needs
    // the tool that Open made current.
    auto* tool = dynamic_cast<ToolGroups*>(ToolSingleton::GetInstance()->GetCurrentTool());
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(Drill("Brass"), nullptr);
    // A third member, for a line of two segments.
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        if (Drill("Brass")->GetNumberOfMembers() < 3 && !Drill("Brass")->HasMember(performer->GetName()))
            performers->GetPerformerGroups().AddPerformerToGroup(performer, "Brass");
    // Three members give segments 0 and 1, the two numbers used in the presses below.
    ASSERT_EQ(Drill("Brass")->GetNumberOfMembers(), 3);
    // The group is made current before editing is switched on, since editing works on the current
    // group.
    tool->SetCurrentGroup("Brass", true);
    panel->ToggleGroupEditing();
    ASSERT_TRUE(panel->IsGroupEditing());

    using Kind = qvt::views::ToolHit::Kind;
    // Builds a pointer that carries just a hit: what kind of thing lies under it, which part,
    // which item and which segment.
    const auto pointerOn = [](Kind kind, int part, int index, int segment) {
        qvt::views::ToolPointer pointer;
        pointer.hit.kind = kind;
        pointer.hit.part = part;
        pointer.hit.index = index;
        pointer.hit.handle = {segment};
        return pointer;
    };
    const std::vector<Group*> drillGroups = performers->GetPerformerGroups().GetGroups();
    // A hit on a group line names its group by position in the drill's group list, so the position
    // is looked up instead of assumed.
    const int brass = static_cast<int>(std::find(drillGroups.begin(), drillGroups.end(), Drill("Brass")) -
                                       drillGroups.begin());
    ToolSingleton* tools = ToolSingleton::GetInstance();
    struct Case {
        qvt::views::ToolPointer pointer;
        bool wide;
    };
    // Hits on and off the line alternate, so each narrow case follows a wide one and shows that
    // the widening ends again.
    const Case cases[] = {
        {pointerOn(Kind::ToolHandle, ToolGroups::kPickSegments, -1, 1), true},
        {pointerOn(Kind::None, 0, -1, 0), false},
        {pointerOn(Kind::GroupLine, 0, brass, 0), true},
        {pointerOn(Kind::Performer, 0, 0, 0), false},
    };
    for (const Case& c : cases) {
        tools->Hover(c.pointer);
        EXPECT_EQ(tool->IsLineHovered(), c.wide) << static_cast<int>(c.pointer.hit.kind);
    }

    // The press on segment 1 must cut there and leave segment 0 whole. The later press reaches
    // segment 0 through the group line, so both kinds of hit are shown to lead to a cut.
    EXPECT_TRUE(tools->Press(pointerOn(Kind::ToolHandle, ToolGroups::kPickSegments, -1, 1)));
    tools->Release(qvt::views::ToolPointer());
    EXPECT_TRUE(tool->GetChoice().IsSplit(1));
    EXPECT_FALSE(tool->GetChoice().IsSplit(0));
    EXPECT_TRUE(tools->Press(pointerOn(Kind::GroupLine, 0, brass, 0)));
    EXPECT_TRUE(tool->GetChoice().IsSplit(0));
}

TEST_F(GroupToolsScenarioTest, TheOrderingPanelListsAndReordersTheSelection)
{
    // A group chosen with the groups tool gives the selection its name.
    ToolGRPanel* groups = Open<ToolGRPanel>(TOOL_GROUPS, "Groups");
    ASSERT_NE(groups, nullptr);
    ASSERT_NE(Drill("Brass"), nullptr);
    groups->GetTree()->SelectItem(groups->FindTreeItem("Brass"));
    qvt::test::ClickControl(groups->GetSelectPermanentButton());

    // Changing tools keeps the selection, and the name of the group it came from goes with it.
    ToolOPanel* panel = Open<ToolOPanel>(TOOL_ORDERING, "Ordering");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetGroupName()->GetValue(), "Brass");

    std::vector<std::string> all;
    for (int i = 0; i < performers->GetNumberOfPerformers(); ++i)
        all.push_back(Name(i));
    Select(all);
    EXPECT_TRUE(panel->GetGroupName()->GetValue().empty()) << "a selection made otherwise has no group name";
    wxListBox* list = panel->GetList();
    ASSERT_EQ(list->GetCount(), all.size());
    // Rows show tags while SelectedNames gives names, so the list and the selection are checked
    // separately.
    EXPECT_EQ(list->GetString(0), wxString::FromUTF8(PerformerListSingleton::GetPerformers().front()->GetTag()));
    EXPECT_FALSE(panel->GetButton(OrderOperation::MoveUp)->IsEnabled()) << "no row chosen";

    qvt::test::ClickControl(panel->GetButton(OrderOperation::Reverse));
    std::vector<std::string> reversed(all.rbegin(), all.rend());
    EXPECT_EQ(SelectedNames(), reversed);
    EXPECT_EQ(list->GetString(0), wxString::FromUTF8(PerformerListSingleton::GetPerformers().back()->GetTag()));

    // The chosen row follows its performer up to the top.
    const int last = static_cast<int>(all.size()) - 1;
    // After the reversal the last row holds the drill's first performer. It needs one move fewer
    // than there are performers: with 5, it goes from row 4 to row 0 in 4 clicks.
    ChooseRow(list, last);
    EXPECT_FALSE(panel->GetButton(OrderOperation::MoveDown)->IsEnabled());
    for (int i = 0; i < last; ++i)
        qvt::test::ClickControl(panel->GetButton(OrderOperation::MoveUp));
    EXPECT_EQ(SelectedNames().front(), all.front());
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_FALSE(panel->GetButton(OrderOperation::MoveUp)->IsEnabled());

    // The slide: two on, and back.
    const std::vector<std::string> before = SelectedNames();
    // Setting the value is followed by the event that a drag would send. At 2, the performer who
    // stood at index 2 comes to the front.
    panel->GetSlider()->SetValue(2);
    wxCommandEvent slide(wxEVT_SLIDER, panel->GetSlider()->GetId());
    slide.SetEventObject(panel->GetSlider());
    slide.SetInt(2);
    panel->GetSlider()->ProcessWindowEvent(slide);
    EXPECT_EQ(SelectedNames().front(), before[2]);
    EXPECT_EQ(panel->GetSlider()->GetMax(), static_cast<int>(all.size()));
    ScreenShot("tool-ordering.png");
    panel->GetSlider()->SetValue(0);
    // Back at 0 the order is exactly the earlier one, so the slide is measured from where it began
    // and not from its last position.
    slide.SetInt(0);
    panel->GetSlider()->ProcessWindowEvent(slide);
    EXPECT_EQ(SelectedNames(), before);

    qvt::test::ClickControl(panel->GetButton(OrderOperation::Remove));
    // One performer fewer than the full list, which is the value of last.
    EXPECT_EQ(performers->GetSelectionCount(), last);
    EXPECT_EQ(Steps(), 0) << "ordering records nothing";

    performers->ClearSelection();
    // The selection was cleared directly on the performer list, so the panel is told to read it
    // again.
    ToolSingleton::GetInstance()->UpdateToolDisplay();
    EXPECT_EQ(list->GetCount(), 0u);
    EXPECT_FALSE(panel->GetButton(OrderOperation::Reverse)->IsEnabled());
}

}  // namespace
