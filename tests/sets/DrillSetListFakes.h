/*
 * Lets the set list run without the rest of the program. The fakes answer its questions from
 * public fields that a test can set, and turn the commands it sends into lines of text in a log
 * that the test searches afterwards. Some values, such as set times and info labels, are stored
 * for direct lookup instead. The fixture destroys and recreates the list around each test, and a
 * test that wants to see effects on the timeline has to link it first.
 */
#pragma once
// Stand-ins for the performer list, the timeline and the rest of the program as the set list sees them, and a
// fixture that gives every test a fresh set list wired to them.

#include "foundation/GlobalSettings.h"
#include "foundation/ProgramServices.h"
#include "sets/DrillSet.h"
#include "sets/GroupableObject.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qvt::test {

// Records every call as a line of text ("SetCurrentSetAndCount 2 3").
class CallLog {
public:
    // The values follow the name, each after one space. A bool is streamed as 1 or 0, so
    // UpdateSelectionWidgets(true, false) is stored as "UpdateSelectionWidgets 1 0".
    template <class... Args>
    void Record(const std::string& name, Args... args)
    {
        std::ostringstream line;
        line << name;
        ((line << ' ' << args), ...);
        m_calls.push_back(line.str());
    }
    const std::vector<std::string>& Calls() const { return m_calls; }
    // The whole line must match, arguments included; CountOf can look for a name alone.
    bool Has(const std::string& call) const
    {
        for (const std::string& c : m_calls)
            if (c == call)
                return true;
        return false;
    }
    // Matches by prefix, so "SetDrillPage" counts both SetDrillPageSet and SetDrillPageRedrawFlag,
    // and an empty prefix counts every line.
    int CountOf(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& c : m_calls)
            if (c.compare(0, prefix.size(), prefix) == 0)
                ++n;
        return n;
    }
    void Clear() { m_calls.clear(); }

private:
    std::vector<std::string> m_calls;
};

// Commands reach the log, but queries, among them IsHaltForAll, answer silently. Calls().empty()
// therefore means that no command was sent, not that nothing was asked.
class FakePerformers : public DrillSetListSingleton::PerformerLink, public CallLog {
public:
    bool playing = false;
    // Subsets in which some performer moves; every other subset is a halt for all.
    std::set<std::pair<int, int>> moving;

    bool IsPlaying() const override { return playing; }
    // The performers a test hands in, by number.
    std::map<std::string, std::shared_ptr<GroupableObject>> known;

    std::shared_ptr<GroupableObject> FindPerformer(const std::string& name) const override
    {
        const auto it = known.find(name);
        return it == known.end() ? nullptr : it->second;
    }
    bool IsSelected(const std::string&) const override { return false; }
    float GetPropHeightAt(const VECTOR3&) const override { return 0.0f; }
    void SetCurrentSetAndCount(int set, int count) override { Record("SetCurrentSetAndCount", set, count); }
    void UpdatePositions() override { Record("UpdatePositions"); }
    void UpdateSelectionWidgets(bool a, bool b) override { Record("UpdateSelectionWidgets", a, b); }
    void AddSet(int counts, int set) override { Record("AddSet", counts, set); }
    void SetCountsForSet(int set, int counts) override { Record("SetCountsForSet", set, counts); }
    void ConvertSetToSubset(int set, int last) override { Record("ConvertSetToSubset", set, last); }
    void ConvertSubsetToSet(int set, int subset, int count) override
    {
        Record("ConvertSubsetToSet", set, subset, count);
    }
    // With moving left empty the answer is true for any subset; adding {1, 0} makes it false for
    // set 1, subset 0.
    bool IsHaltForAll(int set, int subset) override { return moving.count({set, subset}) == 0; }
};

class FakeTimeline : public DrillSetListSingleton::TimelineLink, public CallLog {
public:
    wxTimeSpan playheadSpan;
    bool usingMusicTimes = false;
    std::map<int, long> setTimes;

    void SetPlayhead(int set, int count) override { Record("SetPlayhead", set, count); }
    wxTimeSpan GetPlayheadTimeSpan() const override { return playheadSpan; }
    void KeepPlayheadInView() override { Record("KeepPlayheadInView"); }
    void CalculateSetAndCount() override { Record("CalculateSetAndCount"); }
    void UpdatePlaybackRange() override { Record("UpdatePlaybackRange"); }
    void RecalculateAllTempos() override { Record("RecalculateAllTempos"); }
    void CalculateTempoForSet(int set) override { Record("CalculateTempoForSet", set); }
    bool IsUsingMusicTimes() const override { return usingMusicTimes; }
    // Set and count can both be read back from the result while the count is below 1000: set 2,
    // count 1 gives 2001.
    long GetTimeForSetAndCount(int set, int count) const override { return set * 1000L + count; }
    void DeleteSetTime(int set) override { Record("DeleteSetTime", set); }
    void InsertSetTimeAtCount(int set, int count) override { Record("InsertSetTimeAtCount", set, count); }
    // Kept in the map and not in the log, so Has() will not find it. A second time for the same
    // set replaces the first, and any input is reported as a success.
    bool SetSetTime(int set, long ms) override
    {
        setTimes[set] = ms;
        return true;
    }
};

