// The uniform editor without its panel, on the real figures: edits as steps of its own history (never the
// drill's), Save As into numbered files that read back as written, a save that fails keeping the old files and the
// history unsaved, and a delete that stays inside the figure's folder.

#include "edits/History.h"
#include "figures/ModelControl.h"
#include "figures/ModelGroup.h"
#include "figures/Uniform.h"
#include "figures/UniformPart.h"
#include "foundation/Misc.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "uniforms/UniformEditor.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <wx/image.h>

namespace {

namespace fs = boost::filesystem;
using qvt::uniforms::UniformEditor;

std::string Path(const wxString& path)
{
    return std::string(path.utf8_str());
}

class UniformEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wxImage stripes(16, 16);
        stripes.SetRGB(wxRect(0, 0, 16, 8), 250, 250, 250);
        image = wxString::FromUTF8(images.File("stripes.png").c_str());
        ASSERT_TRUE(stripes.SaveFile(image, wxBITMAP_TYPE_PNG));
        editor = std::make_unique<UniformEditor>(figures, history, "James");
    }
    wxString Folder() const { return qvt::misc::GetUniformsDir(true) + "James/"; }

    qvt::test::TempDir images;
    wxString image;
    ModelControl figures;
    qvt::edits::History history;
    std::unique_ptr<UniformEditor> editor;
};

TEST_F(UniformEditorTest, EditsAreStepsOfTheEditorsHistoryAndSaveAsWritesThemOut)
{
    ASSERT_TRUE(editor->GetUniform());
    EXPECT_EQ(editor->GetUniform()->GetName(), "Quorvant");
    ASSERT_TRUE(editor->GetCurrentPart());
    EXPECT_EQ(editor->GetCurrentPart()->name, "Jacket");
    UniformPart& jacket = *editor->GetCurrentPart();

    EXPECT_TRUE(editor->ChangeColour(wxColour(200, 16, 32), false));
    EXPECT_TRUE(editor->LoadImage(image, false));
    EXPECT_FALSE(editor->LoadImage(image + ".gone", false));  // nothing recorded
    ModelGroup& james = *editor->GetGroup();
    editor->ChangeAccessory("Body", nullptr);  // the sash comes off
    EXPECT_FALSE(editor->FindAttachedAccessory("Body"));
    EXPECT_TRUE(history.CanUndo());
    EXPECT_FALSE(qvt::edits::History::OfDrill().CanUndo());

    history.Undo();
    EXPECT_EQ(editor->FindAttachedAccessory("Body"), james.GetUniformPartByName("Sash"));
    history.Redo();
    history.Undo();
    history.Undo();  // the texture: the jacket had no picture before, so it keeps the new one
    EXPECT_EQ(editor->GetUniform()->GetRegion(100).GetColourMapFile().GetFullPath(), image);
    history.Redo();
    history.Redo();

    editor->SetCurrentPart(&jacket);
    wxString why;
    ASSERT_TRUE(editor->SaveAs("Test", "Drill Writer", false, nullptr, why)) << why;
    EXPECT_FALSE(history.CanUndo());
    ASSERT_TRUE(editor->GetUniform());
    EXPECT_EQ(editor->GetUniform()->GetName(), "Test");
    EXPECT_EQ(editor->GetUniform()->GetFileName(), "Test.uni");
    const std::string uni = qvt::test::ReadBytes(Path(Folder() + "Test.uni"));
    EXPECT_NE(uni.find("Directory = Test/\r\n"), std::string::npos);
    EXPECT_NE(uni.find("Creator = Drill Writer\r\n"), std::string::npos);
    EXPECT_NE(uni.find("Accessory = Shako_mesh.xmf\r\n"), std::string::npos);
    EXPECT_EQ(uni.find("Sash_mesh.xmf"), std::string::npos);
    EXPECT_NE(uni.find("100\t=\tJacket_material.xrf\r\n"), std::string::npos);
    const std::string jacketFile = qvt::test::ReadBytes(Path(Folder() + "Test/Jacket_material.xrf"));
    EXPECT_NE(jacketFile.find("<DIFFUSE>200 16 32 255</DIFFUSE>"), std::string::npos);
    EXPECT_NE(jacketFile.find("<MAP>Jacket.png</MAP>"), std::string::npos);
    EXPECT_EQ(qvt::test::ReadBytes(Path(Folder() + "Test/Jacket.png")), qvt::test::ReadBytes(Path(image)));
    EXPECT_TRUE(fs::exists(Path(Folder() + "Test/Banner.jpg")));
    EXPECT_TRUE(james.GetUniformProfile("Test"));

    // The same name again: the next free file, the name as typed.
    ASSERT_TRUE(editor->SaveAs("Test", "", true, nullptr, why)) << why;
    EXPECT_EQ(editor->GetUniform()->GetFileName(), "Test(1).uni");
    EXPECT_EQ(editor->GetUniform()->GetName(), "Test");
    for (const char* bad : {"", "../Evil", "a/b"})
        EXPECT_FALSE(editor->SaveAs(bad, "", false, nullptr, why)) << bad;
}

