// The drill the wizard's selections build, without the dialog: sections from presets, by hand and from an
// ensemble file (counts, numbers, tags, figures, the bull pen), the field from a preset, a custom size or a canvas
// file, and the production handed to the drill.

#include "drillfile/DrillDocument.h"
#include "field/BullPen.h"
#include "field/EquipmentTexture.h"
#include "field/Gui.h"
#include "forms/FormLine.h"
#include "foundation/Misc.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "performers/PerformerMetadataList.h"
#include "platform/Prompt.h"
#include "setdata/ProductionSegment.h"
#include "support/ScopedResources.h"
#include "support/TempDir.h"
#include "timeline/AudioTestSupport.h"
#include "timing/DrillMediaCtrl.h"
#include "undo/UndoSingleton.h"
#include "wizard/EnsemblePresets.h"
#include "wizard/NewDrillWizardSelections.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

class NewDrillWizardSelectionsTest : public ::testing::Test {
protected:
    // The equipment list and the figures of the build tree.
    void SetUp() override
    {
        Gui::DestroyInstance();
        Gui::GetInstance()->Reset();
        ASSERT_TRUE(Gui::GetInstance()->GetEquipmentTexture(2005));
    }

    // The performers as "number tag instrument figure" in UTF-8, in list order.
    std::vector<std::string> Made() const
    {
        std::vector<std::string> made;
        for (const auto& performer : PerformerListSingleton::GetPerformers())
            made.push_back((performer->GetName() + " " + wxString::FromUTF8(performer->GetTag()) + " " +
                            performer->GetInstrument() + " " + performer->GetModel())
                               .utf8_string());
        return made;
    }
    int BullPenRows() const { return Gui::GetInstance()->GetBullPen()->GetNumberOfForms(); }
    void Apply() { selections.Apply(*DrillDocument::GetInstance()); }
    // The selections hold the ensemble file of that text, as its loading would leave them; false when it was not
    // read.
    bool HoldEnsemble(const char* json)
    {
        qvt::test::TempDir folder;
        const std::string path = folder.File("ensemble.json");
        std::ofstream(path) << json;
        selections.SetEnsemble(DrillDocument::GetInstance()->LoadEnsemble(path));
        return selections.HasEnsemble();
    }

    qvt::test::ScopedResources m_buildTree{""};
    NewDrillWizardSelections selections;
};

TEST_F(NewDrillWizardSelectionsTest, APresetMakesItsSectionsOnceEachARowOfTheBullPen)
{
    const EnsemblePreset* drumline = EnsemblePresets::FindByLabel("Drumline Small (6)");
    ASSERT_TRUE(drumline);
    // Chosen twice, the list is the preset's once.
    selections.UsePreset(drumline);
    selections.UsePreset(drumline);
    ASSERT_EQ(selections.GetSectionCount(), 5);
    Apply();
    // Consecutive numbers; tags of the section's letter counting within each instrument.
    EXPECT_EQ(Made(), (std::vector<std::string>{"1 S1 snare James", "2 S2 snare James", "3 N1 tenorDrums James",
                                                "4 D1 bass24 James", "5 D1 bass26 James", "6 D1 bass28 James"}));
    ASSERT_EQ(BullPenRows(), 5);
    // Every performer waits behind the back edge of the field, a row per section.
    const float backEdge = Gui::GetInstance()->GetHalfSize().y;
    std::set<float> rows;
    for (const auto& performer : PerformerListSingleton::GetPerformers()) {
        const VECTOR3 at = performer->GetCurrentPosition().GetPosition();
        EXPECT_GT(at.y, backEdge) << performer->GetName();
        rows.insert(at.y);
    }
    EXPECT_EQ(rows.size(), 5u);
}

TEST_F(NewDrillWizardSelectionsTest, EveryPresetFindsAllItsKindsAndItsLabelShowsItsTotal)
{
    for (const EnsemblePreset& preset : EnsemblePresets::All()) {
        selections.UsePreset(&preset);
        int made = 0;
        for (int i = 0; i < selections.GetSectionCount(); ++i)
            made += selections.GetSection(i)->count;
        EXPECT_EQ(selections.GetSectionCount(), static_cast<int>(preset.sections.size())) << preset.name;
        EXPECT_EQ(made, preset.Total()) << preset.name;
    }
    EXPECT_EQ(EnsemblePresets::All()[2].Label(), "Band Medium (90)");
    EXPECT_EQ(EnsemblePresets::All()[3].Label(), "Band Large (147)");
    EXPECT_EQ(EnsemblePresets::All()[6].Label(), "Drumcorps Large (125)");
    EXPECT_FALSE(EnsemblePresets::FindByLabel("Band Large (152)"));
    EXPECT_FALSE(EnsemblePresets::FindByLabel(EnsemblePresets::NoneLabel()));
}

