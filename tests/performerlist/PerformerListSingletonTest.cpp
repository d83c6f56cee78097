// The performer list: its life cycle, the look-up by number, the hooks it installs, and the changes it makes to
// every performer when performers come and go and the set list changes its sets and subsets.

#include "performerlist/PerformerListFixture.h"

#include "forms/Form.h"
#include "performerlist/GOFunction.h"
#include "motion/MotionControl.h"
#include "motion/MotionObject.h"
#include "setdata/PerformerSetData.h"
#include "setdata/ThreadCountEvent.h"
#include "sets/Group.h"
#include "sets/Subset.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

using qvt::test::LogCapture;
using qvt::test::PerformerListFixture;

namespace {

// Adds a way to give performers numbers that the list's own counter would not hand out, for the
// tests of the table that maps a performer's number to its index in the list.
class PerformerListSingletonTest : public PerformerListFixture {
protected:
    // Performers renamed as given (the list's order), with the table rebuilt.
    void NameAll(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            (void)name;
            // The given names serve here just to count the performers; they take the counter's
            // numbers first and are renamed below.
            list->AddPerformer(0.0f, 0.0f, "James");
        }
        auto& performers = PerformerListSingleton::GetPerformers();
        for (size_t i = 0; i < names.size(); ++i)
            performers[i]->SetName(names[i]);
        // SetName works on the performer alone, so the table still holds the old numbers until it
        // is rebuilt.
        list->ResetPerformerHashMap();
    }
};

std::vector<int> SubsetIds(const Performer& performer, int set)
{
    // The ids come out in the order in which the records are stored, so comparing them checks the
    // order as well as the membership.
    std::vector<int> ids;
    for (const PerformerSubsetData& record : performer.GetSetData(set)->GetSubsetList())
        ids.push_back(record.GetId());
    return ids;
}

} // namespace

TEST_F(PerformerListSingletonTest, FindsPerformersByNumberAndLogsEveryFailedLookUp)
{
    BuildSets({{8}, {0}});
    NameAll({"1", "2", "5"});
    // The slot is the performer's number and the value its index in the list, with -1 for a number
    // nobody has. The highest number is 5, which makes six slots: slot 5 holds 2, because
    // performer 5 is third in the list.
    EXPECT_EQ(list->GetPerformerHashMap(), (std::vector<std::int32_t>{-1, 0, 1, -1, -1, 2}));
    for (const char* name : {"1", "2", "5"})
        EXPECT_EQ(list->GetPerformerByName(std::string(name))->GetName(), name);

    struct Miss {
        std::string name;
        const char* line;
    };
    // The failures differ in kind: 3 and 0 have a slot that is empty, 6 is one past the last slot,
    // -2 lies before the first, and the rest are not numbers. "5x" must not be taken for 5, though
    // it starts with a valid number.
    const Miss misses[] = {
        {"3", "PLS::GetPerformerByName performer 3 location is invalid (-1)"},
        {"6", "PLS::GetPerformerByName location out of range: 6"},
        {"-2", "PLS::GetPerformerByName location out of range: -2"},
        {"0", "PLS::GetPerformerByName performer 0 location is invalid (-1)"},
        {"abc", "PLS::GetPerformerByName cannot convert performer name 'abc' to long"},
        {"", "PLS::GetPerformerByName cannot convert performer name '' to long"},
        {"5x", "PLS::GetPerformerByName cannot convert performer name '5x' to long"},
    };
    for (const Miss& miss : misses) {
        SCOPED_TRACE(miss.name);
        // A new capture for each name, so that exactly one line can be expected from each look-up.
        LogCapture log;
        EXPECT_EQ(list->GetPerformerByName(miss.name), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, wxLOG_Error);
        EXPECT_EQ(log.Lines()[0].text, miss.line);
    }
}

