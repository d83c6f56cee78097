#pragma once
// The main frame's structure commands as the set and subset undo actions replay them: adding a set, deleting a
// set or subset, splitting a subset at a count, and refreshing the views. The frame installs its own link when it
// exists; until then (and in tests) the defaults do the model part of each command on the set list and the
// performer list, and refreshing does nothing.
//
// Timeline calls go through the set list's timeline link; a link that is not set is skipped.

class DrillSetListSingleton;

namespace qvt::undo {

class FrameLink {
public:
    virtual ~FrameLink() = default;
    // A set of 8 counts inserted at the current set's number, with the performers' data added.
    virtual void AddSet();
    // Subset 0: the set leaves the performers and the set list; with adjustTimeline its recorded time goes and
    // the set before it takes its counts. Another subset: that subset leaves the performers and the set. Then the
    // set now holding the number re-applies its counts, and with update (set, current count) becomes current.
    virtual void DeleteSet(int set, int subset, bool adjustTimeline, bool update);
    // Splits the subset that holds the count; false when the count already begins a subset or lies outside the
    // set. The subset argument is not used.
    virtual bool InsertSubsetAt(int set, int subset, int count);
    virtual void RefreshDisplay() {}
    // The drill page redraws, lays its text boxes out again and takes the focus (after a subset's content
    // changed under it).
    virtual void RelayoutDrillPage() {}

    // Not owned; null restores the defaults.
    static void Install(FrameLink* link);
    static FrameLink& Get();
};

// The timeline's recorded time of a count (0 without a timeline).
long GetTimeForSetAndCount(int set, int count);
bool SetSetTime(int set, long milliseconds);
// Inserts a recorded time after the set.
void InsertSetTime(int set, long milliseconds);
void PrependSetTime();
void DeleteSetTime(int set);
void CalculateSetAndCount();
void CalculateTempoForSet(int set);
void UpdatePlaybackRange();

} // namespace qvt::undo