TEST_F(NewDrillWizardSelectionsTest, SectionsOfOneInstrumentContinueOneNumberingAndEmptySectionsMakeNoRow)
{
    selections.AddSectionById(1901, 2);
    selections.AddSectionById(2030, 1);
    selections.AddSectionById(1901, 0);
    selections.AddSectionById(1901, 2);
    EXPECT_FALSE(selections.AddSectionById(1234, 5));
    ASSERT_EQ(selections.GetSectionCount(), 4);
    EXPECT_EQ(selections.GetSection(1)->modelName, "Sally");
    EXPECT_EQ(selections.GetSection(1)->uniformName, "Quorvant");
    EXPECT_EQ(selections.GetSection(1)->uniformFile, "Quorvant.uni");
    Apply();
    EXPECT_EQ(Made(), (std::vector<std::string>{"1 T1 trumpet James", "2 T2 trumpet James", "3 G1 Rifle Sally",
                                                "4 T3 trumpet James", "5 T4 trumpet James"}));
    EXPECT_EQ(BullPenRows(), 3);
}

TEST_F(NewDrillWizardSelectionsTest, RemovingASectionClosesTheGapAndAnIndexOutsideChangesNothing)
{
    for (const int id : {1801, 1802, 1901})
        selections.AddSectionById(id, 1);
    selections.RemoveSection(3);
    selections.RemoveSection(-1);
    ASSERT_EQ(selections.GetSectionCount(), 3);
    selections.RemoveSection(0);
    ASSERT_EQ(selections.GetSectionCount(), 2);
    EXPECT_EQ(selections.GetSection(0)->equipment->id, 1802);
    EXPECT_EQ(selections.GetSection(1)->equipment->id, 1901);
    EXPECT_FALSE(selections.GetSection(2));
}

TEST_F(NewDrillWizardSelectionsTest, AnEnsembleFileGivesItsCountsAndTagsAndOtherSectionsTheirLetters)
{
    ASSERT_TRUE(HoldEnsemble(R"({"type": "QuorvantEnsemble", "performers": [
        {"type": "musician", "id": "1", "name": "Ann", "tag": "T10", "instrument": "trumpet", "chair": "1st"},
        {"type": "guard", "id": "2", "name": "Bea", "tag": "Ñ1", "instrument": "Flag"},
        {"type": "musician", "id": "3", "name": "Cal", "tag": "T11", "instrument": "trumpet", "chair": "2nd"},
        {"type": "musician", "id": "4", "name": "Dee", "tag": "X1", "instrument": "kazoo"}]})"));
    // One section per instrument that names a kind: musicians first, then the guard; the kazoo names none. A tag
    // keeps its accent (it once went in as a Windows-1252 byte, which no view could show).
    selections.UseEnsembleSections();
    ASSERT_EQ(selections.GetSectionCount(), 2);
    EXPECT_EQ(selections.GetSection(0)->count, 2);
    EXPECT_EQ(selections.GetSection(1)->modelName, "Sally");
    // The file decides how many, whatever the section says; a section the file lacks keeps its count.
    selections.GetSection(0)->count = 40;
    selections.AddSectionById(1801, 2);
    Apply();
    EXPECT_EQ(Made(), (std::vector<std::string>{"1 T10 trumpet James", "2 T11 trumpet James", "3 Ñ1 Flag Sally",
                                                "4 S1 snare James", "5 S2 snare James"}));
    EXPECT_EQ(PerformerListSingleton::GetPerformers()[0]->GetDisplayName(), "Ann");
    // A preset drops the file.
    selections.UsePreset(nullptr);
    EXPECT_FALSE(selections.HasEnsemble());
    EXPECT_EQ(selections.GetSectionCount(), 0);
}

