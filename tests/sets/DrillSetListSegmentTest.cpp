// The set list's link to the current production segment: the first set number and the first rehearsal letter
// go through the segment the program link names, and nowhere without one.

#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "setdata/ProductionSegment.h"

#include <gtest/gtest.h>

namespace {

class SegmentProgram : public DrillSetListSingleton::ProgramLink {
public:
    ProductionSegment* segment = nullptr;
    ProductionSegment* GetCurrentSegment() const override { return segment; }
};

class DrillSetListSegmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DrillSetListSingleton::DestroyInstance();
        list = DrillSetListSingleton::GetInstance();
        list->SetProgramLink(&program);
        list->AddNewSet(8, -1, false, true);
        list->AddNewSet(8, -1, false, true);
    }
    void TearDown() override { DrillSetListSingleton::DestroyInstance(); }

    DrillSetListSingleton* list = nullptr;
    SegmentProgram program;
};

TEST_F(DrillSetListSegmentTest, FirstSetNumberAndRehearsalLetterFollowTheCurrentSegment)
{
    EXPECT_EQ(list->GetCurrentSegment(), nullptr);
    list->SetFirstSetNumber(4); // no segment: only the list keeps it
    EXPECT_EQ(list->GetFirstSetNumber(), 4);
    list->GetSubset(2, 0)->SetRehearsalMark(true);
    EXPECT_EQ(list->GetRehearsalMarkLabel(2, 0), "[A]");

    ProductionSegment segment;
    segment.SetStartingRehearsalMarkLetter('C');
    program.segment = &segment;
    EXPECT_EQ(list->GetCurrentSegment(), &segment);
    list->SetFirstSetNumber(12);
    EXPECT_EQ(segment.GetStartingSet(), 12);
    EXPECT_EQ(list->GetRehearsalMarkLabel(2, 0), "[C]");
    list->ClearSetList();
    EXPECT_EQ(segment.GetStartingSet(), 1);
}

} // namespace
