#pragma once
// The main frame's structure commands as the set and subset undo actions replay them, in their model part:
// deleting a set or subset and splitting a subset at a count, on the set list, the performer list and the
// timeline. The frame's own commands call the same and add what the windows need. (Adding a set is the set
// list's DrillSetListSingleton::AddDefaultSet.)
//
// Timeline calls go through the set list's timeline link; a link that is not set is skipped.

namespace qvt::undo {

// Subset 0: the set leaves the performers and the set list; with adjustTimeline its recorded time goes and the
// set before it takes its counts. Another subset: that subset leaves the performers and the set. Then the set now
// holding the number re-applies its counts, and with update (set, current count) becomes current and the views
// redraw.
void DeleteSet(int set, int subset, bool adjustTimeline, bool update);
// Splits the subset that holds the count; false when the count already begins a subset or lies outside the set.
// The subset argument is not used.
bool InsertSubsetAt(int set, int subset, int count);
// The subset (not the first of its set) starts at that count of the set, in the set list and in every performer;
// the subset's start becomes the current moment, with the performers standing where their moved subsets put them.
void MoveSubsetStart(int set, int subset, int count);

// The timeline's recorded time of a count (0 without a timeline).
long GetTimeForSetAndCount(int set, int count);
bool SetSetTime(int set, long milliseconds);
// Inserts a recorded time after the set.
void InsertSetTime(int set, long milliseconds);
void PrependSetTime();
void DeleteSetTime(int set);
void CalculateSetAndCount();
// Under recorded music times every set's tempo from the times; otherwise nothing.
void RecalculateAllTempos();
void UpdatePlaybackRange();

} // namespace qvt::undo
