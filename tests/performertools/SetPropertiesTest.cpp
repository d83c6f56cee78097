// The set-properties tool without its window: what its panel shows at each moment of a five-set drill (sets of
// 8, 8 + 4 + 4, 8, 8 counts and the final picture), the rehearsal labels with their starting letter and
// overrides, the focus choices, and the edits that no step records, which mark the drill changed.

#include "drillfile/DrillDocument.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "performertools/SetProperties.h"
#include "platform/Prompt.h"
#include "sets/DrillSet.h"
#include "sets/Groups.h"
#include "sets/PerformerFocus.h"
#include "sets/Subset.h"
#include "setdata/ProductionSegment.h"
#include "timing/TimeAxis.h"
#include "timing/TimeAxisTestSupport.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

#include <functional>

using qvt::performertools::SetProperties;
using qvt::performertools::SetPropertiesState;

namespace {

// Drives the set-properties tool through its static functions and reads back the state its panel
// would show. The drill, the document and the performers are singletons, built up in SetUp and
// changed by each test directly or through the tool. Reads and edits work at the current set and
// subset, so a test moves there first, often through At.
class SetPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sets = DrillSetListSingleton::GetInstance();
        // Each inner list holds the counts of one set's subsets: set 2 has three subsets and 8 + 4
        // + 4 = 16 counts, and the last set has a single count.
        qvt::test::BuildSets(*sets, {{{8}}, {{8, 4, 4}}, {{8}}, {{8}}, {{1}}});
        document = DrillDocument::GetInstance();
        performers = PerformerListSingleton::GetInstance();
        // Two performers share an instrument, so the focus choices can show that each instrument
        // is listed once.
        for (const char* instrument : {"trumpet", "trumpet", "snare"})
            performers->AddPerformer(0, 0, "James")->SetInstrument(instrument);
        // Cleared after the drill is built, so the tests can expect an undo count of 0 from their
        // own edits alone.
        UndoSingleton::GetInstance()->ClearAll();
    }

    // Reading moves the drill to the start of that subset and leaves it there. Some tests call
    // this only for the move, so that the next edit lands on the right subset.
    SetPropertiesState At(int set, int subset)
    {
        sets->SetCurrentSetSubsetAndCount(set, subset, 0);
        return SetProperties::Read();
    }

    // Singletons, borrowed and not owned by the fixture.
    DrillSetListSingleton* sets = nullptr;
    DrillDocument* document = nullptr;
    PerformerListSingleton* performers = nullptr;
};

