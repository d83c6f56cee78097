// The uniform editor in the real frame: opened from its button, a region coloured, a picture loaded onto it, an
// accessory taken off and hung again, saved as "Test", an edit undone on the editor's own history while the
// drill's stays as it was, closed with the camera back where it stood; then a performer of the drill wears "Test".
// A screenshot of the open editor is kept in the build tree.

#include "support/FrameFixture.h"

#include "editors/EditorPreview.h"
#include "field/Gui.h"
#include "figures/ModelGroup.h"
#include "figures/ModelSetInstance.h"
#include "figures/UniformPart.h"
#include "foundation/Misc.h"
#include "frame/CommandTable.h"
#include "performers/Performer.h"
#include "performertools/ToolPerformerEditor.h"
#include "platform/Prompt.h"
#include "platform/QvtTextCtrl.h"
#include "platform/ScreenReader.h"
#include "tools/ToolSingleton.h"
#include "uniforms/ToolUniformEditor.h"
#include "uniforms/UniformEditor.h"
#include "undo/UndoSingleton.h"
#include "views/Camera.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>

namespace {

class UniformEditorScenarioTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override
    {
        ShowMainView(panel, canvas);
        if (IsSkipped() || HasFatalFailure())
            return;
        BuildThreeSetDrill();
        MenuCommand(qvt::frame::CMD_VIEW_3D);
        UndoSingleton::GetInstance()->ClearAll();
    }

    static void Click(wxWindow* button)
    {
        wxCommandEvent press(wxEVT_BUTTON, button->GetId());
        press.SetEventObject(button);
        button->ProcessWindowEvent(press);
    }
    static void Choose(wxChoice* choice, const wxString& entry)
    {
        const int row = choice->FindString(entry, true);
        ASSERT_NE(row, wxNOT_FOUND) << entry;
        choice->SetSelection(row);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(row);
        event.SetString(entry);
        choice->ProcessWindowEvent(event);
    }
    PanelMain* panel = nullptr;
    GL_Window* canvas = nullptr;
    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt scoped{prompt};
};

TEST_F(UniformEditorScenarioTest, ADrillWriterDressesSavesAndUndoesInTheEditorAndAPerformerWearsTheUniform)
{
    Camera& camera = canvas->GetCamera();
    const CameraState before = camera.GetState();

    PressButton(TOOL_UNIFORM_EDITOR);
    Settle();
    ToolUEPanel* editor = ShownToolPanel<ToolUEPanel>("Uniform Editor");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(camera.GetViewType(), 704);
    EXPECT_TRUE(camera.IsLocked());

    // The jacket red, with stripes on it.
    Choose(editor->GetRegionChoice(), "Jacket");
    wxColourPickerEvent picked(editor->GetColourPicker(), editor->GetColourPicker()->GetId(), wxColour(190, 20, 40));
    editor->GetColourPicker()->ProcessWindowEvent(picked);
    wxImage stripes(64, 64);
    for (int y = 0; y < 64; y += 16)
        stripes.SetRGB(wxRect(0, y, 64, 8), 250, 230, 120);
    const wxString picture = wxFileName::CreateTempFileName("stripes") + ".png";
    ASSERT_TRUE(stripes.SaveFile(picture, wxBITMAP_TYPE_PNG));
    prompt.AnswerFileDialog(picture);
    Click(editor->GetButton(ToolUEPanel::kLoadTexture));
    // The sash comes off and goes on again.
    Choose(editor->GetAccessoryChoice("Body"), "None");
    Choose(editor->GetAccessoryChoice("Body"), "Sash");
    EXPECT_TRUE(ToolSingleton::GetInstance()->GetCurrentTool()->CanUndo());
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 0) << "the drill's history is not the editor's";

    // Save As "Test".
    Click(editor->GetButton(ToolUEPanel::kSaveAs));
    ASSERT_TRUE(editor->IsNameEntry());
    editor->GetNameField()->SetValue("Test");
    EXPECT_FALSE(editor->IsNameWarningShown());
    Click(editor->GetButton(ToolUEPanel::kAccept));
    EXPECT_FALSE(editor->IsNameEntry());
    ASSERT_TRUE(editor->GetEditor().GetUniform());
    EXPECT_EQ(editor->GetEditor().GetUniform()->GetName(), "Test");
    const wxString folder = qvt::misc::GetUniformsDir(true) + "James/";
    for (const char* file : {"Test.uni", "Test/Jacket_material.xrf", "Test/Jacket.png", "Test/Preview.jpg",
                             "Test/Banner.jpg"})
        EXPECT_TRUE(wxFileExists(folder + file)) << file;
    canvas->display();
    ScreenShot("uniform-editor.png");

    // One more colour, undone by the frame's Undo on the editor's history; the drill's has nothing.
    Choose(editor->GetRegionChoice(), "Jacket");
    wxColourPickerEvent blue(editor->GetColourPicker(), editor->GetColourPicker()->GetId(), *wxBLUE);
    editor->GetColourPicker()->ProcessWindowEvent(blue);
    MenuCommand(wxID_UNDO);
    EXPECT_EQ(editor->GetEditor().GetCurrentPart()->colour, wxColour(190, 20, 40));
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 0);

    // Closing: nothing unsaved is asked about; the camera stands where it stood.
    ToolSingleton::GetInstance()->SetTool(TOOL_PERFORMER_EDITOR);
    EXPECT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_PERFORMER_EDITOR);
    EXPECT_FALSE(camera.IsLocked());
    EXPECT_EQ(camera.GetViewType(), before.viewType);
    EXPECT_EQ(camera.GetLocation(), before._location);
    EXPECT_EQ(camera.GetFocus(), before._focus);

    // The first performer wears "Test", chosen in the performer editor.
    const auto first = performers->GetPerformers().front();
    performers->ClearSelection();
    performers->SelectPerformer(first->GetName(), false);
    auto* performerPanel = dynamic_cast<ToolPEPanel*>(ToolSingleton::GetInstance()->GetCurrentTool()->GetPanel());
    ASSERT_NE(performerPanel, nullptr);
    performerPanel->UpdateToolDisplay();
    Choose(performerPanel->GetUniformChoice(), "Test");
    EXPECT_EQ(first->GetBaseUniform(), "Test");
    canvas->display();
    ModelGroup* james = Gui::GetInstance()->GetModelGroup("James");
    const int test = james->GetUniformIdByName("Test");
    ASSERT_NE(test, -1);
    int wearing = 0;
    for (int i = 0; i < james->GetNumberOfInstances(); ++i)
        if (const ModelSetInstance* instance = james->GetModelSetInstance(i))
            wearing += instance->uniformId == test;
    EXPECT_EQ(wearing, 1);
    canvas->display();
    ScreenShot("uniform-worn.png");
    EXPECT_TRUE(prompt.AllAnswersUsed());
}

}  // namespace
