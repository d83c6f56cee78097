// Changes of the set structure: the sets and subsets they leave, the form names, the moment, and what they ask of
// the performers and the timeline.

#include "forms/Form.h"
#include "sets/DrillSetListFakes.h"
#include "support/TestLog.h"

#include <functional>
#include <memory>

namespace {

using qvt::test::LogCapture;
using qvt::test::SetListFixture;

// Works on a drill made by Build, with sets counted from 1 and subsets from 0. Forms placed by
// AddForm carry their position in their name, so the name shows whether an edit renumbered a form,
// and the pointer shows whether the form itself moved.
class DrillSetListEditTest : public SetListFixture {
protected:
    // The form goes straight into the subset's form list, and the returned pointer shares
    // ownership: use_count() of 1 later means the drill has let go of it. The name must follow the
    // pattern the list writes when it renumbers, such as "Form 2 Set 2 Subset 0".
    std::shared_ptr<Form> AddForm(int set, int subset, int number)
    {
        auto form = std::make_shared<Form>(FORM_TYPE_LINE);
        form->SetName("Form " + std::to_string(number) + " Set " + std::to_string(set) + " Subset " +
                      std::to_string(subset));
        list->GetSubset(set, subset)->GetForms().push_back(form);
        return form;
    }
    // The name of the only form of a subset, "" when it has none.
    std::string FormIn(int set, int subset)
    {
        // Looks at the first form and ignores further ones. The empty check comes first because
        // front() on an empty container is undefined.
        const auto& forms = list->GetDrillSetAt(set)->GetSubset(subset)->GetForms();
        return forms.empty() ? std::string() : forms.front()->GetName();
    }
};

TEST_F(DrillSetListEditTest, AddNewSetInsertsBeforeTheCurrentSetAndTakesOverItsFirstSubset)
{
    Build({{8}, {6, 10}, {8}});
    list->SetTempo(120, 1);
    list->SetTempo(144, 2);
    auto bFirst = AddForm(2, 0, 1);
    auto bSecond = AddForm(2, 1, 2);
    auto c = AddForm(3, 0, 1);
    list->GetSubset(2, 0)->SetNotes("B starts");
    list->SetCurrentSetAndCount(2, 0);
    list->SetTimelinePanel(&timeline);
    performers.Clear();

    LogCapture log;
    // With -1 and the last argument false, the set goes in at the place of the current set, here
    // 2, and the old set 2 becomes set 3. With the third argument true the performers are told, as
    // "AddSet 8 2".
    list->AddNewSet(8, -1, true, false);

    EXPECT_TRUE(log.Contains("DLS::AddNewSet counts=8, set=2"));
    EXPECT_EQ(Shape(), "[8] [8] [6,10] [8]");
    EXPECT_EQ(list->GetTempo(2), 120.0);
    // The new set 2 holds B's former first subset with its form and notes; B keeps its counts.
    EXPECT_EQ(FormIn(2, 0), "Form 1 Set 2 Subset 0");
    EXPECT_EQ(list->GetSubset(2, 0)->GetForms().front(), bFirst);
    EXPECT_EQ(list->GetSubset(2, 0)->GetNotes(), "B starts");
    EXPECT_EQ(FormIn(3, 0), "");
    EXPECT_EQ(list->GetSubset(3, 0)->GetNotes(), "");
    EXPECT_EQ(bSecond->GetName(), "Form 2 Set 3 Subset 1");
    EXPECT_EQ(c->GetName(), "Form 1 Set 4 Subset 0");
    EXPECT_EQ(list->GetTempo(3), 144.0);
    EXPECT_TRUE(performers.Has("AddSet 8 2"));
    EXPECT_TRUE(timeline.Has("RecalculateAllTempos"));
}

TEST_F(DrillSetListEditTest, AddNewSetAtTheEndKeepsItsOwnSubset)
{
    Build({{8}, {12}});
    list->GetSubset(2, 0)->SetPrintOrigin(VECTOR2(3.0f, -2.0f));
    LogCapture log;
    // The new set 3 is expected to have the 12 counts and the print origin of set 2, not the 8
    // counts passed in. No set follows it to swap first subsets with, so an error is logged, yet
    // the set stays.
    list->AddNewSet(8, 3, false, false);
    EXPECT_TRUE(log.Contains("DLS::AddNewSet Swaping first subsets failed", wxLOG_Error));
    EXPECT_EQ(Shape(), "[8] [12] [12]");
    EXPECT_EQ(list->GetSubset(3, 0)->GetPrintOrigin().x, 3.0f);
    EXPECT_EQ(performers.CountOf("AddSet"), 0);
}

TEST_F(DrillSetListEditTest, AppendingAddsASetAndNothingElse)
{
    list->SetTimelinePanel(&timeline);
    LogCapture log;
    // With the last argument true the sets go to the end with the lengths passed in. Performers
    // and timeline hear nothing, even though the third argument is true. The fixture's Build uses
    // this path.
    list->AddNewSet(16, -1, true, true);
    list->AddNewSet(5, -1, true, true);
    EXPECT_EQ(Shape(), "[16] [5]");
    EXPECT_TRUE(performers.Calls().empty());
    EXPECT_TRUE(timeline.Calls().empty());
    EXPECT_FALSE(log.Contains("DLS::AddNewSet"));
}

TEST_F(DrillSetListEditTest, PrependSetCopiesTheFirstSetsLengthTempoAndPage)
{
    Build({{12}, {8}});
    list->SetTempo(100, 1);
    list->GetSubset(1, 0)->SetPrintOrigin(VECTOR2(3.0f, 4.0f));
    auto first = AddForm(1, 0, 1);
    // Unlike AddNewSet, this leaves the form with its old set: the new set 1 starts without forms,
    // and the old one becomes set 2 with its form renamed to match.
    list->PrependSet();
    EXPECT_EQ(Shape(), "[12] [12] [8]");
    EXPECT_EQ(list->GetTempo(1), 100.0);
    EXPECT_EQ(list->GetSubset(1, 0)->GetPrintOrigin().y, 4.0f);
    EXPECT_EQ(FormIn(1, 0), "");
    EXPECT_EQ(first->GetName(), "Form 1 Set 2 Subset 0");
    EXPECT_TRUE(performers.Has("AddSet 12 1"));
}

TEST_F(DrillSetListEditTest, DeleteSetKeepsTheCurrentSetPointingAtTheSameMoment)
{
    struct DeleteCase {
        int deleted, current;
        int wantCurrent;
        bool wantError;
    };
    // For {1, 1, 1} stepping back would give 0, which is no set number, so the error is logged and
    // the current set stays 1, now the former set 2.
    const DeleteCase cases[] = {
        {3, 1, 1, false}, // a later set leaves the current one alone
        {4, 2, 2, false}, // so does the last set
        {1, 3, 2, false}, // an earlier set moves the number back with its set
        {2, 2, 1, false}, // deleting the current set moves to the set before it
        {1, 1, 1, true},  // ... which set 1 does not have
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "delete " << c.deleted << " while " << c.current << " is current");
        // Each case needs its four sets again. Destroying the instance leaves the old pointer
        // dangling, so it is fetched anew.
        DrillSetListSingleton::DestroyInstance();
        list = DrillSetListSingleton::GetInstance();
        list->SetPerformerLink(&performers);
        list->SetSegmentLink(&program);
        Build({{8}, {8}, {8}, {8}});
        list->SetCurrentSetAndCount(c.current, 2);
        // The address identifies a set whose number changes: for {1, 3, 2} the object found under
        // 3 must later be found under 2. If the current set is the one deleted, there is no object
        // to look for.
        DrillSet* expected = c.deleted == c.current ? nullptr : list->GetDrillSetAt(c.current);

        LogCapture log;
        list->DeleteSet(c.deleted);
        EXPECT_EQ(list->GetNumberOfSets(), 3);
        EXPECT_EQ(list->GetCurrentSet(), c.wantCurrent);
        EXPECT_EQ(list->GetCurrentCount(), 0);
        if (expected) {
            EXPECT_EQ(list->GetDrillSetAt(list->GetCurrentSet()), expected);
        }
        EXPECT_EQ(log.Contains("DrillSetListSingleton::DeleteSet: _currentSet should never be 0.", wxLOG_Error),
                  c.wantError);
    }
}