// An ensemble file spells its instruments as it likes: an instrument that names a kind only in another letter
// case (the program's own ensemble of a drill whose trumpets are "Trumpet") still gives its section, whose
// performers take the file's records; one that names no kind at all is still left out.
TEST_F(NewDrillWizardSelectionsTest, AnEnsembleInstrumentInAnotherLetterCaseStillGivesItsSection)
{
    ASSERT_TRUE(HoldEnsemble(R"({"type": "QuorvantEnsemble", "performers": [
        {"type": "musician", "id": "1", "name": "Ann", "tag": "T1", "instrument": "Trumpet", "chair": "1st"},
        {"type": "musician", "id": "2", "name": "Ben", "tag": "T2", "instrument": "TRUMPET"},
        {"type": "guard", "id": "3", "name": "Bea", "tag": "F1", "instrument": "flag"},
        {"type": "musician", "id": "4", "name": "Dee", "tag": "X1", "instrument": "Kazoo"}]})"));
    selections.UseEnsembleSections();
    ASSERT_EQ(selections.GetSectionCount(), 3);
    const struct {
        const char* kind;
        int count;
        const char* figure;
    } sections[] = {{"trumpet", 1, "James"}, {"trumpet", 1, "James"}, {"Flag", 1, "Sally"}};
    for (int i = 0; i < 3; ++i) {
        const NewDrillWizardSection* section = selections.GetSection(i);
        ASSERT_TRUE(section && section->equipment) << i;
        EXPECT_EQ(section->equipment->name, sections[i].kind) << i;
        EXPECT_EQ(section->count, sections[i].count) << i;
        EXPECT_EQ(section->modelName, sections[i].figure) << i;
    }
    Apply();
    EXPECT_EQ(Made(), (std::vector<std::string>{"1 T2 TRUMPET James", "2 T1 Trumpet James", "3 F1 flag Sally"}));
    EXPECT_EQ(PerformerListSingleton::GetPerformers()[1]->GetDisplayName(), "Ann");
    EXPECT_EQ(BullPenRows(), 3);
}

TEST_F(NewDrillWizardSelectionsTest, ASectionWithoutAFigureStillGetsItsPerformersInNoUniform)
{
    NewDrillWizardSection* section = selections.AddSection();
    section->equipment = Gui::GetInstance()->GetEquipmentTexture(2040);
    section->modelName = "Nobody";
    section->uniformName = "Quorvant";
    section->count = 2;
    EXPECT_TRUE(NewDrillWizardSelections::UniformsOf("Nobody").empty());
    Apply();
    EXPECT_EQ(Made(), (std::vector<std::string>{"1 G1 Saber Nobody", "2 G2 Saber Nobody"}));
}

TEST_F(NewDrillWizardSelectionsTest, OnlyACustomFloorTakesTheSizeAndGridAndACanvasFileTakesEverything)
{
    struct Case {
        int type;
        float width;
        float majorWide;
        int minorDeep;
    };
    // The football fields keep their own size and grid; the others take the page's.
    const Case cases[] = {{FIELD_COLLEGE, 360.0f, 7.5f, 4}, {FIELD_HIGH_SCHOOL, 360.0f, 7.5f, 4},
                          {FIELD_CUSTOM, 90.0f, 5.0f, 3}, {FIELD_PROFESSIONAL, 90.0f, 5.0f, 3}};
    Gui* field = Gui::GetInstance();
    for (const Case& c : cases) {
        NewDrillWizardSelections choice;
        choice.SetFieldType(c.type);
        choice.SetFieldSize(VECTOR2(90.0f, 60.0f));
        choice.SetGridDistance(VECTOR2(5.0f, 5.0f));
        choice.SetGridDivisions(2, 3);
        choice.SetCanvasColour(wxColour(10, 20, 30));
        choice.Apply(*DrillDocument::GetInstance());
        EXPECT_EQ(field->GetFieldType(), c.type);
        EXPECT_FLOAT_EQ(field->GetCanvasWidthFeet(), c.width) << c.type;
        EXPECT_FLOAT_EQ(field->GetGridDistanceBetweenMajorLines(0), c.majorWide) << c.type;
        EXPECT_EQ(field->GetDepthGridDivisions(), c.minorDeep) << c.type;
        EXPECT_EQ(field->GetColour(COLOUR_CANVAS), wxColour(10, 20, 30)) << c.type;
    }

    // A canvas file of 200 ft: the preset, size, grid and colour of the page do not count.
    qvt::test::TempDir folder;
    const wxString canvas = folder.File("floor.cnv");
    field->SetFieldType(FIELD_CUSTOM, true);
    field->SetFieldSize(200.0f, 100.0f);
    ASSERT_TRUE(field->SaveField(canvas));
    field->SetFieldType(FIELD_COLLEGE, true);
    selections.SetUseCanvasFile(true);
    selections.SetCanvasFile(canvas);
    selections.SetFieldType(FIELD_PROFESSIONAL);
    selections.SetFieldSize(VECTOR2(90.0f, 60.0f));
    Apply();
    EXPECT_EQ(field->GetFieldType(), FIELD_CUSTOM);
    EXPECT_FLOAT_EQ(field->GetCanvasWidthFeet(), 200.0f);
}

