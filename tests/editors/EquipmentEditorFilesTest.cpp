// The drum-set and flag editors on real packages in the test's own home, through their windowless editors on the
// real figures: New, a name and Accept write the package and list it; a picture loaded and undone; an export that
// leaves the item's own file alone, so that Delete removes only the folder's copy; imports (one from the folder
// refused, one under a taken name kept apart until Save As); names that may not be used; a save that fails; the
// default profile and its fallbacks; the flag's look as one step per change.

#include "app/wxTranslationHelper.h"
#include "editors/DrumSetEditor.h"
#include "editors/FlagEditor.h"
#include "edits/History.h"
#include "figures/DefaultEquipment.h"
#include "figures/DrumSetSingleton.h"
#include "figures/EquipmentTestSupport.h"
#include "figures/FlagSingleton.h"
#include "figures/ModelControl.h"
#include "figures/ModelGroup.h"
#include "figures/ModelSetInstance.h"
#include "foundation/Misc.h"
#include "support/TempDir.h"

#include <wx/defs.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <gtest/gtest.h>

#include <algorithm>


namespace {

using qvt::editors::DrumSetEditor;
using qvt::editors::FlagEditor;
using qvt::test::Solid;

class EquipmentEditorFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qvt::figures::InstallDefaultEquipment());
        DrumSetSingleton::DestroyInstance();
        FlagSingleton::DestroyInstance();
        picture = wxString::FromUTF8(scratch.File("stripes.png").c_str());
        wxImage stripes = Solid(64, 64, 250, 250, 250);
        stripes.SetRGB(wxRect(0, 0, 64, 16), 200, 20, 40);
        ASSERT_TRUE(stripes.SaveFile(picture, wxBITMAP_TYPE_PNG));
    }
    std::unique_ptr<DrumSetEditor> Drums()
    {
        return std::make_unique<DrumSetEditor>(&figures, -1, history,
                                               [this](const wxString& text) { told.push_back(text); });
    }
    std::unique_ptr<FlagEditor> Flags(int instance = -1)
    {
        return std::make_unique<FlagEditor>(&figures, instance, history,
                                            [this](const wxString& text) { told.push_back(text); }, nullptr,
                                            [this] { return now; });
    }
    static wxString DrumFile(const wxString& file) { return qvt::misc::GetDrumsDir(true) + file; }
    static wxString FlagFile(const wxString& file) { return qvt::misc::GetFlagsDir(true) + file; }
    static int Ask(int answer, int& asked)
    {
        ++asked;
        return answer;
    }

    qvt::test::TempDir scratch;
    wxString picture;
    ModelControl figures;
    qvt::edits::History history;
    std::vector<wxString> told;
    qvt::editors::SliderBursts::Clock::time_point now{};
};

TEST_F(EquipmentEditorFilesTest, NewNamedAndAcceptedIsAPackageOfTheFolderAndListed)
{
    auto editor = Drums();
    ASSERT_TRUE(editor->ShowDefault());
    EXPECT_EQ(editor->GetName(), "Quorvant Blue");
    ASSERT_TRUE(editor->BeginNew({}));
    EXPECT_TRUE(editor->IsNameEntry());
    EXPECT_EQ(editor->GetName(), "");
    EXPECT_FALSE(editor->Controls("").accept) << "Accept waits for a name";
    EXPECT_FALSE(editor->Controls("quorvant blue").accept) << "another's name in another case";
    EXPECT_TRUE(editor->Controls("Blue2").accept);

    EXPECT_FALSE(editor->Accept("", "Me"));
    EXPECT_FALSE(editor->Accept("../Blue2", "Me"));
    EXPECT_EQ(told.size(), 2u);
    EXPECT_TRUE(editor->IsNameEntry()) << "name entry goes on after a name that may not be used";
    EXPECT_FALSE(wxFileExists(qvt::misc::GetQvtDocumentsDir(true) + "Blue2.drum"));

    ASSERT_TRUE(editor->Accept("Blue2", "Me"));
    EXPECT_FALSE(editor->IsNameEntry());
    EXPECT_TRUE(wxFileExists(DrumFile("Blue2.drum")));
    EXPECT_EQ(editor->GetDrumSet().GetFileName().GetFullPath(), DrumFile("Blue2.drum"));
    const std::vector<wxString> listed = editor->ProfileNames();
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Blue2"), listed.end());
    DrumSet reread;
    ASSERT_TRUE(reread.LoadProfile(DrumFile("Blue2.drum")));
    EXPECT_EQ(reread.GetCreator(), "Me");
    EXPECT_TRUE(editor->IsPackaged());
    EXPECT_FALSE(editor->HasUnsavedChanges());
}

