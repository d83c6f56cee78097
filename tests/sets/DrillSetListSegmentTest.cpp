// The set list's link to the current production segment: the first set number and the first rehearsal letter
// go through the segment link, and nowhere without one.

#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"

#include <gtest/gtest.h>

namespace {

class FakeSegment : public DrillSetListSingleton::SegmentLink {
public:
    int startingSet = 0;
    char letter = 'C';
    void SetSegmentStartingSet(int set) override { startingSet = set; }
    char GetSegmentStartingRehearsalMark() const override { return letter; }
    wxString GetSegmentMusicPath() const override { return wxString(); }
    void SetSegmentMusicPath(const wxString&) override {}
};

class DrillSetListSegmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DrillSetListSingleton::DestroyInstance();
        list = DrillSetListSingleton::GetInstance();
        list->AddNewSet(8, -1, false, true);
        list->AddNewSet(8, -1, false, true);
    }
    void TearDown() override { DrillSetListSingleton::DestroyInstance(); }

    DrillSetListSingleton* list = nullptr;
};

TEST_F(DrillSetListSegmentTest, FirstSetNumberAndRehearsalLetterFollowTheCurrentSegment)
{
    list->SetFirstSetNumber(4);  // no segment: only the list keeps it
    EXPECT_EQ(list->GetFirstSetNumber(), 4);
    list->GetSubset(2, 0)->SetRehearsalMark(true);
    EXPECT_EQ(list->GetRehearsalMarkLabel(2, 0), "[A]");

    FakeSegment segment;
    list->SetSegmentLink(&segment);
    list->SetFirstSetNumber(12);
    EXPECT_EQ(segment.startingSet, 12);
    EXPECT_EQ(list->GetRehearsalMarkLabel(2, 0), "[C]");
    list->ClearSetList();
    EXPECT_EQ(segment.startingSet, 1);
    list->SetSegmentLink(nullptr);
}

}  // namespace
