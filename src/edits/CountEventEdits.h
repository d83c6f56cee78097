#pragma once
// What an edit of the performers' count events stages before it writes one: the event of that kind the performer
// holds at exactly that set and count, or that it holds none there. Undoing the edit gives back the event the new
// one replaced (or leaves the count without one), and redoing it writes the new one again.

#include <memory>

class CountEvent;
class Performer;

namespace qvt::edits {

class EditCommit;

void StageEventAtCount(EditCommit& commit, int set, int count, const Performer& performer, int type);
// Writes the event at exactly (set, count) over the one of its kind there, the same way an undo or redo of the
// staged step writes it back.
void WriteEventAtCount(Performer& performer, int set, int count, std::unique_ptr<CountEvent> event);

}  // namespace qvt::edits
