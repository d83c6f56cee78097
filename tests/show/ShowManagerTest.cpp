// The show manager without its panel: production titles, a new production cut out of the loaded drill after or
// before it, deleting and loading productions of a show saved on disk, drills added from elsewhere, the boundary
// set copied between neighbours, the ensemble's sections and the panel's enabling rules.

#include "drillfile/ShowArchiveTestSupport.h"
#include "edits/History.h"
#include "edits/SetEdits.h"
#include "field/BullPen.h"
#include "foundation/ProgramServices.h"
#include "performers/PerformerMetadataList.h"
#include "platform/FileRefusals.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CountEventState.h"
#include "show/ShowManager.h"
#include "support/JsonText.h"
#include "support/SyntheticDrill.h"
#include "tools/FakeToolHost.h"

#include <rapidjson/document.h>

#include <functional>

namespace {

using qvt::show::ShowManager;

// The frame's answer while the manager loads a production: the load keeps the show.
class SwitchingServices : public qvt::ProgramServices {
public:
    bool IsSwitchingSegment() const override { return manager && manager->IsLoading(); }
    const ShowManager* manager = nullptr;
};

class ShowManagerTest : public qvt::test::DrillDocumentFixture {
protected:
    void TearDown() override
    {
        DrillMediaCtrl::DestroyInstance();
        DrillDocumentFixture::TearDown();
    }
    ShowManager& Manager()
    {
        if (!m_manager) {
            m_manager = std::make_unique<ShowManager>(host);
            services.manager = m_manager.get();
        }
        return *m_manager;
    }
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        const ProductionInfo& show = document->GetProduction();
        for (int i = 0; i < show.GetNumberOfSegments(); ++i)
            titles.push_back(show.GetSegmentAt(i)->GetTitle().ToStdString());
        return titles;
    }
    // A show of three productions whose second is loaded: 12 sets numbered from 1, performer 1 facing 90 degrees
    // from set 4 on.
    void BuildTwelveSetShow()
    {
        qvt::test::BuildSyntheticDrill({6, 12, 0});
        ProductionInfo& show = document->GetProduction();
        show.SetNumberOfSegments(3);
        for (int i = 0; i < 3; ++i)
            show.GetSegmentAt(i)->SetTitle(wxString::Format("Part %i", i + 1));
        show.SetCurrentIndex(1);
        PerformerListSingleton::GetPerformers().front()->SetCountEvent(4, 0, std::make_unique<CEAngleUpperBody>(90.0f));
        DrillSetListSingleton::GetInstance()->SetFirstSetNumber(1);
    }

    qvt::test::FakeToolHost host;
    SwitchingServices services;
    qvt::ScopedProgramServices scopedServices{services};
    std::unique_ptr<ShowManager> m_manager;
};

TEST_F(ShowManagerTest, NewTitlesAreTheFirstFreeOnes)
{
    struct Case {
        std::vector<const char*> titles;
        const char* untitled;
        const char* numbered;  // NumberedTitle of "Opener"
    };
    const Case cases[] = {
        {{"Opener"}, "Untitled1", "Opener(1)"},
        {{"Opener", "Untitled1", "Opener(1)"}, "Untitled2", "Opener(2)"},
        // Titles compare exactly: another case is another title.
        {{"untitled1", "opener(1)"}, "Untitled1", "Opener(1)"},
        {{"Untitled2", "Untitled1", "Opener(2)", "Opener(1)"}, "Untitled3", "Opener(3)"},
    };
    for (const Case& c : cases) {
        ProductionInfo show;
        show.SetNumberOfSegments(static_cast<int>(c.titles.size()));
        for (size_t i = 0; i < c.titles.size(); ++i)
            show.GetSegmentAt(static_cast<int>(i))->SetTitle(c.titles[i]);
        EXPECT_EQ(ShowManager::NextUntitled(show), c.untitled);
        EXPECT_EQ(ShowManager::NumberedTitle(show, "Opener"), c.numbered);
    }
}