TEST_F(PerformerListSingletonTest, FindsPerformersOutOfOrderAndWithHugeNumbersWithoutAHugeTable)
{
    BuildSets({{8}, {0}});
    // The order is deliberately not ascending, so a performer's index cannot be worked out from
    // its number. NameAll already rebuilds the table once, outside the log capture below.
    NameAll({"5", "3", "2000000000", "4", "word"});
    {
        LogCapture log;
        // Rebuilt a second time so that the complaint about "word" is captured. A name that is not
        // a number is logged and passed over, and the rest of the table is still built.
        list->ResetPerformerHashMap();
        EXPECT_TRUE(log.Contains("PLS::ResetPerformerHashMap cannot convert performerperformer word name to long",
                                 wxLOG_Error));
    }
    // Slots 0 to 5 suffice for 3, 4 and 5. The number 2000000000 must be held apart from the
    // table, which would otherwise need two thousand million slots, yet it is found below like the
    // others.
    EXPECT_EQ(list->GetPerformerHashMap().size(), 6u);
    const auto& performers = PerformerListSingleton::GetPerformers();
    EXPECT_EQ(list->GetPerformerByName(std::string("5")), performers[0]);
    EXPECT_EQ(list->GetPerformerByName(std::string("3")), performers[1]);
    EXPECT_EQ(list->GetPerformerByName(std::string("2000000000")), performers[2]);
    EXPECT_EQ(list->GetPerformerByName(std::string("4")), performers[3]);
    LogCapture log;
    // A number just below the huge one has neither a slot nor an entry of its own, so it is out of
    // range and not merely empty.
    EXPECT_EQ(list->GetPerformerByName(std::string("1999999999")), nullptr);
    EXPECT_TRUE(log.Contains("location out of range: 1999999999"));
}

TEST_F(PerformerListSingletonTest, ResetEmptiesTheListAndRestoresItsInitialState)
{
    BuildSets({{8}, {0}});
    list->AddPerformer(1, 2, "James");
    list->AddPerformer(3, 4, "Sally");
    list->SelectPerformer("2", true);
    list->GetPerformerGroups().AddPerformerToGroup(list->GetPerformerByName(std::string("1")), "Trumpets");
    // The four flags are set to the opposite of what is expected after the reset, so a flag that
    // Reset leaves alone would be noticed.
    list->SetDrawPerformers(false);
    list->SetDrawProps(false);
    list->SetDrawEquipment(true);
    list->SetShowSelectionWidgets(false);

    list->Reset();

    EXPECT_EQ(list->GetNumberOfPerformers(), 0);
    EXPECT_TRUE(list->GetPerformerHashMap().empty());
    // The order of the two questions matters: with false a missing selection is reported as null,
    // while with true one is made, so asking with true first could hide a selection that had
    // survived the reset.
    EXPECT_EQ(list->GetSelection(false), nullptr);
    EXPECT_EQ(list->GetSelection(true)->GetName(), "SELECTION");
    EXPECT_EQ(list->GetPerformerGroups().GetNumberOfGroups(), 0);
    // The function list is not left empty by the reset: its group "PLS" holds the list's drawing
    // function again, once and not twice.
    Group* functions = list->GetFunctionList().GetGroup("PLS");
    ASSERT_NE(functions, nullptr);
    ASSERT_EQ(functions->GetNumberOfMembers(), 1);
    EXPECT_EQ(functions->GetMemberAt(0)->GetName(), "DrawAllPerformers");
    EXPECT_NE(std::dynamic_pointer_cast<GOFunction>(functions->GetMemberAt(0)), nullptr);
    EXPECT_TRUE(list->GetDrawPerformers());
    EXPECT_TRUE(list->GetDrawProps());
    EXPECT_FALSE(list->GetDrawEquipment());
    EXPECT_TRUE(list->GetShowSelectionWidgets());
    // The counter survives a reset: the next performer does not take a number used before.
    EXPECT_EQ(list->AddPerformer(0, 0, "James")->GetName(), "3");
}

TEST_F(PerformerListSingletonTest, InstallsItsHooksWhileItLivesAndRemovesThemWhenDeleted)
{
    BuildSets({{8}, {0}});
    // This shared pointer keeps the performer alive after the list is gone, so the last check
    // below can still ask about it.
    auto performer = list->AddPerformer(0, 0, "James");
    list->SelectPerformer("1", true);

    EXPECT_NE(sets->GetPerformerLink(), nullptr);
    EXPECT_EQ(PerformerGroup::LookupPerformer("1"), performer);
    EXPECT_TRUE(qvt::misc::IsSelected(*performer));
    EXPECT_EQ(qvt::GetPlaybackMsPerCount(), 0);
    // The motion code learns the length of a set through this query; the answer is the 8 counts
    // given to BuildSets.
    EXPECT_EQ(MotionSetQueries::CountsForSet(1), 8);

    // The set list outlives the performer list here, so a link left behind would point to a
    // deleted object. The look-up and the selection query must likewise answer without the list.
    PerformerListSingleton::DestroyInstance();
    EXPECT_EQ(sets->GetPerformerLink(), nullptr);
    EXPECT_EQ(PerformerGroup::LookupPerformer("1"), nullptr);
    EXPECT_FALSE(qvt::misc::IsSelected(*performer));
}

