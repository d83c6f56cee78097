// The canvas editor's panel against the field it writes: a canvas file saved, changed and loaded again gives the
// saved values with the editor's history emptied; a save that fails leaves the history unsaved so the question
// comes again, and the question's Cancel keeps the editor and the field; a spin's typed value is held to its range
// before it reaches the field; the measurement spins act only while their radio button is on.

#include "editors/ToolCanvasEditor.h"

#include "edits/History.h"
#include "field/Gui.h"
#include "platform/Prompt.h"
#include "support/TempDir.h"
#include "tools/mySpinCtrl.h"

#include <gtest/gtest.h>
#include <wx/clrpicker.h>
#include <wx/frame.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

namespace qvt::editors {
namespace {

using Axis = CanvasEditing::Axis;

class CanvasEditorPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gui.SetFieldType(FIELD_COLLEGE, true);
        frame = new wxFrame(nullptr, wxID_ANY, "canvas");
        panel = dynamic_cast<ToolCEPanel*>(tool.CreatePanel(frame));
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        tool.ClosePanel(true);
        frame->Destroy();
    }

    void SendSpin(ToolCEPanel::SpinId id, int value)
    {
        panel->GetSpin(id)->SetValue(value);
        wxSpinEvent event(wxEVT_SPINCTRL, id);
        panel->ProcessWindowEvent(event);
    }
    void SendCommand(wxEventType type, int id, int value)
    {
        wxCommandEvent event(type, id);
        event.SetInt(value);
        panel->ProcessWindowEvent(event);
    }
    bool CanUndo() { return panel->GetHistory().CanUndo(); }

    Gui& gui = *Gui::GetInstance();
    test::TempDir dir;
    platform::ScriptedPrompt prompt;
    platform::ScopedPrompt scoped{prompt};
    ToolCanvasEditor tool;
    wxFrame* frame = nullptr;
    ToolCEPanel* panel = nullptr;
};

TEST_F(CanvasEditorPanelTest, ACanvasSavedChangedAndLoadedAgainGivesTheSavedValuesAndAnEmptyHistory)
{
    EXPECT_FALSE(panel->HasUnsavedChanges()) << "a preset is tied to no file";
    SendSpin(ToolCEPanel::kWidthFeet, 300);
    panel->GetEditing().ChangeColour(COLOUR_CANVAS, wxColour(10, 20, 30));
    EXPECT_FALSE(panel->HasUnsavedChanges()) << "a custom canvas never saved is not asked about";

    const wxString path = dir.File("hall.cnv");
    prompt.AnswerFileDialog(path);
    ASSERT_TRUE(panel->SaveCanvas());
    EXPECT_EQ(gui.GetCanvasFilePath(), path);
    EXPECT_FALSE(panel->HasUnsavedChanges());

    SendSpin(ToolCEPanel::kDepthFeet, 90);
    panel->GetEditing().ChangeColour(COLOUR_CANVAS, *wxWHITE);
    EXPECT_TRUE(panel->HasUnsavedChanges());

    prompt.AnswerMessageBox(wxNO);  // do not save the changes
    prompt.AnswerFileDialog(path);
    ASSERT_TRUE(panel->LoadCanvas());
    EXPECT_TRUE(prompt.AllAnswersUsed());
    EXPECT_EQ(gui.GetFieldType(), FIELD_CUSTOM);
    EXPECT_FLOAT_EQ(gui.GetCanvasWidthFeet(), 300.0f);
    EXPECT_FLOAT_EQ(gui.GetCanvasDepthFeet(), 160.0f);
    EXPECT_EQ(gui.GetColour(COLOUR_CANVAS), wxColour(10, 20, 30));
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(panel->GetHistory().CanRedo());
    EXPECT_FALSE(panel->HasUnsavedChanges());
    EXPECT_EQ(panel->GetSpin(ToolCEPanel::kDepthFeet)->GetValue(), 160) << "the panel shows the loaded canvas";
    EXPECT_EQ(panel->GetColourPicker(COLOUR_CANVAS)->GetColour(), wxColour(10, 20, 30));
}