TEST_F(ShowManagerTest, TheProductionNameIsRefusedWhenEmptyOrTakenExactly)
{
    ProductionInfo& show = document->GetProduction();
    show.SetNumberOfSegments(2);
    show.GetSegmentAt(0)->SetTitle("Opener");
    show.GetSegmentAt(1)->SetTitle("Closer");
    const std::pair<const char*, bool> typed[] = {
        {"Closer", false}, {"", false}, {"closer", true}, {"Closer ", true}, {"Ballad", true}};
    for (const auto& [title, accepted] : typed) {
        SCOPED_TRACE(title);
        EXPECT_EQ(Manager().SetProductionTitle(title), accepted);
        EXPECT_EQ(show.GetSegmentAt(0)->GetTitle(), accepted ? wxString(title) : show.GetSegmentAt(0)->GetTitle());
    }
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Ballad", "Closer"}));
}

TEST_F(ShowManagerTest, AddProductionKeepsTheLastSetAsTheNewProductionsFirst)
{
    BuildTwelveSetShow();
    Manager().Select(1);
    int savesAs = 0;
    host.m_saveAs = [&] {
        ++savesAs;
        // The drill as the dialog sees it: the new production, already current.
        EXPECT_EQ(document->GetCurrentSegment()->GetTitle(), wxString::Format("Untitled%i", savesAs));
        return false;
    };
    Manager().AddProduction();

    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Part 1", "Part 2", "Untitled1", "Part 3"}));
    EXPECT_EQ(document->GetProduction().GetCurrentIndex(), 2);
    EXPECT_EQ(Manager().GetSelected(), 2);
    EXPECT_EQ(sets->GetNumberOfSets(), 1);
    EXPECT_EQ(sets->GetCountsForSet(1), 8);
    EXPECT_EQ(sets->GetFirstSetNumber(), 12);
    EXPECT_EQ(document->GetCurrentSegment()->GetStartingSet(), 12);
    EXPECT_EQ(document->GetProduction().GetSegmentAt(1)->GetStartingSet(), 1);
    EXPECT_EQ(document->GetTitle(), "Quorvant ~ Untitled1");
    EXPECT_FALSE(document->HasFile());
    EXPECT_EQ(savesAs, 1);
    // The performers stand where the old set 12 had them, and the facing written out at its start holds there.
    const auto& first = PerformerListSingleton::GetPerformers().front();
    const VECTOR3 spot = qvt::test::synthetic::Spot(0, 12, 0);
    EXPECT_NEAR(first->GetPosition(1, 0).x, spot.x, 1e-4);
    EXPECT_NEAR(first->GetPosition(1, 0).y, spot.y, 1e-4);
    EXPECT_FLOAT_EQ(first->GetCurrentStateValues().GetAngleUpperBody()->GetAngle(), 90.0f);
    // Nothing of the old drill's history can act on the new one, and the new production is unsaved.
    EXPECT_FALSE(qvt::edits::History::OfDrill().CanUndo());
    EXPECT_TRUE(document->HasUnsavedChanges());

    // Added after the last production: appended.
    Manager().Select(3);
    Manager().AddProduction();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Part 1", "Part 2", "Untitled1", "Part 3", "Untitled2"}));
}

TEST_F(ShowManagerTest, PrefixProductionEndsOnTheLoadedProductionsFirstSet)
{
    BuildTwelveSetShow();
    DrillSetListSingleton::GetInstance()->SetFirstSetNumber(5);
    Manager().Select(1);
    Manager().PrefixProduction();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Part 1", "Untitled1", "Part 2", "Part 3"}));
    EXPECT_EQ(document->GetProduction().GetCurrentIndex(), 1);
    EXPECT_EQ(sets->GetNumberOfSets(), 1);
    EXPECT_EQ(sets->GetCountsForSet(1), 8);
    EXPECT_EQ(sets->GetFirstSetNumber(), 1);
    const VECTOR3 spot = qvt::test::synthetic::Spot(2, 1, 0);
    EXPECT_NEAR(PerformerListSingleton::GetPerformers()[2]->GetPosition(1, 0).x, spot.x, 1e-4);
    EXPECT_EQ(host.m_savesAs, 1);
}

class SavedShowTest : public ShowManagerTest {
protected:
    void SetUp() override
    {
        ShowManagerTest::SetUp();
        qvt::test::BuildShowOnDisk(*document);
        opener = qvt::test::Documents("Drills/opener.drl");
        closer = qvt::test::Documents("Drills/closer.drl");
    }
    std::string opener, closer;
};

