// The uniform editor in the real frame: opened from its button, a region coloured, a picture loaded onto it, an
// accessory taken off and hung again, saved as "Test", an edit undone on the editor's own history while the
// drill's stays as it was, closed with the camera back where it stood; then a performer of the drill wears "Test".
// A screenshot of the open editor is kept in the build tree. The other figure chosen with an unsaved edit, and a
// uniform exported, deleted and imported again through the panel's buttons.

#include "support/FrameFixture.h"
#include "support/FileBytes.h"
#include "support/ZipEntries.h"

#include "editors/EditorPreview.h"
#include "field/Gui.h"
#include "figures/ModelGroup.h"
#include "figures/ModelSetInstance.h"
#include "figures/Uniform.h"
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
#include <wx/file.h>

#include <algorithm>
#include <vector>
#include <wx/listbox.h>

#include <string>

namespace {

class UniformEditorScenarioTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override { ShowThreeSetDrillIn3D(panel, canvas); }

    void ChangeColour(ToolUEPanel& editor, const wxColour& colour)
    {
        wxColourPickerEvent picked(editor.GetColourPicker(), editor.GetColourPicker()->GetId(), colour);
        editor.GetColourPicker()->ProcessWindowEvent(picked);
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
    ChangeColour(*editor, wxColour(190, 20, 40));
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
    EXPECT_TRUE(editor->GetPreview().HasBannerImage());
    // The saved preview shows the figure in its pale room: mostly light, with the darker figure in it.
    {
        wxImage saved(folder + "Test/Preview.jpg");
        ASSERT_TRUE(saved.IsOk());
        int light = 0, dark = 0;
        for (int y = 0; y < saved.GetHeight(); y += 4)
            for (int x = 0; x < saved.GetWidth(); x += 4) {
                const int value = saved.GetRed(x, y) + saved.GetGreen(x, y) + saved.GetBlue(x, y);
                light += value > 600;
                dark += value < 300;
            }
        EXPECT_GT(light, dark) << "the room";
        EXPECT_GT(dark, 0) << "the figure";
        KeepPicture(saved, "uniform-editor-preview.png");
    }
    canvas->display();
    ScreenShot("uniform-editor.png");
    // "General" closed and opened again by its header shows what it showed: no name prompt, warning or Accept.
    for (int press = 0; press < 2; ++press)
        Click(editor->GetSectionHeader(0));
    Settle();
    EXPECT_TRUE(editor->GetButton(ToolUEPanel::kSave)->IsShown());
    EXPECT_FALSE(editor->IsNameWarningShown());
    EXPECT_FALSE(editor->GetButton(ToolUEPanel::kAccept)->IsShown());
    EXPECT_FALSE(editor->GetButton(ToolUEPanel::kCancel)->IsShown());
    ScreenShot("uniform-editor-general-reopened.png");
    // The drill's performers are neither drawn nor picked behind the editor's figure.
    {
        std::vector<unsigned int> buffer;
        const wxSize size = canvas->GetClientSize();
        int hits = 0;
        for (int y = 6; y < size.y; y += 12)
            for (int x = 6; x < size.x; x += 12)
                hits += std::max(0, canvas->Pick(x, y, buffer));
        EXPECT_EQ(hits, 0);
    }

    // One more colour, undone by the frame's Undo on the editor's history; the drill's has nothing.
    Choose(editor->GetRegionChoice(), "Jacket");
    ChangeColour(*editor, *wxBLUE);
    MenuCommand(wxID_UNDO);
    // The jacket as saved: its red is its material's own, with no colour laid over it.
    {
        const UniformPart& jacket = *editor->GetEditor().GetCurrentPart();
        EXPECT_TRUE(jacket.colourOff);
        const Uniform& saved = *editor->GetEditor().GetUniform();
        CalCoreMaterial* material =
          editor->GetEditor().GetCoreMaterial(jacket.id, saved.GetRegionMaterialId(jacket.id));
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(int(material->getDiffuseColor().red), 190);
    }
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

    // "Test" edited and saved again while the performer wears it: the performer wears it as saved.
    PressButton(TOOL_UNIFORM_EDITOR);
    Settle();
    editor = ShownToolPanel<ToolUEPanel>("Uniform Editor");
    ASSERT_NE(editor, nullptr);
    {
        wxCommandEvent chosen(wxEVT_LISTBOX, editor->GetUniformList()->GetId());
        chosen.SetEventObject(editor->GetUniformList());
        chosen.SetString("Test");
        editor->GetUniformList()->ProcessWindowEvent(chosen);
    }
    ASSERT_EQ(editor->GetEditor().GetUniform()->GetName(), "Test");
    Choose(editor->GetRegionChoice(), "Jacket");
    ChangeColour(*editor, wxColour(30, 160, 70));
    Click(editor->GetButton(ToolUEPanel::kSave));
    ToolSingleton::GetInstance()->SetTool(TOOL_PERFORMER_EDITOR);
    Settle();
    canvas->display();
    const int saved = james->GetUniformIdByName("Test");
    ASSERT_NE(saved, -1);
    wearing = 0;
    for (int i = 0; i < james->GetNumberOfInstances(); ++i)
        if (const ModelSetInstance* instance = james->GetModelSetInstance(i))
            wearing += instance->uniformId == saved;
    EXPECT_EQ(wearing, 1);
    EXPECT_TRUE(prompt.AllAnswersUsed());
}

TEST_F(UniformEditorScenarioTest, TheOtherFigureAfterAnUnsavedEditAndAUniformExportedDeletedAndImported)
{
    PressButton(TOOL_UNIFORM_EDITOR);
    Settle();
    ToolUEPanel* editor = ShownToolPanel<ToolUEPanel>("Uniform Editor");
    ASSERT_NE(editor, nullptr);
    qvt::uniforms::UniformEditor& editing = editor->GetEditor();
    ModelGroup* james = Gui::GetInstance()->GetModelGroup("James");
    UniformPart* jacket = james->GetUniformPartByName("Jacket");
    ASSERT_NE(jacket, nullptr);

    // The built-in uniform is not edited in place: Save As is the way to a uniform of one's own.
    Click(editor->GetButton(ToolUEPanel::kSaveAs));
    editor->GetNameField()->SetValue("Parade");
    Click(editor->GetButton(ToolUEPanel::kAccept));
    ASSERT_EQ(editing.GetUniform()->GetName(), "Parade");
    Choose(editor->GetRegionChoice(), "Jacket");
    ChangeColour(*editor, wxColour(20, 120, 60));
    ASSERT_EQ(jacket->colour, wxColour(20, 120, 60));

    // Cancel keeps the figure and the edit; No undoes the edit and whitens the parts before Sally comes.
    prompt.AnswerMessageBox(wxCANCEL);
    Choose(editor->GetFigureChoice(), "Sally");
    EXPECT_EQ(editing.GetFigure(), "James");
    EXPECT_EQ(editor->GetFigureChoice()->GetStringSelection(), "James");
    EXPECT_EQ(jacket->colour, wxColour(20, 120, 60));
    // Yes with a save that fails (a folder stands where the jacket's material goes): told, and James stays with
    // the edit still unsaved.
    const wxString material = qvt::misc::GetUniformsDir(true) + "James/Parade/Jacket_material.xrf";
    ASSERT_TRUE(wxRenameFile(material, material + ".kept"));
    ASSERT_TRUE(wxMkdir(material));
    ASSERT_TRUE(wxFile(material + "/kept", wxFile::write).Write("kept"));
    prompt.AnswerMessageBox(wxYES);
    prompt.AnswerMessageBox(wxOK);
    Choose(editor->GetFigureChoice(), "Sally");
    EXPECT_NE(prompt.Questions().back().message.find("The uniform was not saved."), wxString::npos)
      << prompt.Questions().back().message;
    EXPECT_EQ(editing.GetFigure(), "James");
    EXPECT_EQ(jacket->colour, wxColour(20, 120, 60));
    EXPECT_TRUE(ToolSingleton::GetInstance()->GetCurrentTool()->CanUndo());
    ASSERT_TRUE(wxFileName::Rmdir(material, wxPATH_RMDIR_RECURSIVE));
    ASSERT_TRUE(wxRenameFile(material + ".kept", material));
    prompt.AnswerMessageBox(wxNO);
    Choose(editor->GetFigureChoice(), "Sally");
    EXPECT_EQ(editing.GetFigure(), "Sally");
    EXPECT_EQ(jacket->colour, *wxWHITE);
    EXPECT_TRUE(jacket->colourOff);
    EXPECT_FALSE(ToolSingleton::GetInstance()->GetCurrentTool()->CanUndo());
    ASSERT_TRUE(editing.GetUniform());
    EXPECT_EQ(editing.GetUniform()->GetName(), "Quorvant");
    EXPECT_EQ(editor->GetUniformList()->GetStringSelection(), "Quorvant");
    EXPECT_EQ(editor->GetFigureChoice()->GetStringSelection(), "Sally");
    EXPECT_FALSE(editor->GetPreview().HasBannerImage()) << "the built-in uniform has no logo";
    canvas->display();
    ScreenShot("uniform-editor-sally.png");

    // Back on James, unchanged now: nothing is asked.
    Choose(editor->GetFigureChoice(), "James");
    EXPECT_EQ(editing.GetFigure(), "James");
    editor->GetUniformList()->SetStringSelection("Parade");
    wxCommandEvent chosen(wxEVT_LISTBOX, editor->GetUniformList()->GetId());
    chosen.SetEventObject(editor->GetUniformList());
    chosen.SetString("Parade");
    chosen.SetInt(editor->GetUniformList()->GetSelection());
    editor->GetUniformList()->ProcessWindowEvent(chosen);
    ASSERT_EQ(editing.GetUniform()->GetName(), "Parade");

    // Export: the package holds the uniform file first, then its folder's files.
    const wxString folder = qvt::misc::GetUniformsDir(true) + "James/";
    const wxString package = wxFileName::CreateTempFileName("parade") + ".uniform";
    prompt.AnswerFileDialog(package);
    Click(editor->GetButton(ToolUEPanel::kExport));
    ASSERT_TRUE(wxFileExists(package));
    const std::string names = qvt::test::UnzipNames(package.utf8_string());
    EXPECT_EQ(names.rfind("Uniforms/James/Parade.uni\n", 0), 0u) << names;
    EXPECT_NE(names.find("Uniforms/James/Parade/Banner.jpg\n"), std::string::npos) << names;
    EXPECT_TRUE(qvt::test::UnzipFindsWhole(package.utf8_string()));

    // Delete, confirmed: the files go and the built-in uniform is on view.
    prompt.AnswerMessageBox(wxYES);
    Click(editor->GetButton(ToolUEPanel::kDelete));
    EXPECT_FALSE(wxFileExists(folder + "Parade.uni"));
    EXPECT_FALSE(wxDirExists(folder + "Parade"));
    EXPECT_EQ(editing.GetUniform()->GetName(), "Quorvant");
    EXPECT_EQ(editor->GetUniformList()->FindString("Parade"), wxNOT_FOUND);

    // Import brings it back as the uniform edited, in the list again.
    prompt.AnswerFileDialog(package);
    Click(editor->GetButton(ToolUEPanel::kImport));
    EXPECT_TRUE(wxFileExists(folder + "Parade.uni"));
    EXPECT_TRUE(wxFileExists(folder + "Parade/Banner.jpg"));
    ASSERT_TRUE(editing.GetUniform());
    EXPECT_EQ(editing.GetUniform()->GetName(), "Parade");
    EXPECT_EQ(editor->GetUniformList()->GetStringSelection(), "Parade");

    // The same package again: the overwrite question, closed, stops the import and keeps the files.
    const wxDateTime written = wxFileName(folder + "Parade.uni").GetModificationTime();
    prompt.AnswerFileDialog(package);
    prompt.AnswerOverwrite(wxID_CANCEL);
    Click(editor->GetButton(ToolUEPanel::kImport));
    EXPECT_EQ(wxFileName(folder + "Parade.uni").GetModificationTime(), written);

    // A package that reaches outside the documents folder is refused with a message, and nothing is written.
    const wxString hostile = wxFileName::CreateTempFileName("hostile") + ".uniform";
    ASSERT_EQ(std::system(("python3 '" + std::string(QUORVANT_TEST_FIXTURES) +
                           "/uniforms/hostile_package.py' traversal '" + hostile.utf8_string() + "'")
                            .c_str()),
              0);
    const std::size_t asked = prompt.Questions().size();
    prompt.AnswerFileDialog(hostile);
    prompt.AnswerMessageBox(wxOK);
    Click(editor->GetButton(ToolUEPanel::kImport));
    ASSERT_EQ(prompt.Questions().size(), asked + 2);
    EXPECT_NE(prompt.Questions().back().message.find("outside the documents folder"), wxString::npos)
      << prompt.Questions().back().message;
    EXPECT_EQ(editing.GetUniform()->GetName(), "Parade");

    // An import replaces the uniform shown: an unsaved edit is asked about first, and Cancel keeps both.
    Choose(editor->GetRegionChoice(), "Jacket");
    ChangeColour(*editor, wxColour(90, 30, 150));
    prompt.AnswerMessageBox(wxCANCEL);
    Click(editor->GetButton(ToolUEPanel::kImport));
    EXPECT_NE(prompt.Questions().back().message.find("Do you want to save the changes?"), wxString::npos)
      << prompt.Questions().back().message;
    EXPECT_EQ(editing.GetUniform()->GetName(), "Parade");
    EXPECT_EQ(jacket->colour, wxColour(90, 30, 150));
    EXPECT_TRUE(ToolSingleton::GetInstance()->GetCurrentTool()->CanUndo());

    // A listed uniform whose file has gone since the list was read: told, naming the file; the uniform shown
    // stays (its unsaved edit taken back, as No answered).
    qvt::test::WriteBytes(std::string((folder + "Lost.uni").utf8_str()),
                          "Directory = Parade/\r\nName = Lost\r\nCreator = \r\n");
    james->LoadUniformProfiles();
    ASSERT_NE(james->GetUniformProfile("Lost"), nullptr);
    editor->UpdateToolDisplay();
    const wxString lost = "Lost";
    ASSERT_NE(editor->GetUniformList()->FindString(lost), wxNOT_FOUND);
    ASSERT_TRUE(wxRemoveFile(folder + "Lost.uni"));
    prompt.AnswerMessageBox(wxNO);
    prompt.AnswerMessageBox(wxOK);
    wxCommandEvent gone(wxEVT_LISTBOX, editor->GetUniformList()->GetId());
    gone.SetEventObject(editor->GetUniformList());
    gone.SetString(lost);
    editor->GetUniformList()->ProcessWindowEvent(gone);
    EXPECT_NE(prompt.Questions().back().message.find("Lost.uni"), wxString::npos) << prompt.Questions().back().message;
    EXPECT_EQ(editing.GetUniform()->GetName(), "Parade");
    EXPECT_EQ(editor->GetUniformList()->GetStringSelection(), "Parade");
    EXPECT_TRUE(prompt.AllAnswersUsed());
    EXPECT_EQ(prompt.Unanswered(), 0);
}

}  // namespace
