// Sets: counting within the set and its subsets, the set's length, split and merge, numbering that skips halts,
// the current subset with its form deselection, and the archive and JSON forms.

#include "foundation/BoostArchive.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSet.h"
#include "sets/Group.h"
#include "sets/SetsTestSupport.h"
#include "sets/Subset.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <boost/serialization/vector.hpp>
#include <gtest/gtest.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using qvt::test::LogCapture;
using qvt::test::MakeTestForm;
using qvt::test::PerformerRoster;

namespace {

// A set whose subsets have the given counts (and halts where marked).
std::unique_ptr<DrillSet> MakeSet(const std::vector<int>& counts, const std::vector<bool>& halts = {})
{
    // A new set already owns one subset, so the first entry of the counts goes into that one and
    // the others are appended. The counts must not be empty, since the first entry is read
    // unconditionally.
    auto set = std::make_unique<DrillSet>();
    set->GetSubset(0)->SetCounts(counts[0]);
    for (size_t i = 1; i < counts.size(); ++i) {
        auto subset = std::make_unique<Subset>();
        subset->SetCounts(counts[i]);
        set->AppendSubset(std::move(subset));
    }
    // The halts may be shorter than the counts, and the remaining subsets then keep their default.
    // They must not be longer, because GetSubset answers subset 0 for an index past the end and
    // the extra flag would land there.
    for (size_t i = 0; i < halts.size(); ++i)
        set->GetSubset(static_cast<int>(i))->SetHalt(halts[i]);
    return set;
}

// Lists the counts in subset order, so that one comparison covers the number of subsets, their
// order and their lengths.
std::vector<int> Counts(const DrillSet& set)
{
    std::vector<int> counts;
    for (int i = 0; i < set.GetNumberOfSubsets(); ++i)
        counts.push_back(set.GetSubset(i)->GetCounts());
    return counts;
}

std::string Save(const DrillSet& set)
{
    std::ostringstream out;
    qvt::TextOArchive ar(out);
    ar << set;
    return out.str();
}

// Reads into a set that already exists and has its default subset, so what was there before must
// be replaced by the archive's content. It takes text from any writer with the same layout, which
// OldSetArchive relies on.
void Load(const std::string& archive, DrillSet& set)
{
    std::istringstream in(archive);
    qvt::TextIArchive ar(in);
    ar >> set;
}

} // namespace

TEST(DrillSetTest, CountingOnSubsetsOfEightAndFour)
{
    DrillSet fresh;
    EXPECT_EQ(Counts(fresh), std::vector<int>{8});
    EXPECT_EQ(fresh.GetTempo(), 160.0f);
    EXPECT_EQ(fresh.GetTotalCounts(), 8);

    auto set = MakeSet({8, 4});
    EXPECT_EQ(set->GetTotalCounts(), 12);
    struct Case {
        int countInSet, countInSubset, subset;
        bool start;
    };
    // Counts 0 to 7 belong to subset 0 and 8 to 11 to subset 1, so count 11 is count 11 - 8 = 3 of
    // its subset. Count 12 equals the total and is already outside: the result is -1, while the
    // reported subset is still the last one.
    const Case cases[] = {{0, 0, 0, true},  {7, 7, 0, false},  {8, 0, 1, true},
                          {11, 3, 1, false}, {12, -1, 1, false}, {-1, -1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countInSet);
        int subset = -5;
        EXPECT_EQ(set->GetCountInSubset(c.countInSet, &subset), c.countInSubset);
        // For a negative count the reported subset is not part of what this test requires, so the
        // row's value is skipped.
        if (c.countInSet >= 0) {
            EXPECT_EQ(subset, c.subset);
        }
        EXPECT_EQ(set->IsSubsetStart(c.countInSet), c.start);
        // For a count inside the set, GetCountInSet has to undo GetCountInSubset: count 8 splits
        // into subset 1, count 0, and joins again to 8.
        if (c.countInSubset >= 0) {
            EXPECT_EQ(set->GetCountInSet(subset, c.countInSubset), c.countInSet);
        }
    }
    EXPECT_EQ(set->GetCountInSet(1, 3), 11);
    // The two ends may come in either order. An end equal to the number of subsets, here 2, stands
    // for the end of the set and gives 8 + 4 = 12, but 3 is out of range and gives 0.
    EXPECT_EQ(set->GetCountsBetweenSubsets(2, 0), 12);
    EXPECT_EQ(set->GetCountsBetweenSubsets(0, 2), 12);
    EXPECT_EQ(set->GetCountsBetweenSubsets(1, 1), 0);
    EXPECT_EQ(set->GetCountsBetweenSubsets(0, 3), 0);
    EXPECT_EQ(set->GetCountsForSubset(-1), 8);
    EXPECT_EQ(set->GetCountsForSubset(7), 8) << "an index out of range answers subset 0";
}

