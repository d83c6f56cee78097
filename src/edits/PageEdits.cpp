#include "edits/PageEdits.h"

#include "edits/EditCommit.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "undo/UASubsetChange.h"

namespace qvt::edits {

void StageCurrentSubset(EditCommit& commit)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    if (const Subset* live = sets->GetSubset(set, subset))
        commit.Stage(std::make_unique<UASubsetChange>(*live, set, subset));
}

}  // namespace qvt::edits
