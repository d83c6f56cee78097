#pragma once
// The edits of the current set's counts and tempo and of the set structure at the current moment, each one step
// of the drill's history, and the mark of a change that no step records. The set-properties panel and the Drill
// menu's commands make them; none of them asks the user anything or redraws a window, but for the one telling
// why a join of sets is refused.

#include <functional>

class PerformerGroup;

namespace qvt::edits {

// The current set's total counts: its last subset takes what the earlier ones leave (at least 1), every
// performer's path through the set is fitted to the new total, and the moment moves to the set's last count when
// it falls outside. The step holds the last subset, the performers' data of the set and the timeline's flags and
// tempos, so that undo gives back exactly the drill before. False, with nothing changed or recorded, on the last
// set or when the total would stay as it is.
bool SetCountsOfCurrentSet(int counts);
// The current set's tempo, clamped to 40..300 beats a minute. False, with nothing changed or recorded, when it
// would stay as it is or while the timeline takes its tempos from recorded music times.
bool SetTempoOfCurrentSet(double tempo);
// The current subset (a later one of its set) and those after it become a set of their own, which becomes current
// at count 0. False, with nothing changed, on the first subset of a set.
bool ConvertCurrentSubsetToSet();
// The current set (neither the first nor the last, at its first subset) becomes the trailing subsets of the set
// before it; the first of them becomes current at count 0. False, with nothing changed, elsewhere and when the
// join does not fit (JoinFitsTheSetBefore).
bool ConvertCurrentSetToSubsets();

// Whether the set's counts, joined to the set before it (deleting the set, or making it subsets of that set), stay
// within what a set holds (DrillSet::kMostCounts): a drill file keeps no more, so a longer set would reopen cut,
// and undo of the join gives back the counts it added. True for set 1, which joins nothing.
bool JoinFitsTheSetBefore(int set);
// The same, and when the join does not fit the user is told which sets, their counts together and the most a set
// holds, in a message box; nothing changes.
bool JoinFitsTheSetBeforeOrTell(int set);

// At count 0 a new set right after the current one, which stays as it was (the new set holds the picture it leads
// to); inside a set the set is split at the count and its second part becomes a set. The moment moves to the new
// set, count 0. False, with nothing changed or recorded, when there is no subset to split at the count.
bool AddSetAtCurrentMoment();
// Subset 0 deletes the current set (its counts go to the set before it), a later subset is merged into the one
// before it. The step is made from the drill as it stands; then `mayDelete` is asked (the open tool lets go of
// the drill), and on false nothing is changed or recorded; nor when the set's counts do not fit the set before it
// (JoinFitsTheSetBefore).
bool DeleteAtCurrentMoment(const std::function<bool()>& mayDelete);
// Splits the current subset at the current count. False, with nothing changed or recorded, at a subset's first
// count.
bool InsertSubsetAtCurrentCount();
// The performers of the group drop their data of the current subset.
void RemoveFromCurrentSubset(PerformerGroup& group);
// Every performer but those of the group drops its data of the current subset.
void CropToCurrentSubset(PerformerGroup& group);
// A new first set, which becomes current at count 0.
void PrependSet();

// The whole set leaves the drill without a step of the history and without giving its counts to the set before
// it (a new production cut out of the drill); with reapplyMoment the current moment is applied again afterwards.
void DeleteSetUnrecorded(int set, bool reapplyMoment);

// The drill changed in a way that no step of the history records (a note, a rehearsal mark, new performers): it
// counts as unsaved, for autosave and for the question at closing, until it is saved again.
void MarkDrillChanged();

}  // namespace qvt::edits
