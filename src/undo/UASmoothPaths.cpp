/*
 * Walks the subsets between two moments and gathers a path change for each into one group, so that
 * they are undone together.
 */
#include "undo/UASmoothPaths.h"

#include "sets/DrillSetListSingleton.h"
#include "sets/SetSubsetCount.h"
#include "undo/UAChangePath.h"

UASmoothPaths::UASmoothPaths(const SetSubsetCount& from, const SetSubsetCount& to, const Group* group)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    SetSubsetCount moment = from;
    while (moment < to) {
        m_paths.AddUndo(std::make_unique<UAChangePath>(moment.GetSet(), moment.GetSubset(), group));
        // The step changes the moment in place; without the earlier value to compare, a step that
        // stays put would loop forever.
        const SetSubsetCount before = moment;
        sets->StepToNextSubset(moment);
        if (!(before < moment))
            break; // the end of the drill
    }
}