// Deleting the loaded production asks the save question while its drill is still its own: a Yes writes the
// drill into its own file, never into the file of the production that follows it.
TEST_F(SavedShowTest, DeletingTheLoadedProductionAsksBeforeTheShowChanges)
{
    const std::string closerBytes = qvt::test::ReadFileBytes(closer);
    PerformerListSingleton::GetPerformers().front()->SetPosition(VECTOR3(3, 3, 0), 1, 0);
    qvt::edits::MarkDrillChanged();
    std::string savedInto;
    host.m_askToSave = [&] {
        savedInto = document->GetCurrentSegment()->GetFilePath().ToStdString();
        return document->Save(document->GetCurrentSegment()->GetFilePath());
    };
    Manager().Select(0);
    Manager().DeleteSelected();
    EXPECT_EQ(savedInto, opener);
    EXPECT_EQ(qvt::test::ReadFileBytes(closer), closerBytes);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Closer"}));
    EXPECT_EQ(document->GetCurrentSegment()->GetFilePath(), closer);
    EXPECT_EQ(Manager().GetSelected(), 0);
    // The only production left is never deleted.
    Manager().DeleteSelected();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Closer"}));
}

TEST_F(SavedShowTest, ACancelledQuestionKeepsTheShowAndAnUnloadedProductionGoesWithoutOne)
{
    host.m_askToSave = [] { return false; };
    Manager().Select(0);
    Manager().DeleteSelected();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Opener", "Closer"}));
    EXPECT_EQ(document->GetCurrentSegment()->GetTitle(), "Opener");

    Manager().Select(1);
    Manager().DeleteSelected();
    EXPECT_EQ(host.m_saveQuestions, 1);  // none for a production that is not loaded
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Opener"}));
    EXPECT_EQ(Manager().GetSelected(), 0);
    EXPECT_EQ(document->GetCurrentSegment()->GetTitle(), "Opener");
}

TEST_F(SavedShowTest, LoadSwitchesTheDrillAndKeepsTheShow)
{
    Manager().Select(1);
    ShowManager::State state = Manager().GetState();
    EXPECT_TRUE(state.canLoad);
    EXPECT_FALSE(state.selectedIsLoaded);
    EXPECT_FALSE(state.canUpdateFirst);

    ASSERT_TRUE(Manager().LoadSelected());
    EXPECT_EQ(document->GetCurrentSegment()->GetTitle(), "Closer");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Opener", "Closer"}));
    EXPECT_EQ(document->GetProduction().GetName(), "Autumn Show");
    EXPECT_FLOAT_EQ(PerformerListSingleton::GetPerformers().front()->GetPosition(1, 0).x, -20.0f);
    state = Manager().GetState();
    EXPECT_EQ(state.loadedNumber, 2);
    EXPECT_FALSE(state.canLoad);
    EXPECT_TRUE(state.canUpdateFirst);
    EXPECT_FALSE(state.canUpdateLast);
    EXPECT_EQ(state.rows, (std::vector<wxString>{"1: Opener", "2: Closer"}));
}

// On a drill read from its file every performer's state at a set's start is the set's own, shared: writing it out
// for the new production must not pull it from under itself.
TEST_F(SavedShowTest, AddProductionOnTheOpenedDrillKeepsTheLastSetsState)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    sets->SetCurrentSetAndCount(sets->GetNumberOfSets(), 0);
    std::vector<std::string> before;
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        before.push_back(qvt::test::EmitJsonText(performer->GetCurrentStateValues()));
    Manager().Select(0);
    Manager().AddProduction();
    ASSERT_EQ(sets->GetNumberOfSets(), 1);
    std::vector<std::string> after;
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        after.push_back(qvt::test::EmitJsonText(performer->GetCurrentStateValues()));
    EXPECT_EQ(after, before);
}