TEST_F(SetPropertiesTest, ControlsAreEnabledWhereAnEditIsPossible)
{
    struct Case {
        int set, subset;
        const char* label;
        bool previous, next, counts, tempo, halt, type, isSet;
        int total;
    };
    // Tempo can be edited only at a set's start and halt only at a later subset. The type is fixed
    // for set 1, which has no set before it to join, and for the last set. The total is the whole
    // set's: 2A and 2B show 16, not their own 4.
    const Case cases[] = {
        // set subset label  prev   next   counts tempo  halt   type   isSet  total
        {1, 0, "1", false, true, true, true, false, false, true, 8},
        {2, 0, "2", true, true, true, true, false, true, true, 16},
        {2, 1, "2A", true, true, true, false, true, true, false, 16},
        {2, 2, "2B", true, true, true, false, true, true, false, 16},
        {4, 0, "4", true, true, true, true, false, true, true, 8},
        {5, 0, "5", true, false, false, false, false, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const SetPropertiesState state = At(c.set, c.subset);
        EXPECT_EQ(state.setLabel, c.label);
        EXPECT_EQ(state.previousEnabled, c.previous);
        EXPECT_EQ(state.nextEnabled, c.next);
        EXPECT_EQ(state.countsEnabled, c.counts);
        EXPECT_EQ(state.tempoEnabled, c.tempo);
        EXPECT_EQ(state.haltEnabled, c.halt);
        EXPECT_EQ(state.typeEnabled, c.type);
        EXPECT_EQ(state.isSet, c.isSet);
        // The last set's are shown disabled, still the set's own numbers.
        EXPECT_EQ(state.counts, c.total);
        // The panel shows whole numbers and drops the fraction, so a tempo of 133.7 reads 133.
        EXPECT_EQ(state.tempo, static_cast<int>(sets->GetTempo(c.set)));
    }
    sets->SetTempo(150, 5);
    EXPECT_EQ(At(5, 0).tempo, 150) << "the last set's tempo, not the control's first value";

    // A halt takes its subset out of the lettering: the second subset reads "2Halt" and the third
    // moves up from "2B" to "2A".
    sets->GetSubset(2, 1)->SetHalt(true);
    EXPECT_EQ(At(2, 1).setLabel, "2Halt");
    EXPECT_EQ(At(2, 2).setLabel, "2A") << "halts are not lettered";

    sets->SetTempo(133.7, 3);
    EXPECT_EQ(At(3, 0).tempo, 133);
    // The time axis is reached through the drill's timeline panel, and the test stops here if that
    // is another type, since the next lines use the pointer.
    auto* axis = dynamic_cast<TimeAxis*>(sets->GetTimelinePanel());
    ASSERT_NE(axis, nullptr);
    axis->SetUseMusicTempo(true);
    // One time for each of the five sets. With the music's tempo in use, the tempo field is
    // disabled even at a set's start, where it was enabled before.
    axis->SetSetTimes({0, 4000, 12000, 16000, 20000});
    EXPECT_FALSE(At(3, 0).tempoEnabled) << "the music sets the tempo";
}

// In a drill of one set, stepping back from its start is allowed and stays there; the type cannot change.
TEST_F(SetPropertiesTest, ADrillOfOneSetStaysWhereItIs)
{
    // Removes the five sets from SetUp, so that the drill really has only one.
    sets->ClearSetList();
    qvt::test::BuildSets(*sets, {{{8}}});
    const SetPropertiesState state = At(1, 0);
    EXPECT_TRUE(state.previousEnabled);
    EXPECT_FALSE(state.nextEnabled);
    EXPECT_FALSE(state.countsEnabled);
    EXPECT_FALSE(state.typeEnabled);
    // Stepping back is offered here, unlike at the start of the five-set drill, but it must not
    // leave set 1.
    SetProperties::StepSubset(false);
    EXPECT_EQ(sets->GetCurrentSet(), 1);
}

TEST_F(SetPropertiesTest, StepsGoFromSubsetToSubsetAcrossSets)
{
    const std::vector<std::pair<int, int>> forward = {{2, 0}, {2, 1}, {2, 2}, {3, 0}};
    // Starts in the middle of set 1 to show that a step goes to the start of the next subset and
    // does not carry count 5 along.
    sets->SetCurrentSetAndCount(1, 5);
    for (const auto& [set, subset] : forward) {
        SetProperties::StepSubset(true);
        // Begins at -1, which is no subset, so a call that failed to fill it in would be noticed.
        int at = -1;
        EXPECT_EQ(sets->GetCurrentSet(&at), set);
        EXPECT_EQ(at, subset);
        EXPECT_EQ(sets->GetCurrentCountInSubset(), 0);
    }
    // Stepping back from set 3 enters set 2 at its last subset, not at its start.
    SetProperties::StepSubset(false);
    int at = -1;
    EXPECT_EQ(sets->GetCurrentSet(&at), 2);
    EXPECT_EQ(at, 2);
}

TEST_F(SetPropertiesTest, RehearsalLabelsFollowTheStartingLetterAndOverrides)
{
    // Letters go to marked subsets in order, not to sets: set 2 is A and set 4 is B, while the
    // unmarked set 3 uses none.
    sets->GetSubset(2, 0)->SetRehearsalMark(true);
    sets->GetSubset(4, 0)->SetRehearsalMark(true);
    EXPECT_EQ(At(4, 0).rehearsalCaption, "Rehearsal Mark: [B]");
    EXPECT_EQ(At(3, 0).rehearsalCaption, "Rehearsal Mark: None");

    sets->SetCurrentSetAndCount(1, 0);
    ASSERT_TRUE(SetProperties::SetStartingLetter('C'));
    EXPECT_EQ(document->GetCurrentSegment()->GetStartingRehearsalMarkLetter(), 'C');
    // The index counts from A as 0, so C is 2. Set 4, the second mark, moves along to D.
    EXPECT_EQ(At(2, 0).letterIndex, 2);
    EXPECT_EQ(At(4, 0).rehearsalCaption, "Rehearsal Mark: [D]");

    // Called for the move alone: the read before it left the drill at set 4, and the override
    // belongs on set 2.
    At(2, 0);
    ASSERT_TRUE(SetProperties::SetRehearsalOverride("Intro "));
    EXPECT_EQ(At(2, 0).rehearsalCaption, "Rehearsal Mark: [Intro ]") << "kept as typed";
    EXPECT_EQ(At(4, 0).rehearsalCaption, "Rehearsal Mark: [D]") << "the override is still counted";

    // Unmarked, the override is kept but not shown; marked again, it is back.
    At(2, 0);
    ASSERT_TRUE(SetProperties::SetRehearsalMark(false));
    SetPropertiesState state = At(2, 0);
    EXPECT_EQ(state.rehearsalCaption, "Rehearsal Mark: None");
    EXPECT_EQ(state.overrideText, "");
    ASSERT_TRUE(SetProperties::SetRehearsalMark(true));
    state = At(2, 0);
    EXPECT_EQ(state.overrideText, "Intro ");
    ASSERT_TRUE(SetProperties::SetRehearsalOverride(""));
    // Typing nothing leaves no override at all rather than an empty one, so the mark falls back to
    // its letter, C.
    EXPECT_FALSE(sets->GetSubset(2, 0)->GetRehearsalMarkOverride().has_value()) << "empty text removes it";
    EXPECT_EQ(At(2, 0).rehearsalCaption, "Rehearsal Mark: [C]");

    // The 27th mark from A reads AA.
    ASSERT_TRUE(SetProperties::SetStartingLetter('Z'));
    EXPECT_EQ(At(2, 0).rehearsalCaption, "Rehearsal Mark: [Z]");
    EXPECT_EQ(At(4, 0).rehearsalCaption, "Rehearsal Mark: [AA]");
    EXPECT_FALSE(SetProperties::SetStartingLetter('z')) << "only A to Z";
}

TEST_F(SetPropertiesTest, FocusChoicesListNoneInstrumentsThenGroupsButNeverTheClipboard)
{
    // Adds a performer, by zero-based index, to the named group of either the performer list or a
    // subset.
    auto group = [this](Groups& list, const std::string& name, int performer) {
        list.AddPerformerToGroup(performers->GetPerformers()[static_cast<size_t>(performer)], name);
    };
    group(performers->GetPerformerGroups(), "Brass", 0);
    group(performers->GetPerformerGroups(), "COPY", 1);
    group(performers->GetPerformerGroups(), "Front", 2);
    Subset* subset = sets->GetSubset(2, 0);
    // The name "Front" is used in both places with different performers, to show that it is
    // offered once and that the two groups stay apart.
    group(subset->GetPerformerGroups(), "Front", 0);
    group(subset->GetPerformerGroups(), "Arc", 1);
    sets->SetCurrentSetAndCount(2, 0);

    // Names come in the order none, instruments, the list's groups, then the subset's groups whose
    // names are not there yet. "COPY" is left out although it is a group of the list.
    EXPECT_EQ(SetProperties::FocusNames(),
              (std::vector<wxString>{"None", "trumpet", "snare", "Brass", "Front", "Arc"}));
    ASSERT_NE(performers->GetPerformerGroups().GetGroup("Front"), nullptr)
        << "the list's group of a subset group's name stays the list's";
    // One member is the snare player. Had the subset's "Front" been merged in, there would be two.
    EXPECT_EQ(performers->GetPerformerGroups().GetGroup("Front")->GetNumberOfMembers(), 1);
    // Brass, COPY and Front; the subset's "Arc" must not turn up among them.
    EXPECT_EQ(performers->GetPerformerGroups().GetNumberOfGroups(), 3) << "nothing copied in and left";

    ASSERT_TRUE(SetProperties::SetFocus(ID_FOCUS_PRIMARY, "Brass"));
    ASSERT_TRUE(SetProperties::SetFocus(ID_FOCUS_SECONDARY, "Arc"));
    const SetPropertiesState state = SetProperties::Read();
    EXPECT_EQ(state.focus1, "Brass");
    EXPECT_EQ(state.focus2, "Arc");
    // The focus belongs to the subset where it was set, so set 3 still has none.
    EXPECT_EQ(At(3, 0).focus1, "None");
}

// The edits that no step records change the drill and mark it changed; an edit that changes nothing does not.
TEST_F(SetPropertiesTest, EditsOutsideTheHistoryMarkTheDrillChanged)
{
    // The second function looks at the drill itself, so an edit that returns true without storing
    // its value fails.
    struct Case {
        const char* name;
        std::function<bool()> edit;
        std::function<bool()> done;
    };
    // The second subset of set 2, because a halt is refused at a set's start. The lambdas copy
    // this pointer, which holds as long as no edit in the list adds or removes subsets.
    Subset* subset = sets->GetSubset(2, 1);
    const Case cases[] = {
        {"halt", [] { return SetProperties::SetHalt(true); }, [=] { return subset->IsHalt(); }},
        {"rehearsal mark", [] { return SetProperties::SetRehearsalMark(true); },
         [=] { return subset->GetRehearsalMark(); }},
        {"override", [] { return SetProperties::SetRehearsalOverride("Ballad"); },
         [=] { return subset->GetRehearsalMarkOverride() == wxString("Ballad"); }},
        {"starting letter", [] { return SetProperties::SetStartingLetter('F'); },
         [this] { return document->GetCurrentSegment()->GetStartingRehearsalMarkLetter() == 'F'; }},
        {"measures", [] { return SetProperties::SetMeasures("12-16"); },
         [=] { return subset->GetMusicalMeasures() == "12-16"; }},
        {"primary focus", [] { return SetProperties::SetFocus(ID_FOCUS_PRIMARY, "snare"); },
         [=] { return subset->GetPerformerFocus().focus1 == "snare"; }},
        {"secondary focus", [] { return SetProperties::SetFocus(ID_FOCUS_SECONDARY, "snare"); },
         [=] { return subset->GetPerformerFocus().focus2 == "snare"; }},
        {"notes", [] { return SetProperties::SetNotes("watch the spacing"); },
         [=] { return subset->GetNotes() == "watch the spacing"; }},
    };
    UndoSingleton* undo = UndoSingleton::GetInstance();
    sets->SetCurrentSetSubsetAndCount(2, 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marked saved before each edit, so the drill's changed state can only come from the edit
        // at hand and not from the case before.
        undo->SetSaved(true);
        ASSERT_TRUE(c.edit());
        EXPECT_TRUE(c.done());
        EXPECT_FALSE(undo->IsSaved());
        EXPECT_EQ(undo->GetUndoCount(), 0) << "no step records it";
        // Marked saved again for the repeat. The same value must return false and leave the drill
        // saved, so the first edit has to have been stored.
        undo->SetSaved(true);
        EXPECT_FALSE(c.edit()) << "the same value again changes nothing";
        EXPECT_TRUE(undo->IsSaved());
    }

    sets->SetCurrentSetSubsetAndCount(2, 0, 0);
    EXPECT_FALSE(SetProperties::SetHalt(true)) << "a set does not start with a halt";
    EXPECT_FALSE(sets->GetSubset(2, 0)->IsHalt());
}

// The Subset choice joins the set to the one before it: past the counts a set holds it is refused with a message,
// and the panel goes on showing a set.
TEST_F(SetPropertiesTest, MakingASubsetPastWhatASetHoldsIsRefusedWithAMessage)
{
    // 32767 - 15 = 32752 counts in set 1, and joining set 2's 16 gives 32768.
    sets->SetCountsForSet(1, DrillSet::kMostCounts - 15);  // with set 2's 16 counts, one past the limit
    At(2, 0);
    qvt::platform::ScriptedPrompt prompt;
    // Takes the place of the real message box while in scope, so the refusal is recorded and no
    // window waits for an answer. Declared after the prompt it uses, it is destroyed first.
    qvt::platform::ScopedPrompt scoped(prompt);
    EXPECT_FALSE(SetProperties::MakeSubset());
    // Stops the test unless there is exactly one message, as the next line reads the first.
    ASSERT_EQ(prompt.Questions().size(), 1u);
    EXPECT_NE(prompt.Questions()[0].message.Find("32767"), wxNOT_FOUND);
    // A refused join leaves all five sets in place and, as checked below, nothing to undo.
    EXPECT_EQ(sets->GetNumberOfSets(), 5);
    EXPECT_TRUE(At(2, 0).isSet);
    EXPECT_FALSE(UndoSingleton::GetInstance()->CanUndo());
}

}  // namespace
