// Reverting performers: one subset or a walk over several takes the start position and leaves the forms' dots
// and the performers' form names in step.

#include "forms/FormTestSupport.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSetListFakes.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using qvt::test::DotNames;
using qvt::test::LogCapture;
using qvt::test::MakeLine;
using qvt::test::Occupy;

namespace {

// Sets of [8] [4,4] [8] counts and performers "1", "2", "3". Performer i stands at (i, 0) in set 1, (i, 5) and
// (i, 6) in the two subsets of set 2 and (i, 10) in set 3, on the line forms of set 2 subset 0 and of set 3.
class PerformerRevertTest : public qvt::test::SetListFixture {
protected:
    static constexpr const char* kSet2Form = "Form 0 Set 2 Subset 0";
    static constexpr const char* kSet3Form = "Form 0 Set 3 Subset 0";

    void SetUp() override
    {
        SetListFixture::SetUp();
        Build({{8}, {4, 4}, {8}});
        for (int i = 1; i <= 3; ++i) {
            auto performer = std::make_shared<Performer>();
            performer->SetName(std::to_string(i));
            performer->AddSet(0);
            performer->AddSet(2);
            performer->AddSet(3);
            performer->InsertSubset(2, 1, 4);
            performer->SetPosition(VECTOR3(i, 0, 0), 1, 0);
            performer->SetPosition(VECTOR3(i, 5, 0), 2, 0);
            performer->SetPosition(VECTOR3(i, 6, 0), 2, 1);
            performer->SetPosition(VECTOR3(i, 10, 0), 3, 0);
            byName[performer->GetName()] = performer;
            performers.known[performer->GetName()] = performer;
        }
        AddForm(2, 0, kSet2Form);
        AddForm(3, 0, kSet3Form);
    }
    void TearDown() override
    {
        // The forms let their performers go while the lookup still finds them.
        DrillSetListSingleton::DestroyInstance();
        SetListFixture::TearDown();
    }

    void AddForm(int set, int subset, const char* name)
    {
        auto line = MakeLine({1, 0}, {3, 0}, 3, name);
        list->GetSubset(set, subset)->GetForms().push_back(line);
        Occupy(*line, {"1", "2", "3"});
    }
    std::shared_ptr<Form> FormOf(int set, int subset) { return list->GetSubset(set, subset)->GetForms().front(); }
    std::string FormName(const std::string& performer, int set, int subset)
    {
        std::string name;
        return byName.at(performer)->GetFormName(name, set, subset);
    }

    // Every dot's performer names the dot's form in that subset, and every performer naming a form is on one
    // of its dots.
    void ExpectInStep()
    {
        for (const auto& [set, subset] : {std::pair(2, 0), std::pair(3, 0)}) {
            const std::shared_ptr<Form> form = FormOf(set, subset);
            for (const std::string& name : DotNames(*form)) {
                if (!name.empty()) {
                    EXPECT_EQ(FormName(name, set, subset), form->GetName()) << name;
                }
            }
            for (const auto& [name, performer] : byName) {
                if (FormName(name, set, subset) == form->GetName()) {
                    EXPECT_GE(form->GetDotIndexOfPerformer(name), 0) << name << " in " << form->GetName();
                }
            }
        }
    }