// One object serves as the program services and as the list's segment link. The music path is
// stored without a log line, and the getter returns whatever was set last.
class FakeProgram : public ProgramServices, public DrillSetListSingleton::SegmentLink, public CallLog {
public:
    bool restricted = false;
    char startingMark = 'A';
    wxString musicPath;
    std::map<InfoLabel, wxString> labels;

    bool IsFunctionalityRestricted() const override { return restricted; }
    void UpdateToolDisplay() override { Record("UpdateToolDisplay"); }
    void Beep() override { Record("Beep"); }
    void SetDrillPageSet(int set) override { Record("SetDrillPageSet", set); }
    void SetDrillPageRedrawFlag(bool redraw) override { Record("SetDrillPageRedrawFlag", redraw); }
    void SetInfoLabel(InfoLabel label, const wxString& text) override { labels[label] = text; }
    void SetSegmentStartingSet(int set) override { Record("SetSegmentStartingSet", set); }
    char GetSegmentStartingRehearsalMark() const override { return startingMark; }
    wxString GetSegmentMusicPath() const override { return musicPath; }
    void SetSegmentMusicPath(const wxString& path) override { musicPath = path; }
};

// A fresh set list for each test, wired to the fakes; the timeline is left out unless a test hands it in.
class SetListFixture : public ::testing::Test {
protected:
    // The list and the settings are shared by the whole process, so whatever an earlier test left
    // is dropped before the links are set.
    void SetUp() override
    {
        DrillSetListSingleton::DestroyInstance();
        list = DrillSetListSingleton::GetInstance();
        list->SetPerformerLink(&performers);
        list->SetSegmentLink(&program);
        GlobalSettings::GetInstance()->SetSkipHalts(false);
    }
    // Runs before the fixture's members are destroyed, so the list that was given pointers to the
    // fakes is gone before they are.
    void TearDown() override
    {
        GlobalSettings::GetInstance()->SetSkipHalts(false);
        DrillSetListSingleton::DestroyInstance();
    }

    // Builds the drill from the subset counts of each set: {{8}, {4, 4}, {8}}. Halts are marked afterwards.
    void Build(const std::vector<std::vector<int>>& sets)
    {
        // Appends each set whole and then cuts it: {2, 2, 4} gives a set of 8 counts, split at 2
        // and then at 4. The last subset is what remains and needs no cut.
        for (const std::vector<int>& counts : sets) {
            int total = 0;
            for (int c : counts)
                total += c;
            list->AddNewSet(total, -1, false, true);
            DrillSet* set = list->GetDrillSetAt(list->GetNumberOfSets());
            int start = 0;
            // Written as i + 1 < size so that an empty list of counts gives no splits; size() - 1
            // would wrap round to a huge number.
            for (size_t i = 0; i + 1 < counts.size(); ++i) {
                start += counts[i];
                set->SplitSubsetAt(start);
            }
            set->SetCurrentSubset(0);
        }
    }

    void SetHalt(int set, int subset, bool halt = true) { list->GetSubset(set, subset)->SetHalt(halt); }

    // The structure as text: "[8] [4,4] [8]".
    std::string Shape() const
    {
        std::string text;
        for (int s = 1; s <= list->GetNumberOfSets(); ++s) {
            DrillSet* set = list->GetDrillSetAt(s);
            text += s > 1 ? " [" : "[";
            for (int i = 0; i < set->GetNumberOfSubsets(); ++i)
                text += (i ? "," : "") + std::to_string(set->GetSubset(i)->GetCounts());
            text += "]";
        }
        return text;
    }

    // (set, count) of the current moment, as text "2,3".
    std::string Moment() const
    {
        return std::to_string(list->GetCurrentSet()) + "," + std::to_string(list->GetCurrentCount());
    }

    // Not owned. A test that calls DestroyInstance must fetch the new instance before using this
    // again.
    DrillSetListSingleton* list = nullptr;
    FakePerformers performers;
    FakeProgram program;
    // Has to stay below program: members are destroyed in reverse order, so this goes first, while
    // the object it refers to still exists.
    ScopedProgramServices installedProgram{program};
    FakeTimeline timeline;
};

} // namespace qvt::test
