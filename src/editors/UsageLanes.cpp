#include "editors/UsageLanes.h"

#include "edits/History.h"
#include "motion/MotionControl.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "setdata/PerformerSetData.h"
#include "sets/DrillSetListSingleton.h"

#include <tuple>

namespace qvt::editors {

namespace {

// A curve is drawn through 150 samples of each of its segments; a lane through every tenth (and the last) is as
// smooth at the field's scale and a tenth of the lines to work out and draw.
constexpr int kLaneSampleStep = 10;

}  // namespace

std::vector<std::pair<int, int>> SubsetsMarchedBefore(DrillSetListSingleton& sets, int set, int subset)
{
    std::vector<std::pair<int, int>> marched;
    if (!sets.IsValidSubset(set, subset))
        return marched;
    const int total = sets.GetTotalSubsets();
    int walkSet = 1, walkSubset = 0;
    // The walk stops at the current moment; the count keeps it finite where the last subset steps onto itself.
    while (static_cast<int>(marched.size()) < total && (walkSet != set || walkSubset != subset)) {
        marched.emplace_back(walkSet, walkSubset);
        sets.GetNextSubset(walkSet, walkSubset, walkSet, walkSubset);
    }
    return marched;
}

std::vector<VECTOR3> MarchedLanes(DrillSetListSingleton& sets, PerformerListSingleton& performers, int set,
                                  int subset)
{
    std::vector<VECTOR3> lines;
    for (const auto& [walkSet, walkSubset] : SubsetsMarchedBefore(sets, set, subset))
        for (const auto& performer : performers.GetPerformers()) {
            if (!performer || !performer->HasSubset(walkSet, walkSubset))
                continue;
            const PerformerSetData* data = performer->GetSetData(walkSet);
            if (const MotionControl* motion = data ? data->GetMotionControl() : nullptr)
                motion->AppendSubsetLines(walkSubset, lines, kLaneSampleStep);
        }
    return lines;
}

UsageLanesKey UsageLanesKey::Now(DrillSetListSingleton& sets, PerformerListSingleton& performers)
{
    UsageLanesKey key;
    key.set = sets.GetCurrentSet(&key.subset);
    key.history = edits::History::OfDrill().GetRevision();
    key.performers = performers.GetNumberOfPerformers();
    key.subsets = sets.GetTotalSubsets();
    return key;
}

bool UsageLanesKey::operator==(const UsageLanesKey& other) const
{
    return std::tie(set, subset, history, performers, subsets) ==
           std::tie(other.set, other.subset, other.history, other.performers, other.subsets);
}

const std::vector<VECTOR3>& UsageLanes::Current(DrillSetListSingleton& sets, PerformerListSingleton& performers)
{
    const UsageLanesKey now = UsageLanesKey::Now(sets, performers);
    if (m_key != now) {
        m_lines = MarchedLanes(sets, performers, now.set, now.subset);
        m_key = now;
        ++m_builds;
    }
    return m_lines;
}

}  // namespace qvt::editors
