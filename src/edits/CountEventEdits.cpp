/*
 * Both functions hand over to UACountEvent: staging comes first, since the action must capture the
 * performer's old event before the write gives away the new one.
 */
#include "edits/CountEventEdits.h"

#include "edits/EditCommit.h"
#include "setdata/CountEvent.h"
#include "undo/UACountEvent.h"

#include <memory>

namespace qvt::edits {

void StageEventAtCount(EditCommit& commit, int set, int count, const Performer& performer, int type)
{
    commit.Stage(std::make_unique<UACountEvent>(set, count, performer, type));
}

void WriteEventAtCount(Performer& performer, int set, int count, std::unique_ptr<CountEvent> event)
{
    UACountEvent::Write(performer, set, count, std::move(event));
}

}  // namespace qvt::edits