    std::map<std::string, std::shared_ptr<Performer>> byName;
};

TEST_F(PerformerRevertTest, OneSubsetTakesThePositionAndLeavesItsForm)
{
    Performer& two = *byName.at("2");
    LogCapture log;
    two.Revert(1, 0, 3, 0, false, true);
    EXPECT_TRUE(log.Contains("DLS::RemovePerformerFromFormByName formName=Form 0 Set 3 Subset 0, performerName=2"));
    EXPECT_EQ(two.GetPosition(3, 0), VECTOR3(2, 0, 0));
    EXPECT_EQ(two.GetPosition(2, 0), VECTOR3(2, 5, 0)) << "only the end moves without a range";
    EXPECT_EQ(DotNames(*FormOf(3, 0)), (std::vector<std::string>{"1", "", "3"}));
    EXPECT_EQ(DotNames(*FormOf(2, 0)), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(FormName("2", 3, 0), "");
    EXPECT_EQ(FormName("2", 2, 0), kSet2Form);
    ExpectInStep();

    // Same start and end: nothing at all.
    two.Revert(2, 0, 2, 0, true, true);
    EXPECT_EQ(two.GetPosition(2, 0), VECTOR3(2, 5, 0));
    EXPECT_EQ(FormName("2", 2, 0), kSet2Form);
}

TEST_F(PerformerRevertTest, ARangeWalksEverySubsetForwardOrBackward)
{
    struct Case {
        int fromSet, fromSubset, toSet, toSubset;
        bool forward;
        VECTOR3 position;
        // Subsets that end at the position, each with a path of no length leading out of it.
        std::vector<std::pair<int, int>> straight;
        std::vector<std::string> set2Dots, set3Dots;
    };
    const Case cases[] = {
        {1, 0, 3, 0, true, VECTOR3(2, 0, 0), {{1, 0}, {2, 0}, {2, 1}}, {"1", "", "3"}, {"1", "", "3"}},
        {3, 0, 1, 0, false, VECTOR3(2, 10, 0), {{1, 0}, {2, 0}, {2, 1}}, {"1", "", "3"}, {"1", "2", "3"}},
        {2, 1, 3, 0, true, VECTOR3(2, 6, 0), {{2, 1}}, {"1", "2", "3"}, {"1", "", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromSet) + "," + std::to_string(c.fromSubset) + " to " +
                     std::to_string(c.toSet) + "," + std::to_string(c.toSubset));
        TearDown();
        SetUp();
        Performer& two = *byName.at("2");
        LogCapture log;
        two.Revert(c.fromSet, c.fromSubset, c.toSet, c.toSubset, true, c.forward);

        for (const auto& [set, subset] : c.straight) {
            EXPECT_EQ(two.GetPosition(set, subset), c.position) << set << "," << subset;
            EXPECT_NEAR(two.GetLengthOfPathForSet(set, subset), 0.0f, 1e-5) << set << "," << subset;
        }
        EXPECT_EQ(two.GetPosition(c.toSet, c.toSubset), c.position);
        EXPECT_EQ(DotNames(*FormOf(2, 0)), c.set2Dots);
        EXPECT_EQ(DotNames(*FormOf(3, 0)), c.set3Dots);
        ExpectInStep();
        EXPECT_TRUE(log.Contains("Performer::Revert formName='", wxLOG_Status));
        // The other performers did not move.
        EXPECT_EQ(byName.at("1")->GetPosition(2, 1), VECTOR3(1, 6, 0));
        EXPECT_EQ(byName.at("3")->GetPosition(3, 0), VECTOR3(3, 10, 0));
    }
}

TEST_F(PerformerRevertTest, AnEndTheWalkCannotReachChangesNothing)
{
    // Backward toward a later set, forward toward an earlier one, and a subset the path does not hold: each of
    // these would walk on for ever.
    struct Case {
        int fromSet, fromSubset, toSet, toSubset;
        bool forward;
    };
    for (const Case& c : {Case{1, 0, 3, 0, false}, Case{3, 0, 1, 0, true}, Case{1, 0, 2, 5, true},
                          Case{3, 0, 2, 5, false}}) {
        SCOPED_TRACE(std::to_string(c.toSet) + "," + std::to_string(c.toSubset));
        Performer& two = *byName.at("2");
        LogCapture log;
        two.Revert(c.fromSet, c.fromSubset, c.toSet, c.toSubset, true, c.forward);
        EXPECT_TRUE(log.Contains("Performer::Revert: (", wxLOG_Warning));
        EXPECT_EQ(two.GetPosition(2, 0), VECTOR3(2, 5, 0));
        EXPECT_EQ(two.GetPosition(2, 1), VECTOR3(2, 6, 0));
        EXPECT_EQ(two.GetPosition(3, 0), VECTOR3(2, 10, 0));
        EXPECT_EQ(DotNames(*FormOf(2, 0)), (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_EQ(DotNames(*FormOf(3, 0)), (std::vector<std::string>{"1", "2", "3"}));
        ExpectInStep();
    }
}

} // namespace
