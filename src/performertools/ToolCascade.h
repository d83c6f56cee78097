#pragma once
// The cascade tool (832, "Cascade Stepoff/Halt"): staggers the moves of the selected performers within the current
// subset. A step-off cascade lets them leave in groups, each group standing still at the start of the subset a
// fixed number of counts longer than the one before; an arrival cascade lets them arrive in groups, each standing
// still at the end of the subset for the rest of it. Both are written as holds at the start or the end of the
// subset's motion: the paths keep their shape and only have fewer counts.
//
// The tool holds the settings of both cascades, builds the order in which the performers step off and arrive,
// keeps the group counts and sizes consistent with one another and with the subset's counts, and applies or clears
// a cascade (each one undo step). It has no window: its panel (ToolCascadePanel) shows and edits every value.

#include "sets/SetSubsetCount.h"
#include "tools/Tool.h"

#include <memory>
#include <vector>

class Performer;
class PerformerGroup;
class TimeRange;

namespace qvt::performertools {

// One group of a cascade as it is applied: its members (from the front of its list) and their hold in counts.
struct CascadeGroup {
    int size;
    int hold;
};

// The subset a cascade is made in (the current one), as the set list has it.
struct CascadeSubset {
    int set = 1;
    int subset = 0;
    int counts = 0;  // of the subset
    // The subset after it; the subset itself for the drill's last, which no move leaves.
    int nextSet = 1;
    int nextSubset = 0;
    // The count within the set where the subset starts.
    int startInSet = 0;

    bool IsLast() const { return nextSet == set && nextSubset == subset; }
};

// What the cascade panel shows after a refresh; the panel sets its controls from it and does nothing else.
struct CascadeDisplay {
    bool previous = true;  // "<-": not at the drill's first subset
    bool next = true;      // "->": not at its last
    bool create = true;
    bool clear = true;
    // The two cascades' boxes and sections: off in the drill's last subset.
    bool cascades = true;
    // The counts and performers are shown ("-" for none).
    bool showCounts = true;
    bool showSelected = true;
    int firstStepoffMost = 1;
    int firstArrivalMost = 1;
    // The tool range was put where the first counts stand: the timeline is told and the views redrawn.
    bool rangeMoved = false;
    // The tool's values changed: the spins show them again (never while nothing changed, so that a refresh
    // leaves a value being typed alone).
    bool spinsChanged = false;
};

}  // namespace qvt::performertools

class ToolCascade : public Tool {
public:
    using PerformerList = std::vector<std::shared_ptr<Performer>>;

    // The orders of the two lists; the panel's radio buttons carry these codes as their ids.
    enum CascadeOrder {
        kDepartSelection = 1110,
        kDepartReverse = 1111,
        kDepartByDistance = 1112,
        kDepartRandom = 1113,
        kArriveMatchStepoff = 1114,
        kArriveReverseStepoff = 1115,
        kArriveSelection = 1116,
        kArriveReverse = 1117,
        kArriveByDistance = 1118,
        kArriveRandom = 1119,
    };

    // The value changed last, which RecalculateGroups answers; the panel's spin controls carry these codes as ids.
    enum CascadeValue {
        kFirstArrivalCount = 1120,
        kFirstStepoffCount = 1121,
        kStepoffGroupSize = 1122,
        kStepoffGroupCount = 1123,
        kArrivalGroupSize = 1124,
        kArrivalGroupCount = 1125,
        kCountsBetweenArrivals = 1126,
        kCountsBetweenStepoffs = 1127,
        kSelectionChanged = 1128,
        kNothingPending = 1129,
    };

    ToolCascade();
    ~ToolCascade() override;
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // The lists belong to the old drill: they are dropped, and the panel rebuilds them from the new one.
    bool Reset(ToolResetReason reason) override;

    // ---- Orders ----------------------------------------------------------------------------------------------
    void BuildStepoffOrder(const PerformerGroup& selection, int set, int subset);
    void BuildArrivalOrder(const PerformerGroup& selection, int set, int subset);
    // By Distance: the longer path in the subset first, then the larger y of its start, then the larger x.
    static bool CompareByDistance(const Performer& a, const Performer& b, int set, int subset);
    bool ArrivalFollowsStepoffOrder() const;
    int GetEarliestArrival() const;

    // ---- Groups ----------------------------------------------------------------------------------------------
    // Keeps the groups consistent after the value named by last changed: performers P, counts C of the subset.
    void RecalculateGroups(int performers, int counts);
    // The groups as ApplyCascade cuts the lists, for a list of that many performers and a subset of counts.
    std::vector<qvt::performertools::CascadeGroup> StepoffGroups(int performers) const;
    std::vector<qvt::performertools::CascadeGroup> ArrivalGroups(int performers, int counts) const;