TEST_F(EquipmentEditorFilesTest, ATextureLoadIsOneStepThatUndoTakesBack)
{
    auto editor = Drums();
    ASSERT_TRUE(editor->ShowDefault());
    const wxImage before = editor->GetDrumSet().GetDrum(DRUM_SNARE)->GetTexture();
    ASSERT_TRUE(before.IsOk());
    ASSERT_TRUE(editor->LoadTexture(picture));
    const wxImage loaded = editor->GetDrumSet().GetDrum(DRUM_SNARE)->GetTexture();
    EXPECT_NE(loaded.GetRed(8, 8), before.GetRed(8, 8));
    EXPECT_TRUE(editor->HasUnsavedChanges());
    EXPECT_FALSE(editor->LoadTexture(picture + ".gone"));  // told, nothing recorded
    EXPECT_EQ(told.size(), 1u);

    history.Undo();
    const wxImage undone = editor->GetDrumSet().GetDrum(DRUM_SNARE)->GetTexture();
    EXPECT_EQ(undone.GetRed(8, 8), before.GetRed(8, 8));
    EXPECT_EQ(undone.GetBlue(300, 300), before.GetBlue(300, 300));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(editor->HasUnsavedChanges());

    // Changed again and left for another drum set: No takes the change back; the history starts anew, so that no
    // undo puts this drum set's pictures onto the next one.
    ASSERT_TRUE(editor->LoadTexture(picture));
    editor->BeginSaveAs();
    ASSERT_TRUE(editor->Accept("Other", ""));
    ASSERT_TRUE(editor->ShowProfile("Quorvant Blue"));
    ASSERT_TRUE(editor->LoadTexture(picture));
    int asked = 0;
    ASSERT_TRUE(editor->Leave([&] { return Ask(wxNO, asked); }, true));
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(editor->ShowProfile("Other"));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo()) << "a redo would put the picture taken back from the other drum set onto this one";
    ASSERT_TRUE(editor->ShowProfile("Quorvant Blue"));
    EXPECT_EQ(editor->GetDrumSet().GetDrum(DRUM_SNARE)->GetTexture().GetRed(8, 8), before.GetRed(8, 8));
}

TEST_F(EquipmentEditorFilesTest, ExportKeepsTheItemsOwnFileSoDeleteRemovesOnlyTheFoldersCopy)
{
    const qvt::test::TempDir exported;
    auto flags = Flags();
    ASSERT_TRUE(flags->ShowDefault());
    ASSERT_TRUE(flags->BeginNew({}));
    ASSERT_TRUE(flags->Accept("Silk", "Me"));
    const wxString own = FlagFile("Silk.flag");
    ASSERT_TRUE(flags->Export(wxString::FromUTF8(exported.Path().c_str())));
    const wxString copy = wxString::FromUTF8(exported.File("Silk.flag").c_str());
    EXPECT_TRUE(wxFileExists(copy));
    EXPECT_EQ(flags->GetFlag().GetFileName().GetFullPath(), own);

    ASSERT_TRUE(flags->Delete());
    EXPECT_FALSE(wxFileExists(own));
    EXPECT_TRUE(wxFileExists(copy));
    EXPECT_EQ(flags->GetName(), "Flag1") << "the default flag is shown after a delete";
    EXPECT_EQ(FlagSingleton::GetInstance()->GetFlagProfileByName("Silk"), nullptr);
}