TEST_F(DrillSetListEditTest, DeletingTheLastSetLeavesTheNewLastSetASinglePicture)
{
    Build({{8}, {4, 4}, {8}});
    auto second = AddForm(2, 1, 1);
    auto kept = AddForm(3, 0, 1);
    // Set 2 becomes the last set and shrinks from [4,4] to its first subset. The form on its
    // second subset is released, as is the one on the deleted set 3.
    list->DeleteSet(3);
    EXPECT_EQ(Shape(), "[8] [4]");
    EXPECT_EQ(second.use_count(), 1); // deleted with its subset
    EXPECT_EQ(kept.use_count(), 1);

    DrillSetListSingleton::DestroyInstance();
    list = DrillSetListSingleton::GetInstance();
    Build({{8}});
    LogCapture log;
    list->DeleteSet(1);
    EXPECT_TRUE(log.Contains("DLS::DeleteSet - Attempting to delete set when less than 2 sets.", wxLOG_Warning));
    EXPECT_EQ(list->GetNumberOfSets(), 1);
}

TEST_F(DrillSetListEditTest, DeleteSetRenamesTheFormsOfLaterSets)
{
    Build({{8}, {8}, {8}, {8}});
    auto third = AddForm(3, 0, 2);
    list->SetTimelinePanel(&timeline);
    list->DeleteSet(2);
    EXPECT_EQ(third->GetName(), "Form 2 Set 2 Subset 0");
    EXPECT_TRUE(timeline.Has("RecalculateAllTempos"));
    EXPECT_TRUE(timeline.Has("UpdatePlaybackRange"));
}