TEST_F(CanvasEditorPanelTest, AFailedSaveLeavesTheHistoryUnsavedAndCancelKeepsEditorAndField)
{
    SendSpin(ToolCEPanel::kWidthFeet, 300);
    prompt.AnswerFileDialog(dir.File("hall.cnv"));
    ASSERT_TRUE(panel->SaveCanvas());
    SendSpin(ToolCEPanel::kWidthFeet, 310);

    prompt.AnswerFileDialog(dir.File("no such folder/hall.cnv"));
    prompt.AnswerMessageBox(wxOK);  // "Could not save the canvas file ..."
    EXPECT_FALSE(panel->SaveCanvas());
    EXPECT_TRUE(prompt.AllAnswersUsed()) << "the failure was told";
    EXPECT_TRUE(panel->HasUnsavedChanges()) << "so the question comes again";

    // A preset would replace the changed canvas: Cancel leaves it and records nothing.
    prompt.AnswerMessageBox(wxCANCEL);
    SendCommand(wxEVT_CHOICE, ToolCEPanel::kPreset, 0);
    EXPECT_EQ(gui.GetFieldType(), FIELD_CUSTOM);
    EXPECT_FLOAT_EQ(gui.GetCanvasWidthFeet(), 310.0f);

    prompt.AnswerMessageBox(wxCANCEL);
    EXPECT_FALSE(tool.ClosePanel()) << "Cancel keeps the editor";
    ASSERT_EQ(tool.GetPanel(), panel);

    prompt.AnswerMessageBox(wxNO);
    EXPECT_TRUE(tool.ClosePanel());
    EXPECT_EQ(gui.GetCanvasFilePath(), "NONE") << "No lets go of the file: the drill keeps the field itself";
    EXPECT_FLOAT_EQ(gui.GetCanvasWidthFeet(), 310.0f);
    EXPECT_TRUE(prompt.AllAnswersUsed());
}

TEST_F(CanvasEditorPanelTest, SpinsHoldTypedValuesAndActOnlyUnderTheirRadioButton)
{
    mySpinCtrl* width = panel->GetSpin(ToolCEPanel::kWidthFeet);
    width->GetText()->ChangeValue("5000");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, width->GetText()->GetId());
    enter.SetEventObject(width->GetText());
    width->GetText()->ProcessWindowEvent(enter);
    EXPECT_FLOAT_EQ(gui.GetCanvasWidthFeet(), 1000.0f);
    EXPECT_EQ(gui.GetFieldType(), FIELD_CUSTOM);

    SendCommand(wxEVT_RADIOBUTTON, ToolCEPanel::kWidthByDivisions, 1);
    EXPECT_FALSE(panel->GetSpin(ToolCEPanel::kMajorWidthFeet)->IsEnabled());
    EXPECT_TRUE(panel->GetSpin(ToolCEPanel::kMajorWidthDivisions)->IsEnabled());
    panel->GetHistory().MarkSaved();
    SendSpin(ToolCEPanel::kMajorWidthFeet, 20);
    EXPECT_FLOAT_EQ(gui.GetGridDistanceBetweenMajorLines(0), 7.5f) << "the measurement spin is off";
    EXPECT_TRUE(panel->GetHistory().IsSaved()) << "and recorded nothing";

    SendSpin(ToolCEPanel::kMajorWidthDivisions, 8);
    EXPECT_FLOAT_EQ(gui.GetGridDistanceBetweenMajorLines(0), 125.0f) << "1000 ft in 8";
    EXPECT_EQ(panel->GetSpin(ToolCEPanel::kMajorWidthFeet)->GetValue(), 125);

    SendCommand(wxEVT_RADIOBUTTON, ToolCEPanel::kWidthByMeasurement, 1);
    SendSpin(ToolCEPanel::kMajorWidthInches, 6);
    EXPECT_FLOAT_EQ(gui.GetGridDistanceBetweenMajorLines(0), 125.5f);
}

}  // namespace
}  // namespace qvt::editors