TEST_F(PerformerListSingletonTest, NewPerformersTakeTheNextNumberAndStandAtTheirPlaceInEverySet)
{
    BuildSets({{8}, {8}, {6}});
    for (int i = 0; i < 10; ++i)
        list->AddPerformer(0, 0, "James");
    // Nine performers are left, so a number taken from the size of the list would be 10 again. The
    // counter gives 11, and a deleted performer's number is not handed to another.
    list->DeletePerformer("10");
    EXPECT_EQ(list->GetNumberOfPerformers(), 9);

    auto added = list->AddPerformer(2.5f, -3.0f, "Sally");
    EXPECT_EQ(added->GetName(), "11");
    EXPECT_EQ(added->GetTag(), "11");
    EXPECT_EQ(added->GetModel(), "Sally");
    ASSERT_EQ(added->GetNumberOfSets(), 3);
    for (int set = 1; set <= 3; ++set) {
        EXPECT_EQ(added->GetPosition(set, 0), VECTOR3(2.5f, -3.0f, 0.0f)) << "set " << set;
        // Between the counts too, the last set's path included: it stands still until moved.
        const VECTOR3 between = added->GetPositionAtCount(set, 3);
        EXPECT_NEAR(between.x, 2.5f, 1e-4f) << "set " << set;
        EXPECT_NEAR(between.y, -3.0f, 1e-4f) << "set " << set;
    }
    EXPECT_EQ(list->GetPerformerByName(std::string("11")), added);
}

TEST_F(PerformerListSingletonTest, DeletesByNameIndexGroupAndSelection)
{
    BuildSets({{8}, {0}});
    for (int i = 0; i < 6; ++i)
        list->AddPerformer(static_cast<float>(i), 0, "James");

    // A name that nobody has and an index past the end are ignored, and the list keeps its six
    // performers.
    list->DeletePerformer("99");
    list->DeletePerformerAt(17);
    EXPECT_EQ(list->GetNumberOfPerformers(), 6);

    list->SelectPerformer("2", true);
    list->SelectPerformer("4", false);
    // The index counts from 0, so this deletes performer "1". The others move up one place, and
    // the look-ups by name that follow work only if the table has followed them.
    list->DeletePerformerAt(0);
    EXPECT_EQ(list->GetPerformerByName(std::string("1")), nullptr);

    PerformerGroup group("three");
    group.AddMember(list->GetPerformerByName(std::string("3")));
    // The members leave both the list and the group passed in, so the group does not go on holding
    // deleted performers.
    list->DeleteGroupMembers(&group);
    EXPECT_TRUE(group.IsEmpty());

    // Performers 2 and 4 are still selected, although the deletions in between shifted their
    // indexes: the selection holds performers and not places in the list.
    list->DeleteSelectedPerformers();
    EXPECT_EQ(list->GetSelection(false), nullptr);
    EXPECT_EQ(Names(PerformerListSingleton::GetPerformers()), (std::vector<std::string>{"5", "6"}));
    // The numbers of the deleted performers turn into gaps, and 5 and 6 now stand at indexes 0 and
    // 1.
    EXPECT_EQ(list->GetPerformerHashMap(), (std::vector<std::int32_t>{-1, -1, -1, -1, -1, 0, 1}));
}

