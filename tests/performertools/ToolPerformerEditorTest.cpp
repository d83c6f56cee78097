// The performer editor: stepping the current performer with wrap, the edits of the current performer and of the
// selection (each one undo step, a mixed selection changing only the current performer's figure), and names and
// tags beyond ASCII that opening and refreshing the editor leave as they are, under the C locale too.

#include "performertools/ToolPerformerEditor.h"

#include "app/wxTranslationHelper.h"
#include "foundation/Misc.h"

#include "edits/History.h"
#include "field/EquipmentTexture.h"
#include "field/Gui.h"
#include "platform/QvtTextCtrl.h"
#include "undo/UndoFixture.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include <clocale>

using qvt::performertools::PerformerEditing;

namespace {

class ToolPerformerEditorTest : public qvt::test::UndoFixture {};

TEST_F(ToolPerformerEditorTest, TheCurrentPerformerStepsAndWrapsThroughTheSelection)
{
    struct Case {
        std::vector<int> selected;
        int start;
        const char* steps;   // '>' next, '<' previous
        int after;
        bool shown;          // whether the last step had anything to show
    };
    const Case cases[] = {
        {{2}, 0, ">", 0, true},          // one performer: both arrows keep it
        {{2}, 0, "<", 0, true},
        {{1, 2, 3}, 2, ">", 0, true},    // wrap to the first
        {{1, 2, 3}, 0, "<", 2, true},    // wrap to the last
        {{1, 2, 3}, -1, ">", 0, true},
        {{1, 2, 3}, -1, "<", -1, true},  // the refresh makes it 0
        {{}, -1, ">", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.selected) + " " + std::to_string(c.start) + c.steps);
        Select(c.selected);
        PerformerEditing editing;
        // Reach the start index through the steps themselves.
        if (c.start >= 0) {
            editing.Next();
            while (editing.GetCurrentIndex() != c.start)
                editing.Next();
        }
        bool shown = false;
        for (const char* step = c.steps; *step; ++step)
            shown = *step == '>' ? editing.Next() : editing.Previous();
        EXPECT_EQ(editing.GetCurrentIndex(), c.after);
        EXPECT_EQ(shown, c.shown);
    }
    // A smaller selection brings an index past its end back to the first member.
    Select({1, 2, 3});
    PerformerEditing editing;
    editing.Previous();
    editing.Normalise();
    editing.Previous();
    EXPECT_EQ(editing.GetCurrentIndex(), 2);
    Select({4});
    editing.Normalise();
    EXPECT_EQ(editing.GetCurrentIndex(), 0);
    EXPECT_EQ(editing.Current(), P(4));
}

TEST_F(ToolPerformerEditorTest, EachEditIsOneUndoStepAndTheFigureFilterHolds)
{
    P(3)->SetModel("Sally");
    Select({1, 3, 2});
    PerformerEditing editing;
    editing.Normalise();
    const std::string before = Snapshot();
    struct Edit {
        const char* what;
        std::function<bool()> run;
        std::function<void()> check;
    };
    const Edit edits[] = {
        {"instrument", [&] { return editing.SetInstrument("Trumpet"); },
         [&] {
             EXPECT_EQ(P(1)->GetInstrument(), "Trumpet");
             EXPECT_EQ(P(2)->GetInstrument(), "Trumpet");
             EXPECT_NE(P(3)->GetInstrument(), "Trumpet") << "another figure";
         }},
        {"chair", [&] { return editing.SetChair("2nd"); }, [&] { EXPECT_EQ(P(3)->GetChair(), "2nd"); }},
        {"ability", [&] { return editing.SetAbility(4); }, [&] { EXPECT_EQ(P(2)->GetRelativeAbility(), 4); }},
        {"marker", [&] { return editing.SetMarker("X3.png"); }, [&] { EXPECT_EQ(P(3)->GetMarker(), "X3.png"); }},
        {"name", [&] { return editing.SetName(wxString::FromUTF8("Zoë")); },
         [&] {
             EXPECT_EQ(P(1)->GetDisplayName(), wxString::FromUTF8("Zoë"));
             EXPECT_NE(P(2)->GetDisplayName(), wxString::FromUTF8("Zoë")) << "the current performer alone";
         }},
        {"tag", [&] { return editing.SetTag(wxString::FromUTF8("Ø1")); },
         [&] { EXPECT_EQ(P(1)->GetTag(), "\xC3\x98" "1") << "kept in UTF-8"; }},
    };
    int steps = 0;
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        ASSERT_TRUE(edit.run());
        edit.check();
        EXPECT_EQ(UndoSteps(), ++steps);
        EXPECT_FALSE(qvt::edits::History::OfDrill().IsSaved()) << "the drill counts as changed";
    }
    // Typing on in the name box extends its step.
    editing.SetName(wxString::FromUTF8("Zoë M"));
    editing.SetName(wxString::FromUTF8("Zoë Mü"));
    EXPECT_EQ(UndoSteps(), steps + 1);
    while (qvt::edits::History::OfDrill().CanUndo())
        qvt::edits::History::OfDrill().Undo();
    EXPECT_EQ(Differences(Snapshot(), before), "");
}