TEST_F(EquipmentEditorFilesTest, ImportsFromTheFolderAreRefusedAndATakenNameReplacesNoOthersPackage)
{
    auto editor = Drums();
    ASSERT_TRUE(editor->ShowDefault());
    EXPECT_FALSE(editor->Import(DrumFile("Quorvant Blue.drum")));
    EXPECT_EQ(told.back(), "That drumSet is already in the system.");

    // A package from elsewhere named like the folder's default, with other pictures.
    DrumSet other;
    other.SetName("Quorvant Blue");
    other.SetBanner(Solid(16, 8, 10, 200, 10));
    other.SetTexture(Solid(32, 32, 10, 200, 10), "Snare");
    const wxString outside = wxString::FromUTF8(scratch.File("Quorvant Blue.drum").c_str());
    ASSERT_TRUE(other.SaveDrumSet(outside));
    ASSERT_TRUE(wxFileExists(DrumFile("Quorvant Blue.drum")));
    const wxULongLong sizeBefore = wxFileName::GetSize(DrumFile("Quorvant Blue.drum"));

    EXPECT_FALSE(editor->Import(outside));
    EXPECT_TRUE(editor->IsForeign());
    EXPECT_FALSE(editor->IsPackaged());
    EXPECT_FALSE(editor->Controls(editor->GetName()).save);
    EXPECT_FALSE(editor->Controls(editor->GetName()).remove);
    EXPECT_TRUE(editor->HasUnsavedChanges()) << "the imported drum set lives in no package of the folder";
    EXPECT_FALSE(editor->Save());
    EXPECT_FALSE(editor->Delete());
    EXPECT_EQ(wxFileName::GetSize(DrumFile("Quorvant Blue.drum")), sizeBefore);
    EXPECT_TRUE(wxFileExists(outside));
    // Leaving it asks; a save answering Yes is refused, so the drum set stays.
    int asked = 0;
    EXPECT_FALSE(editor->Leave([&] { return Ask(wxYES, asked); }, true));
    EXPECT_EQ(asked, 1);

    editor->BeginSaveAs();
    ASSERT_TRUE(editor->Accept("Green", "Me"));
    EXPECT_FALSE(editor->IsForeign());
    EXPECT_TRUE(wxFileExists(DrumFile("Green.drum")));
    EXPECT_EQ(wxFileName::GetSize(DrumFile("Quorvant Blue.drum")), sizeBefore);
    EXPECT_EQ(editor->GetDrumSet().GetDrum(DRUM_SNARE)->GetTexture().GetGreen(4, 4), 200);

    // A free name: saved into the folder, listed and shown.
    other.SetName("Lime");
    const wxString lime = wxString::FromUTF8(scratch.File("lime.drum").c_str());
    ASSERT_TRUE(other.SaveDrumSet(lime));
    ASSERT_TRUE(editor->Import(lime));
    EXPECT_TRUE(wxFileExists(DrumFile("Lime.drum")));
    EXPECT_NE(DrumSetSingleton::GetInstance()->GetDrumSetProfileByName("Lime"), nullptr);
    EXPECT_TRUE(editor->IsPackaged());
    EXPECT_FALSE(editor->HasUnsavedChanges());
}

TEST_F(EquipmentEditorFilesTest, ASaveThatFailsSaysSoAndLeavesTheChangesUnsaved)
{
    auto editor = Drums();
    ASSERT_TRUE(editor->ShowDefault());
    ASSERT_TRUE(editor->LoadTexture(picture));
    // The package's place taken by a folder that is not empty: no save can put a file there, not even root's.
    const wxString package = DrumFile("Quorvant Blue.drum");
    ASSERT_TRUE(wxRemoveFile(package));
    ASSERT_TRUE(wxMkdir(package));
    wxFile(package + "/kept", wxFile::write).Write("kept");
    EXPECT_FALSE(editor->Save());
    EXPECT_FALSE(told.empty());
    EXPECT_TRUE(editor->HasUnsavedChanges());
    EXPECT_TRUE(wxFileExists(package + "/kept"));
    EXPECT_NE(DrumSetSingleton::GetInstance()->GetDrumSetProfileByName("Quorvant Blue"), nullptr);
}

