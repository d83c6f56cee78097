// The drum-set and flag editors in the real frame. The flag editor opens from its tool-bar button, the drum
// editor from its Design menu item (the main tool bar has no button for it). A drum's picture is replaced and a
// flag recoloured and rescaled, undone by the frame's Undo on the editor's own history while the drill's stays as it
// was; closed, the camera stands where it stood, and nothing of either preview was ever picked. Screenshots of
// both previews are kept in the build tree.

#include "support/FrameFixture.h"

#include "editors/DrumSetEditor.h"
#include "editors/EditorPreview.h"
#include "editors/FlagEditor.h"
#include "editors/ToolDrumEditor.h"
#include "editors/ToolFlagEditor.h"
#include "field/Gui.h"
#include "figures/DefaultEquipment.h"
#include "figures/Drum.h"
#include "figures/DrumSetSingleton.h"
#include "figures/FlagSingleton.h"
#include "figures/ModelGroup.h"
#include "figures/UniformPart.h"
#include "foundation/ToolIds.h"
#include "frame/CommandTable.h"
#include "platform/Prompt.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySpinCtrl.h"
#include "undo/UndoSingleton.h"
#include "views/Camera.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filename.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <utility>

namespace {

class EquipmentEditorScenarioTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override
    {
        // What the program's start-up writes into the user's folders: the default drum set and flag.
        ASSERT_TRUE(qvt::figures::InstallDefaultEquipment());
        DrumSetSingleton::DestroyInstance();
        FlagSingleton::DestroyInstance();
        ShowThreeSetDrillIn3D(panel, canvas);
    }

    // A slider moved to the value, as its drag sends it.
    static void Slide(mySkinSliderHorz* slider, int value)
    {
        slider->SetValue(value);
        wxCommandEvent event(wxEVT_SLIDER, slider->GetId());
        event.SetEventObject(slider);
        event.SetInt(value);
        slider->ProcessWindowEvent(event);
    }
    // Nothing answers a pick at the figure or at either banner.
    void ExpectNothingPicked()
    {
        const wxSize size = canvas->GetClientSize();
        std::vector<unsigned int> buffer;
        for (const wxPoint& at : {wxPoint(size.x / 2, size.y / 2), wxPoint(size.x / 4, size.y / 2),
                                  wxPoint(size.x * 3 / 4, size.y / 2), wxPoint(size.x / 2, size.y * 2 / 3)})
            EXPECT_EQ(canvas->Pick(at.x, at.y, buffer), 0) << at.x << "," << at.y;
    }
    ToolFEPanel* OpenFlagEditorFromItsButton()
    {
        PressButton(TOOL_FLAG_EDITOR);
        Settle();
        return ShownToolPanel<ToolFEPanel>("Flag Editor");
    }
    // The editor closed by the next tool, asking nothing: the camera is back as it was.
    void ExpectClosedAndCameraAsBefore(const CameraState& before)
    {
        ToolSingleton::GetInstance()->SetTool(TOOL_CAMERA);
        EXPECT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_CAMERA);
        const Camera& camera = canvas->GetCamera();
        EXPECT_FALSE(camera.IsLocked());
        EXPECT_EQ(camera.GetViewType(), before.viewType);
        EXPECT_EQ(camera.GetLocation(), before._location);
        EXPECT_EQ(camera.GetFocus(), before._focus);
        EXPECT_TRUE(prompt.AllAnswersUsed());
    }
    wxString Picture(const char* name, const wxColour& colour)
    {
        wxImage image(64, 64);
        image.SetRGB(wxRect(0, 0, 64, 64), colour.Red(), colour.Green(), colour.Blue());
        image.SetRGB(wxRect(0, 24, 64, 16), 250, 250, 250);
        const wxString path = wxFileName::CreateTempFileName(name) + ".png";
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
        return path;
    }

    PanelMain* panel = nullptr;
    GL_Window* canvas = nullptr;
    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt scoped{prompt};
};

