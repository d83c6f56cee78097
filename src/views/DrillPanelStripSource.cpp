/*
 * Answers the strip's questions about sets, counts and labels by asking the set list on each call.
 * Nothing is cached here, so an edit to the drill shows at the strip's next question.
 */
#include "views/DrillPanelStripSource.h"

#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"

#include <algorithm>

int DrillPanelStripSource::GetNumberOfSets() const
{
    return Sets().GetNumberOfSets();
}

int DrillPanelStripSource::GetNumberOfSubsets(int set) const
{
    return Sets().GetDrillSetAt(set)->GetNumberOfSubsets();
}

int DrillPanelStripSource::GetCountsForSet(int set) const
{
    // A negative total is raised to 0: -1 gives 0, while 16 stays 16.
    return std::max(0, Sets().GetCountsForSet(set));
}

int DrillPanelStripSource::GetCountsForSubset(int set, int subset) const
{
    return Sets().GetCountsForSubset(set, subset);
}

int DrillPanelStripSource::GetSubsetStart(int set, int subset) const
{
    return Sets().GetCountInSet(set, subset, 0);
}

bool DrillPanelStripSource::IsHalt(int set, int subset) const
{
    const Subset* data = Sets().GetSubset(set, subset);
    // A subset that cannot be found counts as no halt.
    return data && data->IsHalt();
}

wxString DrillPanelStripSource::GetSetSubsetLabel(int set, int subset) const
{
    return Sets().GetSetSubsetLabel(set, subset);
}

wxString DrillPanelStripSource::GetSubsetLabel(int set, int subset) const
{
    return Sets().GetSubsetLabel(set, subset, false);
}