TEST_F(EquipmentEditorFilesTest, TheDefaultProfileFallsBackToTheFirstListedAndElseNone)
{
    // Only "Crimson" and "Amber": the first listed is shown.
    for (const wxString& file : {DrumFile("Quorvant Blue.drum"), FlagFile("Flag1.flag")})
        ASSERT_TRUE(wxRemoveFile(file));
    for (const char* name : {"Crimson", "Amber"}) {
        DrumSet set;
        set.SetName(name);
        set.SetBanner(Solid(16, 8, 1, 2, 3));
        ASSERT_TRUE(set.SaveDrumSetToDrumsFolder());
        Flag flag;
        flag.SetName(name);
        flag.SetTexture(Solid(8, 8, 1, 2, 3));
        flag.SetShape(Solid(8, 8, 255, 255, 255));
        flag.SetBanner(Solid(16, 8, 1, 2, 3));
        ASSERT_TRUE(flag.SaveFlagToFlagsFolder());
    }
    DrumSetSingleton::DestroyInstance();
    FlagSingleton::DestroyInstance();
    const wxString drumFirst = DrumSetSingleton::GetInstance()->GetDrumSetProfileAt(0)->GetName();
    const wxString flagFirst = FlagSingleton::GetInstance()->GetFlagProfileAt(0)->GetName();
    {
        auto drums = Drums();
        ASSERT_TRUE(drums->ShowDefault());
        EXPECT_EQ(drums->GetName(), drumFirst);
        auto flags = Flags();
        ASSERT_TRUE(flags->ShowDefault());
        EXPECT_EQ(flags->GetName(), flagFirst);
    }
    // None at all: nothing is shown, the item stays empty.
    for (const char* name : {"Crimson", "Amber"}) {
        ASSERT_TRUE(wxRemoveFile(DrumFile(wxString(name) + ".drum")));
        ASSERT_TRUE(wxRemoveFile(FlagFile(wxString(name) + ".flag")));
    }
    DrumSetSingleton::DestroyInstance();
    FlagSingleton::DestroyInstance();
    auto drums = Drums();
    EXPECT_FALSE(drums->ShowDefault());
    EXPECT_EQ(drums->GetName(), "");
    auto flags = Flags();
    EXPECT_FALSE(flags->ShowDefault());
    EXPECT_EQ(flags->GetName(), "");
}