TEST_F(PerformerListSingletonTest, SelectionHoldsOnlyPerformersOfTheList)
{
    BuildSets({{8}, {0}});
    // Performer i + 1 stands at (i, 2i), so the visible three span (0, 0) to (2, 4), which the
    // extents below must give.
    for (int i = 0; i < 4; ++i)
        list->AddPerformer(static_cast<float>(i), static_cast<float>(2 * i), "James");
    list->GetPerformerByName(std::string("4"))->SetVisible(false);

    // A failed selection must not leave an empty group behind: the selection is still null
    // afterwards.
    EXPECT_FALSE(list->SelectPerformer("9", false));
    EXPECT_EQ(list->GetSelection(false), nullptr);
    EXPECT_TRUE(list->SelectPerformer("1", false));
    EXPECT_TRUE(list->SelectPerformer("3", false));
    // Selecting a performer twice succeeds but does not add it again, so the count below is 2.
    EXPECT_TRUE(list->SelectPerformer("3", false));
    EXPECT_EQ(list->GetSelection(false)->GetNumberOfMembers(), 2);
    EXPECT_TRUE(list->IsSelected("3"));

    list->RemoveFromSelection("1");
    EXPECT_FALSE(list->IsSelected("1"));
    // With true the selection is replaced and not added to, which is why 3 drops out.
    EXPECT_TRUE(list->SelectPerformer("2", true));
    EXPECT_FALSE(list->IsSelected("3"));

    list->SelectAll();
    EXPECT_EQ(list->GetSelection(false)->GetNumberOfMembers(), 3) << "the hidden performer is not selected";
    VECTOR3 low(9, 9, 9);
    // The starting values lie above the true maximum of (2, 4, 0). Had they been merged into the
    // result instead of overwritten, high would have stayed at 9.
    VECTOR3 high(9, 9, 9);
    sets->SetCurrentSetAndCount(1, 0);
    ASSERT_TRUE(list->GetSelectionExtents(low, high));
    EXPECT_EQ(low, VECTOR3(0, 0, 0));
    EXPECT_EQ(high, VECTOR3(2, 4, 0));

    PerformerGroup some("some");
    some.AddMember(list->GetPerformerByName(std::string("1")));
    some.AddMember(list->GetPerformerByName(std::string("2")));
    list->RemoveGroupFromSelection(&some);
    EXPECT_EQ(list->GetSelection(false)->GetNumberOfMembers(), 1);

    list->ClearSelection();
    VECTOR3 untouched(7, 7, 7);
    // With nothing selected the answer is false and the arguments keep their values, so a caller
    // may not use them without looking at the result.
    EXPECT_FALSE(list->GetExtents(untouched, untouched, true));
    EXPECT_EQ(untouched, VECTOR3(7, 7, 7));
}

TEST_F(PerformerListSingletonTest, TheSetListMovesEveryPerformerToTheCurrentMoment)
{
    BuildSets({{8}, {4}, {0}});
    // In the 8 counts of set 1, a walks one unit in x per count and c one unit down in y, from 10
    // to 2. In the 4 counts of set 2, a climbs from y 0 to 4 and b goes from x 2 to -2. Each thus
    // has a stretch of standing still as well.
    auto a = AddWalker({VECTOR3(0, 0, 0), VECTOR3(8, 0, 0), VECTOR3(8, 4, 0)});
    auto b = AddWalker({VECTOR3(2, 2, 0), VECTOR3(2, 2, 0), VECTOR3(-2, 2, 0)});
    auto c = AddWalker({VECTOR3(0, 10, 0), VECTOR3(0, 2, 0), VECTOR3(0, 2, 0)});

    struct Row {
        int set, count;
        float ax, ay, bx, by, cx, cy;
    };
    // Set 2, count 3 puts b at 2 - 3 = -1. The last row jumps back from set 3 to set 1, which
    // shows that a position comes from the moment asked for and is not built up from earlier
    // steps.
    const Row rows[] = {
        {1, 0, 0, 0, 2, 2, 0, 10}, {1, 4, 4, 0, 2, 2, 0, 6}, {1, 7, 7, 0, 2, 2, 0, 3},
        {2, 0, 8, 0, 2, 2, 0, 2},  {2, 1, 8, 1, 1, 2, 0, 2}, {2, 3, 8, 3, -1, 2, 0, 2},
        {3, 0, 8, 4, -2, 2, 0, 2}, {1, 2, 2, 0, 2, 2, 0, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.set) + ":" + std::to_string(row.count));
        sets->SetCurrentSetAndCount(row.set, row.count);
        ExpectAt(*a, row.ax, row.ay);
        ExpectAt(*b, row.bx, row.by);
        ExpectAt(*c, row.cx, row.cy);
        EXPECT_EQ(a->GetCurrentSet(), row.set);
    }
}