TEST(DrillSetTest, SetTotalCountsFitsTheLastSubset)
{
    struct Case {
        std::vector<int> before;
        int total;
        std::vector<int> after;
    };
    // The last subset receives the total less the counts before it: 20 - 8 = 12, and 12 - 6 = 6
    // for three subsets. When the earlier subsets already exceed the total, as with 6 - 8, the
    // last one is kept at 1 count, so the set ends up longer than requested. A single subset may
    // go down to 0.
    const Case cases[] = {{{8, 4}, 20, {8, 12}}, {{8, 4}, 6, {8, 1}}, {{8}, 0, {0}}, {{3, 3, 3}, 12, {3, 3, 6}}};
    for (const Case& c : cases) {
        auto set = MakeSet(c.before);
        set->SetTotalCounts(c.total);
        EXPECT_EQ(Counts(*set), c.after);
    }
}

TEST(DrillSetTest, SplitAndMerge)
{
    auto set = MakeSet({8});
    set->GetSubset(0)->SetPrintUserScale(0.3, 0.4);
    set->GetSubset(0)->SetNotes("notes");
    // Count 8 equals the total, so there is nothing to split off. The result is 0, and the set is
    // left as it was.
    EXPECT_EQ(set->SplitSubsetAt(8), 0);
    EXPECT_EQ(Counts(*set), std::vector<int>{8});
    // A split returns the index of the later part and makes it the current subset. The counts are
    // only divided, 3 + 5 = 8, so the total stays the same.
    EXPECT_EQ(set->SplitSubsetAt(3), 1);
    EXPECT_EQ(Counts(*set), (std::vector<int>{3, 5}));
    EXPECT_EQ(set->GetCurrentSubset(), 1);
    EXPECT_EQ(set->GetSubset(1)->GetPrintUserScale(), std::make_pair(0.3, 0.4));
    EXPECT_EQ(set->GetSubset(1)->GetNotes(), "") << "only the print scale and origin are copied";
    // The argument is a count of the whole set. Count 5 lies 2 counts into the subset that starts
    // at 3, which is therefore cut into 2 and 3.
    EXPECT_EQ(set->SplitSubsetAt(5), 2);
    EXPECT_EQ(Counts(*set), (std::vector<int>{3, 2, 3}));
    // At the first count of a later subset, that subset keeps 0 counts.
    EXPECT_EQ(set->SplitSubsetAt(3), 2);
    EXPECT_EQ(Counts(*set), (std::vector<int>{3, 0, 2, 3}));

    // Subset 0 has no predecessor and subset 9 does not exist, so neither call changes anything.
    set->MergeSubsetIntoPrevious(0);
    set->MergeSubsetIntoPrevious(9);
    EXPECT_EQ(Counts(*set), (std::vector<int>{3, 0, 2, 3}));
    // The counts of the merged subset are added to the one before it, 2 + 3 = 5, and the current
    // subset ends on the one that absorbed them.
    set->MergeSubsetIntoPrevious(3);
    EXPECT_EQ(Counts(*set), (std::vector<int>{3, 0, 5}));
    EXPECT_EQ(set->GetCurrentSubset(), 2);
    set->MergeSubsetIntoPrevious(1);
    set->MergeSubsetIntoPrevious(1);
    EXPECT_EQ(Counts(*set), std::vector<int>{8});
    EXPECT_EQ(set->GetCurrentSubset(), 0);

    // Handing subsets over to another set keeps the current subset among those that stay.
    auto source = MakeSet({1, 2, 3});
    source->SetCurrentSubset(2);
    // Everything from the given index on is handed to the caller, who owns it from then on. The
    // current subset was 2, which no longer exists in the source, so it falls back to the one that
    // remains.
    std::vector<std::unique_ptr<Subset>> taken = source->DetachSubsets(1);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[1]->GetCounts(), 3);
    EXPECT_EQ(Counts(*source), std::vector<int>{1});
    EXPECT_EQ(source->GetCurrentSubset(), 0);
    for (std::unique_ptr<Subset>& subset : taken)
        set->AppendSubset(std::move(subset));
    EXPECT_EQ(Counts(*set), (std::vector<int>{8, 2, 3}));
}

