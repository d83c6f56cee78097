// The canvas editor's panel against the field it writes: a canvas file saved, changed and loaded again gives the
// saved values with the editor's history emptied; a save that fails leaves the history unsaved so the question
// comes again, and the question's Cancel keeps the editor and the field; a spin's typed value is held to its range
// before it reaches the field; the measurement spins act only while their radio button is on.

#include "editors/ToolCanvasEditor.h"

#include "edits/History.h"
#include "field/Gui.h"
#include "foundation/Misc.h"
#include "platform/Prompt.h"
#include "field/CanvasGridNumbering.h"
#include "platform/FileRefusals.h"
#include "platform/SkinWindow.h"
#include "support/TempDir.h"
#include "tools/PanelClick.h"
#include "undo/UndoSingleton.h"
#include "tools/mySpinCtrl.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/frame.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <functional>

namespace qvt::editors {
namespace {

using Axis = CanvasEditing::Axis;

class CanvasEditorPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gui.Reset();
        gui.SetFieldType(FIELD_COLLEGE, true);
        frame = new wxFrame(nullptr, wxID_ANY, "canvas");
        panel = dynamic_cast<ToolCEPanel*>(tool.CreatePanel(frame));
        ASSERT_NE(panel, nullptr);
        // On the screen, so that a click's capture of the mouse is taken.
        frame->Show();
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
    // A click on the control of that id, as a writer clicks it.
    void Click(int id)
    {
        wxWindow* control = panel->FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        test::ClickControl(control);
    }
    void Choose(int id, int selection)
    {
        auto* choice = dynamic_cast<wxChoice*>(panel->FindWindow(id));
        ASSERT_NE(choice, nullptr) << id;
        choice->SetSelection(selection);
        SendCommand(wxEVT_CHOICE, id, selection);
    }
    // A check box's or radio button's state.
    bool Checked(int id)
    {
        auto* box = dynamic_cast<platform::SkinCheckBox*>(panel->FindWindow(id));
        return box && box->GetValue();
    }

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

TEST_F(CanvasEditorPanelTest, LoadCustomCanvasFromItsButtonShowsTheCanvasFileAndEmptiesTheHistory)
{
    SendSpin(ToolCEPanel::kWidthFeet, 300);
    ASSERT_TRUE(CanUndo());
    const wxString path = dir.File("hall.cnv");
    ASSERT_TRUE(wxCopyFile(wxString(QUORVANT_TEST_FIXTURES) + "/field/canvas-v10.cnv", path));

    prompt.AnswerFileDialog(path);  // no question: the canvas is tied to no file
    Click(ToolCEPanel::kLoadCanvas);
    EXPECT_TRUE(prompt.AllAnswersUsed());
    EXPECT_EQ(gui.GetCanvasFilePath(), "NONE") << "the drill keeps the loaded canvas itself";
    EXPECT_EQ(gui.GetFieldType(), FIELD_CUSTOM);
    EXPECT_EQ(panel->GetSpin(ToolCEPanel::kWidthFeet)->GetValue(), 400);
    EXPECT_EQ(panel->GetSpin(ToolCEPanel::kDepthFeet)->GetValue(), 200);
    EXPECT_EQ(panel->GetColourPicker(COLOUR_MAJOR)->GetColour(), *wxRED);
    EXPECT_FALSE(CanUndo()) << "the loaded canvas is where the history starts";
    EXPECT_FALSE(panel->HasUnsavedChanges());

    // A damaged canvas file is told and leaves the field and the history as they were.
    SendSpin(ToolCEPanel::kDepthFeet, 120);
    const wxString damaged = dir.File("damaged.cnv");
    wxFile(damaged, wxFile::write).Write("22 serialization::archive 20 0 10\n2 2.0e+01");
    prompt.AnswerFileDialog(damaged);
    prompt.AnswerMessageBox(wxOK);  // why it could not be read
    Click(ToolCEPanel::kLoadCanvas);
    EXPECT_TRUE(prompt.AllAnswersUsed());
    EXPECT_FLOAT_EQ(gui.GetCanvasDepthFeet(), 120.0f);
    EXPECT_TRUE(CanUndo());
}

// The floor image is set unrecorded, as alignment and numbering are: neither the editor's history nor the drill's
// gains a step.
TEST_F(CanvasEditorPanelTest, TheFloorImageLoadsAndClearsFromItsButtonsWithoutAStep)
{
    wxImage floor(64, 32);
    floor.SetRGB(wxRect(0, 0, 64, 32), 200, 40, 40);
    const wxString picture = dir.File("stage floor.png");
    ASSERT_TRUE(floor.SaveFile(picture, wxBITMAP_TYPE_PNG));
    const int drillSteps = UndoSingleton::GetInstance()->GetUndoCount();

    // Chosen outside the content folders, where a drill opened again may not read it: the drill names a copy
    // kept in the Canvases folder.
    const wxString kept = misc::GetCanvasesDir(true) + "stage floor.png";
    wxRemoveFile(kept);
    prompt.AnswerFileDialog(picture);
    Click(ToolCEPanel::kLoadImage);
    EXPECT_EQ(gui.GetFloorTexturePath(), kept);
    EXPECT_TRUE(wxFileExists(kept));
    EXPECT_TRUE(gui.IsUsingTexture());
    EXPECT_TRUE(Checked(ToolCEPanel::kUseImage));
    EXPECT_FALSE(CanUndo());

    // Cancelled, or a picture that cannot be read: the image stays; the refusal is told once the program is idle.
    platform::ResetRefusedFiles();
    prompt.AnswerFileDialog(wxEmptyString);
    Click(ToolCEPanel::kLoadImage);
    prompt.AnswerFileDialog(wxString(QUORVANT_TEST_FIXTURES) + "/images/huge-declared.png");
    Click(ToolCEPanel::kLoadImage);
    EXPECT_EQ(gui.GetFloorTexturePath(), kept);
    EXPECT_EQ(platform::QueuedRefusals().size(), 1u);
    platform::ResetRefusedFiles();

    Click(ToolCEPanel::kUseImage);
    EXPECT_FALSE(gui.IsUsingTexture()) << "the box turns the image off and keeps it";
    EXPECT_EQ(gui.GetFloorTexturePath(), kept);

    Click(ToolCEPanel::kClearImage);
    EXPECT_TRUE(gui.GetFloorTexturePath().empty());
    EXPECT_FALSE(gui.IsUsingTexture());
    EXPECT_FALSE(Checked(ToolCEPanel::kUseImage));
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), drillSteps);
    EXPECT_TRUE(prompt.AllAnswersUsed());
}