// A new production is cut out of the loaded drill, after or before it: the save question comes first, so that the
// loaded production's unsaved edits reach its own file (Yes) or stay as they are (Cancel), never going with the
// sets cut away.
TEST_F(SavedShowTest, AddingAProductionAsksToSaveTheLoadedDrillFirst)
{
    const std::function<void()> adds[] = {[&] { Manager().AddProduction(); }, [&] { Manager().PrefixProduction(); }};
    const auto moved = [] { return PerformerListSingleton::GetPerformers().front()->GetPosition(1, 0); };
    const int sets = DrillSetListSingleton::GetInstance()->GetNumberOfSets();
    PerformerListSingleton::GetPerformers().front()->SetPosition(VECTOR3(3, 3, 0), 1, 0);
    qvt::edits::MarkDrillChanged();
    host.m_askToSave = [] { return false; };
    for (const auto& add : adds) {
        add();
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Opener", "Closer"}));
        EXPECT_EQ(DrillSetListSingleton::GetInstance()->GetNumberOfSets(), sets);
        EXPECT_EQ(moved(), VECTOR3(3, 3, 0));
    }
    EXPECT_EQ(host.m_saveQuestions, 2);

    host.m_askToSave = [&] { return document->Save(document->GetCurrentSegment()->GetFilePath()); };
    Manager().Select(0);
    adds[0]();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Opener", "Untitled1", "Closer"}));
    EXPECT_EQ(DrillSetListSingleton::GetInstance()->GetNumberOfSets(), 1);
    // The opener's file holds the edit made before the new production was cut out.
    host.m_askToSave = [] { return true; };
    Manager().Select(0);
    ASSERT_TRUE(Manager().LoadSelected());
    EXPECT_EQ(document->GetCurrentSegment()->GetFilePath(), opener);
    EXPECT_EQ(moved(), VECTOR3(3, 3, 0));
}

// The closer's first set takes the opener's last: positions of every performer with data there, and its forms.
TEST_F(SavedShowTest, UpdateFirstSetCopiesThePreviousProductionsLastSet)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    const int last = sets->GetNumberOfSets();
    const VECTOR3 openerEnd = PerformerListSingleton::GetPerformers()[1]->GetPosition(last, 0);
    const int openerForms = static_cast<int>(sets->GetDrillSetAt(last)->GetSubset(0)->GetForms().size());
    Manager().Select(1);
    ASSERT_TRUE(Manager().LoadSelected());
    Manager().UpdateFirstSet();
    EXPECT_EQ(document->GetCurrentSegment()->GetTitle(), "Closer");
    EXPECT_EQ(PerformerListSingleton::GetPerformers()[1]->GetPosition(1, 0), openerEnd);
    EXPECT_EQ(static_cast<int>(sets->GetDrillSetAt(1)->GetSubset(0)->GetForms().size()), openerForms);

    // A cancelled save question stops it before anything is copied.
    PerformerListSingleton::GetPerformers()[1]->SetPosition(VECTOR3(1, 1, 0), 1, 0);
    qvt::edits::MarkDrillChanged();
    host.m_askToSave = [] { return false; };
    Manager().UpdateFirstSet();
    EXPECT_EQ(document->GetCurrentSegment()->GetTitle(), "Closer");
    EXPECT_EQ(PerformerListSingleton::GetPerformers()[1]->GetPosition(1, 0), VECTOR3(1, 1, 0));
}