TEST(DrillSetTest, NumberingSkipsHalts)
{
    auto set = MakeSet({2, 2, 2, 2}, {false, true, false, true});
    EXPECT_EQ(set->CountMovingSubsets(), 2);
    // Counts the moving subsets from 1 up to the given index and leaves subset 0 out: up to 3 that
    // is subset 2 alone, so 1. This is also the letter position used in labels. An index outside
    // the set gives 0.
    EXPECT_EQ(set->CountNonHaltSubsets(3), 1);
    EXPECT_EQ(set->CountNonHaltSubsets(2), 1);
    EXPECT_EQ(set->CountNonHaltSubsets(1), 0);
    EXPECT_EQ(set->CountNonHaltSubsets(4), 0);
    int index = -1;
    // Number 1 is the second moving subset, which sits at index 2 because the halt at index 1 has
    // no number. The index argument can be omitted, and a number past the last moving subset gives
    // null.
    EXPECT_EQ(set->GetSubsetByNumber(1, &index), set->GetSubset(2));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(set->GetSubsetByNumber(0, &index), set->GetSubset(0));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(set->GetSubsetByNumber(2), nullptr);
    // Subset 0 counts as moving even when flagged.
    auto halted = MakeSet({2, 2}, {true, true});
    EXPECT_EQ(halted->CountMovingSubsets(), 1);
}

TEST(DrillSetTest, ChangingTheCurrentSubsetDeselectsItsForms)
{
    auto set = MakeSet({2, 2, 2});
    auto a = MakeTestForm("A");
    auto b = MakeTestForm("B");
    auto lit = MakeTestForm("Lit");
    for (auto& form : {a, b, lit})
        set->GetSubset(0)->GetForms().push_back(form);
    // The null entry sits at index 3, after the three real forms. Deselecting has to survive it,
    // log its index and carry on.
    set->GetSubset(0)->GetForms().push_back(nullptr);
    a->Select(false);
    b->Select(false);
    lit->Highlight();

    LogCapture log;
    // The named form is spared, so B stays selected while A returns to normal. A highlighted form
    // is not a selected one and keeps its state.
    set->DeSelectAllForms("B");
    EXPECT_EQ(a->GetState(), FORM_STATE_NORMAL);
    EXPECT_EQ(b->GetState(), FORM_STATE_SELECTED);
    EXPECT_EQ(lit->GetState(), FORM_STATE_HIGHLIGHTED);
    EXPECT_TRUE(log.Contains("DrillSet::DeSelectAllForms Form at 3 doesn't exist", wxLOG_Warning));

    set->SetCurrentSubset(0);
    EXPECT_EQ(b->GetState(), FORM_STATE_SELECTED) << "no change, no deselection";
    // Pushing remembers the current subset and switches to the new one, popping switches back.
    // Both count as a change, so each deselects the forms of the subset being left: B on the way
    // out, C on the way back.
    set->PushCurrentSubset(2);
    EXPECT_EQ(b->GetState(), FORM_STATE_NORMAL);
    EXPECT_EQ(set->GetCurrentSubset(), 2);
    auto c = MakeTestForm("C");
    set->GetSubset(2)->GetForms().push_back(c);
    c->Select(false);
    set->PopCurrentSubset();
    EXPECT_EQ(set->GetCurrentSubset(), 0);
    EXPECT_EQ(c->GetState(), FORM_STATE_NORMAL);
    // Subset 3 does not exist, so the current subset remains 0.
    set->SetCurrentSubset(3);
    EXPECT_EQ(set->GetCurrentSubset(), 0);
}