TEST_F(DrillSetListEditTest, ConvertSetToSubsetAppendsItsSubsetsToThePreviousSet)
{
    Build({{4, 4}, {8}, {2, 6}, {8}});
    auto moved = AddForm(3, 1, 1);
    list->SetTimelinePanel(&timeline);
    // Set 2 had one subset, so those of set 3 land at indexes 1 and 2. The moment moves to the
    // first of them, which starts at count 8, the old length of set 2.
    list->ConvertSetToSubset(3, true);
    EXPECT_EQ(Shape(), "[4,4] [8,2,6] [8]");
    int subset = -1;
    EXPECT_EQ(list->GetCurrentSet(&subset), 2);
    EXPECT_EQ(subset, 1);
    EXPECT_EQ(list->GetCurrentCount(), 8);
    EXPECT_TRUE(list->GetSubset(2, 1)->IsHalt());
    EXPECT_EQ(moved->GetName(), "Form 1 Set 2 Subset 2");
    EXPECT_TRUE(performers.Has("ConvertSetToSubset 3 0"));
    EXPECT_TRUE(timeline.Has("DeleteSetTime 3"));

    list->ConvertSetToSubset(1, false); // nothing before set 1
    EXPECT_EQ(Shape(), "[4,4] [8,2,6] [8]");
}