TEST_F(SavedShowTest, AnExternalDrillJoinsTheShowOrIsRefused)
{
    // Same title, answered No: the added drill takes the first free numbered title, the old one keeps its own.
    const std::string copy = File("elsewhere.drl");
    qvt::test::WriteFileBytes(copy, qvt::test::ReadFileBytes(closer));
    prompt.AnswerMessageBox(wxNO);
    ASSERT_TRUE(Manager().LoadExternal(copy));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Opener", "Closer", "Closer(1)"}));
    EXPECT_EQ(document->GetCurrentSegment()->GetFilePath(), copy);
    EXPECT_EQ(document->GetCurrentSegment()->GetProductionPath(), qvt::test::Documents("Drills/show.Qvt"));
    EXPECT_EQ(Manager().GetSelected(), 2);

    // Cancel leaves everything.
    prompt.AnswerMessageBox(wxCANCEL);
    EXPECT_FALSE(Manager().LoadExternal(copy));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Opener", "Closer", "Closer(1)"}));

    // A newer file or no drill at all is refused before anything changes; the history of the loaded drill stays
    // its own.
    std::string newer = qvt::test::ReadFileBytes(opener);
    newer.replace(newer.find(" 0 5 32 "), 8, " 0 5 33 ");
    qvt::test::WriteFileBytes(File("newer.drl"), newer);
    qvt::test::WriteFileBytes(File("junk.drl"), "no drill here");
    const std::string before = qvt::test::DescribeShowDrill(*document);
    for (const char* name : {"newer.drl", "junk.drl", "missing.drl"}) {
        SCOPED_TRACE(name);
        prompt.AnswerMessageBox(wxOK);
        EXPECT_FALSE(Manager().LoadExternal(File(name)));
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Opener", "Closer", "Closer(1)"}));
        EXPECT_EQ(document->GetCurrentSegment()->GetFilePath(), copy);
        EXPECT_EQ(qvt::test::DescribeShowDrill(*document), before);
    }
    const auto& questions = prompt.Questions();
    EXPECT_EQ(questions[questions.size() - 3].message.BeforeFirst('\n'),
              "The file you are trying to open is from a newer version of Quorvant.");
    // The refusal names the file and why it is no drill.
    EXPECT_EQ(questions[questions.size() - 2].message, "Loading new Drill file failed.\n" + File("junk.drl") +
                                                           "\nThe file is damaged or was not written by Quorvant.");
    EXPECT_EQ(questions.back().message,
              "Loading new Drill file failed.\n" + File("missing.drl") + "\nIt does not exist.");
}

// The show is written with the drill: every edit the manager makes to it leaves the drill unsaved, so that closing
// or opening another drill asks before the edit is lost; a value written again unchanged, or refused, does not.
TEST_F(SavedShowTest, EveryEditOfTheShowLeavesTheDrillUnsavedAndAnUnchangedOneDoesNot)
{
    const std::string copy = File("elsewhere.drl");
    qvt::test::WriteFileBytes(copy, qvt::test::ReadFileBytes(closer));
    const struct {
        const char* what;
        std::function<void()> edit;
        bool unsaved;
    } cases[] = {
        {"show title", [&] { Manager().SetShowTitle("Winter Show"); }, true},
        {"the same show title", [&] { Manager().SetShowTitle("Winter Show"); }, false},
        {"performing unit", [&] { Manager().SetPerformingUnit("North HS"); }, true},
        {"notes", [&] { Manager().SetNotes("Horns up"); }, true},
        {"production title", [&] { Manager().Select(0); Manager().SetProductionTitle("Fanfare"); }, true},
        {"the same production title", [&] { Manager().SetProductionTitle("Fanfare"); }, false},
        {"a refused production title", [&] { EXPECT_FALSE(Manager().SetProductionTitle("Closer")); }, false},
        {"writer", [&] { Manager().SetWriter("Kim"); }, true},
        {"starting set", [&] { Manager().SetStartingSet(5); }, true},
        {"the same starting set", [&] { Manager().SetStartingSet(5); }, false},
        {"order", [&] { Manager().Select(1); EXPECT_TRUE(Manager().MoveUp()); }, true},
        {"music cleared", [&] { Manager().Select(1); Manager().ClearMusic(); }, true},
        {"no music to clear", [&] { Manager().ClearMusic(); }, false},
        {"a drill from elsewhere", [&] { prompt.AnswerMessageBox(wxNO); EXPECT_TRUE(Manager().LoadExternal(copy)); },
         true},
        {"a production not loaded deleted", [&] { Manager().Select(0); Manager().DeleteSelected(); }, true},
    };
    for (const auto& c : cases) {
        UndoSingleton::GetInstance()->SetSaved(true);
        ASSERT_FALSE(document->HasUnsavedChanges()) << c.what;
        c.edit();
        EXPECT_EQ(document->HasUnsavedChanges(), c.unsaved) << c.what;
    }
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Fanfare", "Closer(1)"}));
    EXPECT_EQ(document->GetProduction().GetName(), "Winter Show");
}

