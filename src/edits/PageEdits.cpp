/*
 * Records a subset's page in the caller's commit, the current subset being resolved to its numbers
 * first and then staged like any other.
 */
#include "edits/PageEdits.h"

#include "edits/EditCommit.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "undo/UASubsetPage.h"

namespace qvt::edits {

void StageCurrentSubset(EditCommit& commit)
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    StageSubsetPage(commit, set, subset);
}

void StageSubsetPage(EditCommit& commit, int set, int subset)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    // GetSubset's result is dereferenced below, so the numbers must be checked first.
    if (!sets->IsValidSubset(set, subset))
        return;
    commit.Stage(std::make_unique<UASubsetPage>(*sets->GetSubset(set, subset), set, subset));
}

}  // namespace qvt::edits