TEST_F(UniformEditorTest, AHeadChoiceReplacesTheShakoAndUndoPutsBackShakoAndPlume)
{
    ModelGroup& james = *editor->GetGroup();
    UniformPart* shako = james.GetUniformPartByName("Shako");
    UniformPart* plume = james.GetUniformPartByName("Plume");
    ASSERT_TRUE(shako && plume);
    using Worn = std::vector<UniformPart*>;
    const Worn stock{shako, plume};
    ASSERT_EQ(editor->WornOn("Head"), stock);
    struct Case {
        const char* choice;
        UniformPart* part;
        Worn after;
    };
    const Case cases[] = {{"None", nullptr, {plume}}, {"Plume", plume, {plume}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        editor->ChangeAccessory("Head", c.part);
        EXPECT_EQ(editor->WornOn("Head"), c.after);
        history.Undo();
        EXPECT_EQ(editor->WornOn("Head"), stock);
        EXPECT_EQ(editor->FindAttachedAccessory("Head"), shako);
        history.Redo();
        EXPECT_EQ(editor->WornOn("Head"), c.after);
        history.Undo();
    }
    // The shako again, as the choice showed it: no step.
    editor->ChangeAccessory("Head", shako);
    EXPECT_EQ(editor->WornOn("Head"), stock);

    // What the figure wears after the undo is saved: both.
    wxString why;
    ASSERT_TRUE(editor->SaveAs("Test", "", false, nullptr, why)) << why;
    const std::string uni = qvt::test::ReadBytes(Path(Folder() + "Test.uni"));
    EXPECT_NE(uni.find("Accessory = Shako_mesh.xmf\r\nAccessory = Plume_mesh.xmf\r\n"), std::string::npos);
}

TEST_F(UniformEditorTest, AFailedSaveSaysSoKeepsTheFilesAndTheHistoryUnsaved)
{
    wxString why;
    ASSERT_TRUE(editor->SaveAs("Test", "", false, nullptr, why)) << why;
    const std::string before = qvt::test::ReadBytes(Path(Folder() + "Test.uni"));
    editor->SetCurrentPart(editor->GetGroup()->GetUniformPartByName("Jacket"));
    ASSERT_TRUE(editor->ChangeColour(*wxBLUE, false));
    // The jacket's material file cannot be replaced: a folder stands in its place.
    fs::remove(Path(Folder() + "Test/Jacket_material.xrf"));
    fs::create_directory(Path(Folder() + "Test/Jacket_material.xrf"));
    EXPECT_FALSE(editor->Save(nullptr, why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(history.IsSaved());
    EXPECT_EQ(qvt::test::ReadBytes(Path(Folder() + "Test.uni")), before);

    // Save As the same: a file stands where its material folder would be made.
    qvt::test::WriteBytes(Path(Folder() + "Other"), "in the way");
    why.clear();
    EXPECT_FALSE(editor->SaveAs("Other", "", false, nullptr, why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(history.IsSaved());
    EXPECT_TRUE(history.CanUndo());
    EXPECT_FALSE(fs::exists(Path(Folder() + "Other.uni")));
    EXPECT_EQ(editor->GetUniform()->GetName(), "Test");
}

TEST_F(UniformEditorTest, AnotherUniformShownAfterASavedColourWearsItsOwnColours)
{
    UniformPart& jacket = *editor->GetGroup()->GetUniformPartByName("Jacket");
    editor->SetCurrentPart(&jacket);
    ASSERT_TRUE(editor->ChangeColour(wxColour(200, 16, 32), false));
    wxString why;
    ASSERT_TRUE(editor->SaveAs("Red", "", false, nullptr, why)) << why;
    // The list's choice of the built-in uniform, nothing unsaved: it shows, and a copy saves, with its own jacket.
    editor->ShowUniform(nullptr);
    ASSERT_EQ(editor->GetUniform()->GetName(), "Quorvant");
    EXPECT_TRUE(jacket.colourOff);
    ASSERT_TRUE(editor->SaveAs("Plain", "", false, nullptr, why)) << why;
    const std::string red = qvt::test::ReadBytes(Path(Folder() + "Red/Jacket_material.xrf"));
    const std::string plain = qvt::test::ReadBytes(Path(Folder() + "Plain/Jacket_material.xrf"));
    EXPECT_NE(red.find("<DIFFUSE>200 16 32 255</DIFFUSE>"), std::string::npos);
    EXPECT_EQ(plain.find("200 16 32"), std::string::npos) << plain;
    // The red uniform chosen again shows red, from its own materials.
    ASSERT_TRUE(editor->ReloadUniform(Folder() + "Red.uni"));
    const Uniform& shown = *editor->GetUniform();
    CalCoreMaterial* material = editor->GetCoreMaterial(jacket.id, shown.GetRegionMaterialId(jacket.id));
    ASSERT_TRUE(material);
    EXPECT_EQ(int(material->getDiffuseColor().red), 200);
}

TEST_F(UniformEditorTest, DeleteRemovesOnlyTheUniformsOwnFolderInsideTheFigures)
{
    wxString why;
    ASSERT_TRUE(editor->SaveAs("Test", "", false, nullptr, why)) << why;
    qvt::test::WriteBytes(Path(qvt::misc::GetUniformsDir(true) + "keep.txt"), "keep");
    Uniform& test = *editor->GetUniform();
    for (const char* directory : {"../", "../../", "", "Test/../../"}) {
        test.SetDirectory(directory);
        EXPECT_FALSE(editor->DeleteUniform(why)) << directory;
    }
    EXPECT_TRUE(fs::exists(Path(Folder() + "Test.uni")));
    test.SetDirectory("Test/");
    // An unsaved edit goes with the uniform: no step is left to replay onto the one shown next.
    editor->SetCurrentPart(editor->GetGroup()->GetUniformPartByName("Jacket"));
    ASSERT_TRUE(editor->LoadImage(image, false));
    ASSERT_TRUE(editor->DeleteUniform(why)) << why;
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(fs::exists(Path(Folder() + "Test.uni")));
    EXPECT_FALSE(fs::exists(Path(Folder() + "Test")));
    EXPECT_TRUE(fs::exists(Path(qvt::misc::GetUniformsDir(true) + "keep.txt")));
    EXPECT_TRUE(fs::exists(Path(Folder())));
    EXPECT_EQ(editor->GetUniform()->GetName(), "Quorvant");
}

}  // namespace