// Loading a production whose drill file cannot be read (damaged, or of a newer program) says which file and why
// before anything changes: the loaded drill, its unsaved edits and the show stay, and no save question is asked.
TEST_F(SavedShowTest, AProductionWhoseDrillCannotBeReadIsRefusedBeforeTheSwitch)
{
    const std::string before = qvt::test::DescribeShowDrill(*document);
    qvt::test::WriteFileBytes(closer, "22 serialization::archive 20 0 5 32 8.9e-01 1 2\n0 0 0 6 Clo");
    PerformerListSingleton::GetPerformers().front()->SetPosition(VECTOR3(3, 3, 0), 1, 0);
    qvt::edits::MarkDrillChanged();
    const std::string edited = qvt::test::DescribeShowDrill(*document);
    ASSERT_NE(edited, before);
    Manager().Select(1);
    EXPECT_FALSE(Manager().LoadSelected());
    EXPECT_EQ(host.m_saveQuestions, 0);
    ASSERT_FALSE(prompt.Questions().empty());
    EXPECT_EQ(prompt.Questions().back().message,
              "Loading new Drill file failed.\n" + closer + "\nThe file is damaged or was not written by Quorvant.");
    EXPECT_EQ(qvt::test::DescribeShowDrill(*document), edited);
    EXPECT_TRUE(document->HasUnsavedChanges());
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Opener", "Closer"}));
    EXPECT_EQ(document->GetCurrentSegment()->GetFilePath(), opener);
    EXPECT_EQ(Manager().GetSelected(), 1);
}

// Find .Qvt joins the drill to the chosen show file, which the next save writes: until then the drill is unsaved, so
// that closing it asks first. A cancelled dialog changes nothing.
TEST_F(SavedShowTest, FindQvtLeavesTheDrillUnsavedUntilTheShowFileIsWritten)
{
    const std::string other = File("other.Qvt");
    ASSERT_TRUE(document->GetProduction().WriteFile(other));
    UndoSingleton::GetInstance()->SetSaved(true);
    prompt.AnswerFileDialog(wxString());
    Manager().Relink();
    EXPECT_FALSE(document->HasUnsavedChanges());

    prompt.AnswerFileDialog(other);
    Manager().Relink();
    EXPECT_EQ(document->GetProduction().GetProductionPath(), other);
    EXPECT_TRUE(document->HasUnsavedChanges());
}

// Find .Qvt on a show file that cannot be read: the user is told which file and why, and the drill stays in the show
// it was in, which the next save writes where it was; the damaged file is left as it is.
TEST_F(SavedShowTest, AShowFileThatCannotBeReadIsNotJoined)
{
    const std::string damaged = File("damaged.Qvt");
    qvt::test::WriteFileBytes(damaged, "22 serialization::archive 20 0 0 0 0 11 Autumn");
    const wxString showFile = document->GetProduction().GetProductionPath();
    UndoSingleton::GetInstance()->SetSaved(true);
    prompt.AnswerFileDialog(damaged);
    Manager().Relink();
    ASSERT_EQ(qvt::platform::QueuedRefusals().size(), 1u);
    EXPECT_TRUE(qvt::platform::QueuedRefusals().front().StartsWith(damaged + ": it is damaged"));
    EXPECT_EQ(document->GetProduction().GetProductionPath(), showFile);
    EXPECT_EQ(document->GetCurrentSegment()->GetProductionPath(), showFile);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Opener", "Closer"}));
    EXPECT_FALSE(document->HasUnsavedChanges());
    ASSERT_TRUE(document->Save(opener));
    EXPECT_EQ(qvt::test::ReadFileBytes(damaged), "22 serialization::archive 20 0 0 0 0 11 Autumn");
}

