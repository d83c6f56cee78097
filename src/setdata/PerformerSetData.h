#pragma once
// One performer's data for one set: the position at the start of the set (the FieldPosition it derives from), the
// per-subset records (form, groups, label), the set's MotionControl (the path through the set's subsets and the
// set's count events) and the count-event state in force at the start of the set.
//
// The subset records stay in ascending order of id (the subset number within the set) with no two alike; lookups
// go by id, not by position.

#include "sets/Position.h"
#include "setdata/PerformerSubsetData.h"

#include <memory>
#include <vector>

class MotionControl;
class Performer;

class PerformerSetData : public FieldPosition {
public:
    // One default record (subset 0) and a motion control of its own defaults.
    explicit PerformerSetData(Performer* owner = nullptr);
    ~PerformerSetData() override;

    PerformerSetData(const PerformerSetData&) = delete;
    PerformerSetData& operator=(const PerformerSetData&) = delete;

    Performer* GetOwner() const { return owner; }
    MotionControl* GetMotionControl() const { return motionControl.get(); }

    // --- Subset records ---------------------------------------------------------------------------------------
    // The record of a subset: exact, or (nearest) the record of the nearest lower subset when it has none; null
    // when exact finds none. In an empty list record 0 is made first (and logged).
    PerformerSubsetData* GetSubsetData(int subset, bool nearest);
    // The record of a subset, made in subset order when missing; a new record copies the label of the record
    // before it (never its form or groups).
    PerformerSubsetData& InsertSubset(int subset);
    int GetNumberOfSubsets() const { return static_cast<int>(subsetList.size()); }
    const std::vector<PerformerSubsetData>& GetSubsetList() const { return subsetList; }

    // --- Archive reading ----------------------------------------------------------------------------------------
    // The set data whose archive is being read, announced before it reads its motion control: motion objects of
    // old class versions put their subset's record (and label) into it. Stays set afterwards; null when none.
    static PerformerSetData* GetSetDataBeingLoaded();
    static void SetSetDataBeingLoaded(PerformerSetData* setData);

private:
    std::vector<PerformerSubsetData> subsetList;
    Performer* owner;
    std::unique_ptr<MotionControl> motionControl;
};