TEST_F(ToolPerformerEditorTest, OneColourStepGivesEachPerformerItsOwnColourBack)
{
    P(1)->SetColour(*wxRED);
    P(2)->SetColour(*wxGREEN);
    Select({1, 2, 4, 5});
    PerformerEditing editing;  // the index stays -1: the colour goes to every selected performer still
    ASSERT_TRUE(editing.SetColour(*wxBLUE));
    EXPECT_EQ(P(5)->GetColour(), *wxBLUE);
    EXPECT_EQ(UndoSteps(), 1);
    qvt::edits::History::OfDrill().Undo();
    EXPECT_EQ(P(1)->GetColour(), *wxRED);
    EXPECT_EQ(P(2)->GetColour(), *wxGREEN);
    qvt::edits::History::OfDrill().Redo();
    EXPECT_EQ(P(1)->GetColour(), *wxBLUE);
}

TEST_F(ToolPerformerEditorTest, NamesBeyondAsciiSurviveOpeningAndRefreshingUnderTheCLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    const wxString name = wxString::FromUTF8("Zoë Ångström");
    const std::string tag = "\xC3\x98" "7";  // "Ø7"
    P(2)->SetDisplayName(name);
    P(2)->SetTag(tag);
    Select({2, 1});
    qvt::edits::History::OfDrill().MarkSaved();

    auto* window = new wxFrame(nullptr, wxID_ANY, "editor");
    auto* panel = new ToolPEPanel(window);
    panel->UpdateToolDisplay();
    panel->UpdateToolDisplay();
    EXPECT_EQ(panel->GetNameBox()->GetValue(), name);
    EXPECT_EQ(panel->GetTagBox()->GetValue(), wxString::FromUTF8("Ø7"));
    panel->GetEditing().Next();
    panel->UpdateToolDisplay();
    panel->GetEditing().Next();
    panel->UpdateToolDisplay();
    EXPECT_EQ(P(2)->GetDisplayName(), name);
    EXPECT_EQ(P(2)->GetTag(), tag);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_TRUE(qvt::edits::History::OfDrill().IsSaved()) << "showing a performer changes nothing";

    // A typed name goes in whole, as typed.
    panel->GetNameBox()->SetValue(wxString::FromUTF8("Łukasz"));
    EXPECT_EQ(P(2)->GetDisplayName(), wxString::FromUTF8("Łukasz"));
    window->Destroy();
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(ToolPerformerEditorTest, ThePanelFollowsTheSelection)
{
    auto* window = new wxFrame(nullptr, wxID_ANY, "editor");
    auto* panel = new ToolPEPanel(window);
    EXPECT_FALSE(panel->GetNameBox()->IsEnabled()) << "nothing selected";
    EXPECT_EQ(panel->GetEquipmentBox()->GetValue(), "Show Prime Eq Here");
    EXPECT_EQ(panel->GetChairChoice()->GetStringSelection(), "Soloist");
    EXPECT_EQ(panel->GetAbilityChoice()->GetStringSelection(), "0 - Unknown");
    EXPECT_EQ(panel->GetColourPicker()->GetColour(), *wxBLACK);

    P(3)->SetChair("3rd");
    P(3)->SetRelativeAbility(5);
    P(3)->SetColour(wxColour(10, 20, 30));
    Select({3});
    panel->UpdateToolDisplay();
    EXPECT_TRUE(panel->GetNameBox()->IsEnabled());
    EXPECT_EQ(panel->GetChairChoice()->GetStringSelection(), "3rd");
    EXPECT_EQ(panel->GetAbilityChoice()->GetStringSelection(), "5 - Strong");
    EXPECT_EQ(panel->GetColourPicker()->GetColour(), wxColour(10, 20, 30));
    window->Destroy();
}

TEST_F(ToolPerformerEditorTest, ThePrimaryEquipmentShownIsTheOneTheCurrentPerformerHolds)
{
    Gui* gui = Gui::GetInstance();
    gui->GetEquipmentTextures().clear();  // in place of the list the build drew
    for (const auto& [id, name] : {std::pair<int, const char*>{1901, "trumpet"}, {1903, "baritone"}}) {
        auto entry = std::make_unique<EquipmentTexture>();
        entry->id = id;
        entry->name = name;
        entry->firstRoot = "Winds";
        entry->secondRoot = "Brass";
        gui->GetEquipmentTextures().push_back(std::move(entry));
    }
    auto* window = new wxFrame(nullptr, wxID_ANY, "editor");
    auto* panel = new ToolPEPanel(window);
    const auto shown = [panel] {
        const wxTreeCtrl* tree = panel->GetEquipmentTree();
        const wxTreeItemId item = tree->GetSelection();
        const bool leaf = item.IsOk() && item != tree->GetRootItem();
        return (panel->GetEquipmentBox()->GetValue() + " | " + (leaf ? tree->GetItemText(item) : wxString("-")))
            .utf8_string();
    };
    struct Case {
        const char* held;
        const char* shown;  // the box, then the tree's chosen leaf
    };
    const Case cases[] = {
        {"trumpet", "trumpet | trumpet"},
        {"Trumpet", "trumpet | trumpet"},  // a drill's own spelling of a listed instrument
        {"Kazoo", "Kazoo | -"},            // none listed: the name as the drill holds it
        {"", " | -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        P(2)->SetInstrument("baritone");
        Select({2});
        panel->UpdateToolDisplay();
        ASSERT_EQ(shown(), "baritone | baritone");
        P(2)->SetInstrument(c.held);
        panel->UpdateToolDisplay();
        EXPECT_EQ(shown(), c.shown);
    }

    // An instrument changed and undone: the box follows the performer back.
    P(2)->SetInstrument("Kazoo");
    panel->UpdateToolDisplay();
    ASSERT_TRUE(panel->GetEditing().SetInstrument("baritone"));
    panel->UpdateToolDisplay();
    EXPECT_EQ(shown(), "baritone | baritone");
    qvt::edits::History::OfDrill().Undo();
    panel->UpdateToolDisplay();
    EXPECT_EQ(P(2)->GetInstrument(), "Kazoo");
    EXPECT_EQ(shown(), "Kazoo | -");
    Select({});
    panel->UpdateToolDisplay();
    EXPECT_EQ(panel->GetEquipmentBox()->GetValue(), "Show Prime Eq Here") << "no performer, no equipment of one";
    window->Destroy();
}

TEST_F(ToolPerformerEditorTest, AChoiceShowsOnlyWhatTheCurrentPerformerHolds)
{
    P(1)->SetChair("2nd");
    P(1)->SetRelativeAbility(4);
    P(1)->SetMarker("X3.png");
    auto* window = new wxFrame(nullptr, wxID_ANY, "editor");
    auto* panel = new ToolPEPanel(window);
    panel->GetMarkerChoice()->Append("X3.png");
    const auto shown = [panel] {
        return (panel->GetChairChoice()->GetStringSelection() + "|" + panel->GetAbilityChoice()->GetStringSelection() +
                "|" + panel->GetMarkerChoice()->GetStringSelection())
            .utf8_string();
    };
    struct Case {
        const char* chair;
        int ability;
        const char* marker;
        const char* shown;
    };
    const Case cases[] = {
        {"3rd", 2, "X3.png", "3rd|2 - Lacking|X3.png"},
        {"", 4, "X3.png", "|4 - Good|X3.png"},  // a guard without a chair
        {"2nd", 9, "", "2nd||"},                 // values the lists do not hold
        {"Section Leader", -1, "Square.png", "||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Select({1});
        panel->UpdateToolDisplay();
        ASSERT_EQ(shown(), "2nd|4 - Good|X3.png");
        P(2)->SetChair(c.chair);
        P(2)->SetRelativeAbility(static_cast<std::int16_t>(c.ability));
        P(2)->SetMarker(c.marker);
        Select({2});
        panel->UpdateToolDisplay();
        EXPECT_EQ(shown(), c.shown);
    }
    window->Destroy();
}

// In another language the chair and ability lists show their translations, and a chair chosen is kept in the drill
// by the name every language reads, not by the text shown.
TEST_F(ToolPerformerEditorTest, TheChairIsShownInTheLanguageAndKeptInTheDrillByItsName)
{
    {
        wxTranslationHelper helper;
        helper.prv_CreateLocale(wxLANGUAGE_SPANISH);
        P(1)->SetChair("2nd");
        P(1)->SetRelativeAbility(3);
        Select({1});
        auto* window = new wxFrame(nullptr, wxID_ANY, "editor");
        auto* panel = new ToolPEPanel(window);
        panel->UpdateToolDisplay();
        wxChoice* chair = panel->GetChairChoice();
        EXPECT_EQ(chair->GetString(0), "Solista");
        EXPECT_EQ(chair->GetStringSelection(), wxString::FromUTF8("2.º"));
        EXPECT_EQ(panel->GetAbilityChoice()->GetStringSelection(), "3 - Medio");
        chair->SetSelection(0);
        wxCommandEvent chosen(wxEVT_CHOICE, chair->GetId());
        chosen.SetEventObject(chair);
        chosen.SetInt(0);
        chosen.SetString(chair->GetString(0));
        chair->ProcessWindowEvent(chosen);
        EXPECT_EQ(P(1)->GetChair(), "Soloist");
        window->Destroy();
    }
    // The language leaves with the helper; the choice it stored at its end is taken back.
    ASSERT_TRUE(qvt::misc::WriteStoreString("Quorvant", "wxTranslation_Language", ""));
}

TEST_F(ToolPerformerEditorTest, TypingForAnotherPerformerIsAStepOfItsOwn)
{
    Select({1, 2});
    PerformerEditing editing;
    editing.Normalise();
    const std::string before = Snapshot();
    // Names typed key by key: the first performer's, the second's (reached by the arrow), the first's again
    // (chosen on the field), then the first's tag.
    for (const char* typed : {"A", "Al", "Ali"})
        editing.SetName(typed);
    editing.Next();
    for (const char* typed : {"B", "Bo"})
        editing.SetName(typed);
    Select({1});
    editing.Normalise();
    for (const char* typed : {"Alic", "Alice"})
        editing.SetName(typed);
    for (const char* typed : {"T", "T1"})
        editing.SetTag(typed);
    EXPECT_EQ(UndoSteps(), 4);

    struct Undone {
        const char* name1;
        const char* name2;
        const char* tag1;
    };
    const Undone undone[] = {{"Alice", "Bo", "1"}, {"Ali", "Bo", "1"}, {"Ali", "", "1"}, {"", "", "1"}};
    for (const Undone& u : undone) {
        qvt::edits::History::OfDrill().Undo();
        SCOPED_TRACE(std::string(u.name1) + "|" + u.name2 + "|" + u.tag1);
        EXPECT_EQ(P(1)->GetDisplayName(), u.name1);
        EXPECT_EQ(P(2)->GetDisplayName(), u.name2);
        EXPECT_EQ(P(1)->GetTag(), u.tag1);
    }
    Select({1, 2});
    EXPECT_EQ(Differences(Snapshot(), before), "");
}

}  // namespace