TEST_F(EquipmentEditorScenarioTest, ADrillWriterRetexturesADrumAndUndoesItAndTheCameraComesBack)
{
    const CameraState before = canvas->GetCamera().GetState();
    MenuCommand(TOOL_DRUM_EDITOR);
    ToolDEPanel* editor = ShownToolPanel<ToolDEPanel>("Drum Editor");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(canvas->GetCamera().GetViewType(), 704);
    EXPECT_TRUE(canvas->GetCamera().IsLocked());
    qvt::editors::DrumSetEditor& drums = editor->GetEditor();
    EXPECT_EQ(drums.GetName(), "Quorvant Blue");

    // The item the preview's figure carries.
    const auto carried = [editor] {
        ModelGroup* james = Gui::GetInstance()->GetModelGroup("James");
        ModelSetInstance* figure = james->GetModelSetInstance(editor->GetPreview().GetInstance());
        const UniformPart* part = figure ? james->EquipmentPart(*figure) : nullptr;
        return part ? part->name : wxString();
    };
    EXPECT_EQ(carried(), "snare");

    // The tenors carried, their shells in scarlet.
    Choose(editor->GetDrumChoice(), "tenorDrums");
    const wxImage tenors = drums.GetDrumSet().GetDrum(DRUM_TENOR)->GetTexture();
    prompt.AnswerFileDialog(Picture("scarlet", wxColour(200, 24, 40)));
    Click(editor->GetLoadTextureButton());
    EXPECT_EQ(drums.GetDrumSet().GetDrum(DRUM_TENOR)->GetTexture().GetRed(2, 2), 200);
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 0) << "the drill's history is not the editor's";
    canvas->display();
    ExpectNothingPicked();
    ScreenShot("drum-editor.png");

    // The frame's Undo reaches the editor's history first.
    MenuCommand(wxID_UNDO);
    EXPECT_EQ(drums.GetDrumSet().GetDrum(DRUM_TENOR)->GetTexture().GetRed(2, 2), tenors.GetRed(2, 2));
    // The drum chosen, which counted as a change: its undo carries the snare again, and its redo the tenors.
    MenuCommand(wxID_UNDO);
    EXPECT_FALSE(drums.HasUnsavedChanges());
    EXPECT_EQ(drums.GetDrum(), DRUM_SNARE);
    EXPECT_EQ(editor->GetDrumChoice()->GetStringSelection(), "snare");
    EXPECT_EQ(carried(), "snare");
    MenuCommand(wxID_REDO);
    EXPECT_EQ(drums.GetDrum(), DRUM_TENOR);
    EXPECT_EQ(editor->GetDrumChoice()->GetStringSelection(), "tenorDrums");
    EXPECT_EQ(carried(), "tenorDrums");
    MenuCommand(wxID_UNDO);
    EXPECT_FALSE(drums.HasUnsavedChanges());

    // Closed without a question: nothing is unsaved.
    ExpectClosedAndCameraAsBefore(before);
}

TEST_F(EquipmentEditorScenarioTest, ADrillWriterColoursAndScalesAFlagAndUndoesItAndTheCameraComesBack)
{
    const CameraState before = canvas->GetCamera().GetState();
    ToolFEPanel* editor = OpenFlagEditorFromItsButton();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(canvas->GetCamera().GetViewType(), 704);
    qvt::editors::FlagEditor& flags = editor->GetEditor();
    EXPECT_EQ(flags.GetName(), "Flag1");

    // A scarlet tint and a cloth picture half as wide again, dragged in one go: the drag's changes come 20 ms apart
    // on the editor's clock, however long the machine takes to draw each.
    auto clock = std::make_shared<qvt::editors::SliderBursts::Clock::time_point>();
    flags.SetBurstClock([clock] { return *clock += std::chrono::milliseconds(20); });
    wxColourPickerEvent picked(editor->GetColourPicker(), editor->GetColourPicker()->GetId(), wxColour(210, 30, 50));
    editor->GetColourPicker()->ProcessWindowEvent(picked);
    EXPECT_TRUE(flags.GetFlag().IsColourOverlay());
    for (int value = 105; value <= 150; value += 5)
        Slide(editor->GetScaleSlider(true), value);
    EXPECT_EQ(editor->GetScaleSpin(true)->GetValue(), 150);
    EXPECT_FLOAT_EQ(flags.GetFlag().GetScaleX(), 1.5f);
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 0);
    canvas->display();
    ExpectNothingPicked();
    ScreenShot("flag-editor.png");

    // Undo: the drag as one step, then the colour.
    MenuCommand(wxID_UNDO);
    EXPECT_FLOAT_EQ(flags.GetFlag().GetScaleX(), 1.0f);
    EXPECT_EQ(editor->GetScaleSlider(true)->GetValue(), 100);
    EXPECT_TRUE(flags.GetFlag().IsColourOverlay());
    MenuCommand(wxID_UNDO);
    EXPECT_FALSE(flags.GetFlag().IsColourOverlay());
    EXPECT_FALSE(flags.HasUnsavedChanges());

    // 0 typed as the vertical scale: no picture is 0 high, so the flag keeps its whole picture, and the box and the
    // slider show the scale it has, as they do when the flag is opened again.
    mySpinCtrl* tall = editor->GetScaleSpin(false);
    tall->GetText()->SetValue("0");
    tall->FinishTyping();
    EXPECT_FLOAT_EQ(flags.GetFlag().GetScaleY(), 1.0f);
    EXPECT_EQ(tall->GetValue(), 100);
    EXPECT_EQ(editor->GetScaleSlider(false)->GetValue(), 100);
    MenuCommand(wxID_UNDO);

    ExpectClosedAndCameraAsBefore(before);
}