TEST_F(DrillSetListEditTest, ConvertSubsetToSetSplitsTheSetAtTheSubset)
{
    Build({{4, 4}, {8, 2, 6}, {4, 4}, {8}});
    list->SetTempo(90, 2);
    SetHalt(2, 1);
    auto fromSecond = AddForm(2, 1, 1);
    auto fromThird = AddForm(2, 2, 1);
    auto following = AddForm(3, 0, 3);
    list->SetTimelinePanel(&timeline);

    // Subsets from index 1 on become the new set 3, so their indexes drop by one: 1 to 0 and 2 to
    // 1. The old set 3 becomes set 4 and must still hold its own form. The halt flag set above
    // must be gone once the subset opens a set.
    list->ConvertSubsetToSet(2, 1);

    EXPECT_EQ(Shape(), "[4,4] [8] [2,6] [4,4] [8]");
    EXPECT_EQ(Moment(), "3,0");
    EXPECT_EQ(list->GetTempo(3), 90.0);
    EXPECT_FALSE(list->GetSubset(3, 0)->IsHalt());
    EXPECT_EQ(fromSecond->GetName(), "Form 1 Set 3 Subset 0");
    EXPECT_EQ(fromThird->GetName(), "Form 1 Set 3 Subset 1");
    EXPECT_EQ(list->GetSubset(4, 0)->GetForms().front(), following);
    EXPECT_EQ(following->GetName(), "Form 3 Set 4 Subset 0");
    // The 8 is the number of counts in set 2 before the split point, and the timeline gets one
    // more, 9. Both halves have a length of their own now, so both tempos are worked out again.
    EXPECT_TRUE(performers.Has("ConvertSubsetToSet 2 1 8"));
    EXPECT_TRUE(timeline.Has("InsertSetTimeAtCount 2 9"));
    EXPECT_TRUE(timeline.Has("CalculateTempoForSet 2"));
    EXPECT_TRUE(timeline.Has("CalculateTempoForSet 3"));

    list->ConvertSubsetToSet(3, 0); // subset 0 and missing subsets are refused
    list->ConvertSubsetToSet(3, 5);
    EXPECT_EQ(Shape(), "[4,4] [8] [2,6] [4,4] [8]");
}

TEST_F(DrillSetListEditTest, ConvertSubsetOfTheLastSetMakesANewLastSet)
{
    Build({{8}, {3, 5}});
    LogCapture log;
    // No set follows set 2, so the swap of first subsets fails and is logged, as in an insertion
    // at the end. The split must come out right all the same.
    list->ConvertSubsetToSet(2, 1);
    EXPECT_EQ(Shape(), "[8] [3] [5]");
    EXPECT_TRUE(log.Contains("DLS::AddNewSet Swaping first subsets failed"));
    EXPECT_EQ(Moment(), "3,0");
}