TEST_F(ShowManagerTest, TheEnsembleStandsInSectionsInInstrumentOrder)
{
    rapidjson::Document json;
    json.Parse(R"({"performers": [
        {"type": "musician", "instrument": "Trumpet", "name": "T1", "tag": "T1"},
        {"type": "guard", "instrument": "Flag", "name": "G1", "tag": "G1"},
        {"type": "musician", "instrument": "Alto Sax", "name": "A1", "tag": "A1"},
        {"type": "prop", "instrument": "Stage", "name": "P"},
        {"type": "musician", "instrument": "Trumpet", "name": "T2", "tag": "T2"}]})");
    PerformerMetadataList ensemble;
    ASSERT_TRUE(ensemble.ParseRapid(json));
    ASSERT_TRUE(Manager().CreateEnsemble(ensemble));

    std::vector<std::string> made;
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        made.push_back(performer->GetName() + " " + performer->GetTag() + " " +
                       performer->GetModel().ToStdString());
    EXPECT_EQ(made, (std::vector<std::string>{"1 A1 James", "2 T1 James", "3 T2 James", "4 G1 Sally"}));
    EXPECT_EQ(Gui::GetInstance()->GetBullPen()->GetNumberOfForms(), 3);
    // The bull pen stands behind the field.
    EXPECT_GT(PerformerListSingleton::GetPerformers().front()->GetPosition(1, 0).y, 0.0f);

    // A second load is refused while performers exist.
    prompt.AnswerMessageBox(wxOK);
    EXPECT_FALSE(Manager().LoadEnsemble());
    EXPECT_EQ(PerformerListSingleton::GetInstance()->GetNumberOfPerformers(), 4);
}

// Music the manager loads from a folder that drills do not read music from is kept by its copy in the Music
// folder, so that it plays again when the drill is opened, without a question; music beside the drill stays where
// it is.
TEST_F(ShowManagerTest, MusicFromAnotherFolderPlaysAgainWhenTheDrillIsOpened)
{
    qvt::test::UseSilentAudio();
    qvt::test::BuildFixtureDrill(*document);
    qvt::test::TempDir elsewhere("quorvant-downloads");
    const std::string song = elsewhere.File("manager song.wav");
    ASSERT_TRUE(qvt::test::WriteTone(song, qvt::test::AudioFormat::Wav, 44100, 2, 500));
    Manager().LoadMusic(song);
    const wxString kept = document->GetCurrentSegment()->GetMusicPath();
    EXPECT_EQ(kept, qvt::misc::GetMusicDir(true) + "manager song.wav");
    EXPECT_TRUE(wxFileExists(kept));

    prompt.AnswerFileDialog("");  // no production file
    ASSERT_TRUE(document->Save(File("show.drl")));
    DrillMediaCtrl::DestroyInstance();
    document->NewDrill();
    const size_t asked = prompt.Questions().size();
    document->OpenFile(File("show.drl"));
    for (size_t i = asked; i < prompt.Questions().size(); ++i)
        EXPECT_FALSE(prompt.Questions()[i].message.Contains("manager song.wav")) << prompt.Questions()[i].message;
    EXPECT_TRUE(DrillMediaCtrl::GetInstance()->IsLoaded());
    EXPECT_EQ(DrillMediaCtrl::GetInstance()->GetFileName(), kept);
    EXPECT_EQ(document->GetCurrentSegment()->GetMusicPath(), kept);
    wxRemoveFile(kept);

    // Beside the drill: no copy.
    ASSERT_TRUE(qvt::test::WriteTone(File("beside.wav"), qvt::test::AudioFormat::Wav, 44100, 2, 500));
    Manager().LoadMusic(File("beside.wav"));
    EXPECT_EQ(document->GetCurrentSegment()->GetMusicPath(), wxString(File("beside.wav")));
}

TEST_F(ShowManagerTest, TheSelectionStaysInsideTheShow)
{
    ProductionInfo& show = document->GetProduction();
    show.SetNumberOfSegments(3);
    for (int i = 0; i < 3; ++i)
        show.GetSegmentAt(i)->SetTitle(wxString::Format("P%i", i));
    Manager().Select(2);
    EXPECT_TRUE(Manager().MoveUp());
    EXPECT_EQ(Manager().GetSelected(), 1);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"P0", "P2", "P1"}));
    Manager().Select(7);
    EXPECT_EQ(Manager().GetSelected(), 2);
    EXPECT_FALSE(Manager().MoveDown());
    // The show shrinks under the panel: the state reads the last production rather than none.
    show.SetNumberOfSegments(1);
    const ShowManager::State state = Manager().GetState();
    EXPECT_TRUE(state.valid);
    EXPECT_EQ(state.selected, 0);
    EXPECT_FALSE(state.canDelete);
    EXPECT_FALSE(state.canUp);
    EXPECT_FALSE(state.canDown);
}

}  // namespace