TEST_F(NewDrillWizardSelectionsTest, TheProductionReachesTheDrillWithTheFirstWriterEverywhere)
{
    ProductionInfo& production = selections.GetProduction();
    production.SetName("Autumn Show");
    production.SetNumberOfSegments(3);
    production.GetSegment(0)->SetWriter("Kim");
    production.GetSegment(1)->SetTitle("Opener");
    Apply();
    const ProductionInfo& drill = DrillDocument::GetInstance()->GetProduction();
    EXPECT_EQ(drill.GetName(), "Autumn Show");
    ASSERT_EQ(drill.GetNumberOfSegments(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(drill.GetSegment(i)->GetWriter(), "Kim") << i;
    EXPECT_EQ(drill.GetSegment(1)->GetTitle(), "Opener");
    EXPECT_EQ(PerformerListSingleton::GetInstance()->GetNumberOfPerformers(), 0);
    EXPECT_EQ(BullPenRows(), 0);
}

// The show the wizard makes is the user's work until it is saved: closing, a new drill or an open asks first, also
// when the drill before it had just been saved.
TEST_F(NewDrillWizardSelectionsTest, TheDrillItMakesIsUnsaved)
{
    selections.UsePreset(EnsemblePresets::FindByLabel("Drumline Small (6)"));
    selections.GetProduction().SetName("Autumn Show");
    UndoSingleton::GetInstance()->SetSaved(true);
    ASSERT_FALSE(DrillDocument::GetInstance()->HasUnsavedChanges());
    Apply();
    EXPECT_EQ(PerformerListSingleton::GetInstance()->GetNumberOfPerformers(), 6);
    EXPECT_TRUE(DrillDocument::GetInstance()->HasUnsavedChanges());
}

// Music the productions page names from a folder that drills do not read music from is kept by its copy in the
// Music folder, for every production: the saved drill then plays it again when it is opened, without asking for it.
TEST_F(NewDrillWizardSelectionsTest, MusicFromAnotherFolderIsKeptWhereTheDrillFindsItAgain)
{
    qvt::test::UseSilentAudio();
    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt scopedPrompt{prompt};
    qvt::test::TempDir elsewhere("quorvant-downloads");
    qvt::test::TempDir drills("quorvant-drills");
    ProductionInfo& production = selections.GetProduction();
    production.SetNumberOfSegments(2);
    const char* const songs[] = {"wizard opener.wav", "wizard ballad.wav"};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(qvt::test::WriteTone(elsewhere.File(songs[i]), qvt::test::AudioFormat::Wav, 44100, 2, 300));
        production.GetSegment(i)->SetTitle(wxString::Format("Part %d", i + 1));
        production.GetSegment(i)->SetMusicPath(wxString::FromUTF8(elsewhere.File(songs[i]).c_str()));
    }
    Apply();
    DrillDocument& document = *DrillDocument::GetInstance();
    for (int i = 0; i < 2; ++i) {
        const wxString kept = document.GetProduction().GetSegment(i)->GetMusicPath();
        EXPECT_EQ(kept, qvt::misc::GetMusicDir(true) + songs[i]) << i;
        EXPECT_TRUE(wxFileExists(kept)) << i;
    }
    const wxString opener = document.GetProduction().GetSegment(0)->GetMusicPath();
    EXPECT_EQ(DrillMediaCtrl::GetInstance()->GetFileName(), opener);

    prompt.AnswerFileDialog("");  // no production file
    ASSERT_TRUE(document.Save(drills.File("Part 1.drl")));
    DrillMediaCtrl::DestroyInstance();
    document.NewDrill();
    const size_t asked = prompt.Questions().size();
    document.OpenFile(drills.File("Part 1.drl"));
    for (size_t i = asked; i < prompt.Questions().size(); ++i)
        EXPECT_FALSE(prompt.Questions()[i].message.Contains("wizard opener.wav")) << prompt.Questions()[i].message;
    EXPECT_TRUE(DrillMediaCtrl::GetInstance()->IsLoaded());
    EXPECT_EQ(DrillMediaCtrl::GetInstance()->GetFileName(), opener);
    EXPECT_EQ(document.GetCurrentSegment()->GetMusicPath(), opener);
    DrillMediaCtrl::DestroyInstance();
}

TEST_F(NewDrillWizardSelectionsTest, ApplyToAllDressesTheSectionsOfTheSameFigureOnly)
{
    for (const int id : {1901, 2030, 1801, 2040})
        selections.AddSectionById(id, 1);
    const WizardUniform gala{"Gala", "/u/James", "Gala.uni", wxString()};
    struct Case {
        int index;
        bool all;
        std::vector<int> dressed;
    };
    const Case cases[] = {{0, false, {0}}, {0, true, {0, 2}}, {3, true, {1, 3}}, {4, true, {}}};
    for (const Case& c : cases)
        EXPECT_EQ(selections.DressSections(c.index, gala, c.all), c.dressed) << c.index << c.all;
    EXPECT_EQ(selections.GetSection(2)->uniformName, "Gala");
    EXPECT_EQ(selections.GetSection(2)->uniformFile, "Gala.uni");
    EXPECT_EQ(selections.GetSection(2)->uniformFolder, "/u/James");
}

}  // namespace