TEST_F(DrillSetListEditTest, SubsetBoundariesAndSetLengths)
{
    struct EditCase {
        const char* what;
        std::vector<std::vector<int>> drill;
        std::function<void(DrillSetListSingleton*)> edit;
        const char* want;
    };
    // MoveSubsetStart takes the new start count, the set and the subset. SetCountsForSet changes
    // the last subset: 20 less the 8 of the first leaves 12, while 6 would leave nothing, so the
    // last keeps 1 count and the set comes to 9. Moving subsets on replaces those of the next set:
    // [4,4] gives way to [3,3].
    const EditCase cases[] = {
        {"move start later", {{4, 4}, {8}}, [](auto* l) { l->MoveSubsetStart(6, 1, 1); }, "[6,2] [8]"},
        {"move start earlier", {{4, 4}, {8}}, [](auto* l) { l->MoveSubsetStart(1, 1, 1); }, "[1,7] [8]"},
        {"move start of subset 0", {{4, 4}, {8}}, [](auto* l) { l->MoveSubsetStart(2, 1, 0); }, "[4,4] [8]"},
        {"remove subset", {{3, 5}, {8}}, [](auto* l) { l->RemoveSubset(1, 1); }, "[8] [8]"},
        {"remove subset 0", {{3, 5}, {8}}, [](auto* l) { l->RemoveSubset(1, 0); }, "[3,5] [8]"},
        {"split", {{8}, {8}}, [](auto* l) { EXPECT_EQ(l->SplitSubsetAt(1, 3), 1); }, "[3,5] [8]"},
        {"split at the end", {{8}, {8}}, [](auto* l) { EXPECT_EQ(l->SplitSubsetAt(1, 8), 0); }, "[8] [8]"},
        {"set counts", {{8, 4}, {8}}, [](auto* l) { l->SetCountsForSet(1, 20); }, "[8,12] [8]"},
        {"set counts short", {{8, 4}, {8}}, [](auto* l) { l->SetCountsForSet(1, 6); }, "[8,1] [8]"},
        {"swap first subsets", {{2, 6}, {4}}, [](auto* l) { EXPECT_TRUE(l->SwapFirstSubsets(1, 2)); }, "[2,6] [4]"},
        {"swap with a missing set", {{8}}, [](auto* l) { EXPECT_FALSE(l->SwapFirstSubsets(1, 2)); }, "[8]"},
        {"move subsets on", {{2, 3, 3}, {4, 4}},
         [](auto* l) { EXPECT_EQ(l->MoveSubsetsToNextSet(1, 1), 3); }, "[2] [3,3]"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        DrillSetListSingleton::DestroyInstance();
        list = DrillSetListSingleton::GetInstance();
        list->SetPerformerLink(&performers);
        Build(c.drill);
        c.edit(list);
        EXPECT_EQ(Shape(), c.want);
    }
}

TEST_F(DrillSetListEditTest, SwapFirstSubsetsExchangesContentButNotLengths)
{
    Build({{2, 6}, {4}});
    auto a = AddForm(1, 0, 1);
    Subset* second = list->GetSubset(1, 1);
    list->GetDrillSetAt(1)->SetCurrentSubset(1);
    // Must end the test on failure, because front() below is undefined on an empty form list. The
    // form moves to set 2, while the lengths 4 and 2 stay where they were and subset 1 of set 1
    // remains the same object.
    ASSERT_TRUE(list->SwapFirstSubsets(1, 2));
    EXPECT_EQ(list->GetDrillSetAt(1)->GetCurrentSubset(), 1);
    EXPECT_EQ(list->GetSubset(2, 0)->GetForms().front(), a);
    EXPECT_EQ(list->GetSubset(2, 0)->GetCounts(), 4);
    EXPECT_EQ(list->GetSubset(1, 0)->GetCounts(), 2);
    EXPECT_EQ(list->GetSubset(1, 1), second);
}

TEST_F(DrillSetListEditTest, MoveSubsetStartMakesTheSubsetCurrent)
{
    Build({{4, 4}, {8}});
    // The moment lands where the moved subset now starts: subset 0 has grown to 6 counts, so
    // subset 1 begins at count 6.
    list->MoveSubsetStart(6, 1, 1);
    int subset = -1;
    EXPECT_EQ(list->GetCurrentSet(&subset), 1);
    EXPECT_EQ(subset, 1);
    EXPECT_EQ(list->GetCurrentCount(), 6);
}

TEST_F(DrillSetListEditTest, SetCountsForSetPullsTheMomentBackAndFitsThePerformers)
{
    Build({{8}, {8}, {8}});
    list->SetTimelinePanel(&timeline);
    timeline.usingMusicTimes = true;
    list->SetCurrentSetAndCount(2, 6);
    // The current count is cut to the new length less one, 4 - 1 = 3, although the current set 2
    // still has 8 counts.
    list->SetCountsForSet(1, 4);
    EXPECT_EQ(Moment(), "2,3"); // whichever set is resized
    EXPECT_EQ(Shape(), "[4] [8] [8]");
    EXPECT_TRUE(performers.Has("SetCountsForSet 1 4"));
    EXPECT_TRUE(timeline.Has("CalculateTempoForSet 1"));

    list->SetCountsForSet(-1, 12); // the current set
    EXPECT_EQ(Shape(), "[4] [12] [8]");
}

TEST_F(DrillSetListEditTest, UpdateHaltFlagsFollowsThePerformersButLeavesTheLastSet)
{
    Build({{4, 4}, {4, 4}, {8}});
    SetHalt(3, 0);
    // The fake reports a halt for a subset not named here, so 1,1 and 2,0 must get the flag and
    // the two listed must not.
    performers.moving = {{1, 0}, {2, 1}};
    list->UpdateHaltFlags();
    const bool want[][2] = {{false, true}, {true, false}};
    for (int set = 1; set <= 2; ++set)
        for (int subset = 0; subset < 2; ++subset)
            EXPECT_EQ(list->GetSubset(set, subset)->IsHalt(), want[set - 1][subset]) << set << "," << subset;
    EXPECT_TRUE(list->GetSubset(3, 0)->IsHalt());
}

} // namespace
