#pragma once
// A fresh set list wired to a time axis for each test, with a host that records what the axis asks of the
// timeline panel, the main frame and the production segment.

#include "foundation/ProgramServices.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "timeline/AudioTestSupport.h"
#include "timing/DrillMediaCtrl.h"
#include "timing/TimeAxis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvt::test {

class FakeTimelineHost : public TimeAxis::Host, public ProgramServices, public DrillSetListSingleton::SegmentLink {
public:
    int GetStripWidth() const override { return stripWidth; }
    bool IsStripPanning() const override { return panning; }
    void RefreshStrip() override { ++refreshes; }
    void ResetRanges() override { calls.push_back("ResetRanges"); }
    void LockPlaybackRangeEndAt(int set) override { calls.push_back("LockPlaybackRangeEndAt " + std::to_string(set)); }
    void ShowTimelineLocked(bool locked) override { calls.push_back(locked ? "ShowLocked" : "ShowUnlocked"); }
    void ClearTallies() override { calls.push_back("ClearTallies"); }
    void OnMusicLoaded() override { calls.push_back("OnMusicLoaded"); }
    wxString GetSegmentMusicPath() const override { return segmentMusicPath; }
    void SetSegmentMusicPath(const wxString& path) override { segmentMusicPath = path; }
    void SetSegmentStartingSet(int) override {}
    char GetSegmentStartingRehearsalMark() const override { return 'A'; }

    bool Called(const std::string& call) const
    {
        for (const std::string& c : calls)
            if (c == call)
                return true;
        return false;
    }

    int stripWidth = 1000;
    bool panning = false;
    int refreshes = 0;
    wxString segmentMusicPath;
    std::vector<std::string> calls;
};

// One set of a drill: its subsets' counts and its tempo. The last set of a drill is its final picture.
struct SetShape {
    std::vector<int> subsetCounts;
    float tempo = 120.0f;
};

// Appends the sets to the set list (their subsets split at the given counts) and makes set 1 count 0 current.
inline void BuildSets(DrillSetListSingleton& sets, const std::vector<SetShape>& shapes)
{
    for (const SetShape& shape : shapes) {
        int total = 0;
        for (int c : shape.subsetCounts)
            total += c;
        sets.AddNewSet(total, -1, false, true);
        DrillSet* set = sets.GetDrillSetAt(sets.GetNumberOfSets());
        int start = 0;
        for (size_t i = 0; i + 1 < shape.subsetCounts.size(); ++i) {
            start += shape.subsetCounts[i];
            set->SplitSubsetAt(start);
        }
        set->SetCurrentSubset(0);
        set->SetTempo(shape.tempo);
    }
    sets.SetCurrentSetAndCount(1, 0);
}

// The counts of the set's subsets, in order, as BuildSets takes them.
inline std::vector<int> SubsetCounts(DrillSetListSingleton& sets, int set)
{
    std::vector<int> counts;
    const DrillSet* drillSet = sets.GetDrillSetAt(set);
    for (int i = 0; i < drillSet->GetNumberOfSubsets(); ++i)
        counts.push_back(drillSet->GetCountsForSubset(i));
    return counts;
}

class TimeAxisFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseSilentAudio();
        DrillSetListSingleton::DestroyInstance();
        sets = DrillSetListSingleton::GetInstance();
        sets->SetTimelinePanel(&axis);
        sets->SetSegmentLink(&host);
        axis.SetHost(&host);
    }
    void TearDown() override
    {
        DrillSetListSingleton::DestroyInstance();
        DrillMediaCtrl::DestroyInstance();
    }

    // Builds the drill, makes (1, 0) current and lays the axis out.
    void Build(const std::vector<SetShape>& shapes)
    {
        BuildSets(*sets, shapes);
        axis.CalculateSetAndCount();
    }

    // Music timing on with these times, then laid out and the tempos derived as after a recording.
    void UseTimes(const std::vector<int>& times)
    {
        axis.SetSetTimes(times);
        axis.CalculateSetAndCount();
        axis.ApplySetTimes();
    }

    TimeAxis axis;
    FakeTimelineHost host;
    ScopedProgramServices program{host};
    DrillSetListSingleton* sets = nullptr;
};

} // namespace qvt::test