TEST_F(PerformerListSingletonTest, AddingAndDeletingSetsReachesEveryPerformer)
{
    BuildSets({{8}, {8}, {0}});
    auto a = AddWalker({VECTOR3(0, 0, 0), VECTOR3(4, 0, 0), VECTOR3(8, 0, 0)});
    auto b = AddWalker({VECTOR3(0, 5, 0), VECTOR3(4, 5, 0), VECTOR3(8, 5, 0)});

    // The new set becomes number 2 and the later ones move up: the points of a are then x 0, 4, 4
    // and 8 for sets 1 to 4. The performers stand still in the new set until they are moved, and
    // b's old third point is found under set 4.
    sets->AddNewSet(8, 2, true, false);
    ASSERT_EQ(sets->GetNumberOfSets(), 4);
    for (const auto& performer : {a, b}) {
        ASSERT_EQ(performer->GetNumberOfSets(), 4);
        EXPECT_EQ(performer->GetPosition(2, 0), performer->GetPosition(3, 0)) << "the new set starts in place";
    }
    EXPECT_EQ(b->GetPosition(4, 0), VECTOR3(8, 5, 0));

    list->DeleteSet(2);
    for (const auto& performer : {a, b})
        ASSERT_EQ(performer->GetNumberOfSets(), 3);
    EXPECT_EQ(a->GetPosition(2, 0), VECTOR3(4, 0, 0));

    // With a single set nothing is deleted.
    PerformerListSingleton::DestroyInstance();
    // Both singletons are replaced in the middle of the test, so the fixture's pointers must be
    // fetched again before BuildSets uses them.
    DrillSetListSingleton::DestroyInstance();
    sets = DrillSetListSingleton::GetInstance();
    list = PerformerListSingleton::GetInstance();
    BuildSets({{8}});
    auto only = list->AddPerformer(1, 1, "James");
    list->DeleteSet(1);
    EXPECT_EQ(only->GetNumberOfSets(), 1);
}

TEST_F(PerformerListSingletonTest, SubsetsAreInsertedShiftedAndDeletedForEveryPerformer)
{
    BuildSets({{4, 4}, {8}, {0}});
    auto a = AddWalker({VECTOR3(0, 0, 0), VECTOR3(8, 0, 0), VECTOR3(8, 8, 0)});
    auto b = AddWalker({VECTOR3(0, 4, 0), VECTOR3(8, 4, 0), VECTOR3(8, 12, 0)});
    PerformerGroup both("both");
    both.AddMember(a);
    both.AddMember(b);

    // BuildSets has split set 1 at count 4, but taking part in a subset is kept by each performer.
    // This gives both of them a subset 1 that begins at that count.
    list->InsertSubset(1, 1, 4, &both);
    for (const auto& performer : {a, b}) {
        EXPECT_TRUE(performer->HasSubset(1, 1));
        EXPECT_EQ(SubsetIds(*performer, 1), (std::vector<int>{0, 1}));
    }
    EXPECT_FALSE(list->IsHaltSubset(1, 1));
    // The last set has no counts and no later place to walk to, so its subset is a halt. In set 1
    // both performers walk 8 units.
    EXPECT_TRUE(list->IsHaltSubset(3, 0));
    EXPECT_EQ(list->GetPerformersWithSubset(1, 1)->GetNumberOfMembers(), 2);

    // Subset 0 cannot be taken away, and a crop to everybody takes nobody away.
    list->RemoveFromSubset(&both, 1, 0);
    list->CropGroupFromSubset(&both, 1, 1);
    EXPECT_TRUE(a->HasSubset(1, 1));
    EXPECT_TRUE(b->HasSubset(1, 1));

    // Cropping to a takes b out of subset 1; b walks its set in one piece again.
    PerformerGroup onlyA("a");
    onlyA.AddMember(a);
    list->CropGroupFromSubset(&onlyA, 1, 1);
    EXPECT_TRUE(a->HasSubset(1, 1));
    EXPECT_FALSE(b->HasSubset(1, 1));
    EXPECT_EQ(SubsetIds(*b, 1), (std::vector<int>{0}));

    // A subset inserted in front shifts the later ones of every performer.
    list->ShiftSubsetIds(1, 1, 1);
    // Ids need not be consecutive: id 1 has become 2, 0 has stayed, and the gap is left for the
    // inserted subset. The deletion below therefore has to name the id 2, not the record's place,
    // which is 1.
    EXPECT_EQ(SubsetIds(*a, 1), (std::vector<int>{0, 2}));
    list->DeleteSubset(1, 2);
    EXPECT_EQ(SubsetIds(*a, 1), (std::vector<int>{0}));
    // The path must be joined together with the records: one piece is left for the one subset that
    // remains.
    EXPECT_EQ(a->GetSetData(1)->GetMotionControl()->GetNumberOfSubsets(), 1);
}