TEST_F(EquipmentEditorScenarioTest, TheShapeChoiceShowsTheShapeTheFlagHasThroughUndoRedoAndNew)
{
    ToolFEPanel* editor = OpenFlagEditorFromItsButton();
    ASSERT_NE(editor, nullptr);
    qvt::editors::FlagEditor& flags = editor->GetEditor();
    wxChoice* shape = editor->GetShapeChoice();
    // Flag1 is cut as a swallowtail of its own, none of the list's pictures: no entry.
    EXPECT_EQ(shape->GetSelection(), wxNOT_FOUND);
    const wxImage own = flags.GetFlag().GetShape();
    auto isOwnCut = [&] {
        const wxImage now = flags.GetFlag().GetShape();
        const auto bytes = static_cast<std::size_t>(own.GetWidth() * own.GetHeight() * 3);
        return now.IsOk() && now.GetSize() == own.GetSize() && std::memcmp(now.GetData(), own.GetData(), bytes) == 0;
    };

    struct Step {
        const char* action;  // a shape chosen, or "undo" / "redo"
        const char* shown;   // "" for no entry
        bool ownCut;         // the flag's shape is Flag1's own again
    };
    const Step steps[] = {{"Swallowtail", "Swallowtail", false}, {"Pennant", "Pennant", false},
                          {"undo", "Swallowtail", false},        {"undo", "", true},
                          {"redo", "Swallowtail", false},        {"undo", "", true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        if (wxString(step.action) == "undo")
            MenuCommand(wxID_UNDO);
        else if (wxString(step.action) == "redo")
            MenuCommand(wxID_REDO);
        else
            Choose(shape, step.action);
        EXPECT_EQ(shape->GetStringSelection(), step.shown);
        EXPECT_EQ(isOwnCut(), step.ownCut);
    }
    // New starts from the template, cut as the slight curve. The warning of a taken name shows only while the name
    // typed is taken: not over the empty field New gives, nor over a name no file can hold (Accept tells that).
    Click(editor->GetButton(ToolFEPanel::kNew));
    EXPECT_EQ(shape->GetStringSelection(), "SlightCurve");
    for (const auto& [typed, warned] : {std::pair<const char*, bool>{"", false}, {"flag1", true}, {"My/Flag", false},
                                        {"My Flag", false}}) {
        editor->GetNameField()->SetValue(typed);
        EXPECT_EQ(editor->IsNameWarningShown(), warned) << '"' << typed << '"';
    }
    Click(editor->GetButton(ToolFEPanel::kCancel));
    EXPECT_EQ(flags.GetName(), "Flag1");
    EXPECT_EQ(shape->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(prompt.AllAnswersUsed());
}

TEST_F(EquipmentEditorScenarioTest, AnUnsavedFlagAsksBeforeTheEditorClosesAndCancelKeepsItOpen)
{
    ToolFEPanel* editor = OpenFlagEditorFromItsButton();
    ASSERT_NE(editor, nullptr);
    wxColourPickerEvent pole(editor->GetPoleColourPicker(), editor->GetPoleColourPicker()->GetId(), *wxBLUE);
    editor->GetPoleColourPicker()->ProcessWindowEvent(pole);
    prompt.AnswerMessageBox(wxCANCEL);
    ToolSingleton::GetInstance()->SetTool(TOOL_CAMERA);
    EXPECT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_FLAG_EDITOR);
    prompt.AnswerMessageBox(wxNO);
    ToolSingleton::GetInstance()->SetTool(TOOL_CAMERA);
    EXPECT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_CAMERA);
    EXPECT_TRUE(prompt.AllAnswersUsed());
}

}  // namespace