TEST(DrillSetTest, SubsetAccessOutOfRange)
{
    auto set = MakeSet({2, 3});
    set->SetCurrentSubset(1);
    // Index -1 stands for the current subset, which was just set to 1, while an index past the end
    // falls back to subset 0. Callers that need to tell a real index from a fallback have to ask
    // IsValidSubset.
    EXPECT_EQ(set->GetSubset(-1), set->GetSubset(1));
    EXPECT_EQ(set->GetSubset(5), set->GetSubset(0));
    EXPECT_TRUE(set->IsValidSubset(1));
    EXPECT_FALSE(set->IsValidSubset(2));

    LogCapture log;
    EXPECT_EQ(set->GetTextCtrlList(4), &set->GetSubset(0)->GetTextCtrls());
    EXPECT_TRUE(log.Contains("DrillSet::GetTextCtrlList: subset=4 is not in range.", wxLOG_Error));
    EXPECT_EQ(set->GetTextCtrlList(-1), &set->GetSubset(1)->GetTextCtrls());

    // A set without subsets is the one state in which GetSubset returns null. The count query
    // still answers, with 1, after logging an error.
    set->ClearSubsetList(true);
    EXPECT_EQ(set->GetSubset(0), nullptr);
    EXPECT_TRUE(log.Contains("Subset::GetSubset _subsetList should never be empty!", wxLOG_Error));
    EXPECT_EQ(set->GetCountsForSubset(0), 1);
    EXPECT_TRUE(log.Contains("DrillSet::GetCountsForSubset subset 0 doesn't exist", wxLOG_Error));

    DrillSet donor;
    // The subsets move and are not copied: the donor's single default subset changes owner and
    // leaves the donor empty.
    set->TakeSubsetsFrom(donor);
    EXPECT_EQ(set->GetNumberOfSubsets(), 1);
    EXPECT_EQ(donor.GetNumberOfSubsets(), 0);
}

TEST(DrillSetTest, RenameFormsNumbersSubsetsByIndex)
{
    auto set = MakeSet({2, 2});
    set->GetSubset(0)->GetForms().push_back(MakeTestForm("Form 1 Set 1 Subset 0"));
    // The old name claims subset 4 although the form sits in subset 1. Renaming goes by position,
    // so the result says Subset 1, and the form's own number 2 is kept.
    set->GetSubset(1)->GetForms().push_back(MakeTestForm("Form 2 Set 1 Subset 4"));
    set->RenameForms(5);
    EXPECT_EQ(set->GetSubset(0)->GetForms()[0]->GetName(), "Form 1 Set 5 Subset 0");
    EXPECT_EQ(set->GetSubset(1)->GetForms()[0]->GetName(), "Form 2 Set 5 Subset 1");
}

TEST(DrillSetTest, ArchiveRoundTripClampsTempoAndClearsTheFirstHalt)
{
    struct Case {
        float tempo, read;
    };
    const Case cases[] = {{120.5f, 120.5f}, {20, 40}, {400, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tempo);
        // The first subset is flagged as a halt on purpose. Loading must clear that flag and keep
        // the one on the second subset, because a set has to begin with a moving subset.
        auto set = MakeSet({8, 4, 2}, {true, true, false});
        set->GetSubset(1)->SetNotes("second");
        set->SetTempo(c.tempo);
        DrillSet read;
        // The capture has to exist before the load, since the messages checked below are written
        // while the archive is being read.
        LogCapture log;
        Load(Save(*set), read);
        EXPECT_EQ(Counts(read), (std::vector<int>{8, 4, 2}));
        EXPECT_EQ(read.GetTempo(), c.read);
        EXPECT_FALSE(read.GetSubset(0)->IsHalt());
        EXPECT_TRUE(read.GetSubset(1)->IsHalt());
        EXPECT_EQ(read.GetSubset(1)->GetNotes(), "second");
        EXPECT_EQ(read.GetCurrentSubset(), 0);
        EXPECT_TRUE(log.Contains("DrillSet::Load - isHalt is True for first Subset -> setting isHalt to False",
                                 wxLOG_Status));
        EXPECT_TRUE(log.Contains("DrillSet::Load - set ", wxLOG_Status));
    }
}