    // ---- The panel's refresh --------------------------------------------------------------------------------
    // One refresh of the panel over the subset, the tool range and the selection (null: nothing selected): the
    // range kept in the subset, a range dragged in the timeline taken as the first counts, a new selection's
    // groups reset, the group arithmetic and the orders run, and the range put back where the first counts stand
    // when anything moved. Answers what the panel shows.
    qvt::performertools::CascadeDisplay Refresh(const qvt::performertools::CascadeSubset& at, TimeRange& range,
                                                const PerformerGroup* selection);
    // Keeps the range inside the subset: a start before its count 1 (count 0 in the drill's last subset) on it, a
    // start past its last count on the next subset's start, an end outside on the nearer of the two. True when
    // it moved; endClamped tells that the end came back from past the subset.
    static bool KeepRangeInSubset(TimeRange& range, const qvt::performertools::CascadeSubset& at, bool& endClamped);
    // Where the range stands for the first counts: its start on the first step-off count; its end on the first
    // arrival count, or on the next subset's start for arrivals at the very end (a first count past the
    // subset's); both on the subset's start in the drill's last subset.
    SetSubsetCount RangeStartFor(const qvt::performertools::CascadeSubset& at) const;
    SetSubsetCount RangeEndFor(const qvt::performertools::CascadeSubset& at) const;
    // The position of a count within the subset (a count at or past its end lies in the next subset).
    static SetSubsetCount InSubset(const qvt::performertools::CascadeSubset& at, int count);
    // The panel moved to the subset: the range spans it, from its count 1 (count 0 in the drill's last subset, which
    // no move leaves) to the next subset's start, and the first arrival stands at its end.
    void EnterSubset(const qvt::performertools::CascadeSubset& at, TimeRange& range);
    // A value typed or spun in the panel (ids kFirstArrivalCount to kCountsBetweenStepoffs): kept as the value
    // changed last, and a first count puts its end of the range on that count of the subset. False for any other id.
    bool SetValue(int id, int value, const qvt::performertools::CascadeSubset& at, TimeRange& range);

    // ---- Edits -----------------------------------------------------------------------------------------------
    // Writes the holds of the lists of the last build into (set, subset), first clearing the holds of the group's
    // members there; one undo step. False when there is nothing to apply.
    bool CreateCascade(int set, int subset, int counts, const PerformerGroup& group);
    // Removes the holds of the group's members in the subset; one undo step, false when none held any.
    bool ClearCascadeStep(int set, int subset, const PerformerGroup& group);
    // The holds themselves, without an undo step.
    void ApplyCascade(int set, int subset, int counts);
    static void ClearCascade(int set, int subset, const PerformerGroup& group);
    // Whether any member holds at the start or the end of the subset; the drill's last set answers too.
    static bool HasCascade(const PerformerGroup& group, int set, int subset);

    // ---- Values ----------------------------------------------------------------------------------------------
    const PerformerList& GetStepoffList() const { return m_stepoffList; }
    const PerformerList& GetArrivalList() const { return m_arrivalList; }
    bool GetArrivalEnabled() const { return m_arrivalEnabled; }
    void SetArrivalEnabled(bool on) { m_arrivalEnabled = on; }
    bool GetDepartureEnabled() const { return m_departureEnabled; }
    void SetDepartureEnabled(bool on) { m_departureEnabled = on; }
    int GetDepartureOrder() const { return m_departureOrder; }
    void SetDepartureOrder(int order) { m_departureOrder = order; }
    int GetArrivalOrder() const { return m_arrivalOrder; }
    void SetArrivalOrder(int order) { m_arrivalOrder = order; }
    int GetFirstStepoffCount() const { return m_firstStepoffCount; }
    void SetFirstStepoffCount(int count) { m_firstStepoffCount = count; }
    int GetCountsBetweenStepoffs() const { return m_countsBetweenStepoffs; }
    void SetCountsBetweenStepoffs(int counts) { m_countsBetweenStepoffs = counts; }
    int GetStepoffGroupSize() const { return m_stepoffGroupSize; }
    void SetStepoffGroupSize(int size) { m_stepoffGroupSize = size; }
    int GetStepoffGroupCount() const { return m_stepoffGroupCount; }
    void SetStepoffGroupCount(int count) { m_stepoffGroupCount = count; }
    int GetFirstArrivalCount() const { return m_firstArrivalCount; }
    void SetFirstArrivalCount(int count) { m_firstArrivalCount = count; }
    int GetCountsBetweenArrivals() const { return m_countsBetweenArrivals; }
    void SetCountsBetweenArrivals(int counts) { m_countsBetweenArrivals = counts; }
    int GetArrivalGroupSize() const { return m_arrivalGroupSize; }
    void SetArrivalGroupSize(int size) { m_arrivalGroupSize = size; }
    int GetArrivalGroupCount() const { return m_arrivalGroupCount; }
    void SetArrivalGroupCount(int count) { m_arrivalGroupCount = count; }
    int GetPerformerCount() const { return m_performerCount; }
    void SetPerformerCount(int count) { m_performerCount = count; }
    int GetLastChanged() const { return m_lastChanged; }
    void SetLastChanged(int value) { m_lastChanged = value; }

private:
    void prv_SortByDistance(PerformerList& list, int set, int subset, bool shortestFirst) const;

    PerformerList m_stepoffList;
    PerformerList m_arrivalList;
    bool m_arrivalEnabled = false;
    bool m_departureEnabled = true;
    int m_departureOrder = kDepartByDistance;
    int m_arrivalOrder = kArriveMatchStepoff;
    int m_firstStepoffCount = 1;
    int m_countsBetweenStepoffs = 1;
    int m_stepoffGroupSize = 4;
    int m_stepoffGroupCount = 1;
    int m_firstArrivalCount = 5;
    int m_countsBetweenArrivals = 1;
    int m_arrivalGroupSize = 1;
    int m_arrivalGroupCount = 1;
    int m_performerCount = 0;
    int m_lastChanged = kNothingPending;
};