TEST_F(PerformerListSingletonTest, SplittingAndMergingSetsKeepsEveryPerformersPath)
{
    BuildSets({{4, 4}, {8}, {0}});
    auto a = AddWalker({VECTOR3(0, 0, 0), VECTOR3(8, 0, 0), VECTOR3(8, 8, 0)});
    auto b = AddWalker({VECTOR3(0, 4, 0), VECTOR3(8, 4, 0), VECTOR3(8, 12, 0)});
    PerformerGroup both("both");
    both.AddMember(a);
    both.AddMember(b);
    list->InsertSubset(1, 1, 4, &both);

    // The second subset of set 1 becomes a set of its own.
    sets->ConvertSubsetToSet(1, 1);
    ASSERT_EQ(sets->GetNumberOfSets(), 4);
    for (const auto& performer : {a, b}) {
        SCOPED_TRACE(performer->GetName());
        ASSERT_EQ(performer->GetNumberOfSets(), 4);
        EXPECT_EQ(SubsetIds(*performer, 1), (std::vector<int>{0}));
    }
    EXPECT_EQ(a->GetPosition(2, 0), VECTOR3(4, 0, 0));
    EXPECT_EQ(b->GetPosition(2, 0), VECTOR3(4, 4, 0));
    sets->SetCurrentSetAndCount(2, 2);
    ExpectAt(*a, 6, 0);
    ExpectAt(*b, 6, 4);

    // And back: set 2 becomes the trailing subset of set 1.
    sets->ConvertSetToSubset(2, false);
    ASSERT_EQ(sets->GetNumberOfSets(), 3);
    for (const auto& performer : {a, b}) {
        SCOPED_TRACE(performer->GetName());
        ASSERT_EQ(performer->GetNumberOfSets(), 3);
        EXPECT_EQ(SubsetIds(*performer, 1), (std::vector<int>{0, 1}));
    }
    // Count 6 of the rejoined set gives x 6 again, the same point as before the split. The old
    // second set is back at number 2, and halfway through its 8 counts a has climbed from y 0 to
    // 4.
    sets->SetCurrentSetAndCount(1, 6);
    ExpectAt(*a, 6, 0);
    ExpectAt(*b, 6, 4);
    sets->SetCurrentSetAndCount(2, 4);
    ExpectAt(*a, 8, 4);
}

TEST_F(PerformerListSingletonTest, SubsetGroupCopiesAreTransientAndRemovedAgain)
{
    BuildSets({{8}, {0}});
    for (int i = 0; i < 3; ++i)
        list->AddPerformer(static_cast<float>(i), 0, "James");
    list->GetPerformerGroups().AddPerformerToGroup(list->GetPerformerByName(std::string("1")), "Own");
    Groups& subsetGroups = sets->GetSubset(1, 0)->GetPerformerGroups();
    for (const char* name : {"A", "B", "C"})
        subsetGroups.AddPerformerToGroup(list->GetPerformerByName(std::string("2")), name);

    list->CopyGroupsFromCurrentSubset();
    ASSERT_EQ(list->GetPerformerGroups().GetNumberOfGroups(), 4);
    // The copy is marked transient and its source in the subset is not, so they are separate
    // groups and a change of the mark on one does not reach the other.
    EXPECT_TRUE(list->GetPerformerGroups().GetGroup("B")->GetTransient());
    EXPECT_EQ(list->GetPerformerGroups().GetGroup("B")->GetNumberOfMembers(), 1);
    EXPECT_FALSE(subsetGroups.GetGroup("B")->GetTransient());

    list->RemoveSubsetGroups();
    ASSERT_EQ(list->GetPerformerGroups().GetNumberOfGroups(), 1);
    EXPECT_NE(list->GetPerformerGroups().GetGroup("Own"), nullptr);
    // Removing the copies takes nothing from the subset, which can be copied from again.
    EXPECT_EQ(subsetGroups.GetNumberOfGroups(), 3);
}