namespace {

// A version-0 set: its subsets and tempo, then (in files below set-list version 0.9) each subset's legacy groups.
struct OldDrillSet {
    bool legacyGroups = true;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        // The archive layout holds the subsets as pointers, so they are created here and deleted
        // once written. The first keeps its default 8 counts and the second gets 4, which the
        // tests read back as 8 and 4.
        std::vector<Subset*> subsets{new Subset(), new Subset()};
        subsets[1]->SetCounts(4);
        float tempo = 132;
        ar & subsets & tempo;
        for (Subset* subset : subsets)
            delete subset;
        if (!legacyGroups)
            return;
        // Each subset is followed by its number of groups, the group's data, the number of members
        // and the members' names. The order must match what the reader expects, because a text
        // archive has no field names to resynchronise on.
        for (int i = 0; i < 2; ++i) {
            int groups = 1;
            GroupData data;
            data.name = i == 0 ? "First" : "Second";
            int members = 1;
            std::string member = i == 0 ? "12" : "13";
            ar & groups & data & members & member;
        }
    }
};

std::string OldSetArchive(bool legacyGroups)
{
    std::ostringstream out;
    qvt::TextOArchive ar(out);
    OldDrillSet old;
    old.legacyGroups = legacyGroups;
    ar << old;
    return out.str();
}

// The version is static state shared by all sets, so it is put back to 0.9 in the destructor. That
// also covers a failed ASSERT, which leaves the test function early.
struct SetListVersion {
    explicit SetListVersion(float version) { DrillSet::SetLoadingSetListVersion(version); }
    ~SetListVersion() { DrillSet::SetLoadingSetListVersion(0.9f); }
};

} // namespace

// A text archive stores the class version but not the name of an object written by value, which
// lets a DrillSet read what OldDrillSet wrote. The macro specialises a Boost template and
// therefore stands outside the unnamed namespace.
BOOST_CLASS_VERSION(OldDrillSet, 0)

TEST(DrillSetTest, VersionZeroSetReadsLegacyGroupsOnlyForOldSetLists)
{
    PerformerRoster roster;
    // The archive names group members as 12 and 13, so performers with these names must be in the
    // roster before the load for the groups to find them.
    auto p12 = roster.Add("12");
    auto p13 = roster.Add("13");
    {
        SetListVersion version(0.8f);
        DrillSet read;
        Load(OldSetArchive(true), read);
        EXPECT_EQ(Counts(read), (std::vector<int>{8, 4}));
        EXPECT_EQ(read.GetTempo(), 132.0f);
        ASSERT_NE(read.GetSubset(0)->GetPerformerGroups().GetGroup("First"), nullptr);
        EXPECT_EQ(read.GetSubset(0)->GetPerformerGroups().GetGroup("First")->GetMemberAt(0), p12);
        ASSERT_NE(read.GetSubset(1)->GetPerformerGroups().GetGroup("Second"), nullptr);
        EXPECT_EQ(read.GetSubset(1)->GetPerformerGroups().GetGroup("Second")->GetMemberAt(0), p13);
    }
    // The version is back at 0.9 here and this archive ends after the tempo, so the reader must
    // not go on to look for groups.
    DrillSet read;
    Load(OldSetArchive(false), read);
    EXPECT_EQ(Counts(read), (std::vector<int>{8, 4}));
    EXPECT_EQ(read.GetSubset(0)->GetPerformerGroups().GetNumberOfGroups(), 0);
}