TEST_F(EquipmentEditorFilesTest, EachChangeOfTheFlagsLookIsOneStepAndNoChangeOfANonEditableFlagIsUnsaved)
{
    ModelGroup* sally = figures.GetModelGroup("Sally");
    ASSERT_NE(sally, nullptr);
    const int instance = figures.NewModelSetInstance("Sally");
    auto flags = Flags(instance);
    ASSERT_TRUE(flags->ShowDefault());
    // The figure shows the editor's own flag, not the listed one of its name.
    EXPECT_EQ(sally->GetModelSetInstance(instance)->GetFlag(), &flags->GetFlag());
    int markers = 0;
    flags->SetColour(wxColour(200, 30, 30));
    EXPECT_TRUE(flags->GetFlag().IsColourOverlay()) << "a colour picked tints the cloth";
    flags->SetPoleColour(*wxBLUE);
    flags->SetOpacity(120, &markers);
    ASSERT_TRUE(flags->LoadTexture(picture));
    flags->SetScale(FlagEditor::Axis::Horizontal, 150, &markers);
    flags->RemoveTexture();
    EXPECT_EQ(flags->GetFlag().GetScaleX(), 1.0f);
    // Undone step by step back to the flag as loaded.
    for (int steps = 0; steps < 6; ++steps)
        history.Undo();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(flags->GetFlag().IsColourOverlay());
    EXPECT_EQ(flags->GetFlag().GetOpacity(), 255);
    EXPECT_NE(flags->GetFlag().GetPoleColour(), *wxBLUE);
    EXPECT_FALSE(flags->HasUnsavedChanges());

    // A flag whose package says it is not editable: its look changes, nothing counts as unsaved.
    flags->GetFlag().SetEditable(false);
    flags->SetColour(*wxGREEN);
    EXPECT_FALSE(flags->HasUnsavedChanges());
    EXPECT_FALSE(flags->Controls("").save);
    flags->BeginSaveAs();
    ASSERT_TRUE(flags->Accept("Green Silk", ""));
    EXPECT_TRUE(flags->GetFlag().IsEditable());
    Flag reread;
    ASSERT_TRUE(reread.LoadProfile(wxFileName(FlagFile("Green Silk.flag"))));
    EXPECT_TRUE(reread.IsEditable());
}

TEST_F(EquipmentEditorFilesTest, WhatTheEditorsTellOfAFileThatFailsIsInTheUsersLanguage)
{
    const wxString junk = wxString::FromUTF8(scratch.File("junk").c_str());
    ASSERT_TRUE(wxFile(junk + ".flag", wxFile::write).Write("no package"));
    ASSERT_TRUE(wxFile(junk + ".drum", wxFile::write).Write("no package"));
    // What the editors tell: a damaged package imported, a package gone before Delete, a save that cannot write.
    const auto failures = [&] {
        told.clear();
        EXPECT_FALSE(Flags()->Import(junk + ".flag"));
        EXPECT_FALSE(Drums()->Import(junk + ".drum"));
        auto drums = Drums();
        EXPECT_TRUE(drums->ShowDefault());
        drums->BeginSaveAs();
        EXPECT_TRUE(drums->Accept("Gone", ""));
        EXPECT_TRUE(wxRemoveFile(DrumFile("Gone.drum")));
        EXPECT_FALSE(drums->Delete());
        auto flags = Flags();
        EXPECT_TRUE(flags->ShowDefault());
        flags->BeginSaveAs();
        EXPECT_TRUE(flags->Accept("Kept", ""));
        flags->SetColour(*wxRED);
        EXPECT_TRUE(wxRemoveFile(FlagFile("Kept.flag")));
        EXPECT_TRUE(wxMkdir(FlagFile("Kept.flag")));
        wxFile(FlagFile("Kept.flag/kept"), wxFile::write).Write("kept");
        EXPECT_FALSE(flags->Save());
        EXPECT_TRUE(wxFileName::Rmdir(FlagFile("Kept.flag"), wxPATH_RMDIR_RECURSIVE));
        // The lists read the folder afresh, where neither name is taken any more.
        DrumSetSingleton::DestroyInstance();
        FlagSingleton::DestroyInstance();
        return told;
    };
    const std::vector<wxString> english = failures();
    std::vector<wxString> spanish;
    {
        wxTranslationHelper helper;
        helper.prv_CreateLocale(wxLANGUAGE_SPANISH);
        spanish = failures();
    }
    // The language leaves with the helper; the choice it stored at its end is taken back.
    ASSERT_TRUE(qvt::misc::WriteStoreString("Quorvant", "wxTranslation_Language", ""));
    ASSERT_EQ(english.size(), 4u);
    ASSERT_EQ(spanish.size(), english.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
        const wxArrayString englishLines = wxStringTokenize(english[i], "\n");
        for (const wxString& line : wxStringTokenize(spanish[i], "\n"))
            EXPECT_EQ(englishLines.Index(line), wxNOT_FOUND) << "left in English: " << line;
    }
}

}  // namespace
