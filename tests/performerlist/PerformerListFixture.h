/*
 * Gives a test an empty set list and an empty performer list, both process-wide singletons that
 * are destroyed before and after the test so that no state leaks between tests. A test calls
 * BuildSets first and AddWalker after it, since a walker's later points are written into sets that
 * must already exist. The two raw pointers are borrowed from the singletons and dangle once those
 * are destroyed.
 */
#pragma once
// A fresh set list and performer list for every test, and a small drill to fill them.

#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvt::test {

class PerformerListFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The performer list goes first: its destruction clears the link it installed in the set
        // list, which must still exist then.
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        sets = DrillSetListSingleton::GetInstance();
        list = PerformerListSingleton::GetInstance();
    }
    void TearDown() override
    {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
    }

    // Sets from the counts of their subsets: {{8}, {4, 4}, {0}}.
    void BuildSets(const std::vector<std::vector<int>>& counts)
    {
        for (const std::vector<int>& subsets : counts) {
            int total = 0;
            for (int c : subsets)
                total += c;
            sets->AddNewSet(total, -1, false, true);
            // Sets are numbered from 1, so the count is also the number of the set just added.
            DrillSet* set = sets->GetDrillSetAt(sets->GetNumberOfSets());
            int start = 0;
            for (size_t i = 0; i + 1 < subsets.size(); ++i) {
                // Splits fall at running sums: {4, 4} splits at 4, {2, 3, 3} would split at 2 and
                // 5. The last subset ends with the set and needs no split.
                start += subsets[i];
                set->SplitSubsetAt(start);
            }
            set->SetCurrentSubset(0);
        }
    }

    // A performer standing at the points in sets 1, 2, ... in turn.
    std::shared_ptr<Performer> AddWalker(const std::vector<VECTOR3>& starts)
    {
        auto performer = list->AddPerformer(starts.front().x, starts.front().y, "James");
        // starts[0] was used by the add, so index i belongs to set i + 1. An empty list of points
        // is not allowed, because front() needs one.
        for (size_t i = 1; i < starts.size(); ++i)
            performer->SetPosition(starts[i], static_cast<int>(i) + 1, 0);
        return performer;
    }

    static std::vector<std::string> Names(const std::vector<std::shared_ptr<Performer>>& performers)
    {
        std::vector<std::string> names;
        for (const auto& performer : performers)
            names.push_back(performer->GetName());
        return names;
    }

    static void ExpectAt(const Performer& performer, float x, float y)
    {
        const VECTOR3 p = performer.GetCurrentPosition().GetPosition();
        EXPECT_NEAR(p.x, x, 1e-3f) << "performer " << performer.GetName();
        EXPECT_NEAR(p.y, y, 1e-3f) << "performer " << performer.GetName();
    }

    DrillSetListSingleton* sets = nullptr;
    PerformerListSingleton* list = nullptr;
};

} // namespace qvt::test