TEST_F(PerformerListSingletonTest, AnswersSectionLettersAndInstrumentGroups)
{
    const std::pair<int, const char*> letters[] = {
        {1801, "S"}, {1809, ""}, {1810, "D"}, {1817, "D"}, {1818, ""}, {1906, "U"}, {1907, "U"}, {1963, "Z"},
        {2000, "G"}, {2016, "G"}, {2017, ""}, {2030, "G"}, {2040, "G"}, {0, ""},
    };
    for (const auto& [id, letter] : letters)
        EXPECT_EQ(PerformerListSingleton::GetSectionLetter(id), letter) << id;

    BuildSets({{8}, {0}});
    const char* instruments[] = {"Trumpet", "Tuba", "Trumpet"};
    for (const char* instrument : instruments)
        list->AddPerformer(0, 0, "James")->SetInstrument(instrument);
    // The groups are made afresh and belong to the caller. Two performers with the same instrument
    // share one group, so three performers give two groups.
    std::unique_ptr<Groups> groups = list->CreateInstrumentGroups();
    ASSERT_EQ(groups->GetNumberOfGroups(), 2);
    EXPECT_EQ(groups->GetGroup("Trumpet")->GetNumberOfMembers(), 2);
    EXPECT_EQ(groups->GetGroup("Tuba")->GetMemberAt(0)->GetName(), "2");
}

TEST_F(PerformerListSingletonTest, PerformersAddedOneByOneAreFoundAsAWholeTableWouldFindThem)
{
    BuildSets({{8}, {0}});
    for (int i = 0; i < 5; ++i)
        list->AddPerformer(0.0f, 0.0f, "James");
    // A copy, since the rebuild on the next line would otherwise change both sides of the
    // comparison.
    const std::vector<std::int32_t> added = list->GetPerformerHashMap();
    list->ResetPerformerHashMap();
    EXPECT_EQ(added, list->GetPerformerHashMap());
    EXPECT_EQ(added, (std::vector<std::int32_t>{-1, 0, 1, 2, 3, 4}));

    // A number kept apart from the table (from a file), then more adds: every performer is still found.
    auto& performers = PerformerListSingleton::GetPerformers();
    // This is performer 3, whose old slot becomes a gap. The adds that follow must extend the
    // table correctly although one performer is held outside it.
    performers[2]->SetName("2000000000");
    list->ResetPerformerHashMap();
    for (int i = 0; i < 3; ++i)
        list->AddPerformer(0.0f, 0.0f, "James");
    const std::vector<std::int32_t> table = list->GetPerformerHashMap();
    list->ResetPerformerHashMap();
    // Adding to the table step by step and rebuilding it from the whole list must agree, or a
    // look-up would depend on how the list came about.
    EXPECT_EQ(table, list->GetPerformerHashMap());
    for (const auto& performer : performers)
        EXPECT_EQ(list->FindPerformer(performer->GetName()), performer) << performer->GetName();
}

// A new list's label font is bold 24-point type of the fixed-width family, as it was when it was asked for in pixels
// and then set to 24 points.
TEST_F(PerformerListFixture, NewListsLabelFontIsBold24PointFixedWidth)
{
    wxFont asBefore(wxSize(0, 24), wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    // The point size replaces the height of 24 pixels asked for in the constructor.
    asBefore.SetPointSize(24);
    // The native description covers more than size and weight, so a difference in another
    // attribute shows too.
    EXPECT_EQ(list->GetLabelFont().GetNativeFontInfoDesc(), asBefore.GetNativeFontInfoDesc());
    EXPECT_TRUE(list->GetLabelFont() == asBefore);
}