TEST(DrillSetTest, JsonSubsetCountsAndTempo)
{
    struct Case {
        const char* json;
        std::vector<int> counts;
        float tempo;
    };
    const Case cases[] = {
        {R"({"tempo":96.5,"subsets":[{"counts":4},{"counts":6},{}]})", {4, 6, 8}, 96.5f},
        {R"({"tempo":120,"subsets":[{"counts":4},5,{"counts":"6"}]})", {4, 8, 8}, 120},
        {R"({"tempo":"fast"})", {16}, 160},
        // A tempo from a file stays within the range every other path keeps.
        {R"({"tempo":20})", {16}, 40},
        {R"({"tempo":400.0})", {16}, 300},
        {R"({"tempo":0})", {16}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        rapidjson::Document document;
        document.Parse(c.json);
        DrillSet set;
        // The total is set to 16 so that a missing subsets array shows: the set then keeps 16,
        // whereas entries without a usable number, such as {}, 5 or a count given as text, become
        // subsets with the default 8. A tempo given as text leaves the default 160.
        set.SetTotalCounts(16);
        set.ImportJsonRapid(document);
        EXPECT_EQ(Counts(set), c.counts);
        EXPECT_EQ(set.GetTempo(), c.tempo);
    }
}

TEST(DrillSetTest, JsonRoundTripInTwoPassesIsValidJson)
{
    auto set = MakeSet({3, 5});
    set->SetTempo(144);
    set->GetSubset(1)->SetRehearsalMark(true);
    set->GetSubset(1)->SetNotes("line one\nline \"two\"");
    set->GetSubset(0)->GetPerformerFocus().focus1 = "Flags";

    rapidjson::Document document;
    document.SetArray();
    rapidjson::Value first(rapidjson::kObjectType);
    // The values use the document's allocator because they are added to that document later.
    // Without the last argument no setTime is written, while the second object passes 4500 and
    // must contain it.
    set->EmitJsonRapid(first, 0, document.GetAllocator());
    rapidjson::Value second(rapidjson::kObjectType);
    set->EmitJsonRapid(second, 1, document.GetAllocator(), 4500);
    EXPECT_FALSE(first.HasMember("setTime"));
    EXPECT_EQ(second["setTime"].GetInt(), 4500);
    EXPECT_EQ(second["setId"].GetInt(), 1);
    EXPECT_EQ(second["subsets"][1]["subsetId"].GetInt(), 1);
    // RapidJSON moves a value when it is pushed and leaves the source null, so the checks on first
    // and second have to come before this.
    document.PushBack(first, document.GetAllocator());
    document.PushBack(second, document.GetAllocator());

    DrillSet read;
    // The passes run in this order on the same element: the first sets up the subsets with their
    // counts and the tempo, and the second fills in subsets that already exist.
    read.ImportJsonRapid(document[0]);
    read.ImportSubsetsJsonRapid(document[0]);
    EXPECT_EQ(Counts(read), (std::vector<int>{3, 5}));
    EXPECT_EQ(read.GetTempo(), 144.0f);
    EXPECT_TRUE(read.GetSubset(1)->GetRehearsalMark());
    EXPECT_EQ(read.GetSubset(1)->GetNotes(), "line one\nline \"two\"");
    EXPECT_EQ(read.GetSubset(0)->GetPerformerFocus().focus1, "Flags");

    // The text is JSON that a real parser accepts.
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    qvt::test::TempDir dir;
    const std::string path = dir.File("setData.json");
    // The stream is a temporary that is destroyed at the end of the statement, so the file is
    // written out and closed before the parser opens it.
    std::ofstream(path) << buffer.GetString();
    // The check needs python3 on the path. The command returns 0 when the text parses, so a
    // missing interpreter fails the test just as malformed JSON does.
    EXPECT_EQ(std::system(("python3 -m json.tool " + path + " > /dev/null").c_str()), 0);
}