// Front and Side show and edit the numbering of their own axis; the value group is shown for numbers only; the
// section is for a custom canvas alone; nothing is recorded.
TEST_F(CanvasEditorPanelTest, EveryChangeOfTheFieldMarksTheDrillChanged)
{
    // The drill file keeps the field (a .drlx always, a .drl unless it names a canvas file): a field changed in the
    // editor is asked about when the drill closes. Showing the other numbering side changes nothing.
    struct Case {
        const char* name;
        std::function<void()> edit;
        bool changes;
    };
    const Case cases[] = {
        {"a preset chosen", [&] { Choose(ToolCEPanel::kPreset, 1); }, true},
        {"the width typed", [&] { SendSpin(ToolCEPanel::kWidthFeet, 320); }, true},
        {"a colour picked",
         [&] {
             wxColourPickerCtrl* picker = panel->GetColourPicker(COLOUR_CANVAS);
             wxColourPickerEvent picked(picker, picker->GetId(),
                                        wxColour(1, 2, 3));
             panel->ProcessWindowEvent(picked);
         },
         true},
        {"the colours reset", [&] { Click(ToolCEPanel::kResetColours); }, true},
        {"the minor grid", [&] { SendSpin(ToolCEPanel::kMinorWidth, 3); }, true},
        {"the grid aligned", [&] { Choose(ToolCEPanel::kAlignWidth, 0); }, true},
        {"the numbering's type", [&] { Choose(ToolCEPanel::kNumberingType, 1); }, true},
        {"the numbering's start", [&] { SendSpin(ToolCEPanel::kNumberingStart, 4); }, true},
        {"the editor's undo", [&] { panel->Undo(); }, true},
        {"the editor's redo", [&] { panel->Redo(); }, true},
        {"the other numbering side shown", [&] { Click(ToolCEPanel::kSide); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edits::History::OfDrill().Clear();
        c.edit();
        EXPECT_EQ(!edits::History::OfDrill().IsSaved(), c.changes);
    }
}

TEST_F(CanvasEditorPanelTest, TheNumberingControlsEditTheSideTheyShow)
{
    gui.GetGridNumbering() = CanvasGridNumbering();  // letters centred along the front, numbers from 0 up the side
    panel->UpdateToolDisplay();
    wxWindow* type = panel->FindWindow(ToolCEPanel::kNumberingType);
    EXPECT_FALSE(type->IsEnabled()) << "a football field has no numbering";
    SendSpin(ToolCEPanel::kWidthFeet, 300);
    EXPECT_TRUE(type->IsEnabled());
    panel->GetHistory().MarkSaved();
    mySpinCtrl* start = panel->GetSpin(ToolCEPanel::kNumberingStart);
    EXPECT_FALSE(start->IsShown()) << "letters have no starting value";
    EXPECT_TRUE(Checked(ToolCEPanel::kCentred));

    const CanvasGridNumbering& numbering = gui.GetGridNumbering();
    const CanvasGridNumberingSide& front = numbering.GetSide(CanvasGridNumbering::kWidth);
    const CanvasGridNumberingSide& side = numbering.GetSide(CanvasGridNumbering::kDepth);
    Choose(ToolCEPanel::kNumberingType, 1);
    EXPECT_TRUE(start->IsShown());
    SendSpin(ToolCEPanel::kNumberingStart, 5);
    SendSpin(ToolCEPanel::kNumberingIncrement, 2);
    Click(ToolCEPanel::kDescending);
    Click(ToolCEPanel::kCentred);
    EXPECT_EQ(front, CanvasGridNumberingSide(GRID_NUMBERING_NUMBERS, false, 5, 2, false));

    Click(ToolCEPanel::kSide);
    EXPECT_EQ(dynamic_cast<wxChoice*>(type)->GetSelection(), 1) << "the side's own numbers";
    EXPECT_EQ(start->GetValue(), 0);
    EXPECT_TRUE(Checked(ToolCEPanel::kAscending));
    Choose(ToolCEPanel::kNumberingType, 0);
    EXPECT_FALSE(start->IsShown());
    EXPECT_FALSE(side.IsNumbers());
    EXPECT_EQ(front, CanvasGridNumberingSide(GRID_NUMBERING_NUMBERS, false, 5, 2, false)) << "the front as it was";

    Click(ToolCEPanel::kFront);
    EXPECT_TRUE(start->IsShown());
    EXPECT_EQ(start->GetValue(), 5);
    EXPECT_EQ(panel->GetSpin(ToolCEPanel::kNumberingIncrement)->GetValue(), 2);
    EXPECT_TRUE(Checked(ToolCEPanel::kDescending));
    EXPECT_FALSE(Checked(ToolCEPanel::kCentred));
    EXPECT_TRUE(panel->GetHistory().IsSaved()) << "numbering is not recorded";
}

}  // namespace
}  // namespace qvt::editors
