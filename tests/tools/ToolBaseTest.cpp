/*
 * Checks how a tool answers undo, redo and close, first with no panel and then with an editor
 * panel that has a history of its own. The tool passes these questions on to its panel, so an
 * action pushed on the panel's stack can be undone through the tool. The drill's shared undo stack
 * must stay as it was throughout.
 */
#include "tools/Tool.h"
#include "tools/ToolPanelEditor.h"

#include "ToolTestSupport.h"
#include "edits/EditCommit.h"
#include "edits/History.h"
#include "undo/UndoAction.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

using qvt::test::FakeTool;

// Counts its swaps.
class CountingAction : public UndoAction {
public:
    explicit CountingAction(int& swaps) : m_swaps(swaps) {}
    void HandleUndo() override { ++m_swaps; }

private:
    // Held by reference, so the counter must outlive every call the history makes on this action.
    int& m_swaps;
};

class EditorTool : public Tool {
public:
    ToolPanel* CreatePanel(wxWindow* parent) override
    {
        auto* panel = new ToolPanelEditor(parent);
        SetPanel(panel);
        return panel;
    }
};

TEST(ToolBaseTest, AToolWithoutAPanelAnswersNoToEverythingAndClosesAtOnce)
{
    FakeTool tool(TOOL_GROUPS);
    EXPECT_FALSE(tool.CanUndo());
    EXPECT_FALSE(tool.CanRedo());
    EXPECT_FALSE(tool.HasLocalUndo());
    EXPECT_FALSE(tool.Undo());
    EXPECT_FALSE(tool.Redo());
    EXPECT_FALSE(tool.TakesLeftMouseDown());
    EXPECT_TRUE(tool.ClosePanel());
}

TEST(ToolBaseTest, AnEditorPanelUndoesOnItsOwnStackAndLeavesTheDrillsAlone)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "editor");
    EditorTool tool;
    tool.CreatePanel(frame);
    EXPECT_TRUE(tool.HasLocalUndo());
    EXPECT_FALSE(tool.CanUndo());
    EXPECT_FALSE(tool.CanRedo());

    int swaps = 0;
    // The cast holds because EditorTool::CreatePanel makes exactly this type and hands it to
    // SetPanel.
    auto* editor = static_cast<ToolPanelEditor*>(tool.GetPanel());
    {
        qvt::edits::EditCommit commit("Edit", editor->GetHistory().GetStack());
        commit.Stage(std::make_unique<CountingAction>(swaps));
        commit.Push();
    }
    // The drill's stack is a singleton, so its state is noted and compared later instead of being
    // assumed empty.
    const bool drillCouldUndo = UndoSingleton::GetInstance()->CanUndo();
    EXPECT_TRUE(tool.CanUndo());
    EXPECT_TRUE(tool.Undo());
    EXPECT_EQ(swaps, 1);
    EXPECT_TRUE(tool.CanRedo());
    EXPECT_TRUE(tool.Redo());
    // Redo runs HandleUndo again, so one undo and one redo make two swaps.
    EXPECT_EQ(swaps, 2);
    EXPECT_EQ(UndoSingleton::GetInstance()->CanUndo(), drillCouldUndo);

    EXPECT_TRUE(tool.ClosePanel());
    EXPECT_EQ(tool.GetPanel(), nullptr);
    frame->Destroy();
}

}  // namespace
